// The market's record views against the loopback peer: deal records (2887) with its
// filters and pager, the investment report (2889) with its realised total, and the
// month-range defaults of their date pickers.
#include "market/MarketTestSupport.h"
#include "market/PeerFrameEnv.h"

#include "market/MarketArea.h"
#include "market/records/CViewDealRecord.h"
#include "market/records/CViewInvestReport.h"
#include "ui/CCheckableDateEdit.h"
#include "ui/CMyListCtrl.h"
#include "ui/WidgetHelpers.h"

#include "Common.pb.h"
#include "MyTradeInfo.pb.h"

#include <QComboBox>
#include <QDateTimeEdit>
#include <QPushButton>

namespace recordviewstest {

using namespace std::chrono_literals;
namespace pb = com::quorvel::tc::common::buff;
using peerframe::Pump;
using peerframe::PumpUntil;

namespace {

// Builds a serialized reply in which `total` and the row count are independent, so one page of 12
// rows can claim 25 records in all. Only row 0 has a number and a negative price with thousands;
// the other rows leave the number empty, which exercises the display of a missing amount.
std::string Deals(int total, int rows)
{
    pb::DealRecordNewMsg::Response r;
    r.mutable_pageinfo()->set_total(total);
    for (int i = 0; i < rows; ++i) {
        auto* d = r.add_rsplist();
        d->set_crdcode("CRD" + std::to_string(1000 + i));
        d->set_crdnumber(i == 0 ? "1234.50" : "");
        // Text fields travel as GBK, so they are converted here and compared as Unicode in the
        // list. Even rows are 投资 and odd rows 融资.
        d->set_ordertype(Utf8ToGbk(i % 2 ? "融资" : "投资"));
        // The modulo keeps the day to one digit after the fixed zero: rows 0 to 8 give 01 to 09
        // and row 9 starts again at 01.
        d->set_dealtime("2024-03-0" + std::to_string(1 + i % 9) + " 10:20:30");
        d->set_dealprice(i == 0 ? "-20000" : "998.1");
        d->set_orderno("NO" + std::to_string(i));
        d->set_clearingstate(Utf8ToGbk("已清算"));
        d->set_deliverystatecap(Utf8ToGbk("已结算"));
        d->set_deliverystatecrd(Utf8ToGbk("已登记"));
    }
    return r.SerializeAsString();
}

struct RecordViews : ::testing::Test {
    void SetUp() override
    {
        // A fatal failure here makes gtest skip the test body, so the tests may use the
        // environment without checking it again.
        ASSERT_TRUE(env.Start(
            [](CclaimdeskApp&) { RegisterMarketReplies(); }, [](CclaimdeskApp& a) { RegisterMarketArea(a); }));
    }
    // Opens a view through the frame's command, as a user would, then looks it up by class. The
    // callers assert the result because the lookup can come back null.
    template <class V> V* Show(int command)
    {
        env.Frame()->OnSwitchView(command);
        return env.App().GetViewOfClass<V>();
    }
    peerframe::Env env;
};

// Uses EXPECT because gtest's ASSERT macros need a function returning void; after a failed parse
// the caller still gets a message and goes on comparing.
pb::DealRecordNewMsg::Request DealRequest(const TestPeer::Frame& f)
{
    pb::DealRecordNewMsg::Request r;
    EXPECT_TRUE(r.ParseFromString(f.payload));
    return r;
}

} // namespace

TEST(MonthRangePickers, StartOnTheSameDayOfThePreviousMonthClampedToItsLastDay)
{
    struct Case {
        QDateTime now;
        QDateTime start;
    };
    // The day is kept unless the previous month is too short: 31 March gives 29 February in 2024
    // but 28 in 2023, and 15 January goes back into December of the year before. The start time is
    // 01:01:01 whatever the time of `now`.
    const Case cases[] = {
        { QDateTime(QDate(2024, 3, 31), QTime(10, 0)), QDateTime(QDate(2024, 2, 29), QTime(1, 1, 1)) },
        { QDateTime(QDate(2023, 3, 31), QTime(23, 59)), QDateTime(QDate(2023, 2, 28), QTime(1, 1, 1)) },
        { QDateTime(QDate(2024, 1, 15), QTime(8, 0)), QDateTime(QDate(2023, 12, 15), QTime(1, 1, 1)) },
        { QDateTime(QDate(2024, 5, 31), QTime(0, 0)), QDateTime(QDate(2024, 4, 30), QTime(1, 1, 1)) },
        { QDateTime(QDate(2024, 7, 1), QTime(0, 30)), QDateTime(QDate(2024, 6, 1), QTime(1, 1, 1)) },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.now.toString(Qt::ISODate).toStdString());
        EXPECT_EQ(MonthRangeStart(c.now), c.start);
        CCheckableDateEdit start, end;
        // Both boxes are ticked first, so finding them unticked afterwards proves that the
        // initialisation clears them.
        start.SetChecked(true);
        end.SetChecked(true);
        InitMonthRangePickers(&start, &end, c.now);
        EXPECT_EQ(start.Editor()->dateTime(), c.start);
        EXPECT_EQ(end.Editor()->dateTime(), c.now);
        EXPECT_FALSE(start.IsChecked());
        EXPECT_FALSE(end.IsChecked());
    }
}

