/*
 * Pages through the customer's orders with one server query per page and opens an order's details
 * from its row. QueryPage is handed to the paged layout as its callback and joins the base page's
 * filter with the page the pager wants. The double-click takes the order number from the row and
 * looks it up in m_reply.
 */
#include "market/invest/CHistoryInvestmentDlg.h"

#include "net/MsgTypes.h"
#include "net/SendPacket.h"
#include "platform/text/TextCodec.h"
#include "ui/CMyListCtrl.h"
#include "ui/CPagerBar.h"

#include <QHBoxLayout>
#include <QPushButton>

namespace qvpb = com::quorvel::tc::common::buff;

CHistoryInvestmentDlg::CHistoryInvestmentDlg(QWidget* parent)
    : COrderQueryPage(parent,
        { QString(), QStringLiteral("待付款"), QStringLiteral("处理中"), QStringLiteral("已完成"),
            QStringLiteral("已关闭") })
{
    setObjectName(QStringLiteral("CHistoryInvestmentDlg"));
    List()->setObjectName(QStringLiteral("list1031"));
    FilterRow()->addStretch();
    InitList({ { QString(), Qt::AlignCenter, 0 }, { QStringLiteral("序号"), Qt::AlignLeft, 40 },
        { QStringLiteral("订单号"), Qt::AlignLeft, 120 }, { QStringLiteral("下单时间"), Qt::AlignLeft, 140 },
        { QStringLiteral("订单状态"), Qt::AlignLeft, 90 }, { QStringLiteral("受让价(元)"), Qt::AlignRight, 130 },
        { QStringLiteral("债权数额(元)"), Qt::AlignRight, 130 }, { QStringLiteral("债权代码"), Qt::AlignLeft, 100 },
        { QStringLiteral("出让人"), Qt::AlignLeft, 150 } });
    // Column 0 is an empty one with no width, which puts the order number in column 2, where
    // OnOrderDoubleClick reads it.
    List()->SetColumnWidth(0, 0);
    LayOutPagedPage(QMargins(6, 6, 6, 6), kPageSize, CPager::Format::Standard, [this] { QueryPage(); },
        QStringLiteral("第 0/0 页   共 0 条   每页 0 条"));
    connect(List(), &QTableWidget::cellDoubleClicked, this, [this](int row, int) { OnOrderDoubleClick(row); });
}

bool CHistoryInvestmentDlg::QueryPage()
{
    qvpb::QueryPayOrderMsg::Request req;
    if (!FillQuery(req, false))
        return false;
    // The index never goes below 0, so the first page is asked for at worst.
    req.set_currentpage(PagerBar()->Pager().RequestPage());
    // The same constant sets up the pager, so both sides must agree on how many orders make a
    // page.
    req.set_showcount(kPageSize);
    return SendPacket(req.SerializeAsString(), kQueryPayOrder_13703, kConnBusiness, true);
}

void CHistoryInvestmentDlg::OnOrderDoubleClick(int row)
{
    const QTableWidgetItem* cell = row >= 0 ? List()->item(row, 2) : nullptr;
    if (!cell)
        return;
    // The number goes back to GBK because it is compared byte for byte with the reply's strings.
    const std::string orderNo = ToGbk(cell->text());
    for (const auto& o : m_reply.myunpayorderlist())
        if (o.orderno() == orderNo) {
            OpenOrderDetails(o, true);
            return;
        }
}

#include "moc_CHistoryInvestmentDlg.cpp"
