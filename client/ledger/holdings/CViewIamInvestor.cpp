/*
 * Lists the claims a customer holds with their totals, exports them, opens the detail of one
 * holding and downloads two kinds of document. A download runs in steps: RunIdentityCheck asks for
 * the password, OnPasswordOk requests the file name, and the reply comes back through OnAppMessage
 * and leads to DownloadFile. In between, m_nDownloadKind and m_strVoucherCode remember what was
 * asked for, and m_pIdentityDlg marks the open password dialog. FillList keeps its reply, because
 * the voucher download later finds the selected holding in it.
 */
#include "ledger/holdings/CViewIamInvestor.h"

#include "app/AppHelpers.h"
#include "app/CclaimdeskApp.h"
#include "app/MessageBox.h"
#include "app/OpenUrl.h"
#include "frame/SessionRequests.h"
#include "ledger/LedgerSession.h"
#include "ledger/confirm/CHoldDetailDlg.h"
#include "ledger/holdings/LedgerViewHelpers.h"
#include "login/CLoginDlgEx.h"
#include "net/AppMessage.h"
#include "net/AppMessageIds.h"
#include "net/MsgTypes.h"
#include "net/SendPacket.h"
#include "platform/text/TextCodec.h"
#include "security/CCustSettingPwd.h"
#include "ui/CHyperLink2.h"
#include "ui/CListExport.h"
#include "ui/CMyListCtrl.h"
#include "ui/WidgetHelpers.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace pb = com::quorvel::tc::common::buff;

namespace {

// The trimmed id serves both as the row's id in FillList and as the key in OnDownloadVoucher. Both
// must use this function, or an id sent with padding would not be found again.
QString ViewIamInvestorIdOf(const CViewIamInvestor::Holding& h)
{
    return FromGbk(h.id()).trimmed();
}

CPagedListView::Options ViewIamInvestorViewOptions()
{
    CPagedListView::Options o;
    o.format = CPager::Format::Holdings;
    o.clampPage = false;
    o.serialFraction = 0.05;
    o.pager.initial = QStringLiteral("第 0 页   总页数:0   总条数:0    ");
    o.noSelectionText = QStringLiteral("请选择一笔待操作记录！");
    return o;
}

// The list's columns (after "序号") and options, the columns fitted to the view's width.
ListLayout ViewIamInvestorLayout()
{
    return FitColumnsToWidth(
        { { QStringLiteral("债权代码"), 0.12 }, { QStringLiteral("持有数额(元)"), 0.15, Qt::AlignRight },
            { QStringLiteral("冻结数额(元)"), 0.15, Qt::AlignRight },
            { QStringLiteral("可用数额(元)"), 0.15, Qt::AlignRight }, { QStringLiteral("初始登记日期"), 0.12 },
            { QStringLiteral("债权到期日期"), 0.12 }, { QStringLiteral("年利率(%)"), 0.15, Qt::AlignRight },
            { QStringLiteral("应计利息(元)"), 0.15, Qt::AlignRight } },
        ViewIamInvestorViewOptions());
}

// A read-only edit without frame or background looks like a label, yet the user can still select
// and copy the amount.
QLineEdit* TotalEdit(const QString& label, QWidget* parent)
{
    auto* e = new QLineEdit(parent);
    e->setReadOnly(true);
    e->setFrame(false);
    e->setAccessibleName(label);
    QPalette p = e->palette();
    p.setColor(QPalette::Base, Qt::transparent);
    p.setColor(QPalette::Text, kStaticTextColor);
    e->setPalette(p);
    e->setMinimumWidth(170);
    return e;
}

} // namespace

