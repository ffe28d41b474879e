/*
 * Builds a page of three stacked parts (a top area, a list and a pager bar) and links them to the
 * derived view's query. A pager move or a switch to the view leads to QueryPage(), and the reply
 * is shown through BeginFill(), AddRow() and EndFill(), in that order, because the pager update
 * reads how many rows the list then holds. Record ids sit in the hidden column 0 and are read back
 * from the selection. Events and resizes are caught here, so application messages reach the view's
 * handler and column widths follow the view's width.
 */
#include "ui/CPagedListView.h"

#include <QHeaderView>
#include <QResizeEvent>
#include <QVBoxLayout>

#include "app/MessageBox.h"
#include "app/Skin.h"
#include "net/AppMessage.h"
#include "ui/CCheckableDateEdit.h"
#include "ui/CMyListCtrl.h"
#include "ui/WidgetHelpers.h"

namespace {
constexpr int kIdRole = Qt::UserRole + 1;
const QString kPagedListViewTitle = QStringLiteral("提示");
}

CPagedListView::Options CPagedListView::WideOptions(double serialFraction, bool wideInitialText)
{
    Options o;
    o.format = CPager::Format::Wide;
    o.clampPage = false;
    o.serialFraction = serialFraction;
    if (wideInitialText)
        o.pager.initial = QStringLiteral("第 0/0 页   共 0 条   每页 0 条");
    return o;
}

CPagedListView::CPagedListView(QWidget* parent, const QList<Column>& columns, const Options& options)
    : CViewBase(parent)
    , options_(options)
    , columns_(columns)
{
    Build(columns);
}

CPagedListView::CPagedListView(QWidget* parent, const QList<Column>& columns)
    : CPagedListView(parent, columns, Options {})
{
}

CPagedListView::~CPagedListView() = default;

void CPagedListView::Build(const QList<Column>& columns)
{
    top_ = new QWidget(this);
    top_->setObjectName(QStringLiteral("topArea"));

    list_ = new CMyListCtrl(this);
    list_->setObjectName(QStringLiteral("list"));
    list_->InsertColumn(0, QString(), Qt::AlignCenter, 0);
    if (options_.serialColumn)
        list_->InsertColumn(1, QStringLiteral("序号"), Qt::AlignLeft, 60);
    // Appending at the current count puts the first data column at 2 after the serial column, or
    // at 1 without it, which FirstDataColumn() relies on.
    for (const Column& c : columns)
        list_->InsertColumn(list_->GetColumnCount(), c.header, c.align, 100);
    list_->setColumnHidden(0, true);
    list_->SetRowHeight(33);
    list_->SetTextColor(kStaticTextColor);
    list_->SetBkColor(Skin::Current());
    list_->setSelectionMode(
        options_.multiSelect ? QAbstractItemView::ExtendedSelection : QAbstractItemView::SingleSelection);
    list_->setSortingEnabled(false);
    list_->setAccessibleName(QStringLiteral("列表"));
    // The clicked cell is not passed on, so a handler has to find its record through the
    // selection.
    connect(list_, &QTableWidget::cellDoubleClicked, this, [this](int, int) { OnListDoubleClicked(); });

    bar_ = new CPagerBar(this, options_.pageSize, options_.format);
    bar_->SetTexts(options_.pager);
    bar_->SetJumpVisible(options_.jumpVisible);
    bar_->SetJumpEnable(options_.jumpEnable);
    bar_->SetClampIndex(options_.clampPage);
    connect(bar_, &CPagerBar::pageRequested, this, [this] { QueryPage(); });

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(4, 4, 4, 2);
    layout->setSpacing(7);
    layout->addWidget(top_);
    layout->addWidget(list_, 1);
    layout->addWidget(bar_);
}

void CPagedListView::OnViewQuery(int)
{
    QueryFirstPage();
}

void CPagedListView::QueryFirstPage()
{
    // The index must be reset first, as the page request takes its page number from the pager.
    Pager().SetPageIndex(0);
    QueryPage();
}

void CPagedListView::BeginFill()
{
    list_->setUpdatesEnabled(false);
    list_->clearSelection();
    list_->DeleteAllItems();
}

