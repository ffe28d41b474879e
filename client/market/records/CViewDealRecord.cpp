/*
 * Pages through the customer's completed deals, with a date range and a deal type as filter. The
 * constructor builds the filter row and ties its button to the base class's first-page query.
 * QueryPage turns the filter into a request, and FillList later writes the answer's rows and hands
 * the total to the pager. Columns, page handling and sending come from CPagedListView.
 */
#include "market/records/CViewDealRecord.h"

#include "app/AppHelpers.h"
#include "market/MarketForm.h"
#include "market/MarketSession.h"
#include "net/MsgTypes.h"
#include "platform/text/TextCodec.h"
#include "ui/CCheckableDateEdit.h"
#include "ui/CMyListCtrl.h"
#include "ui/WidgetHelpers.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>

namespace pb = com::quorvel::tc::common::buff;

namespace {

CPagedListView::Options ViewDealRecordViewOptions()
{
    CPagedListView::Options o;
    o.clampPage = false;
    o.serialFraction = 0.05;
    o.dateRangeText = QStringLiteral("成交开始时间不能大于成交结束时间");
    return o;
}

QList<CPagedListView::Column> ViewDealRecordColumns()
{
    // FillList passes nine texts in exactly this order. The fractions are not shares of one whole:
    // they add up to 1.12, or 1.17 with the serial fraction.
    return { { QStringLiteral("债权代码"), 0.15 }, { QStringLiteral("债权数额(元)"), 0.15, Qt::AlignRight },
        { QStringLiteral("交易类型"), 0.1 }, { QStringLiteral("成交时间"), 0.17 },
        { QStringLiteral("成交价(元)"), 0.1, Qt::AlignRight }, { QStringLiteral("订单号"), 0.08 },
        { QStringLiteral("清算状态"), 0.1 }, { QStringLiteral("资金结算状态"), 0.12 },
        { QStringLiteral("债权转让登记状态"), 0.15 } };
}

} // namespace

CViewDealRecord::CViewDealRecord(QWidget* parent)
    : CPagedListView(parent, ViewDealRecordColumns(), ViewDealRecordViewOptions())
{
    setObjectName(QStringLiteral("11567"));
    QWidget* top = TopArea();
    // Creates both pickers and sets m_start and m_end, so it has to come before the layout and
    // InitMonthRangePickers use them.
    NewDateRangePickers(top, QStringLiteral("1500"), QStringLiteral("1501"), QStringLiteral("成交时间"), m_start, m_end);
    m_type = new QComboBox(top);
    m_type->setObjectName(QStringLiteral("1545"));
    m_type->setAccessibleName(QStringLiteral("交易类型"));
    // The number beside each text is what the request sends, not the item's position: the first
    // entry has index 0 but sends 3.
    m_type->addItem(QStringLiteral("请选择"), 3);
    m_type->addItem(QStringLiteral("投资"), 1);
    m_type->addItem(QStringLiteral("融资"), 2);
    m_type->setCurrentIndex(0);
    m_btnQuery = MarketForm::MakeButton(QStringLiteral("查询"), top);
    m_btnQuery->setObjectName(QStringLiteral("1498"));
    StyleTextButton(m_btnQuery);

    auto* row = new QHBoxLayout(top);
    row->setContentsMargins(4, 4, 4, 0);
    row->setSpacing(6);
    row->addWidget(MarketForm::MakeLabel(QStringLiteral(" 成交时间"), top));
    row->addWidget(m_start);
    row->addWidget(MarketForm::MakeLabel(QStringLiteral("至"), top));
    row->addWidget(m_end);
    row->addSpacing(12);
    row->addWidget(MarketForm::MakeLabel(QStringLiteral("交易类型"), top));
    row->addWidget(m_type);
    row->addSpacing(12);
    row->addWidget(m_btnQuery);
    row->addStretch(1);

    List()->setAccessibleName(QStringLiteral("成交记录"));
    InitMonthRangePickers(m_start, m_end);
    connect(m_btnQuery, &QPushButton::clicked, this, &CPagedListView::QueryFirstPage);
}

void CViewDealRecord::QueryPage()
{
    const qint64 type = GetComboSelectedData(m_type);
    QString begin, end;
    // A range that cannot be used ends the query here, before anything is sent; the list keeps its
    // rows.
    if (!ReadDateRange(m_start, m_end, begin, end))
        return;
    pb::DealRecordNewMsg::Request request;
    request.set_custid(MarketSession().custid());
    // The type travels as decimal text, so 投资 is sent as "1".
    request.set_type(IntToString(static_cast<int>(type)).toStdString());
    request.set_dealtimes(begin.toStdString());
    request.set_dealtimee(end.toStdString());
    // The page number and row count are not set above; SendPageRequest adds them to the request.
    SendPageRequest(request, kDealRecordNew_13824);
}

void CViewDealRecord::FillList(const Reply& reply)
{
    BeginFill();
    // Only the claim amount and the price go through FormatAmount; the other texts are shown as
    // decoded from GBK.
    for (const auto& r : reply.rsplist())
        AddRow({ FromGbk(r.crdcode()), FormatAmount(FromGbk(r.crdnumber())), FromGbk(r.ordertype()),
                   FromGbk(r.dealtime()), FormatAmount(FromGbk(r.dealprice())), FromGbk(r.orderno()),
                   FromGbk(r.clearingstate()), FromGbk(r.deliverystatecap()), FromGbk(r.deliverystatecrd()) },
            QString());
    // The pager needs the server's total, since the rows added here are just one page.
    EndFill(reply.pageinfo().total());
}

#include "moc_CViewDealRecord.cpp"