CViewIamInvestor::CViewIamInvestor(QWidget* parent)
    : CPagedListView(parent, ViewIamInvestorLayout().columns, ViewIamInvestorLayout().options)
{
    setObjectName(QStringLiteral("106"));
    QWidget* top = TopArea();
    m_btnRefresh = MakeViewActionButton(QStringLiteral("刷新"), top, QStringLiteral("7466"));
    m_btnExport = MakeViewActionButton(QStringLiteral("导出"), top, QStringLiteral("1441"));
    m_btnVoucher = MakeViewActionButton(QStringLiteral("下载电子凭证（合同）"), top, QStringLiteral("1587"));
    m_btnCertificate = MakeViewActionButton(QStringLiteral("下载资产证明"), top, QStringLiteral("1588"));
    m_linkHelp = new CHyperLink2(QStringLiteral("成本和盈亏计算方法"), QString(), top);
    m_linkHelp->setObjectName(QStringLiteral("1558"));
    m_linkHelp->SetColours(kLinkColor, kLinkColor, palette().color(QPalette::Highlight));
    m_linkHelp->setCursor(Qt::PointingHandCursor);
    m_linkHelp->setAccessibleName(m_linkHelp->text());

    auto* row = new QHBoxLayout(top);
    row->setContentsMargins(4, 4, 20, 0);
    row->setSpacing(6);
    // The buttons are laid out in the order of this list; the stretch after them pushes the help
    // link to the right edge.
    for (QPushButton* b : { m_btnRefresh, m_btnExport, m_btnVoucher, m_btnCertificate })
        row->addWidget(b);
    row->addStretch(1);
    row->addWidget(m_linkHelp);

    // The totals row between the list and the pager row.
    auto* totals = new QWidget(this);
    totals->setObjectName(QStringLiteral("totals"));
    m_editHolding = TotalEdit(QStringLiteral("债权持有数额："), totals);
    m_editHolding->setObjectName(QStringLiteral("1308"));
    m_editInterest = TotalEdit(QStringLiteral("应计利息："), totals);
    m_editInterest->setObjectName(QStringLiteral("1551"));
    m_editProfit = TotalEdit(QStringLiteral("盈亏金额："), totals);
    m_editProfit->setObjectName(QStringLiteral("1552"));
    auto* profitLabel = NewStaticLabel(QStringLiteral("盈亏金额："), totals);
    auto* t = new QHBoxLayout(totals);
    t->setContentsMargins(4, 0, 4, 0);
    t->setSpacing(2);
    t->addWidget(NewStaticLabel(QStringLiteral("债权持有数额："), totals));
    t->addWidget(m_editHolding);
    t->addSpacing(5);
    t->addWidget(NewStaticLabel(QStringLiteral("应计利息："), totals));
    t->addWidget(m_editInterest);
    t->addWidget(profitLabel);
    t->addWidget(m_editProfit);
    t->addStretch(1);
    // The profit label and field are hidden together, and a Qt layout gives hidden widgets no
    // room, so the row shows only the holding and interest totals.
    profitLabel->hide();
    m_editProfit->hide();
    // Inserting at the pager's index moves the pager one place down and puts the totals directly
    // above it. This relies on the base view having a QVBoxLayout; with any other layout the row
    // would not be placed.
    if (auto* v = qobject_cast<QVBoxLayout*>(layout()))
        v->insertWidget(v->indexOf(PagerBar()), totals);

    List()->setAccessibleName(QStringLiteral("债权持有明细"));

    connect(m_btnRefresh, &QPushButton::clicked, this, &CViewIamInvestor::QueryPage);
    connect(m_btnExport, &QPushButton::clicked, this, &CViewIamInvestor::OnExport);
    connect(m_btnVoucher, &QPushButton::clicked, this, &CViewIamInvestor::OnDownloadVoucher);
    connect(m_btnCertificate, &QPushButton::clicked, this, &CViewIamInvestor::OnDownloadAssetCertificate);
    connect(m_linkHelp, &CHyperLink2::clicked, this, &CViewIamInvestor::OnHelpLink);
}

CViewIamInvestor::~CViewIamInvestor() = default;

// The argument is ignored: the query depends only on the customer of the session.
void CViewIamInvestor::OnViewQuery(int)
{
    QueryPage();
}

