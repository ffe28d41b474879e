/*
 * Lists a customer's escrow settlements for a range of settlement dates, exports them and opens
 * two modal dialogs on the selected one. List and export requests share BuildRequest, which stops
 * both when the dates can't be read. Replies come back separately: FillList stores the settlement
 * id with each row, and the export reply arrives through OnAppMessage and goes to the .xls writer.
 * The stored id is what SelectedSettlement later hands to a dialog, which then makes its own
 * requests.
 */
#include "ledger/expiry/CExpireSecSettleView.h"

#include "app/AppHelpers.h"
#include "ledger/LedgerSession.h"
#include "ledger/expiry/CExpireSecSetChangeDlg.h"
#include "ledger/expiry/CExpireSecSetDetailDlg.h"
#include "ledger/expiry/ExpiryRoles.h"
#include "ledger/holdings/LedgerViewHelpers.h"
#include "net/AppMessage.h"
#include "net/AppMessageIds.h"
#include "net/MsgTypes.h"
#include "net/SendPacket.h"
#include "platform/text/TextCodec.h"
#include "ui/CCheckableDateEdit.h"
#include "ui/CListExport.h"
#include "ui/CMyListCtrl.h"
#include "ui/WidgetHelpers.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace pb = com::quorvel::tc::common::buff;

namespace {

// FillList must give its cells in this order. ExportDescription has its own column list, so a
// change here does not reach the exported sheet.
QList<CPagedListView::Column> ExpireSecSettleViewColumns()
{
    return {
        { QStringLiteral("结算时间"), 0.2 },
        { QStringLiteral("承诺债权存量笔数"), 0.16 },
        { QStringLiteral("承诺债权存量数额（元）"), 0.19, Qt::AlignRight },
        { QStringLiteral("担保受让人持有债权笔数"), 0.2 },
        { QStringLiteral("担保受让人持有债权数额(元)"), 0.22, Qt::AlignRight },
        { QStringLiteral("应缴托管账户资金(元)"), 0.19, Qt::AlignRight },
        { QStringLiteral("托管银行"), 0.19 },
    };
}

CPagedListView::Options ExpireSecSettleViewOptions()
{
    CPagedListView::Options o
        = ExpiryListOptions(CPager::Format::Standard, QStringLiteral("结算日开始时间不能大于结束时间"));
    // Shown by SelectedSettlement when the list has rows but none is selected.
    o.noSelectionText = QStringLiteral("请选择一笔记录");
    return o;
}

} // namespace

CExpireSecSettleView::CExpireSecSettleView(QWidget* parent)
    : CPagedListView(parent, ExpireSecSettleViewColumns(), ExpireSecSettleViewOptions())
{
    QWidget* top = TopArea();
    auto* group = new QGroupBox(QStringLiteral("担保受让结算信息查询"), top);
    // Creates both pickers and sets m_start and m_end, so it has to come before the calls that
    // initialise them and place them in the row.
    NewDateRangePickers(group, QStringLiteral("date1121"), QStringLiteral("date1122"), QStringLiteral("结算日"), m_start, m_end);
    InitDateRangePickers(m_start, m_end);
    m_btnQuery = MakeViewActionButton(QStringLiteral("查询"), group);
    m_btnExport = MakeViewActionButton(QStringLiteral("导出"), group);
    m_btnDetail = MakeViewActionButton(QStringLiteral("查看债权明细"), group);
    m_btnChange = MakeViewActionButton(QStringLiteral("查看变动明细"), group);
    List()->setAccessibleName(QStringLiteral("担保受让结算信息"));

    auto* row = new QHBoxLayout(group);
    row->setContentsMargins(8, 6, 8, 6);
    row->setSpacing(6);
    AddDateRange(row, QStringLiteral("结算日"), m_start, m_end);
    row->addSpacing(12);
    for (QPushButton* b : { m_btnQuery, m_btnExport, m_btnDetail, m_btnChange })
        row->addWidget(b);
    row->addStretch(1);
    auto* outer = new QVBoxLayout(top);
    outer->setContentsMargins(4, 2, 4, 0);
    outer->addWidget(group);

    // A new query goes through QueryFirstPage, because a page number reached under the old dates
    // need not exist under the new ones.
    connect(m_btnQuery, &QPushButton::clicked, this, &CPagedListView::QueryFirstPage);
    connect(m_btnExport, &QPushButton::clicked, this, &CExpireSecSettleView::RequestExport);
    connect(m_btnDetail, &QPushButton::clicked, this, &CExpireSecSettleView::OnViewClaimDetails);
    connect(m_btnChange, &QPushButton::clicked, this, &CExpireSecSettleView::OnViewFundChanges);
}

