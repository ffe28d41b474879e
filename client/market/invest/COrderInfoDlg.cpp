/*
 * Shows one order in two groups of fields and sends the two requests that start from it. Two
 * tables pair each field id with its label and the order's accessor; the constructor lays the
 * fields out from them and ShowOrder fills them from the same rows. The dialog holds two records:
 * the order, which feeds the fields and the disclosure request, and the claim record, which feeds
 * the agreement request alone. Both must be filled before their request is sent. A claim detail
 * comes back as an application event and is passed on to the claim-information dialog.
 */
#include "market/invest/COrderInfoDlg.h"

#include "app/SessionCustId.h"
#include "market/InvestRules.h"
#include "market/MarketForm.h"
#include "market/MarketRules.h"
#include "market/invest/CCreditBaseInfoDlg.h"
#include "market/invest/CDlgDealRecord.h"
#include "net/AppMessage.h"
#include "net/AppMessageIds.h"
#include "net/MsgTypes.h"
#include "net/SendPacket.h"
#include "platform/text/TextCodec.h"
#include "ui/CHyperLink2.h"
#include "ui/CMyGroupBox.h"

#include "MyTradeInfo.pb.h"

#include <QGridLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace qvpb = com::quorvel::tc::common::buff;

namespace {
// One row per field. The member pointer names the accessor that yields the field's text, so one
// loop can write any number of fields.
struct FieldSpec {
    int id;
    const char* label;
    const std::string& (qvpb::PayOrderBean::*get)() const;
};
const FieldSpec kOrderFields[6] = {
    { 1070, "订单号", &qvpb::PayOrderBean::orderno },
    { 1006, "订单状态", &qvpb::PayOrderBean::orderstatus },
    { 1003, "下单时间", &qvpb::PayOrderBean::orderdate },
    { 1005, "完成时间", &qvpb::PayOrderBean::paytime },
    { 1014, "出让人", &qvpb::PayOrderBean::sellcustname },
    { 1015, "受让人", &qvpb::PayOrderBean::buycustname },
};
// The position in this table matters: the constructor lays out rows 0 to 5 in pairs and places
// rows 6 and 7 by index, so a row inserted in between moves fields into the wrong layout.
const FieldSpec kClaimFields[8] = {
    { 1010, "债权代码", &qvpb::PayOrderBean::crdcode },
    { 1011, "债权到期日期", &qvpb::PayOrderBean::backbuydate },
    { 1013, "债权数额(元)", &qvpb::PayOrderBean::crdnumber },
    { 1048, "转让价(元)", &qvpb::PayOrderBean::price },
    { 1002, "初始债权人", &qvpb::PayOrderBean::creditor },
    { 1007, "债务人", &qvpb::PayOrderBean::debitor },
    { 1012, "债权依据(合同)", &qvpb::PayOrderBean::contract },
    { 10091, "债权管理公司", &qvpb::PayOrderBean::orgname },
};

// Hands the new grid back through `grid`. It is already installed on the box, so the caller only
// adds widgets to it.
CMyGroupBox* OrderInfoDlgGroup(QWidget* parent, const QString& title, QGridLayout*& grid)
{
    auto* box = new CMyGroupBox(parent);
    box->setTitle(title);
    grid = new QGridLayout(box);
    grid->setContentsMargins(12, 22, 12, 10);
    grid->setHorizontalSpacing(10);
    grid->setVerticalSpacing(8);
    return box;
}
} // namespace

// Repeats the ids of kOrderFields and then kClaimFields in the same order; a field added to a
// table has to be added here too, and the count raised.
const int COrderInfoDlg::kFieldIds[14]
    = { 1070, 1006, 1003, 1005, 1014, 1015, 1010, 1011, 1013, 1048, 1002, 1007, 1012, 10091 };

COrderInfoDlg::COrderInfoDlg(QWidget* parent)
    : CMarketDetailDlg(parent, QStringLiteral("订单详情"), QStringLiteral("查看债权详情"))
{
    setObjectName(QStringLiteral("COrderInfoDlg"));
    Link()->setObjectName(QStringLiteral("link1100"));
    QGridLayout* orderGrid = nullptr;
    QGridLayout* claimGrid = nullptr;
    CMyGroupBox* orderBox = OrderInfoDlgGroup(this, QStringLiteral("订单信息"), orderGrid);
    CMyGroupBox* claimBox = OrderInfoDlgGroup(this, QStringLiteral("债权信息"), claimGrid);
    // Two fields to a row, filled from left to right: index 3 goes to row 1, right half.
    for (int i = 0; i < 6; ++i)
        AddField(orderGrid, i / 2, i % 2, QString::fromUtf8(kOrderFields[i].label), kOrderFields[i].id);
    for (int i = 0; i < 6; ++i)
        AddField(claimGrid, i / 2, i % 2, QString::fromUtf8(kClaimFields[i].label), kClaimFields[i].id);
    // Field looks the edits up by name, so these lines must follow the loop that creates them. The
    // two money amounts are aligned right.
    Field(1013)->setAlignment(Qt::AlignRight);
    Field(1048)->setAlignment(Qt::AlignRight);
    // The six paired fields fill rows 0 to 2; the contract text and the company follow across the
    // full width in rows 3 and 4.
    AddTextField(claimGrid, 3, QString::fromUtf8(kClaimFields[6].label), kClaimFields[6].id);
    AddField(claimGrid, 4, 0, QString::fromUtf8(kClaimFields[7].label), kClaimFields[7].id, true);

    auto* main = new QVBoxLayout(this);
    main->setContentsMargins(16, 14, 16, 14);
    main->setSpacing(10);
    main->addWidget(orderBox);
    main->addWidget(claimBox);
    main->addLayout(BottomRow());
    // Ties the dialog to the layout's size hint, so the user cannot resize it.
    main->setSizeConstraint(QLayout::SetFixedSize);
    connect(Link(), &CHyperLink2::clicked, this, &COrderInfoDlg::OnShowDisclosure);
}

