/*
 * Lists the customer's orders in transfer and lets one be cancelled or opened. QueryPage turns the
 * filter, the session's customer id and the pager into a request; FillList keeps the reply and
 * stores each order's sale id in its row. Cancelling and double-clicking both go from the selected
 * row through that id to the order in the kept reply, by way of FindOrder. A list filled from
 * anything but m_reply would break this path.
 */
#include "market/sellside/CTransferingDlg.h"

#include "app/AppHelpers.h"
#include "app/Decimal.h"
#include "app/MessageBox.h"
#include "app/SessionCustId.h"
#include "market/MarketForm.h"
#include "market/OrderInfoOwner.h"
#include "market/invest/COrderInfoDlg.h"
#include "net/MsgTypes.h"
#include "net/SendPacket.h"
#include "platform/text/TextCodec.h"
#include "ui/CMyListCtrl.h"
#include "ui/CPagerBar.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QPushButton>

namespace qvpb = com::quorvel::tc::common::buff;

namespace {

// The discount rate as the list shows it: four places ("0.95" -> "0.9500").
QString RateText(const std::string& rate)
{
    return QString::fromStdString(Decimal::Leading(rate).Format(4));
}

} // namespace

CTransferingDlg::CTransferingDlg(QWidget* parent)
    : COrderQueryPage(parent,
        { QString(), QStringLiteral("转让中"), QStringLiteral("部分转让"), QStringLiteral("全部撤销"),
            QStringLiteral("全部转让") })
{
    setObjectName(QStringLiteral("CTransferingDlg"));
    // The states as the server numbers them.
    const int states[] = { 0, 1, 3, 4, 2 };
    // Captions and state numbers run in different orders: item 2 (部分转让) carries 3 and item 4
    // (全部转让) carries 2. The number travels as item data, so QueryPage never has to translate a
    // position.
    for (int i = 0; i < 5; ++i)
        StatusCombo()->setItemData(i, states[i]);
    List()->setObjectName(QStringLiteral("list1025"));
    m_btnCancel = MarketForm::MakeButton(QStringLiteral("取消"), this);
    m_btnCancel->setObjectName(QStringLiteral("btn1039"));
    FilterRow()->addWidget(m_btnCancel);
    FilterRow()->addStretch();
    InitList({ { QString(), Qt::AlignLeft, 0 }, { QStringLiteral("序号"), Qt::AlignLeft, 0.05 },
        { QStringLiteral("订单号"), Qt::AlignLeft, 0.1 }, { QStringLiteral("下单时间"), Qt::AlignLeft, 0.17 },
        { QStringLiteral("订单状态"), Qt::AlignLeft, 0.1 }, { QStringLiteral("债权代码"), Qt::AlignLeft, 0.12 },
        { QStringLiteral("转让数额(元)"), Qt::AlignRight, 0.12 },
        { QStringLiteral("转让价(元)"), Qt::AlignRight, 0.12 }, { QStringLiteral("折价率(%)"), Qt::AlignRight, 0.1 },
        { QStringLiteral("融资截止日期"), Qt::AlignLeft, 0.15 },
        { QStringLiteral("债权到期日期"), Qt::AlignLeft, 0.15 } });
    List()->SetColumnWidth(0, 0);

    LayOutPagedPage(QMargins(2, 6, 6, 6), kPageSize, CPager::Format::Wide, [this] { QueryPage(); });
    connect(m_btnCancel, &QPushButton::clicked, this, &CTransferingDlg::OnCancelOrder);
    connect(List(), &QTableWidget::cellDoubleClicked, this, [this] { OnOrderDoubleClick(); });
}

bool CTransferingDlg::QueryPage()
{
    QString start, end;
    // Refused dates and a missing customer id both end the query before a request is built.
    if (!ReadDates(start, end))
        return false;
    const auto custId = SessionCustIdAs<std::uint64_t>();
    if (!custId)
        return false;
    qvpb::SalingCrdMsg::Request req;
    req.set_showcount(kPageSize);
    req.set_currentpage(PagerBar()->Pager().RequestPage());
    req.set_custid(*custId);
    req.set_orderbegindate(ToGbk(start));
    req.set_orderenddate(ToGbk(end));
    const int index = StatusCombo()->currentIndex();
    // Item 0 means no state filter and is sent as an empty string, not as its item data "0". Item
    // 3 (全部撤销) is sent as "4".
    req.set_orderstatus(index > 0 ? std::to_string(StatusCombo()->currentData().toInt()) : std::string());
    return SendPacket(req.SerializeAsString(), kSalingCrd_13757, kConnBusiness, true);
}

