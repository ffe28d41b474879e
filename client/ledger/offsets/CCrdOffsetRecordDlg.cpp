/*
 * Shows one finished offset with the claims it cancelled, and starts the download of its two
 * documents. The first show sends the detail request for m_strRecordId; FillDetail takes the
 * answer, fills the fields and the list, and stores the registration id in m_strRegId. Both
 * download names are built from that id, so the links are enabled only once it is known. Every
 * claim row carries its id and its flag in hidden columns, and a double click passes the two on to
 * RequestClaimDetail.
 */
#include "ledger/offsets/CCrdOffsetRecordDlg.h"

#include "app/AppHelpers.h"
#include "app/Skin.h"
#include "frame/SessionRequests.h"
#include "ledger/LedgerSession.h"
#include "ledger/confirm/DetailFields.h"
#include "ledger/offsets/OffsetRules.h"
#include "net/MsgTypes.h"
#include "net/SendPacket.h"
#include "platform/text/TextCodec.h"
#include "ui/CHyperLink2.h"
#include "ui/CMyGroupBox.h"
#include "ui/CMyListCtrl.h"
#include "ui/WidgetHelpers.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace qvpb = com::quorvel::tc::common::buff;

namespace {

// Data role on the item in hidden column 0: FillDetail writes the claim's id there and
// OnClaimDoubleClicked reads it back.
constexpr int kIdRole = Qt::UserRole + 1;
// A list index, not an index into kClaimColumns. The constructor inserts an empty column 0 ahead
// of the table, so the table's eighth entry (index 7) becomes list column 8. A column added before
// it must raise this number too.
constexpr int kFromFlagColumn = 8;

// Visible order of the claim list, which the cells built in FillDetail must match entry for entry.
// The titles are plain char literals and are decoded as UTF-8 when the columns are inserted.
const struct {
    const char* title;
    int width;
    Qt::Alignment align;
} kClaimColumns[] = {
    { "序号", 40, Qt::AlignLeft },
    { "债权人", 160, Qt::AlignLeft },
    { "债务人", 160, Qt::AlignLeft },
    { "抵销数额(元)", 100, Qt::AlignRight },
    { "债权依据", 160, Qt::AlignLeft },
    { "到期日期", 80, Qt::AlignLeft },
    { "债权代码", 100, Qt::AlignLeft },
    { "fromflag", 0, Qt::AlignLeft },
};

// The link gets an empty address: what a click does is decided by the slot connected to its
// clicked signal.
CHyperLink2* MakeLink(QWidget* parent, const QString& text, int id)
{
    auto* link = new CHyperLink2(text, QString(), parent);
    link->setObjectName(QStringLiteral("link%1").arg(id));
    link->setAccessibleName(text);
    link->SetColours(kLinkColor, kLinkColor, parent->palette().color(QPalette::Highlight));
    return link;
}

} // namespace