void CViewIamInvestor::QueryPage()
{
    pb::CustHoldCrdMsg::Request request;
    request.set_custno(LedgerSession().custno());
    SendPageRequest(request, kCustHoldCrd_13014);
}

void CViewIamInvestor::FillList(const Reply& reply)
{
    // The reply is kept for OnDownloadVoucher, which needs the full record and not just the cells.
    // It has to be the reply whose rows are on display, since the selected row's id is looked up
    // in it.
    KeepReply(reply);
    BeginFill();
    for (const Holding& h : reply.holdcreditbeanlist()) {
        const QString rate = FromGbk(h.rate());
        const QString interest = FromGbk(h.interest());
        // The order follows ViewIamInvestorLayout, and the claim code must stay the first data
        // column because RequestHoldDetail reads it from there. An empty rate is shown as "0.00",
        // whereas empty interest leaves the cell blank and does not go through DisplayAmount.
        AddRow({ FromGbk(h.crdcode()), DisplayAmount(h.holdamount()), DisplayAmount(h.frozenamount()),
                   DisplayAmount(h.canusedmoney()), FromGbk(h.reviewtime()), FromGbk(h.backbuydate()),
                   rate.isEmpty() ? QStringLiteral("0.00") : rate,
                   interest.isEmpty() ? QString() : DisplayAmount(h.interest()) },
            ViewIamInvestorIdOf(h));
    }
    m_editHolding->setText(DisplayAmount(reply.holdbalance()) + QStringLiteral(" 元"));
    m_editInterest->setText(DisplayAmount(reply.tfloatingpl()) + QStringLiteral(" 元"));
    // A reply without page information counts as a total of 0 records for the pager.
    EndFill(reply.has_pageinfo() ? reply.pageinfo().total() : 0);
}

XlsExportDescription CViewIamInvestor::ExportDescription()
{
    using H = XlsExportHeaderCell;
    XlsExportDescription d;
    d.sheetName = QStringLiteral("债权持有明细");
    d.emptyText = QStringLiteral("没有债权持有明细记录！");
    d.recordsField = QStringLiteral("HOLDCREDITBEANLIST");
    d.titleRow = 3;
    d.headerCells = { H::Label(1, 0, QStringLiteral("客户名称:")), H::From(1, 1, H::Source::CustName, 3),
        H::Label(1, 4, QStringLiteral("客户号:")), H::From(1, 5, H::Source::CustNo, 3),
        H::Label(2, 0, QStringLiteral("持有数额合计(元):")),
        H::Field(2, 1, QStringLiteral("HOLDBALANCE"), XlsValue::Amount2, XlsCellKind::Bits8, 3),
        H::Label(2, 4, QStringLiteral("导出日期:")), H::From(2, 5, H::Source::ExportDate, 3) };
    d.columns = {
        { QStringLiteral("债权代码"), 4000, QStringLiteral("CRDCODE"), XlsValue::AsSent, XlsCellKind::Utf16, {} },
        { QStringLiteral("持有数额(元)"), 3000, QStringLiteral("HOLDAMOUNT"), XlsValue::Amount2, XlsCellKind::Bits8,
            {} },
        { QStringLiteral("冻结数额(元)"), 3000, QStringLiteral("FROZENAMOUNT"), XlsValue::Amount2, XlsCellKind::Bits8,
            {} },
        { QStringLiteral("可用数额(元)"), 3000, QStringLiteral("CANUSEDMONEY"), XlsValue::Amount2, XlsCellKind::Bits8,
            {} },
        { QStringLiteral("初始登记日期"), 4000, QStringLiteral("REVIEWTIME"), XlsValue::AsSent, XlsCellKind::Utf16,
            {} },
        { QStringLiteral("债权到期日期"), 4000, QStringLiteral("BACKBUYDATE"), XlsValue::AsSent, XlsCellKind::Utf16,
            {} },
        { QStringLiteral("年利率(%)"), 4000, QStringLiteral("RATE"), XlsValue::AsSent, XlsCellKind::Utf16, {} },
        { QStringLiteral("应计利息(元)"), 4500, QStringLiteral("INTEREST"), XlsValue::AsSent, XlsCellKind::Utf16, {} },
    };
    // Zero-based indexes into d.columns: the three amounts, the rate and the interest. The serial
    // number of the on-screen list is not among these columns, so the indexes differ from those of
    // the list.
    d.rightAligned = { 1, 2, 3, 6, 7 };
    return d;
}