CExpireSecSettleView::~CExpireSecSettleView() = default;

// Returns false without touching the request when ReadDateRange fails; both callers then send
// nothing. The customer number is read from the session on each call, so it is not kept in the
// view.
bool CExpireSecSettleView::BuildRequest(Request& request)
{
    QString start, end;
    if (!ReadDateRange(m_start, m_end, start, end))
        return false;
    request.set_custid(LedgerSession().custid());
    request.set_startcrdexpiredate(ToGbk(start));
    request.set_endcrdexpiredate(ToGbk(end));
    return true;
}

void CExpireSecSettleView::QueryPage()
{
    Request request;
    if (!BuildRequest(request))
        return;
    SendPageRequest(request, kExpireSecCrdList_13557);
}

// Sent directly rather than through SendPageRequest, so the export carries no page fields and does
// not depend on the page on screen.
void CExpireSecSettleView::RequestExport()
{
    Request request;
    if (BuildRequest(request))
        SendPacket(request.SerializeAsString(), kExpireSecCrdList_13560, kConnBusiness, true);
}

// Replaces the rows with those of one reply. The last argument of AddRow is not a visible cell but
// the row's id, which RowId gives back when a dialog is opened.
void CExpireSecSettleView::FillList(const Reply& reply)
{
    BeginFill();
    // The settlement id stays text: the dialogs ask for exactly what the server sent.
    for (const pb::ExpireSecSettleBean& b : reply.expiresecsettlelist())
        AddRow({ FromGbk(b.sttltime()), FromGbk(b.guanum()), ExpiryAmount(b.guaamount()), FromGbk(b.holdnum()),
                   ExpiryAmount(b.holdamount()), ExpiryAmount(b.accountbalance()), FromGbk(b.bankname()) },
            FromGbk(b.id()));
    // The total comes from the page info and not from the rows received, as one reply holds a
    // single page. It is 0 when the page info is missing, and a negative value is also taken as 0.
    const long long total = reply.has_pageinfo() ? reply.pageinfo().total() : 0;
    EndFill(total < 0 ? 0 : total);
}

