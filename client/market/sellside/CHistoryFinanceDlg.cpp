/*
 * Asks for past orders one page at a time, lists them and opens the details of one. The filter and
 * the pager supply the request, and FillList keeps a copy of the reply. A list row carries its
 * position in that copy as item data, and a double-click uses the position to find the order
 * again, so the kept reply and the list have to change together.
 */
#include "market/sellside/CHistoryFinanceDlg.h"

#include "app/Decimal.h"
#include "market/OrderInfoOwner.h"
#include "market/invest/COrderInfoDlg.h"
#include "net/MsgTypes.h"
#include "net/SendPacket.h"
#include "platform/text/TextCodec.h"
#include "ui/CMyListCtrl.h"
#include "ui/CPagerBar.h"

#include <QComboBox>
#include <QPushButton>
#include <QHBoxLayout>

namespace qvpb = com::quorvel::tc::common::buff;

namespace {

// "%.2f" of the number the text starts with ("" -> "0.00", "1000" -> "1000.00").
QString TwoPlaces(const std::string& text)
{
    return QString::fromStdString(Decimal::Leading(text).Format(2));
}

} // namespace

CHistoryFinanceDlg::CHistoryFinanceDlg(QWidget* parent)
    : COrderQueryPage(
        parent, { QString(), QStringLiteral("全部转让"), QStringLiteral("全部撤销"), QStringLiteral("部分转让") })
{
    setObjectName(QStringLiteral("CHistoryFinanceDlg"));
    // The state numbers do not follow the order of the captions: item 2 (全部撤销) carries 4 and item
    // 3 (部分转让) carries 3. A caption added or moved above needs the same change here and in the
    // loop bound.
    const int states[] = { 0, 2, 4, 3 };
    for (int i = 0; i < 4; ++i)
        StatusCombo()->setItemData(i, states[i]);
    List()->setObjectName(QStringLiteral("list1034"));
    FilterRow()->addStretch();
    InitList({ { QString(), Qt::AlignLeft, 0 }, { QStringLiteral("序号"), Qt::AlignLeft, 40 },
        { QStringLiteral("订单号"), Qt::AlignLeft, 120 }, { QStringLiteral("下单时间"), Qt::AlignLeft, 160 },
        { QStringLiteral("订单状态"), Qt::AlignLeft, 140 }, { QStringLiteral("债权代码"), Qt::AlignLeft, 140 },
        { QStringLiteral("转让数额(元)"), Qt::AlignRight, 130 },
        { QStringLiteral("转让价(元)"), Qt::AlignRight, 130 } });
    List()->SetColumnWidth(0, 0);

    LayOutPagedPage(QMargins(2, 6, 6, 20), kPageSize, CPager::Format::Wide, [this] { QueryPage(); });
    connect(List(), &QTableWidget::cellDoubleClicked, this, [this] { OnOrderDoubleClick(); });
}

bool CHistoryFinanceDlg::QueryPage()
{
    // When FillQuery refuses the filter, nothing is sent and the caller gets false.
    qvpb::QueryPayOrderMsg::Request req;
    if (!FillQuery(req, true))
        return false;
    req.set_currentpage(PagerBar()->Pager().RequestPage());
    req.set_showcount(kPageSize);
    return SendPacket(req.SerializeAsString(), kQueryPayOrder_13760, kConnBusiness, true);
}

bool CHistoryFinanceDlg::QueryFirstPage()
{
    // QueryPage takes the page from the pager, so the index is reset first; otherwise the query
    // would ask for the page the customer was on before.
    PagerBar()->Pager().SetPageIndex(0);
    return QueryPage();
}

void CHistoryFinanceDlg::FillList(const Reply& reply)
{
    m_reply = reply;
    CMyListCtrl* list = List();
    list->setUpdatesEnabled(false);
    list->DeleteAllItems();
    int n = 0;
    for (const auto& o : reply.myunpayorderlist()) {
        const int row
            = list->AppendRow({ QString(), QString::number(n + 1), FromGbk(o.orderno()), FromGbk(o.orderdate()),
                FromGbk(o.orderstatusdesc()), FromGbk(o.crdcode()), TwoPlaces(o.crdnumber()), TwoPlaces(o.price()) });
        // The visible number is n + 1 and the item data is n: the third order shows 3 and points
        // at myunpayorderlist(2).
        list->SetItemData(row, n);
        ++n;
    }
    list->setUpdatesEnabled(true);
}

void CHistoryFinanceDlg::OnOrderDoubleClick()
{
    const QList<int> rows = List()->GetSelectedRows();
    if (rows.isEmpty() || rows.front() >= List()->GetItemCount())
        return;
    const qint64 index = List()->GetItemData(rows.front());
    // Protobuf does not accept an index outside a repeated field, so the position is checked
    // against the kept reply before it is used.
    if (index < 0 || index >= m_reply.myunpayorderlist_size())
        return;
    const auto& o = m_reply.myunpayorderlist(int(index));
    auto* dlg = new COrderInfoDlg(this);
    dlg->m_claim = ClaimRecord { o.sellcustid(), o.crdid(), FromGbk(o.crdcode()), FromGbk(o.crdnumber()),
        FromGbk(o.price()), FromGbk(o.backbuydate()), o.buycustid(), FromGbk(o.orderno()) };
    qvpb::GetOrderDetailMsg::Request req;
    // The request returns the reply's strings as they came, in GBK; only the copies in the
    // dialog's claim are converted.
    req.set_orderno(o.orderno());
    req.set_crdcode(o.crdcode());
    req.set_buyorderid(o.id());
    const std::string bytes = req.SerializeAsString();
    OrderInfoOwner::Open(dlg, [&] { return SendPacket(bytes, kGetOrderDetail_13709, kConnBusiness, true); });
}

#include "moc_CHistoryFinanceDlg.cpp"