// Sends the customer number alone through SendPacket and not SendPageRequest, so this code sets no
// page on the export request.
void CViewIamInvestor::OnExport()
{
    pb::CustHoldCrdMsg::Request request;
    request.set_custno(LedgerSession().custno());
    SendPacket(request.SerializeAsString(), kCustHoldCrd_13035, kConnBusiness, true);
}

void CViewIamInvestor::ExportToExcel(const Reply& reply)
{
    CListExport::ExportToExcel(this, ExportDescription(), reply);
}

void CViewIamInvestor::OnListDoubleClicked()
{
    RequestHoldDetail(List()->currentRow());
}

void CViewIamInvestor::RequestHoldDetail(int row)
{
    // The claim code is read from the displayed row, past any columns that come before the data.
    // The bounds test keeps GetItemText from being asked for a row outside the list, such as -1
    // when there is no current row; the code is then empty.
    const int codeColumn = FirstDataColumn();
    const QString code = row >= 0 && row < List()->GetItemCount() ? List()->GetItemText(row, codeColumn) : QString();
    pb::CustHoldDetailMsg::Request request;
    request.set_crdcode(ToGbk(code));
    request.set_custno(LedgerSession().custno());
    SendPacket(request.SerializeAsString(), kCustHoldDetail_13045, kConnBusiness, false);
}

void CViewIamInvestor::OnHoldDetailReply(const DetailReply& reply)
{
    CHoldDetailDlg dlg(this);
    dlg.SetDetail(reply);
    // exec runs a nested event loop, so this view still receives messages while the detail is
    // open. That is how the disclosure text handled in OnAppMessage can arrive during the call.
    dlg.exec();
}

// Needs a selected row and a record for it in the kept reply. A missing selection is reported to
// the user, while a row whose id is not found ends the call silently.
void CViewIamInvestor::OnDownloadVoucher()
{
    if (List()->GetSelectedRow() < 0) {
        CclaimdeskApp* app = theAppPtr();
        ShowMessage(app ? app->MessageOwner() : this, GetOptions().noSelectionText, QStringLiteral("提示"),
            QMessageBox::Information);
        return;
    }
    const Reply* kept = KeptReply<Reply>();
    const Holding* holding = kept ? FindById(kept->holdcreditbeanlist(), FirstSelectedId(), ViewIamInvestorIdOf) : nullptr;
    if (!holding)
        return;
    // Stored before the dialog opens, because OnPasswordOk runs from a signal and cannot see the
    // local holding. The code stays in the server's encoding and goes back without conversion.
    m_strVoucherCode = holding->crdcode();
    RunIdentityCheck(kVoucher);
}

CCustSettingPwd* CViewIamInvestor::IdentityDialog() const
{
    return m_pIdentityDlg;
}

void CViewIamInvestor::OnDownloadAssetCertificate()
{
    RunIdentityCheck(kAssetCertificate);
}

// Runs the password dialog for one download kind and returns when it closes. The request is sent
// from OnPasswordOk while exec is still running, so closing the dialog without an accepted
// password sends nothing.
void CViewIamInvestor::RunIdentityCheck(int kind)
{
    // exec keeps processing events, so a second call can come in while the dialog is open. It is
    // turned away before m_nDownloadKind changes, and the open dialog keeps the kind it was
    // started for.
    if (m_pIdentityDlg)
        return;
    m_nDownloadKind = kind;
    CCustSettingPwd dlg(this);
    m_pIdentityDlg = &dlg;
    connect(&dlg, &CCustSettingPwd::passwordAccepted, this, &CViewIamInvestor::OnPasswordOk);
    dlg.exec();
    // The dialog lives on the stack, so the pointer must be cleared before it goes out of scope. A
    // pointer left set would dangle and also block each later check.
    m_pIdentityDlg = nullptr;
}

