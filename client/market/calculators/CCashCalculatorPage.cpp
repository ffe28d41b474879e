/*
 * Supplies the form, the direction switch and the reply handling that the calculator's pages build
 * on. A derived page calls BeginForm, fills the grid with AddInputRows and AddResultRows, and
 * closes with FinishForm; the arithmetic stays in its own Calculate and CalculateReverse.
 * OnCalculate picks between those two by the check box, and event passes rate replies to
 * OnRatesReply.
 */
#include "market/calculators/CCashCalculatorPage.h"

#include "market/MarketForm.h"
#include "market/MarketRules.h"
#include "net/AppMessage.h"
#include "net/AppMessageIds.h"
#include "ui/CXrNumericEdit.h"

#include "MyTradeInfo.pb.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace qvpb = com::quorvel::tc::common::buff;
using namespace MarketForm;

namespace {
const QString kClaimAmount = QStringLiteral("债权金额");
const QString kCashAmount = QStringLiteral("变现金额");
} // namespace

CCashCalculatorPage::CCashCalculatorPage(QWidget* parent)
    : QWidget(parent)
{
    PaintSkin(this);
}

QGridLayout* CCashCalculatorPage::BeginForm()
{
    // Installed as the page's own layout, which FinishForm relies on. Column 0 holds the form and
    // column 1 the explanation, sharing spare width 3 to 2.
    auto* outer = new QGridLayout(this);
    outer->setContentsMargins(16, 14, 16, 14);
    outer->setHorizontalSpacing(24);
    auto* grid = new QGridLayout();
    grid->setVerticalSpacing(8);
    grid->setHorizontalSpacing(8);
    grid->setColumnStretch(1, 1);
    outer->addLayout(grid, 0, 0, Qt::AlignTop);
    outer->setColumnStretch(0, 3);
    outer->setColumnStretch(1, 2);
    return grid;
}

// Uses three rows, so a start at row 0 returns 3.
int CCashCalculatorPage::AddInputRows(QGridLayout* grid, int row)
{
    reverse_ = new QCheckBox(QStringLiteral("反算"), this);
    reverse_->setAccessibleName(QStringLiteral("反算"));
    SetTextColour(reverse_, kText);
    hint_ = MakeLabel(QStringLiteral("根据变现金额计算债权金额"), this);
    auto* reverseRow = new QHBoxLayout();
    reverseRow->addWidget(reverse_);
    reverseRow->addWidget(hint_);
    reverseRow->addStretch(1);
    grid->addLayout(reverseRow, row++, 1, 1, 2);
    // The slot relabels the result field too, so AddResultRows must have run before the box can
    // change.
    connect(reverse_, &QCheckBox::toggled, this, [this] { OnReverseToggled(); });

    amountLabel_ = MakeLabel(kClaimAmount, this);
    amount_ = MakeNumberEdit(kClaimAmount, this);
    AddRow(grid, row++, amountLabel_, amount_, MakeLabel(QStringLiteral("元"), this));

    calculate_ = MakeButton(QStringLiteral("计算"), this);
    reset_ = MakeButton(QStringLiteral("重置"), this);
    grid->addLayout(ButtonRow({ calculate_, reset_ }), row++, 1, 1, 2);
    connect(calculate_, &QPushButton::clicked, this, [this] { OnCalculate(); });
    connect(reset_, &QPushButton::clicked, this, [this] { OnReset(); });
    return row;
}

// Uses two rows and creates the widgets that OnReverseToggled, ZeroFigures and ClearFigures work
// on.
int CCashCalculatorPage::AddResultRows(QGridLayout* grid, int row)
{
    discount_ = MakeResultEdit(QStringLiteral("折让金额"), this);
    auto* discountLabel = MakeLabel(QStringLiteral("折让金额"), this);
    SetTextColour(discountLabel, kRed);
    AddRow(grid, row++, discountLabel, discount_, MakeLabel(QStringLiteral("元"), this));
    resultLabel_ = MakeLabel(kCashAmount, this);
    SetTextColour(resultLabel_, kRed);
    result_ = MakeResultEdit(kCashAmount, this);
    AddRow(grid, row++, resultLabel_, result_, MakeLabel(QStringLiteral("元"), this));
    return row;
}

void CCashCalculatorPage::FinishForm(const QString& text)
{
    explanation_ = MakeLabel(text, this);
    // Keeps Qt from reading the text as rich text if it happens to look like markup.
    explanation_->setTextFormat(Qt::PlainText);
    explanation_->setWordWrap(true);
    explanation_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    explanation_->setMinimumWidth(250);
    QFont bold = explanation_->font();
    bold.setBold(true);
    explanation_->setFont(bold);
    // The cast holds only after BeginForm has installed the grid; without it layout() is null.
    static_cast<QGridLayout*>(layout())->addWidget(explanation_, 0, 1);
}

void CCashCalculatorPage::OnCalculate()
{
    if (reverse_->isChecked())
        CalculateReverse();
    else
        Calculate();
}

void CCashCalculatorPage::OnReverseToggled()
{
    // Labels are set from the box's present state rather than exchanged, so calling this
    // repeatedly gives the same result.
    const bool reversed = reverse_->isChecked();
    SetFieldLabel(amountLabel_, amount_, reversed ? kCashAmount : kClaimAmount);
    SetFieldLabel(resultLabel_, result_, reversed ? kClaimAmount : kCashAmount);
}

void CCashCalculatorPage::ResetReverse()
{
    // setChecked emits toggled only when the state changes, so the direct call below restores the
    // labels also when the box was already off.
    reverse_->setChecked(false);
    OnReverseToggled();
}

void CCashCalculatorPage::ZeroFigures()
{
    amount_->SetWindowText(QStringLiteral("0.00"));
    discount_->setText(QStringLiteral("0.00"));
    result_->setText(QStringLiteral("0.00"));
}

void CCashCalculatorPage::ClearFigures()
{
    // The amount is left as it is, unlike in ZeroFigures.
    discount_->clear();
    result_->clear();
}

void CCashCalculatorPage::PickersToToday(QDateEdit* a, QDateEdit* b)
{
    a->setDate(QDate::currentDate());
    b->setDate(QDate::currentDate());
}

QDate CCashCalculatorPage::ReadHandedDate(const QString& text)
{
    QString s = text.trimmed();
    // Brings both spellings to one form before parsing: "2019/01/04" becomes "2019-01-04". Text
    // that does not read as a date ends as a null QDate, which callers can test with isNull.
    s.replace(QLatin1Char('/'), QLatin1Char('-'));
    const std::optional<QDate> date = MarketRules::ReadDueDate(s);
    return date ? *date : QDate();
}

bool CCashCalculatorPage::event(QEvent* e)
{
    if (AppEvent::Is(e)) {
        auto* a = static_cast<AppEvent*>(e);
        if (a->msg() == WM_APP_REPLY_VALUE) {
            // The reply is handed on only if it carries the expected message type.
            if (const auto* reply = a->replyAs<qvpb::CrdCashMsg_Response>())
                OnRatesReply(*reply);
            // Consumed even when the type did not match; other events go on to QWidget.
            return true;
        }
    }
    return QWidget::event(e);
}

#include "moc_CCashCalculatorPage.cpp"
