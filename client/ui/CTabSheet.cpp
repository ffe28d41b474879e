/*
 * Holds a fixed-size table of pages and shows one of them at a time under a tab bar. AddPage
 * merely records a page; Show builds the tabs and adopts the pages, so it must run after the pages
 * are added. Tab changes by the user arrive in OnTabClicked and those by code in SetCurSel; both
 * switch through ShowOnly and emit pageChanged.
 */
#include "ui/CTabSheet.h"

#include <QPainter>
#include <QStyleOptionTabWidgetFrame>
#include <QTabBar>

CTabSheet::CTabSheet(QWidget* parent)
    : QWidget(parent)
    , bar_(new QTabBar(this))
{
    // paintEvent draws the pane's frame, so the bar draws no base line of its own.
    bar_->setDrawBase(false);
    bar_->setExpanding(false);
    connect(bar_, &QTabBar::currentChanged, this, &CTabSheet::OnTabClicked);
}

bool CTabSheet::AddPage(QWidget* page, int templateId, const QString& title)
{
    if (count_ >= kMaxPages || !page)
        return false;
    pages_[count_] = page;
    templateIds_[count_] = templateId;
    titles_[count_] = title;
    ++count_;
    return true;
}

QWidget* CTabSheet::GetPage(int index) const
{
    return index >= 0 && index < count_ ? pages_[index].data() : nullptr;
}

int CTabSheet::GetTemplateId(int index) const
{
    return index >= 0 && index < count_ ? templateIds_[index] : 0;
}

void CTabSheet::Show()
{
    current_ = 0;
    // Emptying and refilling the bar changes its current tab; blocking keeps those changes from
    // reaching OnTabClicked.
    const QSignalBlocker block(bar_);
    while (bar_->count() > 0)
        bar_->removeTab(0);
    for (int i = 0; i < count_; ++i) {
        if (!pages_[i])
            continue;
        // A page made as a window of its own becomes a plain child here. It stays hidden until
        // SetRect shows the current one.
        pages_[i]->setParent(this);
        pages_[i]->setWindowFlags(Qt::Widget);
        bar_->insertTab(i, titles_[i]);
    }
    bar_->setCurrentIndex(0);
    shown_ = true;
    // The bar is laid out before SetRect, which measures the first tab.
    bar_->setGeometry(0, 0, width(), bar_->sizeHint().height());
    SetRect();
}

void CTabSheet::SetRect()
{
    if (!shown_ || count_ == 0)
        return;
    const QRect c = rect();
    const QRect r = bar_->tabRect(0).translated(bar_->pos());
    // Windows-style edges: right and bottom exclusive.
    const int left = r.left();
    const int bottom = r.top() + r.height();
    for (int i = 0; i < count_; ++i) {
        QWidget* page = pages_[i];
        if (!page)
            continue;
        // Leaves room for the frame. In a 300 x 200 sheet with the first tab at left 0 and bottom
        // 24, the page is 298 x 173 at (0, 25), ending 2 pixels short of the right and bottom
        // edges.
        page->setGeometry(left, bottom + 1, c.width() - left - 2, c.height() - bottom - 3);
        page->raise();
        page->setVisible(i == current_);
    }
}

// Returns the previous index, or -1 for an index out of range. Selecting the current page again
// emits nothing.
int CTabSheet::SetCurSel(int index)
{
    if (index < 0 || index >= count_)
        return -1;
    const int previous = current_;
    if (index != current_) {
        ShowOnly(index);
        const QSignalBlocker block(bar_);
        bar_->setCurrentIndex(index);
        emit pageChanged(index);
    }
    return previous;
}

void CTabSheet::ShowOnly(int index)
{
    if (pages_[current_])
        pages_[current_]->hide();
    current_ = index;
    if (pages_[current_])
        pages_[current_]->show();
}

void CTabSheet::OnTabClicked(int index)
{
    if (index < 0 || index >= count_ || index == current_)
        return;
    ShowOnly(index);
    emit pageChanged(index);
}

void CTabSheet::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    bar_->setGeometry(0, 0, width(), bar_->sizeHint().height());
    SetRect();
}

void CTabSheet::paintEvent(QPaintEvent*)
{
    // The tab pane's frame under the tab row.
    QPainter p(this);
    QStyleOptionTabWidgetFrame opt;
    opt.initFrom(this);
    // QRect::bottom is the bar's last pixel row, so the frame begins under that row and joins the
    // tabs without a gap.
    const int top = bar_->geometry().bottom();
    opt.rect = QRect(0, top, width(), height() - top);
    style()->drawPrimitive(QStyle::PE_FrameTabWidget, &opt, &p, this);
}

#include "moc_CTabSheet.cpp"