// Asks for the file name of the chosen document, not yet for the file. The customer is named by
// custid here, not by custno as in the list request, and a claim code is added only for a voucher,
// since the asset certificate is not tied to one claim.
void CViewIamInvestor::OnPasswordOk()
{
    pb::CustHoldCrdMsg::Request request;
    request.set_custid(LedgerSession().custid());
    if (m_nDownloadKind == kVoucher)
        request.set_crdcode(m_strVoucherCode);
    SendPacket(request.SerializeAsString(), m_nDownloadKind == kVoucher ? kCustHoldCrd_13574 : kCustHoldCrd_13575,
        kConnBusiness, true);
    // Accepting ends the exec call in RunIdentityCheck, which then clears the pointer.
    if (m_pIdentityDlg)
        m_pIdentityDlg->accept();
}

// Second step of both downloads: asks for the file itself over kConnFile, whereas the other
// SendPacket calls of this view use kConnBusiness. The id is converted to GBK, but the names are
// passed on unconverted, as they come from the reply already encoded. The tip is replaced before
// the request goes out and run after it.
void CViewIamInvestor::DownloadFile(const QString& id, const std::string& fileName, const std::string& originalName)
{
    ReplaceDownloadTip();
    pb::CustAttachDownMsg::Request request;
    request.set_id(ToGbk(id));
    request.set_filename(fileName);
    request.set_originalname(originalName);
    SendPacket(request.SerializeAsString(), kCustAttachDown_13572, kConnFile, false);
    RunDownloadTip();
}

void CViewIamInvestor::OnVoucherReply(const Reply& reply)
{
    // The server puts the stored file name in ANNUALRATE.
    DownloadFile(QStringLiteral("11"), reply.annualrate(), reply.annualrate());
}

void CViewIamInvestor::OnAssetCertificateReply(const Reply& reply)
{
    // A non-zero result code means there is no file to fetch, so the server's message is shown and
    // the download stops here. On success the file name is taken from annualrate, as for the
    // voucher.
    if (reply.responsemsg().rescode() != 0) {
        Warn(FromGbk(reply.responsemsg().resmsg()));
        return;
    }
    DownloadFile(QStringLiteral("9"), reply.annualrate(), "2");
}

QString CViewIamInvestor::HelpPageUrl()
{
    return CLoginDlgEx::WebHost() + QStringLiteral("/help/cost.shtml");
}

void CViewIamInvestor::OnHelpLink()
{
    OpenUrl(HelpPageUrl());
}

// The export, voucher and certificate replies all have the type Reply, so the message id alone
// tells them apart. Posting one under another's id would pass the type check and start the wrong
// action.
void CViewIamInvestor::OnAppMessage(AppEvent& e)
{
    switch (e.msg()) {
    case WM_APP_EXPORT_REPLY:
        if (const auto* reply = e.replyAs<Reply>())
            ExportToExcel(*reply);
        break;
    case WM_APP_HOLD_DETAIL_REPLY:
        if (const auto* reply = e.replyAs<DetailReply>())
            OnHoldDetailReply(*reply);
        break;
    case WM_APP_REPLY_TEXT:
        // The disclosure text asked for by the open holding detail.
        ShowHtmlDocument(QString::fromStdString(e.text()), QStringLiteral("应收账款债权凭证（合同）信息"));
        break;
    case WM_APP_REPLY_ATTACHMENT:
        if (const auto* reply = e.replyAs<Reply>())
            OnVoucherReply(*reply);
        break;
    case WM_APP_REPLY_RECORDS:
        if (const auto* reply = e.replyAs<Reply>())
            OnAssetCertificateReply(*reply);
        break;
    default:
        break;
    }
}

#include "moc_CViewIamInvestor.cpp"
