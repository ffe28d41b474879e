/*
 * Shows the customer's transfer registrations and works on the selected one: its contract, its
 * receipt, or an export of the whole filter. The list reply goes straight to FillList, while the
 * replies to the other three requests come back as application messages through OnAppMessage. The
 * kept list reply is shared by all row actions and is read by row number. The contract is split
 * over two steps: OnViewContract remembers the source type and sends the request, then OnReplyText
 * reads that type together with the text, which must have been set before its message arrives.
 */
#include "ledger/transfers/CCustTranferRegView.h"

#include "app/MessageBox.h"
#include "frame/CDlgHtml.h"
#include "ledger/LedgerSession.h"
#include "ledger/holdings/LedgerViewHelpers.h"
#include "ledger/transfers/ReceiptDownload.h"
#include "ledger/transfers/TransferRecordRules.h"
#include "net/AppMessage.h"
#include "net/AppMessageIds.h"
#include "net/MsgTypes.h"
#include "net/SendPacket.h"
#include "platform/text/TextCodec.h"
#include "ui/CCheckableDateEdit.h"
#include "ui/CListExport.h"
#include "ui/CMyListCtrl.h"
#include "ui/WidgetHelpers.h"
#include "ui/XlsExportBuilder.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace pb = com::quorvel::tc::common::buff;

namespace {

const QString kCustTranferRegViewTitle = QStringLiteral("转让登记记录");
const QString kNoSelection = QStringLiteral("请选择一条记录！");
// An export is asked for as one single page, so this is also the largest number of registrations
// it requests.
constexpr int kExportShowCount = 1000000;

CPagedListView::Options CustTranferRegViewOptions()
{
    CPagedListView::Options o = CPagedListView::WideOptions(0.05);
    o.noSelectionText = kNoSelection;
    return o;
}

// The list's columns (after "序号") fitted to the view's width.
ListLayout CustTranferRegViewLayout()
{
    return FitColumnsToWidth(
        { { QStringLiteral("债权代码"), 0.12 }, { QStringLiteral("债权数额(元)"), 0.12, Qt::AlignRight },
            { QStringLiteral("出让人客户号"), 0.12 }, { QStringLiteral("出让人名称"), 0.2 },
            { QStringLiteral("受让人客户号"), 0.12 }, { QStringLiteral("受让人名称"), 0.2 },
            { QStringLiteral("登记时间"), 0.2 }, { QStringLiteral("登记渠道"), 0.1 },
            { QStringLiteral("债权管理公司"), 0.2 } },
        CustTranferRegViewOptions());
}

} // namespace

CCustTranferRegView::CCustTranferRegView(QWidget* parent)
    : CPagedListView(parent, CustTranferRegViewLayout().columns, CustTranferRegViewLayout().options)
{
    setObjectName(QStringLiteral("211"));
    QWidget* top = TopArea();
    NewDateRangePickers(top, QStringLiteral("1046"), QStringLiteral("1047"), QStringLiteral("登记日期"), m_start, m_end);
    m_editCode = new QLineEdit(top);
    m_editCode->setObjectName(QStringLiteral("1045"));
    m_editCode->setAccessibleName(QStringLiteral("债权代码"));
    m_editCode->setMinimumWidth(140);
    m_btnQuery = MakeViewActionButton(QStringLiteral("查询"), top, QStringLiteral("7466"));
    m_btnContract = MakeViewActionButton(QStringLiteral("查看转让合同"), top, QStringLiteral("7467"));
    m_btnExport = MakeViewActionButton(QStringLiteral("导出"), top, QStringLiteral("7468"));
    m_btnReceipt = MakeViewActionButton(QStringLiteral("回单"), top, QStringLiteral("1051"));

    auto* row = new QHBoxLayout(top);
    row->setContentsMargins(4, 4, 4, 0);
    row->setSpacing(6);
    AddDateRange(row, QStringLiteral("登记日期"), m_start, m_end);
    row->addSpacing(12);
    row->addWidget(NewStaticLabel(QStringLiteral("债权代码"), top));
    row->addWidget(m_editCode);
    row->addSpacing(12);
    for (QPushButton* b : { m_btnQuery, m_btnContract, m_btnExport, m_btnReceipt })
        row->addWidget(b);
    row->addStretch(1);

    List()->setAccessibleName(kCustTranferRegViewTitle);
    InitDateRangePickers(m_start, m_end);

    connect(m_btnQuery, &QPushButton::clicked, this, &CPagedListView::QueryFirstPage);
    connect(m_btnContract, &QPushButton::clicked, this, &CCustTranferRegView::OnViewContract);
    connect(m_btnExport, &QPushButton::clicked, this, &CCustTranferRegView::OnExport);
    connect(m_btnReceipt, &QPushButton::clicked, this, &CCustTranferRegView::OnReceipt);
}