TEST_F(RecordViews, DealRecordsAskThePageAndShowTheServedRows)
{
    // The reply has to be in place before the view opens, because opening it already sends the
    // first query.
    env.peer.setReply(13824, Deals(25, 12));
    auto* view = Show<CViewDealRecord>(2887);
    ASSERT_TRUE(view);
    auto first = env.peer.waitForFrame(13824);
    ASSERT_TRUE(first.has_value());
    const auto request = DealRequest(*first);
    EXPECT_EQ(request.custid(), "1042");
    EXPECT_EQ(request.type(), "3");
    // The date is present but empty. Comparing the value alone could not tell that from a field
    // left out.
    EXPECT_TRUE(request.has_dealtimes());
    EXPECT_EQ(request.dealtimes(), "");
    EXPECT_EQ(request.dealtimee(), "");
    EXPECT_EQ(request.showcount(), 12);
    EXPECT_EQ(request.currentpage(), 1);

    ASSERT_TRUE(PumpUntil([&] { return view->List()->GetItemCount() == 12; }));
    // 25 records at 12 a page make two full pages and one with a single row, hence 3.
    EXPECT_EQ(view->PageText(), QStringLiteral("第 1 页  总页数:3  总条数:25"));
    CMyListCtrl* list = view->List();
    EXPECT_EQ(list->GetItemText(0, 2), QStringLiteral("CRD1000"));
    EXPECT_EQ(list->GetItemText(0, 3), QStringLiteral("1,234.50"));
    // Row 1 came with an empty number, which is shown as zero and not as a blank cell.
    EXPECT_EQ(list->GetItemText(1, 3), QStringLiteral("0.00"));
    EXPECT_EQ(list->GetItemText(0, 6), QStringLiteral("-20,000.00"));
    EXPECT_EQ(list->GetItemText(0, 4), QStringLiteral("投资"));
    EXPECT_EQ(list->GetItemText(0, 10), QStringLiteral("已登记"));
    EXPECT_FALSE(view->PagerBar()->FirstButton()->isEnabled());
    EXPECT_TRUE(view->PagerBar()->LastButton()->isEnabled());
    env.Shot(QStringLiteral("market_deal_records"));

    // 尾页 asks page 3; there 下一页 asks nothing.
    env.peer.clearFrames();
    // The first reply must be fully handled before the pager is used; the cleared frames make the
    // next wait see only the request from the click.
    ASSERT_TRUE(env.WaitIdle());
    markettest::Click(view->PagerBar()->LastButton());
    auto last = env.peer.waitForFrame(13824);
    ASSERT_TRUE(last.has_value());
    EXPECT_EQ(DealRequest(*last).currentpage(), 3);
    // The reply carries no page number, only the total, so the 3 in this text is the page the view
    // itself asked for.
    ASSERT_TRUE(PumpUntil([&] { return view->PageText() == QStringLiteral("第 3 页  总页数:3  总条数:25"); }));
    EXPECT_FALSE(view->PagerBar()->NextButton()->isEnabled());
    // Calls the handler directly, since a disabled button emits no click. The one frame counted
    // below is the request for the last page.
    view->PagerBar()->OnNext();
    Pump(50);
    EXPECT_EQ(env.peer.frameCount(13824), 1u);
}

