/*
 * Shows a seller the orders that wait on the buyer. The query button sends a request, and the
 * answer comes back later through FillList, which keeps a copy of the whole message and writes one
 * row for each order. Each row carries the index of its order in that copy, and a double-click
 * follows the index back to the full order. Rows and kept reply must therefore be replaced
 * together.
 */
#include "market/invest/CWaitReceiveDlg.h"

#include "market/InvestRules.h"
#include "net/MsgTypes.h"
#include "net/SendPacket.h"
#include "platform/text/TextCodec.h"
#include "ui/CMyListCtrl.h"

#include <QHBoxLayout>
#include <QPushButton>

namespace qvpb = com::quorvel::tc::common::buff;

CWaitReceiveDlg::CWaitReceiveDlg(QWidget* parent)
    : COrderQueryPage(parent, { QString(), QStringLiteral("待受让人付款"), QStringLiteral("受让人已付款待确认") })
{
    setObjectName(QStringLiteral("CWaitReceiveDlg"));
    List()->setObjectName(QStringLiteral("list1033"));
    FilterRow()->addStretch();
    // Ten columns, the first without a title and set to zero width below. FillList passes its
    // texts by position, so a column added here needs a text at the same place there.
    InitList({ { QString(), Qt::AlignLeft, 0 }, { QStringLiteral("序号"), Qt::AlignLeft, 40 },
        { QStringLiteral("受让人"), Qt::AlignLeft, 150 }, { QStringLiteral("订单号"), Qt::AlignLeft, 140 },
        { QStringLiteral("下单时间"), Qt::AlignLeft, 140 }, { QStringLiteral("订单状态"), Qt::AlignLeft, 140 },
        { QStringLiteral("债权代码"), Qt::AlignLeft, 120 }, { QStringLiteral("债权到期日期"), Qt::AlignLeft, 85 },
        { QStringLiteral("出让数额(元)"), Qt::AlignRight, 130 },
        { QStringLiteral("转让价(元)"), Qt::AlignRight, 130 } });
    List()->SetColumnWidth(0, 0);
    LayOutPage(QMargins(6, 6, 6, 6));
    connect(QueryButton(), &QPushButton::clicked, this, &CWaitReceiveDlg::OnQuery);
    connect(List(), &QTableWidget::cellDoubleClicked, this, [this](int, int) { OnOrderDoubleClick(); });
}

bool CWaitReceiveDlg::OnQuery()
{
    qvpb::QueryPayOrderMsg::Request req;
    if (!FillQuery(req, true))
        return false;
    req.set_currentpage(1);
    // The page number is fixed at 1, so one request has to bring all the rows the list will show.
    req.set_showcount(10000);
    return SendPacket(req.SerializeAsString(), kQueryPayOrder_13758, kConnBusiness, true);
}

void CWaitReceiveDlg::FillList(const Reply& reply)
{
    // The caller frees its message after this call, while a double-click needs the orders later.
    m_reply = reply;
    List()->DeleteAllItems();
    List()->setUpdatesEnabled(false);
    int index = 0;
    for (const auto& o : m_reply.myunpayorderlist()) {
        const int row = List()->AppendRow({ QString(), QString::number(index + 1), FromGbk(o.buycustname()),
            FromGbk(o.orderno()), FromGbk(o.orderdate()), InvestRules::WaitReceiveStatusText(FromGbk(o.orderstatus())),
            FromGbk(o.crdcode()), FromGbk(o.backbuydate()), InvestRules::ListAmount(FromGbk(o.crdnumber())),
            InvestRules::ListAmount(FromGbk(o.price())) });
        // The stored index counts from 0 and the visible number from 1: the first order shows 1
        // and stores 0.
        List()->SetItemData(row, index);
        ++index;
    }
    List()->setUpdatesEnabled(true);
}

void CWaitReceiveDlg::OnOrderDoubleClick()
{
    const QList<QTableWidgetItem*> selected = List()->selectedItems();
    if (selected.isEmpty())
        return;
    const qint64 index = List()->GetItemData(selected.first()->row());
    if (index < 0 || index >= m_reply.myunpayorderlist_size())
        return;
    // A copy, so the order stays valid even if FillList replaces m_reply while the details are
    // open.
    const Order order = m_reply.myunpayorderlist(static_cast<int>(index));
    OpenOrderDetails(order, true);
}

#include "moc_CWaitReceiveDlg.cpp"