CCustTranferRegView::~CCustTranferRegView() = default;

// Shared by QueryPage and OnExport so that the list and the workbook follow the same filter rules.
// The paging fields are left to the callers, as they differ there.
bool CCustTranferRegView::FillFilter(pb::MyTransferReg_Request& request)
{
    if (!FillDateRange(request, m_start, m_end))
        return false;
    request.set_crdcode(ToGbk(m_editCode->text().trimmed()));
    request.set_custid(LedgerSession().custid());
    return true;
}

void CCustTranferRegView::QueryPage()
{
    pb::MyTransferReg_Request request;
    if (!FillFilter(request))
        return;
    SendPageRequest(request, kMyTransferReg_13128);
}

// Takes the filter as the controls stand now, which may differ from the one the listed page was
// queried with. The reply is handled under WM_APP_EXPORT_REPLY and does not touch the list or the
// kept reply.
void CCustTranferRegView::OnExport()
{
    pb::MyTransferReg_Request request;
    if (!FillFilter(request))
        return;
    request.set_currentpage(1);
    request.set_showcount(kExportShowCount);
    SendPacket(request.SerializeAsString(), kMyTransferReg_13130, kConnBusiness, true);
}

void CCustTranferRegView::FillList(const Reply& reply)
{
    KeepReply(reply);
    BeginFill();
    const std::string& self = LedgerSession().custid();
    // Each record gives exactly one row, in reply order, because SelectedRecord uses the row
    // number as the index into this list. Skipping a record or sorting the rows would make the
    // contract and receipt buttons act on another registration.
    for (const Record& r : reply.transferregbeanlist())
        AddRow({ FromGbk(r.crdcode()), TransferListAmount(r, self), FromGbk(r.outcustno()), FromGbk(r.outcustname()),
                   FromGbk(r.incustno()), FromGbk(r.incustname()), FromGbk(r.regdate()), FromGbk(r.sourcetypename()),
                   FromGbk(r.crdorgname()) },
            FromGbk(r.id()));
    EndFill(reply.has_pageinfo() ? reply.pageinfo().total() : 0);
}

XlsExportDescription CCustTranferRegView::ExportDescription()
{
    using H = XlsExportHeaderCell;
    // Builds a column whose value is written as the server sent it. The field name must be the one
    // in the protobuf message, since values are looked up by that name.
    const auto text = [](const char* title, int width, const char* field) {
        return XlsExportColumn { QString::fromUtf8(title), width, QString::fromLatin1(field), XlsValue::AsSent,
            XlsCellKind::Utf16, {} };
    };
    XlsExportColumn amount { QStringLiteral("债权数额(元)"), 3000, QStringLiteral("TRANSFERAMOUNT"), XlsValue::Amount2,
        XlsCellKind::Bits8, {} };
    // The amount cannot be copied from its field, because its sign depends on which side of the
    // transfer the customer was. The customer id is read when a cell is computed, not when the
    // description is built. A message of another type falls back to the plain amount with no side
    // applied.
    amount.compute = [](const google::protobuf::Message& m) {
        if (const auto* record = dynamic_cast<const Record*>(&m))
            return TransferExportAmount(*record, LedgerSession().custid());
        return XlsExportBuilder::Amount2(XlsExportBuilder::FieldText(m, QStringLiteral("TRANSFERAMOUNT")));
    };

    XlsExportDescription d;
    d.sheetName = kCustTranferRegViewTitle;
    d.emptyText = QStringLiteral("没有转让登记记录！");
    d.recordsField = QStringLiteral("TRANSFERREGBEANLIST");
    d.titleRow = 2;
    d.headerCells = { H::Label(1, 7, QStringLiteral("导出日期:")), H::From(1, 8, H::Source::ExportDate, 1) };
    d.columns = { text("债权代码", 4000, "CRDCODE"), amount, text("出让人客户号", 4000, "OUTCUSTNO"),
        text("出让人名称", 3000, "OUTCUSTNAME"), text("受让人客户号", 4000, "INCUSTNO"),
        text("受让人名称", 4000, "INCUSTNAME"), text("登记时间", 5000, "REGDATE"),
        text("登记渠道", 4000, "SOURCETYPENAME"), text("债权管理公司", 8000, "CRDORGNAME") };
    // Counting from 0, column 1 is the amount; this index has to follow if the columns are
    // reordered.
    d.rightAligned = { 1 };
    return d;
}

