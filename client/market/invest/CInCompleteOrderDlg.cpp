/*
 * Joins a list of orders with a side pane for the selected one. QueryOrders sends the filter,
 * FillList keeps the reply and builds a row per order, and a click copies the order into the pane,
 * which does the paying and cancelling. Rows are resolved against m_reply, and m_selectedId
 * remembers the choice by id across refills, since row numbers can change with each reply.
 */
#include "market/invest/CInCompleteOrderDlg.h"

#include "app/AppHelpers.h"
#include "market/MarketForm.h"
#include "market/invest/CBuyinOrderInfoDlg.h"
#include "net/MsgTypes.h"
#include "net/SendPacket.h"
#include "platform/text/TextCodec.h"
#include "ui/CMyListCtrl.h"

#include <QHBoxLayout>
#include <QPushButton>

namespace qvpb = com::quorvel::tc::common::buff;

CInCompleteOrderDlg::CInCompleteOrderDlg(QWidget* parent)
    : COrderQueryPage(parent,
        { QString(), QStringLiteral("待付款"), QStringLiteral("处理中"), QStringLiteral("已完成"),
            QStringLiteral("已关闭") })
{
    setObjectName(QStringLiteral("CInCompleteOrderDlg"));
    List()->setObjectName(QStringLiteral("list1030"));
    m_btnPay = MarketForm::MakeButton(QStringLiteral("付款"), this);
    m_btnPay->setObjectName(QStringLiteral("btn1084"));
    m_btnCancel = MarketForm::MakeButton(QStringLiteral("取消订单"), this);
    m_btnCancel->setObjectName(QStringLiteral("btn1008"));
    FilterRow()->addWidget(m_btnPay);
    FilterRow()->addWidget(m_btnCancel);
    FilterRow()->addStretch();

    InitList({ { QString(), Qt::AlignCenter, 0 }, { QStringLiteral("序号"), Qt::AlignLeft, 0.05 },
        { QStringLiteral("订单号"), Qt::AlignLeft, 0.08 }, { QStringLiteral("下单时间"), Qt::AlignLeft, 0.17 },
        { QStringLiteral("付款截止时间"), Qt::AlignLeft, 0.17 }, { QStringLiteral("订单状态"), Qt::AlignLeft, 0.1 },
        { QStringLiteral("受让价(元)"), Qt::AlignRight, 0.15 },
        { QStringLiteral("债权数额(元)"), Qt::AlignRight, 0.15 }, { QStringLiteral("债权代码"), Qt::AlignLeft, 0.12 },
        { QStringLiteral("出让人"), Qt::AlignLeft, 0.2 } });
    List()->SetColumnWidth(0, 0);

    m_orderPane = new CBuyinOrderInfoDlg(this);
    // Reserves the pane's fixed 280 pixels plus a gap of 4 on the right. resizeEvent puts the pane
    // there: at a width of 1000 it starts at 720 and the list area ends at 716.
    LayOutPage(QMargins(6, 6, m_orderPane->width() + 4, 6));

    connect(QueryButton(), &QPushButton::clicked, this, &CInCompleteOrderDlg::QueryOrders);
    connect(m_btnPay, &QPushButton::clicked, this, &CInCompleteOrderDlg::OnPay);
    connect(m_btnCancel, &QPushButton::clicked, this, &CInCompleteOrderDlg::OnCancelOrder);
    connect(List(), &QTableWidget::cellClicked, this, [this](int row, int) { OnOrderClick(row); });
    connect(List(), &QTableWidget::cellDoubleClicked, this, [this](int row, int) { OnOrderDoubleClick(row); });
}

void CInCompleteOrderDlg::resizeEvent(QResizeEvent* e)
{
    m_orderPane->PlaceInView(width() - m_orderPane->width(), 2, m_orderPane->width(), height() - 2);
    COrderQueryPage::resizeEvent(e);
}

bool CInCompleteOrderDlg::QueryOrders()
{
    qvpb::QueryPayOrderMsg::Request req;
    if (!FillQuery(req, false))
        return false;
    return SendPacket(req.SerializeAsString(), kQueryPayOrder_13702, kConnBusiness, true);
}

void CInCompleteOrderDlg::FillList(const Reply& reply)
{
    List()->setUpdatesEnabled(false);
    List()->DeleteAllItems();
    // Kept together with the rows, because FindOrder looks up a row's order number in m_reply.
    m_reply = reply;
    bool selectedListed = false;
    int row = 0;
    for (const auto& o : m_reply.myunpayorderlist()) {
        ++row;
        List()->AppendRow({ QString(), QString::number(row), FromGbk(o.orderno()), FromGbk(o.orderdate()),
            FromGbk(o.payduedate()), FromGbk(o.orderstatus()), FormatAmount(FromGbk(o.price())),
            FormatAmount(FromGbk(o.crdnumber())), FromGbk(o.crdcode()), FromGbk(o.sellcustname()) });
        selectedListed = selectedListed || o.id() == m_selectedId;
    }
    List()->setUpdatesEnabled(true);
    // A selection missing from the new reply is dropped: with order A selected and a reply holding
    // only B and C, the id is cleared and the pane emptied. An order still listed leaves the pane
    // untouched.
    if (!m_selectedId.empty() && !selectedListed) {
        m_selectedId.clear();
        m_orderPane->ClearOrder();
    }
}

// Goes by the order number in column 2 and not by the row index. The pointer leads into m_reply
// and is valid only until the next FillList; null means a row out of range or a number the reply
// lacks.
const COrderQueryPage::Order* CInCompleteOrderDlg::FindOrder(int row) const
{
    if (row < 0 || row >= List()->GetItemCount())
        return nullptr;
    const QTableWidgetItem* cell = List()->item(row, 2);
    const std::string orderNo = ToGbk(cell ? cell->text() : QString());
    for (const auto& o : m_reply.myunpayorderlist())
        if (o.orderno() == orderNo)
            return &o;
    return nullptr;
}

void CInCompleteOrderDlg::OnOrderClick(int row)
{
    const Order* order = FindOrder(row);
    if (!order)
        return;
    m_selectedId = order->id();
    // SetOrder copies the order, so the pane does not depend on m_reply after this.
    m_orderPane->SetOrder(row, *order, m_reply.sysparambean());
}

void CInCompleteOrderDlg::OnOrderDoubleClick(int row)
{
    if (const Order* order = FindOrder(row))
        OpenOrderDetails(*order, false);
}

// Acts on the order the pane holds and not on the list's current row; with none held, the pane
// asks for a selection.
void CInCompleteOrderDlg::OnPay()
{
    m_orderPane->OnPay();
}

void CInCompleteOrderDlg::OnCancelOrder()
{
    m_orderPane->OnCancelOrder();
}

#include "moc_CInCompleteOrderDlg.cpp"
