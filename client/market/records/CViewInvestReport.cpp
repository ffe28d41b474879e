/*
 * Shows profit and loss claim by claim, with the realised total as an extra text for the pager.
 * The date pickers and query button are created but hidden, and QueryPage still reads its dates
 * from them. BuildRequest puts the dates and the pager's position into the request bytes, which
 * QueryPage sends. FillList shows the answer's values without reformatting them.
 */
#include "market/records/CViewInvestReport.h"

#include "market/MarketSession.h"
#include "net/MsgTypes.h"
#include "net/SendPacket.h"
#include "platform/text/TextCodec.h"
#include "ui/CCheckableDateEdit.h"
#include "ui/CMyListCtrl.h"
#include "ui/WidgetHelpers.h"

#include <QPushButton>

namespace pb = com::quorvel::tc::common::buff;

namespace {

CPagedListView::Options ReportViewOptions()
{
    CPagedListView::Options o;
    o.clampPage = false;
    o.serialFraction = 0.05;
    o.format = CPager::Format::Summary;
    o.dateRangeText = QStringLiteral("开始日期不能大于结束日期");
    return o;
}

QList<CPagedListView::Column> ReportColumns()
{
    const auto right = Qt::AlignRight;
    // Thirteen columns, matched by position with the texts in FillList. Their fractions add up to
    // 1.89, so they are not shares of one whole.
    return { { QStringLiteral("债权代码"), 0.15 }, { QStringLiteral("初始登记日"), 0.12 },
        { QStringLiteral("到期日"), 0.12 }, { QStringLiteral("受让数额(元)"), 0.15, right },
        { QStringLiteral("受让利息(元)"), 0.15, right }, { QStringLiteral("受让均价(元)"), 0.15, right },
        { QStringLiteral("出让数额(元)"), 0.15, right }, { QStringLiteral("出让利息(元)"), 0.15, right },
        { QStringLiteral("出让均价(元)"), 0.15, right }, { QStringLiteral("实现盈亏(元)"), 0.15, right },
        { QStringLiteral("持有数额(元)"), 0.15, right }, { QStringLiteral("年利率%"), 0.15 },
        { QStringLiteral("应计利息(元)"), 0.15, right } };
}

} // namespace

CViewInvestReport::CViewInvestReport(QWidget* parent)
    : CPagedListView(parent, ReportColumns(), ReportViewOptions())
{
    setObjectName(QStringLiteral("585"));
    // The template's date filter and 查询 exist but are never shown.
    m_start = new CCheckableDateEdit(TopArea());
    m_start->setObjectName(QStringLiteral("1500"));
    m_end = new CCheckableDateEdit(TopArea());
    m_end->setObjectName(QStringLiteral("1501"));
    m_btnQuery = new QPushButton(QStringLiteral("查询"), TopArea());
    m_btnQuery->setObjectName(QStringLiteral("1498"));
    m_btnQuery->setAccessibleName(QStringLiteral("查询"));
    // The casts give the braced list one element type; three different pointer types would not
    // compile here.
    for (QWidget* w :
        { static_cast<QWidget*>(m_start), static_cast<QWidget*>(m_end), static_cast<QWidget*>(m_btnQuery) })
        w->hide();
    // The widgets were also hidden one by one, so showing this area again would not bring them
    // back.
    TopArea()->hide();
    List()->setAccessibleName(QStringLiteral("盈亏统计"));
    // QueryPage reads these pickers although nobody sees them, so they must exist and be set up
    // before the first query.
    InitMonthRangePickers(m_start, m_end);
    connect(m_btnQuery, &QPushButton::clicked, this, &CPagedListView::QueryFirstPage);
}

std::string CViewInvestReport::BuildRequest(const QString& begin, const QString& end) const
{
    // The server reads 13825 as an investment-report request; the deal-record request
    // without its TYPE (field 2) is exactly those bytes.
    pb::DealRecordNewMsg::Request request;
    request.set_custid(MarketSession().custid());
    // Page size and page number are set by hand because these bytes go straight to SendPacket, not
    // through SendPageRequest as in the deal-record view.
    request.set_showcount(Pager().PageSize());
    request.set_currentpage(Pager().RequestPage());
    request.set_dealtimes(begin.toStdString());
    request.set_dealtimee(end.toStdString());
    return request.SerializeAsString();
}

void CViewInvestReport::QueryPage()
{
    QString begin, end;
    // The hidden dates pass the same check as visible ones, and a failed check sends nothing.
    if (!ReadDateRange(m_start, m_end, begin, end))
        return;
    SendPacket(BuildRequest(begin, end), kDealRecordNew_13825, kConnBusiness, true);
}

void CViewInvestReport::FillList(const Reply& reply)
{
    BeginFill();
    // Amounts are only decoded, not passed through FormatAmount, so their decimals and separators
    // are the server's.
    for (const auto& r : reply.rsplist())
        AddRow({ FromGbk(r.crdcode()), FromGbk(r.crdregdate()), FromGbk(r.backbuydate()), FromGbk(r.buyamount()),
                   FromGbk(r.buyinterest()), FromGbk(r.buyprice()), FromGbk(r.saleamount()), FromGbk(r.salinterest()),
                   FromGbk(r.saleprice()), FromGbk(r.profit()), FromGbk(r.holdamount()), FromGbk(r.rate()),
                   FromGbk(r.holdinterest()) },
            QString());
    // Kept in a member so that TotalText can return it later. A SUMPROFIT of 12.50 gives
    // "实现盈亏：12.50元".
    m_strTotal = QStringLiteral("实现盈亏：%1元").arg(FromGbk(reply.sumprofit()));
    EndFill(reply.pageinfo().total(), m_strTotal);
}

#include "moc_CViewInvestReport.cpp"