CCrdOffsetRecordDlg::CCrdOffsetRecordDlg(const QString& recordId, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint)
    , m_strRecordId(recordId)
{
    setObjectName(QStringLiteral("CCrdOffsetRecordDlg"));
    setWindowTitle(QStringLiteral("闭环抵销信息"));
    ApplyDetailStyle(this);
    auto* main = new QVBoxLayout(this);
    main->setContentsMargins(14, 12, 14, 12);
    main->setSpacing(8);

    auto* base = MakeDetailGroup(this, QStringLiteral("基础信息"), QStringLiteral("group1029"));
    auto* g = MakeGroupGrid(base);
    m_offsetNo = AddDetailRow(g, 0, 0, QStringLiteral("抵销编号"), 1027);
    m_contractNo = AddDetailRow(g, 0, 1, QStringLiteral("抵销合同号"), 1333);
    // Built by hand instead of with AddDetailRow because the unit has to sit beside the edit in
    // the same grid cell.
    g->addWidget(MakeDetailLabel(base, QStringLiteral("抵销数额"), 1332), 1, 0);
    m_amount = MakeDetailEdit(base, QStringLiteral("抵销数额"), 1332, true);
    g->addLayout(WithUnit(m_amount, QStringLiteral("元")), 1, 1);
    m_finishTime = AddDetailRow(g, 1, 1, QStringLiteral("抵销时间"), 1038);
    g->addWidget(MakeDetailLabel(base, QStringLiteral("摘要"), 1060), 2, 0, Qt::AlignRight | Qt::AlignTop);
    m_remark = MakeDetailText(base, QStringLiteral("摘要"), 1060, 3);
    m_remark->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    g->addWidget(m_remark, 2, 1, 1, 3);
    // Columns 1 and 3 share the spare width, while the label columns keep their natural size. The
    // remark spans columns 1 to 3 and so grows with both.
    g->setColumnStretch(1, 1);
    g->setColumnStretch(3, 1);
    main->addWidget(base);

    auto* claims = MakeDetailGroup(this, QStringLiteral("抵销的债权债务"), QStringLiteral("group1051"));
    auto* v = new QVBoxLayout(claims);
    v->setContentsMargins(10, 22, 10, 8);
    m_list = new CMyListCtrl(claims);
    m_list->setObjectName(QStringLiteral("list1062"));
    m_list->setAccessibleName(QStringLiteral("抵销的债权债务"));
    // Column 0 shows nothing; its item exists to carry the claim's id. It shifts the columns of
    // the table up by one.
    m_list->InsertColumn(0, QString(), Qt::AlignCenter, 0);
    int width = 0;
    for (const auto& c : kClaimColumns) {
        m_list->InsertColumn(m_list->GetColumnCount(), QString::fromUtf8(c.title), c.align, c.width);
        width += c.width;
    }
    m_list->setColumnHidden(0, true);
    // Hidden but still filled, so the flag can be read back as ordinary cell text on a double
    // click.
    m_list->setColumnHidden(kFromFlagColumn, true);
    m_list->SetRowHeight(33);
    m_list->SetTextColor(kStaticTextColor);
    m_list->SetBkColor(Skin::Current());
    m_list->setSelectionMode(QAbstractItemView::SingleSelection);
    // The widths add up to 40 + 160 + 160 + 100 + 160 + 80 + 100 + 0 = 800, which makes the
    // minimum width 824. Changing a width in the table moves this minimum along with it.
    m_list->setMinimumSize(width + 24, 150);
    connect(m_list, &QTableWidget::cellDoubleClicked, this, &CCrdOffsetRecordDlg::OnClaimDoubleClicked);
    v->addWidget(m_list);
    main->addWidget(claims, 1);

    m_linkProof = MakeLink(this, QStringLiteral("抵销证明凭证（合同）下载"), 1047);
    m_linkContract = MakeLink(this, QStringLiteral("抵销合同下载"), 1040);
    connect(m_linkProof, &CHyperLink2::clicked, this, &CCrdOffsetRecordDlg::DownloadProofVoucher);
    connect(m_linkContract, &CHyperLink2::clicked, this, &CCrdOffsetRecordDlg::DownloadContract);
    // Inert until the details name the offset's registration.
    m_linkProof->setEnabled(false);
    m_linkContract->setEnabled(false);
    auto* links = new QHBoxLayout();
    links->addWidget(m_linkProof);
    links->addSpacing(30);
    links->addWidget(m_linkContract);
    links->addStretch();
    main->addLayout(links);

    m_btnClose = MakeDialogButton(this, QStringLiteral("关闭"), 1050);
    // Buttons in a QDialog are auto-default unless told otherwise, and Enter would then press this
    // one and close the window.
    m_btnClose->setAutoDefault(false);
    connect(m_btnClose, &QPushButton::clicked, this, &QDialog::accept);
    main->addLayout(CentredRow({ m_btnClose }));
}

CCrdOffsetRecordDlg::~CCrdOffsetRecordDlg() = default;

// Finds an edit by its control number. The remark (1060) is a QPlainTextEdit and cannot be
// returned here; it has its own accessor, and any number not listed gives null.
QLineEdit* CCrdOffsetRecordDlg::Field(int id) const
{
    switch (id) {
    case 1027:
        return m_offsetNo;
    case 1333:
        return m_contractNo;
    case 1332:
        return m_amount;
    case 1038:
        return m_finishTime;
    default:
        return nullptr;
    }
}

void CCrdOffsetRecordDlg::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    // A window can be shown more than once, but the details are asked for only the first time. The
    // flag is set even if RequestDetail returns early for an empty id.
    if (!m_bRequested) {
        m_bRequested = true;
        RequestDetail();
    }
}

void CCrdOffsetRecordDlg::keyPressEvent(QKeyEvent* e)
{
    // QDialog's own handler would close the window on Esc, so it sees only the keys that
    // SwallowDialogKeys did not take.
    if (!SwallowDialogKeys(e))
        QDialog::keyPressEvent(e);
}

void CCrdOffsetRecordDlg::RequestDetail()
{
    if (m_strRecordId.isEmpty())
        return;
    qvpb::OffSetRecordInfo_Request req;
    req.set_id(ToGbk(m_strRecordId));
    SendPacket(req.SerializeAsString(), kOffSetRecordInfo_13528, kConnBusiness, true);
}