void CCustTranferRegView::ExportToExcel(const Reply& reply)
{
    CListExport::ExportToExcel(this, ExportDescription(), reply);
}

const CCustTranferRegView::Record* CCustTranferRegView::SelectedRecord()
{
    if (List()->GetItemCount() == 0)
        return nullptr;
    const int row = List()->GetSelectedRow();
    if (row < 0) {
        Warn(kNoSelection);
        return nullptr;
    }
    const Reply* kept = KeptReply<Reply>();
    // The size test covers a row with no matching record in the kept reply. The pointer returned
    // leads into that reply, so it must be used before a new page is kept.
    if (!kept || row >= kept->transferregbeanlist_size())
        return nullptr;
    return &kept->transferregbeanlist(row);
}

void CCustTranferRegView::OnViewContract()
{
    const Record* record = SelectedRecord();
    if (!record)
        return;
    // Stored before the request goes out, because OnReplyText needs the type when the answer
    // arrives and the selection may have changed by then. It is also stored when no request
    // follows.
    m_strSourceType = FromGbk(record->sourcetype());
    switch (ContractSourceOf(m_strSourceType)) {
    case ContractSource::None:
        Inform(kContractNotFound);
        return;
    case ContractSource::Paper:
        Inform(kPaperContract);
        return;
    // Only an electronic contract goes on to the request; the other two sources are answered with
    // a message on the spot.
    case ContractSource::Electronic:
        break;
    }
    pb::MyInContact_Request request;
    // The ids go back as the same bytes the server sent, without a round trip through GBK
    // conversion.
    request.set_signid(record->sourceid());
    request.set_contacttype("1");
    request.set_id(record->id());
    SendPacket(request.SerializeAsString(), kMyInContact_13129, kConnBusiness, true);
}

void CCustTranferRegView::OnReplyText()
{
    // Both conditions count: an empty text is reported as not found only for source type 2, and
    // with another type the viewer still opens.
    if (m_strContractText.isEmpty() && m_strSourceType == QLatin1String("2")) {
        Inform(kContractNotFound);
        return;
    }
    CDlgHtml dlg(m_strContractText, nullptr);
    dlg.m_strCaption = QStringLiteral("债权转让电子合同");
    dlg.m_nMode = 1;
    // exec returns only once the viewer is closed, so the page is asked for again after the
    // customer has finished reading.
    dlg.exec();
    QueryPage();
}

// Only asks which receipts belong to the registration. The download starts in OnReceiptListReply,
// once the answer shows that there is exactly one.
void CCustTranferRegView::OnReceipt()
{
    const Record* record = SelectedRecord();
    if (!record)
        return;
    pb::CustStockReceiptMsg_Request request;
    request.set_bizid(record->id());
    request.set_custid(LedgerSession().custid());
    SendPacket(request.SerializeAsString(), kCustStockReceipt_13577, kConnBusiness, true);
}

void CCustTranferRegView::OnReceiptListReply(const ReceiptReply& reply)
{
    // A registration has one receipt as a rule; where it has none or several, the
    // customer is told instead of being left without an answer.
    if (reply.csrblist_size() == 0) {
        Inform(kNoReceipt);
        return;
    }
    if (reply.csrblist_size() > 1) {
        Inform(kSeveralReceipts);
        return;
    }
    // Copied because the reply belongs to the message being handled, while LastReceipt must still
    // return the receipt afterwards.
    m_receipt = reply.csrblist(0);
    DownloadReceipt(m_receipt);
}

void CCustTranferRegView::Inform(const QString& text)
{
    ShowMessage(this, text, QStringLiteral("提示"), QMessageBox::Information);
}

// Dialogs are opened from here, in the view's own event, not while the dispatcher is handling a
// reply. Where a message should carry a reply, replyAs is tested first, and a message without a
// fitting one does nothing.
void CCustTranferRegView::OnAppMessage(AppEvent& e)
{
    switch (e.msg()) {
    case WM_APP_EXPORT_REPLY:
        if (const auto* reply = e.replyAs<Reply>())
            ExportToExcel(*reply);
        break;
    case WM_APP_REPLY_TEXT:
        OnReplyText();
        break;
    case WM_APP_REPLY_ERROR_TEXT:
        // The server refused the contract.
        Inform(QString::fromStdString(e.text()));
        break;
    case WM_APP_RECEIPT_LIST_REPLY:
        if (const auto* reply = e.replyAs<ReceiptReply>())
            OnReceiptListReply(*reply);
        break;
    default:
        // WM_APP_OPEN_RECEIPT: this view never asks for a receipt to view (13571), so
        // there is nothing of its own to open.
        break;
    }
}

#include "moc_CCustTranferRegView.cpp"