void CTransferingDlg::FillList(const Reply& reply)
{
    // The copy is taken before the rows are built, so the ids stored below can be found in m_reply
    // as soon as the customer can click.
    m_reply = reply;
    CMyListCtrl* list = List();
    list->setUpdatesEnabled(false);
    list->DeleteAllItems();
    int n = 0;
    for (const Sale& s : reply.rsplist()) {
        const int row = list->AppendRow({ QString(), QString::number(n + 1), FromGbk(s.orderno()),
            FromGbk(s.issuedate()) + u' ' + FromGbk(s.issuetime()), FromGbk(s.salestatusdesc()), FromGbk(s.crdcode()),
            InsertThousandsSeparators(FromGbk(s.salenumber())), InsertThousandsSeparators(FromGbk(s.saleprice())),
            RateText(s.ratediscount()), FromGbk(s.validdate()), FromGbk(s.crdexpiredate()) });
        // The id is unsigned and item data is signed; the readers cast it back to uint64, which
        // restores the same value. Because it is an id and not a position, it does not depend on
        // the row order.
        list->SetItemData(row, qint64(s.saleid()));
        ++n;
    }
    list->setUpdatesEnabled(true);
}

const CTransferingDlg::Sale* CTransferingDlg::FindOrder(std::uint64_t saleId) const
{
    // The result points into m_reply, so it must not be kept beyond the next FillList, which
    // replaces that reply.
    for (const Sale& s : m_reply.rsplist())
        if (s.saleid() == saleId)
            return &s;
    return nullptr;
}

void CTransferingDlg::OnCancelOrder()
{
    const int row = List()->GetSelectedRow();
    if (row < 0 || row >= List()->GetItemCount()) {
        ShowMessage(this, QStringLiteral("请选择要取消的转让中的债权"), QStringLiteral("提示"), QMessageBox::Warning);
        return;
    }
    const Sale* sale = FindOrder(std::uint64_t(List()->GetItemData(row)));
    if (!sale)
        return;
    // The decision uses the state code, not the description shown in the list. State 1 (转让中) and
    // state 3 (部分转让) may be cancelled; 2 and 4 are finished and get the warning.
    const QString state = FromGbk(sale->salestatus()).trimmed();
    if (state != QLatin1String("1") && state != QLatin1String("3")) {
        ShowMessage(this, QStringLiteral("只有转让中的订单才能取消"), QStringLiteral("提示"), QMessageBox::Warning);
        return;
    }
    if (ShowMessage(this, QStringLiteral("您确认要取消该订单吗？"), QStringLiteral("取消订单"), QMessageBox::Question,
            QMessageBox::Yes | QMessageBox::No)
        != QMessageBox::Yes)
        return;
    const auto custId = SessionCustIdAs<std::uint64_t>();
    if (!custId)
        return;
    qvpb::CancelSaleCrdMsg::Request req;
    req.set_custid(*custId);
    req.add_cancelsaleid(sale->saleid());
    req.set_clienttype(3);
    // The row stays as it is here; the list shows a new state only when another reply is filled
    // in.
    SendPacket(req.SerializeAsString(), kCancelSaleCrd_13756, kConnBusiness, true);
}

void CTransferingDlg::OnOrderDoubleClick()
{
    const QList<int> rows = List()->GetSelectedRows();
    if (rows.isEmpty())
        return;
    const Sale* sale = FindOrder(std::uint64_t(List()->GetItemData(rows.front())));
    if (!sale)
        return;
    const auto custId = SessionCustIdAs<std::uint64_t>();
    auto* dlg = new COrderInfoDlg(this);
    // The dialog gets the order twice: m_order takes the strings in GBK as received, while the
    // text in m_claim is converted. The order state passed on is the description, not the code.
    qvpb::PayOrderBean& order = dlg->m_order;
    order.set_orderno(sale->orderno());
    order.set_crdnumber(sale->salenumber());
    order.set_price(sale->saleprice());
    order.set_sellcustname(sale->sellcustname());
    order.set_orderstatus(sale->salestatusdesc());
    order.set_orderdate(sale->issuedate());
    // The last two values are the buyer's id and the order number in CHistoryFinanceDlg; here they
    // stay 0 and empty. A missing session id becomes 0 in the claim.
    dlg->m_claim = ClaimRecord { custId.value_or(0), sale->crdid(), FromGbk(sale->crdcode()),
        FromGbk(sale->salenumber()), FromGbk(sale->saleprice()), FromGbk(sale->duedate()), 0, QString() };
    qvpb::CanSaleCrdDetailMsg::Request req;
    req.set_crdid(sale->crdid());
    req.set_crdcode(sale->crdcode());
    if (custId)
        req.set_custid(*custId);
    req.set_crdnumber(sale->salenumber());
    // The bytes are ready before the dialog opens, so sending no longer reads the order in
    // m_reply.
    const std::string bytes = req.SerializeAsString();
    // Without the session's id nothing is asked, and the dialog goes as after a failed
    // send: its claim never reaches the agreement request.
    OrderInfoOwner::Open(
        dlg, [&] { return custId && SendPacket(bytes, kCanSaleCrdDetail_13752, kConnBusiness, true); });
}

#include "moc_CTransferingDlg.cpp"
