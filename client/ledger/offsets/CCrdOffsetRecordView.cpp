/*
 * Pages through the customer's finished offsets, filtered by number and date range, and runs the
 * record window for a chosen row. QueryPage reads the filter controls afresh for each request, so
 * an edited filter takes effect with the next one. No reply is kept after FillList: a row needs
 * only its record id, because the record window fetches its own details. While that window runs,
 * m_pRecordDlg is how the detail reply finds it.
 */
#include "ledger/offsets/CCrdOffsetRecordView.h"

#include "app/AppHelpers.h"
#include "app/CclaimdeskApp.h"
#include "ledger/LedgerSession.h"
#include "ledger/offsets/CCrdOffsetRecordDlg.h"
#include "net/AppMessage.h"
#include "net/AppMessageIds.h"
#include "net/MsgTypes.h"
#include "platform/text/TextCodec.h"
#include "ui/CCheckableDateEdit.h"
#include "ui/CMyListCtrl.h"
#include "ui/WidgetHelpers.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace {

// Same order as the cells in FillList's AddRow call.
QList<CPagedListView::Column> RecordColumns()
{
    return {
        { QStringLiteral("抵销编号"), 0.15 },
        { QStringLiteral("抵销时间"), 0.15 },
        { QStringLiteral("抵销数额(元)"), 0.2, Qt::AlignRight },
        { QStringLiteral("摘要"), 0.35 },
    };
}

CPagedListView::Options RecordOptions()
{
    CPagedListView::Options o = CPagedListView::WideOptions(0.05, false);
    o.pager.last = QStringLiteral("末页");
    // The warning for a start date after the end date; in that case ReadDateRange returns false
    // and QueryPage sends nothing.
    o.dateRangeText = QStringLiteral("抵销开始时间不能大于结束时间");
    return o;
}

// The buddy has to exist already, which is why the labels are made last, while the row is laid
// out.
QLabel* FilterLabel(const QString& text, QWidget* buddy, QWidget* parent)
{
    auto* label = new QLabel(text, parent);
    label->setBuddy(buddy);
    return label;
}

} // namespace

CCrdOffsetRecordView::CCrdOffsetRecordView(QWidget* parent)
    : CPagedListView(parent, RecordColumns(), RecordOptions())
{
    setObjectName(QStringLiteral("CCrdOffsetRecordView"));
    QWidget* top = TopArea();
    m_editNumber = new QLineEdit(top);
    m_editNumber->setObjectName(QStringLiteral("edit1006"));
    m_editNumber->setAccessibleName(QStringLiteral("抵销编号"));
    m_editNumber->setMinimumWidth(160);
    // Hands the new pickers back through m_start and m_end, so it must come before
    // InitDateRangePickers and the layout, which use them.
    NewDateRangePickers(top, QStringLiteral("date1025"), QStringLiteral("date1026"), QStringLiteral("抵销时间"), m_start, m_end);
    InitDateRangePickers(m_start, m_end);

    m_btnQuery = new QPushButton(QStringLiteral("查询"), top);
    m_btnQuery->setObjectName(QStringLiteral("btn1027"));
    m_btnClear = new QPushButton(QStringLiteral("清空"), top);
    m_btnClear->setObjectName(QStringLiteral("btn1028"));
    StyleTextButton(m_btnQuery);
    StyleTextButton(m_btnClear);
    connect(m_btnQuery, &QPushButton::clicked, this, &CPagedListView::QueryFirstPage);
    connect(m_btnClear, &QPushButton::clicked, this, &CCrdOffsetRecordView::OnClear);
    // Enter in the number edit queries, as the default button of the form would.
    connect(m_editNumber, &QLineEdit::returnPressed, this, &CPagedListView::QueryFirstPage);

    auto* row = new QHBoxLayout(top);
    row->setContentsMargins(4, 4, 5, 0);
    row->addWidget(FilterLabel(QStringLiteral("抵销编号"), m_editNumber, top));
    row->addWidget(m_editNumber);
    row->addSpacing(12);
    row->addWidget(FilterLabel(QStringLiteral("抵销时间"), m_start, top));
    row->addWidget(m_start);
    row->addWidget(FilterLabel(QStringLiteral("至"), m_end, top));
    row->addWidget(m_end);
    row->addSpacing(12);
    row->addWidget(m_btnQuery);
    row->addWidget(m_btnClear);
    row->addStretch();
}

CCrdOffsetRecordView::~CCrdOffsetRecordView() = default;

void CCrdOffsetRecordView::QueryPage()
{
    QString start, end;
    // Checked before anything is built or sent; on false the rows of the previous query stay in
    // the list.
    if (!ReadDateRange(m_start, m_end, start, end))
        return;
    com::quorvel::tc::common::buff::OffSetRecordMsg_Request req;
    req.set_startdate(ToGbk(start));
    req.set_enddate(ToGbk(end));
    req.set_contractno(ToGbk(m_editNumber->text()));
    req.set_custid(LedgerSession().custid());
    SendPageRequest(req, kOffSetRecord_13527);
}

void CCrdOffsetRecordView::FillList(const ListReply& reply)
{
    BeginFill();
    for (const auto& r : reply.offsetrecordlist()) {
        // The id passed after the cells is not displayed; RowId returns it when the row is opened.
        AddRow({ FromGbk(r.offsetno()), FromGbk(r.finishtime()), FormatDecimal(FromGbk(r.offsetamount()), 2),
                   FromGbk(r.offsetremark()) },
            FromGbk(r.id()));
    }
    EndFill(reply.has_pageinfo() ? reply.pageinfo().total() : 0);
}

// Resets the filter only. The rows on show still belong to the last query until the user asks
// again.
void CCrdOffsetRecordView::OnClear()
{
    m_editNumber->clear();
    InitDateRangePickers(m_start, m_end);
}

void CCrdOffsetRecordView::OnListDoubleClicked()
{
    OpenSelected();
}

void CCrdOffsetRecordView::OpenSelected()
{
    // The pointer is set for as long as exec runs, so a second double click in that time cannot
    // open another window.
    if (m_pRecordDlg || List()->GetItemCount() == 0)
        return;
    const int row = List()->GetSelectedRow();
    if (row < 0)
        return;
    // Runs from the double click, never inside a dispatcher case.
    QPointer<CCrdOffsetRecordDlg> dlg = new CCrdOffsetRecordDlg(RowId(row), this);
    // Must precede exec: the window sends its detail request when first shown, inside exec, and
    // OnRecordDetail delivers the reply through this pointer.
    m_pRecordDlg = dlg;
    dlg->exec();
    m_pRecordDlg = nullptr;
    delete dlg.data();
    // Leaves no row selected after the window closes, so opening again needs a fresh selection;
    // without one the row check above returns.
    List()->clearSelection();
}

void CCrdOffsetRecordView::OnAppMessage(AppEvent& e)
{
    // Only the title depends on wParam: 1 gives the claim title, any other value an empty one.
    if (e.msg() == WM_APP_REPLY_TEXT)
        ShowHtmlDocument(QString::fromStdString(e.text()), e.wParam() == 1 ? QStringLiteral("债权说明") : QString());
}

#include "moc_CCrdOffsetRecordView.cpp"