int CPagedListView::AddRow(const QStringList& cells, const QString& id)
{
    const int row = list_->InsertItem(list_->GetItemCount(), QString());
    if (options_.serialColumn)
        list_->SetItemText(row, 1, QString::number(row + 1));
    const int first = FirstDataColumn();
    for (int i = 0; i < cells.size(); ++i)
        list_->SetItemText(row, first + i, cells.at(i));
    // Without an item in column 0 the id is not kept, and RowId() gives an empty text for the row.
    if (QTableWidgetItem* it = list_->item(row, 0))
        it->setData(kIdRole, id);
    return row;
}

void CPagedListView::EndFill(long long total, const QString& summary)
{
    list_->setUpdatesEnabled(true);
    UpdatePager(total, summary);
}

void CPagedListView::UpdatePager(long long total, const QString& summary)
{
    // Rows are counted in the list at this moment, so a call without a refill counts those of the
    // last fill.
    bar_->SetTotal(total, list_->GetItemCount() > 0, summary);
}

QString CPagedListView::RowId(int row) const
{
    const QTableWidgetItem* it = list_->item(row, 0);
    return it ? it->data(kIdRole).toString() : QString();
}

QString CPagedListView::FirstSelectedId() const
{
    const int row = list_->GetSelectedRow();
    return row < 0 ? QString() : RowId(row);
}

bool CPagedListView::IsRecordId(const QString& id)
{
    const QString t = id.trimmed();
    if (t.isEmpty())
        return false;
    // One digit other than 0 is enough: "007" passes, "000" and "-5" do not. The text is never
    // converted to a number, so a long id cannot overflow.
    bool nonZero = false;
    for (QChar c : t) {
        if (c < u'0' || c > u'9')
            return false;
        nonZero = nonZero || c != u'0';
    }
    return nonZero;
}

QString CPagedListView::SelectedRecordId()
{
    const QString id = FirstSelectedId();
    if (!IsRecordId(id)) {
        Warn(options_.noSelectionText);
        return {};
    }
    return id;
}

QString CPagedListView::DateText(const CCheckableDateEdit* picker)
{
    if (!picker || !picker->IsChecked())
        return {};
    return picker->DateTime().date().toString(QStringLiteral("yyyy-MM-dd"));
}

bool CPagedListView::ReadDateRange(
    const CCheckableDateEdit* start, const CCheckableDateEdit* end, QString& startText, QString& endText)
{
    startText = DateText(start);
    endText = DateText(end);
    // Zero-padded year-month-day texts sort like dates, month "09" coming before "10", so
    // comparing the texts is enough. Equal dates pass, and so does a range with one side unticked.
    if (!startText.isEmpty() && !endText.isEmpty() && startText > endText) {
        Warn(options_.dateRangeText);
        return false;
    }
    return true;
}

void CPagedListView::Warn(const QString& text)
{
    ShowMessage(this, text, kPagedListViewTitle, QMessageBox::Warning);
}

bool CPagedListView::Ask(const QString& text)
{
    return AskYesNo(this, text, kPagedListViewTitle);
}

bool CPagedListView::event(QEvent* e)
{
    // Returning true ends the handling here; the base class sees only the other events.
    if (AppEvent::Is(e)) {
        OnAppMessage(*static_cast<AppEvent*>(e));
        return true;
    }
    return CViewBase::event(e);
}

void CPagedListView::resizeEvent(QResizeEvent* e)
{
    CViewBase::resizeEvent(e);
    // A change of height alone leaves the columns as they are.
    if (e->size().width() != e->oldSize().width())
        ApplyColumnWidths();
}

void CPagedListView::ApplyColumnWidths()
{
    const int width = contentsRect().width();
    if (width <= 0)
        return;
    list_->SetColumnWidth(0, 0);
    if (options_.serialColumn)
        list_->SetColumnWidth(1, static_cast<int>(width * options_.serialFraction));
    const int first = FirstDataColumn();
    // The cast drops the part below one pixel: a width of 1005 at 0.1 gives 100.
    for (int i = 0; i < columns_.size(); ++i)
        list_->SetColumnWidth(first + i, static_cast<int>(width * columns_.at(i).fraction));
}

#include "moc_CPagedListView.cpp"