// Describes the sheet as data: customer name, customer number and export date in rows 1 and 2, the
// title row at 3, then one column for each reply field named. The field names are plain strings,
// so the compiler does not notice when one no longer matches the message.
XlsExportDescription CExpireSecSettleView::ExportDescription()
{
    using H = XlsExportHeaderCell;
    using K = XlsCellKind;
    XlsExportDescription d;
    d.sheetName = QStringLiteral("我是担保受让人结算信息");
    d.emptyText = QStringLiteral("没有我是担保受让人结算信息！");
    d.recordsField = QStringLiteral("EXPIRESECSETTLELIST");
    d.titleRow = 3;
    d.headerCells = { H::Label(1, 0, QStringLiteral("客户名称:")), H::From(1, 1, H::Source::CustName, 2),
        H::Label(1, 3, QStringLiteral("客户号:")), H::From(1, 4, H::Source::CustNo, 3),
        H::Label(2, 3, QStringLiteral("导出日期:")), H::From(2, 4, H::Source::ExportDate, 3) };
    // The three amount columns use these functions to get the same ExpiryAmount text as the list.
    // The casts are unchecked and hold only while the records are ExpireSecSettleBean, the element
    // type of the field named in recordsField.
    const auto gua = [](const google::protobuf::Message& m) {
        return ExpiryAmount(static_cast<const pb::ExpireSecSettleBean&>(m).guaamount());
    };
    const auto hold = [](const google::protobuf::Message& m) {
        return ExpiryAmount(static_cast<const pb::ExpireSecSettleBean&>(m).holdamount());
    };
    const auto balance = [](const google::protobuf::Message& m) {
        return ExpiryAmount(static_cast<const pb::ExpireSecSettleBean&>(m).accountbalance());
    };
    // The committed amount is as wide as the held amount, so both read in full.
    d.columns = {
        { QStringLiteral("结算时间"), 5000, QStringLiteral("STTLTIME"), XlsValue::AsSent, K::Bits8, {} },
        { QStringLiteral("承诺债权存量笔数"), 5000, QStringLiteral("GUANUM"), XlsValue::AsSent, K::Bits8, {} },
        { QStringLiteral("承诺债权存量数额(元)"), 6000, QStringLiteral("GUAAMOUNT"), XlsValue::AsSent, K::Bits8, gua },
        { QStringLiteral("担保受让人持有债权笔数"), 8000, QStringLiteral("HOLDNUM"), XlsValue::AsSent, K::Bits8, {} },
        { QStringLiteral("担保受让人持有债权数额(元)"), 8000, QStringLiteral("HOLDAMOUNT"), XlsValue::AsSent, K::Bits8,
            hold },
        { QStringLiteral("应缴托管账户资金(元)"), 6000, QStringLiteral("ACCOUNTBALANCE"), XlsValue::AsSent, K::Bits8,
            balance },
        { QStringLiteral("托管银行"), 5000, QStringLiteral("BANKNAME"), XlsValue::AsSent, K::Utf16, {} },
    };
    // Zero-based positions in d.columns: 2 is the committed amount, 4 the held amount and 5 the
    // escrow balance. Inserting a column before one of them means shifting these numbers.
    d.rightAligned = { 2, 4, 5 };
    return d;
}

void CExpireSecSettleView::ExportToExcel(const Reply& reply)
{
    CListExport::ExportToExcel(this, ExportDescription(), reply);
}

void CExpireSecSettleView::OnAppMessage(AppEvent& e)
{
    // The message carries its reply untyped, so the export runs only if replyAs finds this view's
    // reply type; otherwise nothing happens.
    if (e.msg() == WM_APP_EXPORT_REPLY)
        if (const auto* reply = e.replyAs<Reply>())
            ExportToExcel(*reply);
}

// Sets id only when it returns true. An empty list fails silently, whereas rows without a
// selection bring up the message.
bool CExpireSecSettleView::SelectedSettlement(QString& id)
{
    if (List()->GetItemCount() == 0)
        return false;
    const int row = List()->GetSelectedRow();
    if (row < 0) {
        Warn(GetOptions().noSelectionText);
        return false;
    }
    id = RowId(row);
    return true;
}

// Opens the dialog for the selected settlement and returns once it has closed. The open-dialog
// test comes first, so a second call while one is open neither opens another nor shows the
// selection message.
void CExpireSecSettleView::OnViewClaimDetails()
{
    QString id;
    if (m_pDetailDlg || !SelectedSettlement(id))
        return;
    // Runs from the button, never inside a dispatcher case.
    QPointer<CExpireSecSetDetailDlg> dlg = new CExpireSecSetDetailDlg(id, this);
    // Set before exec, which runs its own event loop until the dialog closes; during that time
    // DetailDialog() has to return the open dialog.
    m_pDetailDlg = dlg;
    dlg->exec();
    m_pDetailDlg = nullptr;
    // If the dialog was already destroyed while exec ran, the QPointer is null and this delete
    // does nothing.
    delete dlg.data();
}

// Works like OnViewClaimDetails but guards itself with its own pointer, so each kind of dialog is
// tracked separately and ChangeDialog() is null unless a fund-change dialog is open.
void CExpireSecSettleView::OnViewFundChanges()
{
    QString id;
    if (m_pChangeDlg || !SelectedSettlement(id))
        return;
    QPointer<CExpireSecSetChangeDlg> dlg = new CExpireSecSetChangeDlg(id, this);
    m_pChangeDlg = dlg;
    dlg->exec();
    m_pChangeDlg = nullptr;
    delete dlg.data();
}

#include "moc_CExpireSecSettleView.cpp"
