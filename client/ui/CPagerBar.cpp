/*
 * Joins a row of paging widgets to a CPager, which holds the page index and the totals. A click
 * moves the index first and then emits pageRequested, so the owner can read the new page from
 * Pager() and query it. The owner answers with SetTotal, which updates the pager, clamps the index
 * if that is switched on, and lets Apply refresh the texts and enabled states. Reset brings back
 * the look from before a reply and emits nothing.
 */
#include "ui/CPagerBar.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>

#include "app/MessageBox.h"
#include "ui/WidgetHelpers.h"

namespace {
QPushButton* MakeButton(QWidget* parent, const QString& name)
{
    auto* b = new QPushButton(parent);
    b->setObjectName(name);
    // Auto-default is off so that Return in the page edit does not also press one of these buttons
    // when the bar sits in a dialog.
    b->setAutoDefault(false);
    b->setFocusPolicy(Qt::TabFocus);
    return b;
}
}

CPagerBar::CPagerBar(QWidget* parent, int pageSize, CPager::Format format)
    : QWidget(parent)
    , pager_(pageSize, format)
{
    setObjectName(QStringLiteral("CPagerBar"));
    text_ = new QLabel(this);
    text_->setObjectName(QStringLiteral("pageText"));
    QPalette pal = text_->palette();
    pal.setColor(QPalette::WindowText, kStaticTextColor);
    text_->setPalette(pal);
    first_ = MakeButton(this, QStringLiteral("first"));
    previous_ = MakeButton(this, QStringLiteral("previous"));
    next_ = MakeButton(this, QStringLiteral("next"));
    last_ = MakeButton(this, QStringLiteral("last"));
    jump_ = MakeButton(this, QStringLiteral("jump"));
    edit_ = new QLineEdit(this);
    edit_->setObjectName(QStringLiteral("pageEdit"));
    edit_->setFixedWidth(40);
    edit_->setAlignment(Qt::AlignCenter);
    // Nine digits at most keep the number within an int. The pattern also accepts empty text, so
    // Return on a blank edit can still reach OnJump.
    edit_->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]{0,9}")), edit_));

    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(2, 2, 2, 2);
    row->setSpacing(2);
    row->addWidget(text_);
    row->addStretch(1);
    for (QWidget* w : { static_cast<QWidget*>(first_), static_cast<QWidget*>(previous_), static_cast<QWidget*>(next_),
             static_cast<QWidget*>(last_), static_cast<QWidget*>(edit_), static_cast<QWidget*>(jump_) })
        row->addWidget(w);

    connect(first_, &QPushButton::clicked, this, &CPagerBar::OnFirst);
    connect(previous_, &QPushButton::clicked, this, &CPagerBar::OnPrevious);
    connect(next_, &QPushButton::clicked, this, &CPagerBar::OnNext);
    connect(last_, &QPushButton::clicked, this, &CPagerBar::OnLast);
    connect(jump_, &QPushButton::clicked, this, &CPagerBar::OnJump);
    // Return does not go through the button, so the handler checks the button's own conditions.
    connect(edit_, &QLineEdit::returnPressed, this, [this] {
        if (jumpVisible_ && jump_->isEnabled())
            OnJump();
    });

    SetTexts(texts_);
    SetJumpVisible(false);
    Reset();
}

void CPagerBar::SetTexts(const Texts& texts)
{
    // Decided before texts_ is replaced, because the label has to be compared with the old initial
    // text. A label that already shows a reply's page text is kept; an empty one, as in the
    // constructor, gets the new initial text.
    const bool fresh = text_->text() == texts_.initial || text_->text().isEmpty();
    texts_ = texts;
    first_->setText(texts_.first);
    previous_->setText(texts_.previous);
    next_->setText(texts_.next);
    last_->setText(texts_.last);
    jump_->setText(texts_.jump);
    InitPagerButtons(previous_, next_, first_, last_, jump_);
    for (QPushButton* b : { first_, previous_, next_, last_, jump_ })
        b->setAccessibleName(b->text());
    edit_->setAccessibleName(texts_.jump);
    if (fresh)
        text_->setText(texts_.initial);
}

void CPagerBar::SetJumpVisible(bool visible)
{
    jumpVisible_ = visible;
    edit_->setVisible(visible);
    jump_->setVisible(visible);
}

void CPagerBar::SetAllEnabled(bool enabled)
{
    for (QWidget* w : { static_cast<QWidget*>(first_), static_cast<QWidget*>(previous_), static_cast<QWidget*>(next_),
             static_cast<QWidget*>(last_), static_cast<QWidget*>(edit_), static_cast<QWidget*>(jump_) })
        w->setEnabled(enabled);
}

void CPagerBar::Reset()
{
    pager_.SetPageIndex(0);
    pager_.SetTotal(0, false);
    SetAllEnabled(false);
    text_->setText(texts_.initial);
    edit_->clear();
}

void CPagerBar::SetTotal(long long total, bool hasRows, const QString& summary)
{
    // The total goes in first because clamping needs the new page count: index 3 with 3 pages left
    // becomes 2. Clamping emits no pageRequested, so an owner that wants that page's rows must ask
    // for them itself.
    pager_.SetTotal(total, hasRows);
    if (clamp_)
        pager_.ClampIndex();
    Apply(summary);
}

void CPagerBar::Apply(const QString& summary)
{
    ApplyPagerState(pager_, previous_, next_, first_, last_, text_, summary);
    // Five rows at page size 12 make one page: ManyPages leaves the jump off, AnyRecords turns it
    // on.
    const bool jumpOn
        = pager_.Total() >= 0 && (jumpEnable_ == JumpEnable::ManyPages ? pager_.PageCount() > 1 : pager_.Total() > 0);
    jump_->setEnabled(jumpOn);
    edit_->setEnabled(jumpOn);
    // Replaces whatever was typed; a list without rows shows 0.
    edit_->setText(QString::number(pager_.ShownPage()));
}

QString CPagerBar::PageText() const
{
    return text_->text();
}

QString CPagerBar::PageEditText() const
{
    return edit_->text();
}

void CPagerBar::OnFirst()
{
    pager_.SetPageIndex(0);
    emit pageRequested();
}

void CPagerBar::OnPrevious()
{
    if (pager_.Previous())
        emit pageRequested();
}

void CPagerBar::OnNext()
{
    if (pager_.Next())
        emit pageRequested();
}

void CPagerBar::OnLast()
{
    pager_.SetPageIndex(pager_.PageCount() > 0 ? pager_.PageCount() - 1 : 0);
    emit pageRequested();
}

void CPagerBar::OnJump()
{
    QString message;
    switch (pager_.TryJump(edit_->text())) {
    case CPager::JumpResult::Empty:
        return;
    case CPager::JumpResult::Done:
        // TryJump has already moved the index, so only the request remains.
        emit pageRequested();
        return;
    case CPager::JumpResult::Invalid:
        message = texts_.jumpInvalid;
        break;
    case CPager::JumpResult::TooLarge:
        message = texts_.jumpTooLarge;
        break;
    }
    ShowMessage(parentWidget(), message, QStringLiteral("提示"), QMessageBox::Warning);
    edit_->setFocus();
}

#include "moc_CPagerBar.cpp"