TEST_F(RecordViews, DealTypeAndDatesGoIntoTheRequestAndAReversedRangeSendsNothing)
{
    env.peer.setReply(13824, Deals(0, 0));
    auto* view = Show<CViewDealRecord>(2887);
    ASSERT_TRUE(view);
    ASSERT_TRUE(env.peer.waitForFrame(13824).has_value());
    ASSERT_TRUE(env.WaitIdle());
    EXPECT_EQ(view->PageText(), QStringLiteral("第 0 页  总页数:0  总条数:0"));
    for (QPushButton* b : { view->PagerBar()->FirstButton(), view->PagerBar()->PreviousButton(),
             view->PagerBar()->NextButton(), view->PagerBar()->LastButton() })
        EXPECT_FALSE(b->isEnabled());

    struct Case {
        int comboIndex;
        const char* type;
    };
    // The combo index is not the type sent: the first entry stands for "3", the other two for
    // their own index.
    for (const Case c : { Case { 1, "1" }, Case { 2, "2" }, Case { 0, "3" } }) {
        env.peer.clearFrames();
        view->TypeCombo()->setCurrentIndex(c.comboIndex);
        // The time of day is there to be dropped; the request carries only 2024-01-02.
        view->StartDate()->SetDateTime(QDateTime(QDate(2024, 1, 2), QTime(1, 1, 1)));
        view->StartDate()->SetChecked(true);
        view->EndDate()->SetDateTime(QDateTime(QDate(2024, 2, 3), QTime(9, 0)));
        view->EndDate()->SetChecked(true);
        markettest::Click(view->QueryButton());
        auto f = env.peer.waitForFrame(13824);
        ASSERT_TRUE(f.has_value());
        const auto r = DealRequest(*f);
        EXPECT_EQ(r.type(), c.type);
        EXPECT_EQ(r.dealtimes(), "2024-01-02");
        EXPECT_EQ(r.dealtimee(), "2024-02-03");
        EXPECT_EQ(r.currentpage(), 1);
        ASSERT_TRUE(env.WaitIdle());
    }

    markettest::BoxRecorder boxes;
    env.peer.clearFrames();
    // Only the start moves. The end is still 3 February with both boxes ticked from the loop
    // above, so 2 March lies after it.
    view->StartDate()->SetDateTime(QDateTime(QDate(2024, 3, 2), QTime(1, 1, 1)));
    markettest::Click(view->QueryButton());
    ASSERT_EQ(boxes.count(), 1u);
    EXPECT_EQ(boxes.last().text, QStringLiteral("成交开始时间不能大于成交结束时间"));
    EXPECT_EQ(boxes.last().title, QStringLiteral("提示"));
    // Gives a wrongly sent query time to reach the peer before the count of zero is believed.
    Pump(50);
    EXPECT_EQ(env.peer.frameCount(13824), 0u);

    // A negative total disables the pager.
    pb::DealRecordNewMsg::Response negative;
    negative.mutable_pageinfo()->set_total(-1);
    view->FillList(negative);
    for (QPushButton* b : { view->PagerBar()->FirstButton(), view->PagerBar()->PreviousButton(),
             view->PagerBar()->NextButton(), view->PagerBar()->LastButton() })
        EXPECT_FALSE(b->isEnabled());
}

TEST_F(RecordViews, InvestReportSendsAnInvestReportRequestAndShowsTheTotalAsReceived)
{
    pb::InvestReportMsg::Response reply;
    // A total of 13 with 12 rows a page gives the 2 pages checked below.
    reply.mutable_pageinfo()->set_total(13);
    reply.set_sumprofit("-12.5");
    for (int i = 0; i < 12; ++i) {
        auto* b = reply.add_rsplist();
        b->set_crdcode("CRD" + std::to_string(i));
        b->set_crdregdate("2023-01-01");
        b->set_backbuydate("2025-01-01");
        b->set_buyamount("10000");
        b->set_buyinterest("12.3");
        b->set_buyprice("9900.00");
        b->set_saleamount("");
        b->set_profit("-12.5");
        b->set_rate("7.3");
        // This amount has a separator and the buy amount has none. Both must reach the list
        // unchanged, unlike the deal records, whose amounts are reformatted.
        b->set_holdinterest("1,000");
    }
    env.peer.setReply(13825, reply.SerializeAsString());
    auto* view = Show<CViewInvestReport>(2889);
    ASSERT_TRUE(view);
    auto f = env.peer.waitForFrame(13825);
    ASSERT_TRUE(f.has_value());
    pb::InvestReportMsg::Request request;
    ASSERT_TRUE(request.ParseFromString(f->payload));
    // Protobuf parses a different message type without complaint and keeps fields it doesn't know
    // aside, so an empty set shows that nothing foreign was sent.
    EXPECT_TRUE(request.GetReflection()->GetUnknownFields(request).empty());
    EXPECT_EQ(request.custid(), "1042");
    EXPECT_EQ(request.showcount(), 12);
    EXPECT_EQ(request.currentpage(), 1);
    EXPECT_TRUE(request.has_dealtimes() && request.has_dealtimee());
    EXPECT_EQ(request.dealtimes(), "");
    // The same bytes as an investment-report request built field by field.
    pb::InvestReportMsg::Request same;
    same.set_custid("1042");
    same.set_showcount(12);
    same.set_currentpage(1);
    same.set_dealtimes("");
    same.set_dealtimee("");
    // Present but empty fields take up bytes as well, so this also fails if either date is left
    // out.
    EXPECT_EQ(f->payload, same.SerializeAsString());

    ASSERT_TRUE(PumpUntil([&] { return view->List()->GetItemCount() == 12; }));
    EXPECT_EQ(view->TotalText(), QStringLiteral("实现盈亏：-12.5元"));
    // The realised total stands above the pager line in the same text, separated by a blank line.
    EXPECT_EQ(view->PageText(), QStringLiteral("实现盈亏：-12.5元\r\n\r\n第 1 页  总页数:2  总条数:13"));
    EXPECT_EQ(view->List()->GetItemText(0, 5), QStringLiteral("10000"));
    EXPECT_EQ(view->List()->GetItemText(0, 14), QStringLiteral("1,000"));
    env.Shot(QStringLiteral("market_invest_report"));

    // A reply without a total leaves the label and the unit with nothing between them, not a zero.
    pb::InvestReportMsg::Response empty;
    view->FillList(empty);
    EXPECT_EQ(view->TotalText(), QStringLiteral("实现盈亏：元"));
}

} // namespace recordviewstest