void CCrdOffsetRecordDlg::FillDetail(const DetailReply& reply)
{
    const qvpb::OffSetRecordBean& r = reply.offsetrecord();
    m_offsetNo->setText(FromGbk(r.offsetno()));
    m_contractNo->setText(FromGbk(r.contractno()));
    m_finishTime->setText(FromGbk(r.finishtime()));
    m_amount->setText(FormatDecimal(FromGbk(r.offsetamount()), 2));
    m_remark->setPlainText(FromGbk(r.offsetremark()));
    m_strRegId = FromGbk(r.offsetregid());
    // Worked out anew for each reply: one without a registration id disables both links again.
    const bool known = !m_strRegId.isEmpty();
    m_linkProof->setEnabled(known);
    m_linkContract->setEnabled(known);

    // Painting is held back while the rows are replaced, and has to be turned on again at the end
    // or the list would stay stale on screen. Old rows go first, so a repeated reply does not add
    // to them.
    m_list->setUpdatesEnabled(false);
    m_list->DeleteAllItems();
    for (const auto& d : reply.offsetrecorddetail()) {
        const int row = m_list->InsertItem(m_list->GetItemCount(), QString());
        const QStringList cells { QString::number(row + 1), FromGbk(d.creditorname()), FromGbk(d.debtorname()),
            FormatDecimal(FromGbk(d.offsetamount()), 2), FromGbk(d.crdsummary()), FromGbk(d.duedate()),
            FromGbk(d.crdcode()), FromGbk(d.fromflag()) };
        // Cell i goes to list column i + 1, past the hidden id column: the running number (i = 0)
        // lands in column 1 and the flag (i = 7) in column 8, which is kFromFlagColumn. The first
        // claim is numbered 1, from row 0.
        for (int i = 0; i < cells.size(); ++i)
            m_list->SetItemText(row, i + 1, cells.at(i));
        if (QTableWidgetItem* it = m_list->item(row, 0))
            it->setData(kIdRole, FromGbk(d.id()));
    }
    m_list->setUpdatesEnabled(true);
}

bool CCrdOffsetRecordDlg::DownloadContract()
{
    // No name comes back when the registration id cannot form one; the && then skips Download and
    // the result is false. The "2" passed as kind is also the prefix of the contract's file name,
    // as "6" is for the proof voucher.
    const std::optional<QString> name = OffsetContractFileName(m_strRegId);
    return name && Download(QStringLiteral("2"), *name);
}

bool CCrdOffsetRecordDlg::DownloadProofVoucher()
{
    // The customer id is part of this name, so it is decoded from the session's GBK first, like
    // the registration id was.
    const std::optional<QString> name = OffsetProofFileName(m_strRegId, FromGbk(LedgerSession().custid()));
    return name && Download(QStringLiteral("6"), *name);
}

bool CCrdOffsetRecordDlg::Download(const QString& kind, const QString& fileName)
{
    // The order matters: an earlier tip is dealt with first, then the request is sent, and only
    // then does the new tip run. RunDownloadTip is modal, so a request placed after it would wait
    // until the tip had closed.
    ReplaceDownloadTip();
    qvpb::CustAttachDownMsg_Request req;
    req.set_id(ToGbk(kind));
    req.set_filename(ToGbk(fileName));
    req.set_originalname(ToGbk(fileName));
    SendPacket(req.SerializeAsString(), kCustAttachDown_13529, kConnFile, false);
    RunDownloadTip();
    // Means that the request was sent, not that the file has arrived.
    return true;
}

void CCrdOffsetRecordDlg::OnClaimDoubleClicked()
{
    const int row = m_list->GetSelectedRow();
    if (row < 0)
        return;
    const QTableWidgetItem* it = m_list->item(row, 0);
    RequestClaimDetail(it ? it->data(kIdRole).toString() : QString(), m_list->GetItemText(row, kFromFlagColumn));
}

void CCrdOffsetRecordDlg::RequestClaimDetail(const QString& id, const QString& fromFlag)
{
    qvpb::MyRecvAndPayMsg_Request req;
    req.set_id(ToGbk(id));
    req.set_fromflag(ToGbk(fromFlag));
    // Both codes carry the same request message; an empty flag alone decides which one is used.
    SendPacket(
        req.SerializeAsString(), fromFlag.isEmpty() ? kMyRecvAndPay_13540 : kMyRecvAndPay_13542, kConnBusiness, true);
}

#include "moc_CCrdOffsetRecordDlg.cpp"