COrderInfoDlg::~COrderInfoDlg() = default;

CDlgDealRecord* COrderInfoDlg::DealRecords()
{
    // Created on the first call and reused afterwards. As a child of this dialog it is destroyed
    // with it.
    if (!m_dealRecords)
        m_dealRecords = new CDlgDealRecord(this);
    return m_dealRecords;
}

void COrderInfoDlg::SetOrder(const Order& order)
{
    // A full copy, so the caller's order may go away while the dialog is open and the link can
    // still build its request from it.
    m_order = order;
    ShowOrder();
}

void COrderInfoDlg::ShowOrder()
{
    // Calls each row's accessor on the order. The texts arrive in GBK and are converted before
    // display; an empty text clears its field.
    for (const FieldSpec& f : kOrderFields)
        SetFieldText(f.id, FromGbk((m_order.*f.get)()));
    for (const FieldSpec& f : kClaimFields)
        SetFieldText(f.id, FromGbk((m_order.*f.get)()));
    CloseButton()->setFocus(Qt::OtherFocusReason);
}

bool COrderInfoDlg::OnShowDisclosure()
{
    const auto custId = SessionCustIdAs<std::uint64_t>();
    // Without a usable customer id nothing is sent, and the caller learns it only from the result.
    if (!custId)
        return false;
    qvpb::CrdDisclosureMsg::Request req;
    req.set_crdid(m_order.crdid());
    // The code is passed on in the bytes it arrived in, whereas the amount is decoded first
    // because it has to be reformatted.
    req.set_crdcode(m_order.crdcode());
    req.set_custid(*custId);
    req.set_crdnumber(InvestRules::TwoPlaces(FromGbk(m_order.crdnumber())).toStdString());
    return SendPacket(req.SerializeAsString(), kCrdDisclosure_13735, kConnBusiness, true);
}

bool COrderInfoDlg::OnShowAgreement()
{
    qvpb::CreditContractMsg::Request req;
    qvpb::CreditContractBean* b = req.mutable_reqbean();
    // A zero id or an empty text leaves its field out of the request altogether, so the receiver
    // can tell an absent value from a set one.
    if (m_claim.sellerCustId)
        b->set_salecustid(m_claim.sellerCustId);
    if (m_claim.crdId)
        b->set_crdid(m_claim.crdId);
    if (!m_claim.crdCode.isEmpty())
        b->set_crdcode(ToGbk(m_claim.crdCode));
    if (!m_claim.amount.isEmpty())
        b->set_crdnumber(ToGbk(m_claim.amount));
    // Unlike the amount, which goes out as it stands, the price is read as a number and written
    // again with two decimals.
    if (!m_claim.price.isEmpty())
        b->set_crdmoney(MarketRules::Fixed(MarketRules::ReadNumber(m_claim.price), 2).toStdString());
    if (!m_claim.dueDate.isEmpty())
        b->set_crdbackdate(ToGbk(m_claim.dueDate));
    if (m_claim.buyerCustId)
        b->set_buycustid(m_claim.buyerCustId);
    if (!m_claim.orderNo.isEmpty())
        b->set_orderid(ToGbk(m_claim.orderNo));
    return SendPacket(req.SerializeAsString(), kCreditContract_13762, kConnBusiness, true);
}

bool COrderInfoDlg::event(QEvent* e)
{
    // The cast is valid only once AppEvent::Is has confirmed the type, so the order of the two
    // conditions matters.
    if (AppEvent::Is(e) && static_cast<AppEvent*>(e)->msg() == WM_APP_REPLY_DETAIL) {
        auto* a = static_cast<AppEvent*>(e);
        // The local holds the reply until the block ends, so `detail` stays valid for the whole of
        // ShowDetail.
        const auto reply = a->takeReply();
        const auto* detail = dynamic_cast<const CCreditBaseInfoDlg::Reply*>(reply.get());
        if (detail)
            if (CCreditBaseInfoDlg* info = CCreditBaseInfoDlg::EnsureInstance())
                info->ShowDetail(*detail, 1);
        // The message counts as handled even when the reply is of another type or no information
        // dialog is available; it then has no effect.
        return true;
    }
    return CMarketDetailDlg::event(e);
}

#include "moc_COrderInfoDlg.cpp"
