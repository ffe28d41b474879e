// Buying published claims against the loopback peer, in the real main frame: the offers
// and the orders of 投资债权, the buy pane and its confirmation, cancelling an order,
// the order and claim details, and the pages that nothing shows yet.
#include "market/MarketTestSupport.h"

#include "TestPeer.h"
#include "app/CclaimdeskApp.h"
#include "app/MessageBox.h"
#include "files/CoreReplies.h"
#include "frame/FrameTestSupport.h"
#include "ledger/confirm/ConfirmReplies.h"
#include "market/MarketArea.h"
#include "market/MarketRules.h"
#include "market/OrderInfoOwner.h"
#include "market/invest/CBuyInDlg.h"
#include "market/invest/CBuyinOrderInfoDlg.h"
#include "market/invest/CCreditBaseInfoDlg.h"
#include "market/invest/CDlgDealRecord.h"
#include "market/invest/CHistoryInvestmentDlg.h"
#include "market/invest/CInCompleteOrderDlg.h"
#include "market/invest/CInvestEnsure.h"
#include "market/invest/CInvestmentDownFormView.h"
#include "market/invest/CInvestmentFormView.h"
#include "market/invest/COrderInfoDlg.h"
#include "market/invest/CWaitReceiveDlg.h"
#include "net/Dispatcher.h"
#include "net/NetSession.h"
#include "platform/text/TextCodec.h"
#include "security/Md5Context.h"
#include "security/SecurityReplies.h"
#include "security/SmsCodeButton.h"
#include "security/TradePasswordCheck.h"
#include "support/AccessibleNames.h"
#include "support/FlowSetUp.h"
#include "ui/CCheckableDateEdit.h"
#include "ui/CMyListCtrl.h"
#include "ui/CPagerBar.h"

#include "MyTradeInfo.pb.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTimer>
#include <gtest/gtest.h>

namespace investflowtest {

using namespace markettest;
using namespace std::chrono_literals;
namespace pb = com::quorvel::tc::common::buff;

namespace {

// Builds one offer from the few values the tests vary; the rest is fixed. The planned transfer
// money stays 49000.00 whatever the amount, so an offer of 5000 still carries 49000.00, which
// tells the offer's own figure apart from a price worked out by the buy pane.
pb::BuyOrderBean Offer(std::uint64_t id, const char* code, const char* amount, const char* due = "2025-12-31")
{
    pb::BuyOrderBean b;
    b.set_id(id);
    b.set_crdcode(code);
    b.set_crdmoney(amount);
    b.set_plantransmoney("49000.00");
    b.set_investday("120");
    // The due date goes through the GBK conversion because a test also passes Chinese text here
    // ("长期有效") instead of a date.
    b.set_backbuydate(Utf8ToGbk(due));
    b.set_sellcustid(88);
    b.set_sellcustname(Utf8ToGbk("上海出让方有限公司"));
    b.set_crdid(501);
    b.set_yearrate("6.1200");
    b.set_sellorderno("SO-1");
    // The same amount fills crdmoney and cannumber, so the upper limit of a purchase equals the
    // size of the claim in these tests.
    b.set_cannumber(amount);
    // A discount of 2 means the buyer pays 98 percent: 20,000 gives 19600.00 and 5,000 gives
    // 4900.00 in the tests below.
    b.set_discount("2");
    b.set_mobile("13900000000");
    b.set_rate("7.30");
    b.set_crdregdate("2019-01-04");
    b.set_crdorgname(Utf8ToGbk("示范债权管理公司"));
    return b;
}

// The total is independent of the rows passed in. Offers(15, two beans) describes a result of
// several pages of which only two rows arrive, which is how the page count is tested without
// building fifteen offers.
std::string Offers(int total, std::initializer_list<pb::BuyOrderBean> beans)
{
    pb::BuyOrderMsg::Response r;
    r.mutable_pageinfo()->set_total(total);
    for (const auto& b : beans)
        *r.add_mybuyorderlist() = b;
    // With "1" the amount field of the buy pane can be edited, and the tests that type a smaller
    // amount depend on it.
    r.set_partbuycontrol("1");
    return r.SerializeAsString();
}

// The status is free text because the pages differ: the order list under the investment view gets
// words such as 待付款, while the page of orders awaiting the transferee gets codes such as "2" and
// turns them into words itself.
pb::PayOrderBean Order(const char* id, const char* no, const char* status)
{
    pb::PayOrderBean o;
    o.set_id(id);
    o.set_orderno(no);
    o.set_orderdate("2024-03-01 10:00:00");
    o.set_orderstatus(Utf8ToGbk(status));
    o.set_crdcode("CRD-7");
    // Amount and price are sent without separators or decimals, so a text like 50,000.00 in a
    // check proves that the page did the formatting.
    o.set_crdnumber("50000");
    o.set_price("49000");
    o.set_backbuydate("2025-12-31");
    o.set_sellcustname(Utf8ToGbk("上海出让方有限公司"));
    o.set_payduedate("2024-03-04");
    o.set_orgname(Utf8ToGbk("示范债权管理公司"));
    return o;
}

// The result serves both as a reply of the peer and, wrapped in a TestPeer::Frame and parsed
// again, as direct input for a page's FillList.
std::string Orders(std::initializer_list<pb::PayOrderBean> orders)
{
    pb::QueryPayOrderMsg::Response r;
    for (const auto& o : orders)
        *r.add_myunpayorderlist() = o;
    return r.SerializeAsString();
}

// Runs `act` once `find` returns a visible window, from a timer that fires in whatever
// event loop runs then (a modal run included).
void WhenShown(QObject* context, std::function<QWidget*()> find, std::function<void(QWidget*)> act)
{
    // The context owns the timer and is also the receiver of the connection, so a window that
    // never appears leaves nothing running after the context is destroyed.
    auto* timer = new QTimer(context);
    timer->setInterval(10);
    // Both functions are captured by value because WhenShown returns long before the timer fires.
    // What they capture by reference themselves must live until the window has been handled, so
    // callers wait for that before they return.
    QObject::connect(timer, &QTimer::timeout, context, [timer, find, act] {
        QWidget* w = find();
        // A dialog can exist while it still waits hidden for its reply, so existence alone is not
        // enough to act on it.
        if (!w || !w->isVisible())
            return;
        // The timer stops before the action runs, because the action may pump events itself, for
        // example by waiting for a frame, and a running timer would then start the action a second
        // time.
        timer->stop();
        // Deletion is deferred because this code runs inside the timer's own signal.
        timer->deleteLater();
        act(w);
    });
    timer->start();
}

template <class R> R Parse(const TestPeer::Frame& f)
{
    R r;
    // A function that returns a value cannot use ASSERT, so a payload that does not parse is
    // recorded as a failure and the caller goes on with whatever was read.
    EXPECT_TRUE(r.ParseFromString(f.payload));
    return r;
}

// Gives a test a loopback peer, a started main frame and a live business connection. A test sets
// its own replies and login values first, then calls OpenInvestment(), which fills view and pane;
// both are null until then.
class InvestFlow : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Empty default answers are in place before anything can ask, so a test that cares about
        // only one of the two lists need not set the other.
        peer.setReply(13781, Offers(0, {}));
        peer.setReply(13702, Orders({}));
        env = std::make_unique<frametest::FrameApp>(false, [](CclaimdeskApp& a) {
            // With a password-free limit of 0 and an SMS threshold of 100000, a small purchase
            // such as 1.00 needs the trade password. Tests that want another level change these
            // values before the confirmation is initialised.
            a.m_loginResponse.set_nopwdinamount(0);
            a.m_loginResponse.set_tradeneedsmsamount("100000");
        });
        // This assignment replaces the hook as a whole, so the frame's own replies have to be
        // registered here again beside those of the market.
        env->app->Hooks().registerReplies = [](CclaimdeskApp&) {
            RegisterFrameReplies();
            RegisterCoreReplies();
            RegisterSecurityReplies();
            RegisterConfirmReplies();
            RegisterMarketReplies();
        };
        // The view hook is extended instead of replaced: the earlier function is kept and called
        // first, then the market area is added.
        auto views = env->app->Hooks().registerViews;
        env->app->Hooks().registerViews = [views](CclaimdeskApp& a) {
            views(a);
            RegisterMarketArea(a);
        };
        // HTML documents are recorded instead of opened, so a test can compare text and title
        // without a window in the way.
        env->app->Ui().showHtmlDocument = [this](const QString& html, const QString& title) {
            shown.push_back({ html, title });
        };
        // Timings are set before the start so that the frame runs with them from the beginning.
        CMainFrame::SetTimings(frametest::QuietTimings());
        ASSERT_TRUE(env->Start());
        ASSERT_TRUE(qvtest::ConnectToPeer(peer, kConnBusiness));
        // Frames exchanged during start and connection are dropped. Tests rely on this when they
        // read the first recorded frame or count frames from zero.
        peer.clearFrames();
    }
    void TearDown() override
    {
        // The runner is static and usually captures locals of the test by reference. Those are
        // gone when TearDown runs, so it is removed before anything else.
        CBuyInDlg::SetConfirmRunner({});
        // A details dialog still held by the owner is released while the application exists, ahead
        // of env.reset().
        OrderInfoOwner::Clear();
        TradePasswordCheck::Reset();
        // The connection is closed before the application goes, so no reply arrives for views that
        // are being destroyed.
        Net().DisConnect(kConnBusiness);
        env.reset();
        CoreReplyHooks::Reset();
    }

    // Shows 投资债权 and waits for both of its queries.
    void OpenInvestment()
    {
        env->Frame()->OnCommand(2881);
        // Waiting for both queries means that a test which clears the frames afterwards does not
        // mistake one of these opening requests for a later refresh.
        ASSERT_TRUE(peer.waitForFrame(13781));
        ASSERT_TRUE(peer.waitForFrame(13702));
        view = env->app->GetViewOfClass<CInvestmentFormView>();
        pane = env->app->GetViewOfClass<CInvestmentDownFormView>();
        ASSERT_TRUE(view && pane);
    }

    TestPeer peer;
    std::unique_ptr<frametest::FrameApp> env;
    // Pairs of HTML text and title in the order they were shown; the tests read the last one.
    std::vector<std::pair<QString, QString>> shown;
    CInvestmentFormView* view = nullptr;
    CInvestmentDownFormView* pane = nullptr;
};

} // namespace

// ---------------------------------------------------------------- offers

TEST_F(InvestFlow, TheInvestmentCommandAsksForOffersThenOrders)
{
    // 15 offers at 7 rows a page make 3 pages, the figure in the page text, while the list holds
    // just the two rows sent.
    peer.setReply(13781, Offers(15, { Offer(11, "CRD-1", "50000"), Offer(12, "CRD-2", "1000000.5") }));
    peer.setReply(13702, Orders({ Order("1", "NO-1", "待付款"), Order("2", "NO-2", "已完成") }));
    OpenInvestment();
    // A copy of the whole record is needed because this check concerns the order of different
    // message types. At least two is asked for, not exactly two, since later traffic does no harm.
    const auto all = peer.frames();
    ASSERT_GE(all.size(), 2u);
    EXPECT_EQ(all[0].type, 13781u);
    EXPECT_EQ(all[1].type, 13702u);
    const auto ask = Parse<pb::BuyOrderMsg::Request>(all[0]);
    EXPECT_EQ(ask.showcount(), 7);
    EXPECT_EQ(ask.currentpage(), 1);
    EXPECT_EQ(ask.investday(), 0u);
    // Presence is checked apart from the value: the code filter is sent as an empty string, not
    // left out, whereas the year rate further down is not sent at all.
    EXPECT_TRUE(ask.has_crdcode());
    EXPECT_EQ(ask.crdcode(), "");
    EXPECT_EQ(ask.investmoneyfrom(), "0");
    EXPECT_EQ(ask.investmoneyto(), "9999999999.99");
    EXPECT_TRUE(ask.has_isfrom());
    EXPECT_EQ(ask.isfrom(), 0u);
    EXPECT_EQ(ask.custid(), 1042u);
    EXPECT_FALSE(ask.has_yearrate());

    // The frame reaching the peer says nothing about its reply having been handled, so the test
    // pumps events until the rows are there.
    ASSERT_TRUE(PumpUntil([&] { return view->List()->GetItemCount() == 2; }));
    EXPECT_EQ(view->PageText(), QStringLiteral("第 1 页   总页数:3    总条数:15 "));
    // The offers list groups the digits but keeps the decimals as they came, 1,000,000.5; the
    // order lists pad to two places instead.
    EXPECT_EQ(view->List()->item(1, 3)->text(), QStringLiteral("1,000,000.5"));
    ASSERT_TRUE(PumpUntil([&] { return pane->IncompletePage()->List()->GetItemCount() == 2; }));
    EXPECT_EQ(pane->Tabs()->tabText(0), QStringLiteral("投资订单"));

    env->Frame()->resize(1280, 900);
    Screenshot(env->Frame(), QStringLiteral("market_investment_view"));

    // 上一页 on page 1 sends nothing; 下一页 asks for page 2; "20万以上" and the term.
    peer.clearFrames();
    view->PagerBar()->OnPrevious();
    // A request that must not be sent can only be shown by giving it time to arrive, hence the
    // short pump before counting.
    Pump(60);
    EXPECT_EQ(peer.frameCount(13781), 0u);
    // Entry 7 starts one cent above 200,000 and keeps the upper bound of the unlimited search. The
    // next frame holds page 2 together with all three filters, which shows that changing a filter
    // does not send a query by itself.
    view->PriceCombo()->setCurrentIndex(7);
    view->TermCombo()->setCurrentIndex(6);
    view->CodeEdit()->setText(QStringLiteral("CRD"));
    view->PagerBar()->OnNext();
    auto next = peer.waitForFrame(13781);
    ASSERT_TRUE(next);
    const auto page2 = Parse<pb::BuyOrderMsg::Request>(*next);
    EXPECT_EQ(page2.currentpage(), 2);
    EXPECT_EQ(page2.investmoneyfrom(), "200000.01");
    EXPECT_EQ(page2.investmoneyto(), "9999999999.99");
    EXPECT_EQ(page2.investday(), 6u);
    EXPECT_EQ(page2.crdcode(), "CRD");

    // The origin box keeps the page and asks for friends' and groups' claims only.
    view->FriendsBox()->click();
    // The last argument is the number of such frames since the record was cleared, so 2 waits for
    // a new request and not for the one already read above.
    auto friends = peer.waitForFrame(13781, 5s, 2);
    ASSERT_TRUE(friends);
    EXPECT_EQ(Parse<pb::BuyOrderMsg::Request>(*friends).isfrom(), 1u);
    EXPECT_EQ(Parse<pb::BuyOrderMsg::Request>(*friends).currentpage(), 2);

    // Push 13117 asks again, without a popup.
    peer.push(13117, "x");
    EXPECT_TRUE(peer.waitForFrame(13781, 5s, 3));
}

TEST_F(InvestFlow, AnOfferBeyond32BitsKeepsItsWholeId)
{
    BoxRecorder boxes;
    // 4294967301 is 2 to the power of 32 plus 5. An id cut to 32 bits anywhere on its way would
    // come out as 5 and fail the checks below.
    peer.setReply(13781, Offers(1, { Offer(4294967301ull, "CRD-9", "50000") }));
    OpenInvestment();
    ASSERT_TRUE(PumpUntil([&] { return view->List()->GetItemCount() == 1; }));
    CBuyInDlg* buy = view->BuyPane();

    // A click fills the buy pane.
    view->OnClaimClick(0);
    EXPECT_EQ(buy->SelectedIndex(), 0);
    EXPECT_EQ(buy->CurrentOffer().id(), 4294967301ull);
    EXPECT_EQ(buy->Field(1043)->text(), QStringLiteral("CRD-9"));
    EXPECT_EQ(buy->Field(1052)->text(), QStringLiteral("50,000.00"));
    // The price is the offer's planned transfer money as it was sent, without grouping. It is
    // recalculated only when the amount field loses the focus.
    EXPECT_EQ(buy->Field(1048)->text(), QStringLiteral("49000.00"));
    // The discount "2" is widened to four decimals.
    EXPECT_EQ(buy->Field(1051)->text(), QStringLiteral("2.0000"));
    // The rate is shown as dashes for a claim with a due date, although the offer carries 7.30;
    // the long-term offer in a later test shows the number.
    EXPECT_EQ(buy->Field(1054)->text(), QStringLiteral("--"));
    // The phone number is the buyer's and is filled in beforehand; the offer's own number is
    // 13900000000.
    EXPECT_EQ(buy->Field(1002)->text(), QStringLiteral("13800000000"));
    EXPECT_FALSE(buy->Field(1045)->isReadOnly()); // partial buying allowed
    buy->Field(1052)->setText(QStringLiteral("20,000"));
    // Setting the text does not raise a focus event, so the handler is called directly. It takes
    // 98 percent of 20,000, which is 19600.00.
    buy->OnAmountKillFocus();
    EXPECT_EQ(buy->Field(1048)->text(), QStringLiteral("19600.00"));
    // The amount exceeds the 50,000 on offer and gives a message, yet it stays in the field. The
    // agreement request further down therefore carries 60000.00.
    buy->Field(1052)->setText(QStringLiteral("60,000"));
    buy->OnAmountKillFocus();
    EXPECT_TRUE(boxes.has(QStringLiteral("受让数额不能大于50,000.00元")));

    // A double-click asks for the detail with the whole id; its reply shows the seller.
    pb::CanSaleCrdDetailMsg::Response detail;
    detail.mutable_rspbean()->set_crdcode("CRD-9");
    detail.mutable_rspbean()->set_holdnumber("50000");
    detail.mutable_rspbean()->set_sellcustno("C-88");
    detail.mutable_rspbean()->set_sellcustname(Utf8ToGbk("上海出让方有限公司"));
    detail.mutable_rspbean()->set_sellmobile("13900000000");
    detail.mutable_rspbean()->set_contract(Utf8ToGbk("购销合同 HT-2019-001"));
    peer.setReply(13752, detail.SerializeAsString());
    CCreditBaseInfoDlg* info = CCreditBaseInfoDlg::Instance();
    ASSERT_TRUE(info);
    bool ran = false;
    // The handler is armed before the double-click because the dialog runs its own event loop once
    // the reply comes, and code after that point would not run until it closes.
    WhenShown(
        view, [&]() -> QWidget* { return info; },
        [&](QWidget*) {
            ran = true;
            EXPECT_EQ(info->m_nShowMode, 2);
            EXPECT_TRUE(info->Field(10111)->isVisible());
            EXPECT_EQ(info->Field(10111)->text(), QStringLiteral("上海出让方有限公司"));
            // 88 is the seller id of the offer; the detail reply sets only the text "C-88". The
            // claim shown thus joins data from the row with data from the reply.
            EXPECT_EQ(info->m_claim.sellerCustId, 88u);
            Screenshot(info, QStringLiteral("market_credit_base_info"));
            // Esc does not close it; 关闭 does.
            QTest::keyClick(info, Qt::Key_Escape);
            EXPECT_TRUE(info->isVisible());
            info->CloseButton()->click();
        });
    view->OnClaimDoubleClick(0);
    auto ask = peer.waitForFrame(13752);
    ASSERT_TRUE(ask);
    const auto request = Parse<pb::CanSaleCrdDetailMsg::Request>(*ask);
    // The offer id travels as text while the claim id is a number, so both forms are checked.
    EXPECT_EQ(request.id(), "4294967301");
    EXPECT_EQ(request.crdid(), 501u);
    EXPECT_EQ(request.crdnumber(), "50000");
    // Both conditions are needed: the flag is set at the start of the handler, when the dialog is
    // still open.
    ASSERT_TRUE(PumpUntil([&] { return ran && !info->isVisible(); }));
    // The mark of a pending request is gone after the reply, which is why the same reply pushed
    // once more is ignored.
    EXPECT_FALSE(view->DetailRequested());

    // A detail nobody asked for (and no order details waiting) is dropped.
    peer.push(13752, detail.SerializeAsString());
    Pump(80);
    EXPECT_FALSE(info->isVisible());

    // Stale rows do nothing: a reply without the offer, then a click on an old row.
    view->List()->insertRow(1);
    // No offer of the last reply has the id 77, so the click finds nothing and the pane stays on
    // the offer selected before.
    view->List()->setItem(1, 0, new QTableWidgetItem(QStringLiteral("77")));
    view->OnClaimClick(1);
    EXPECT_EQ(buy->CurrentOffer().id(), 4294967301ull);

    // Agreement text starting with '?' is shown without it, titled 转让协议.
    const std::size_t contracts = peer.frameCount(13762);
    EXPECT_TRUE(buy->RequestAgreement());
    auto agreement = peer.waitForFrame(13762, 5s, contracts + 1);
    ASSERT_TRUE(agreement);
    const auto contract = Parse<pb::CreditContractMsg::Request>(*agreement);
    EXPECT_EQ(contract.opertype(), 1);
    EXPECT_EQ(contract.reqbean().crdnumber(), "60000.00");
    pb::CreditContractMsg::Response text;
    text.set_myhtml("?<p>agreement</p>");
    text.set_opertype(1);
    peer.push(13762, text.SerializeAsString());
    ASSERT_TRUE(PumpUntil([&] { return !shown.empty(); }));
    EXPECT_EQ(shown.back().first, QStringLiteral("<p>agreement</p>"));
    EXPECT_EQ(shown.back().second, QStringLiteral("转让协议"));
}

TEST_F(InvestFlow, BuyChecksStopAtTheFirstFault)
{
    BoxRecorder boxes;
    peer.setReply(13781, Offers(1, { Offer(11, "CRD-1", "50000") }));
    OpenInvestment();
    ASSERT_TRUE(PumpUntil([&] { return view->List()->GetItemCount() == 1; }));
    CBuyInDlg* buy = view->BuyPane();
    int confirmations = 0;
    // The runner stands in for the modal run of the confirmation. The comma expression counts the
    // call and returns 0, which is the result of a rejected dialog.
    CBuyInDlg::SetConfirmRunner([&](CInvestEnsure&) { return ++confirmations, 0; });

    // Nothing has been clicked yet, so this covers the check for a missing selection, which comes
    // before those of the form.
    buy->OnBuy();
    EXPECT_EQ(boxes.last().text, QStringLiteral("请选择一条待受让债权！"));
    // A row holds a single fault and is valid otherwise, so the text shown belongs to that one
    // check. 50,000.01 is one cent above the offer, the smallest excess there is.
    struct Case {
        const char* amount;
        const char* phone;
        bool agree;
        const char* text;
    } cases[] = {
        { "", "13800000000", true, "受让数额不能为空" },
        { "abc", "13800000000", true, "受让数额不能为空" },
        { "0", "13800000000", true, "受让数额不能为空" },
        { "50,000.01", "13800000000", true, "受让数额不能大于50,000.00元" },
        { "1,000.00", "", true, "受让人联系电话不能为空" },
        { "1,000.00", "1380000", true, "请输入正确的手机号码！" },
        { "1,000.00", "13800000000", false, "请勾选我同意选择框！" },
    };
    for (const Case& c : cases) {
        // The click fills the form again from the offer, so the values of the case have to be set
        // after it.
        view->OnClaimClick(0);
        buy->Field(1052)->setText(QString::fromLatin1(c.amount));
        buy->Field(1002)->setText(QString::fromLatin1(c.phone));
        buy->AgreeBox()->setChecked(c.agree);
        buy->OnBuy();
        EXPECT_EQ(boxes.last().text, QString::fromUtf8(c.text)) << c.amount;
        EXPECT_EQ(buy->SelectedIndex(), 0) << c.amount; // the form stays
    }
    EXPECT_EQ(confirmations, 0);

    // A confirmation closed without a passed check sends nothing, and needs a new selection.
    buy->Field(1052)->setText(QStringLiteral("1,000.00"));
    buy->Field(1002)->setText(QStringLiteral("13800000000"));
    buy->AgreeBox()->setChecked(true);
    buy->OnBuy();
    EXPECT_EQ(confirmations, 1);
    Pump(50);
    EXPECT_EQ(peer.frameCount(13782), 0u);
}

TEST_F(InvestFlow, APasswordFreeBuyGoesThroughAndRefreshesBoth)
{
    BoxRecorder boxes;
    // The limit equals the amount of the offer, 5,000.00, which shows that the password-free range
    // includes its upper end.
    env->app->m_loginResponse.set_nopwdinamount(5000);
    peer.setReply(13781, Offers(1, { Offer(11, "CRD-1", "5000") }));
    OpenInvestment();
    ASSERT_TRUE(PumpUntil([&] { return view->List()->GetItemCount() == 1; }));
    CBuyInDlg* buy = view->BuyPane();
    view->OnClaimClick(0);
    EXPECT_EQ(buy->Field(1052)->text(), QStringLiteral("5,000.00"));
    buy->AgreeBox()->setChecked(true);
    // Starts as true so that the check below also fails if the confirmation is never run.
    bool passwordShown = true;
    CBuyInDlg::SetConfirmRunner([&](CInvestEnsure& dlg) {
        passwordShown = !dlg.PasswordEdit()->isHidden();
        Screenshot(&dlg, QStringLiteral("market_invest_ensure_password_free"));
        // Without a password there is no verdict to wait for, so the click alone settles the
        // dialog and its result can be read without running an event loop.
        dlg.ConfirmButton()->click();
        return dlg.result();
    });
    peer.setReply(13782, Answer<pb::BuyCrdMsg::Response>(0, "受让成功"));
    // The two opening queries are dropped here; otherwise the waits for the refreshed lists would
    // be met by them at once.
    peer.clearFrames();
    buy->OnBuy();
    EXPECT_FALSE(passwordShown);
    // A password-free purchase skips the password check with the server altogether.
    EXPECT_EQ(peer.frameCount(13731), 0u);
    EXPECT_EQ(buy->SelectedIndex(), -1); // cleared before the request went out
    EXPECT_TRUE(buy->Field(1043)->text().isEmpty());
    auto sent = peer.waitForFrame(13782);
    ASSERT_TRUE(sent);
    const auto order = Parse<pb::BuyCrdMsg::Request>(*sent).buycrd();
    // "1" with an empty password marks the exempted purchase; the test with a password expects "2"
    // and the hash.
    EXPECT_EQ(order.exempt(), "1");
    EXPECT_EQ(order.acceptpwd(), "");
    EXPECT_EQ(order.crdinnumber(), "5000.00"); // without ','
    // 98 percent of 5000.
    EXPECT_EQ(order.price(), "4900.00");
    EXPECT_EQ(order.sellorderid(), 11u);
    EXPECT_EQ(order.buycustid(), 1042u);
    EXPECT_EQ(order.contracttype(), "pc");
    EXPECT_EQ(order.mobile(), "13800000000");
    EXPECT_FALSE(order.has_rate());
    // Searching backwards from position 0 tests for a prefix. The fourth part is 49000.00, the
    // offer's planned transfer money, and not the price of 4900.00 sent in its own field.
    EXPECT_TRUE(GbkToUtf8(order.unsigneddata()).rfind("上海出让方有限公司#CRD-1#5000#49000.00#", 0) == 0);
    // The answer's text, then the offers and the orders again.
    ASSERT_TRUE(peer.waitForFrame(13781));
    ASSERT_TRUE(peer.waitForFrame(13702));
    EXPECT_TRUE(boxes.has(QStringLiteral("受让成功")));
    EXPECT_EQ(boxes.last().icon, QMessageBox::Information);
    // The frame is already recorded, so this wait returns it at once.
    EXPECT_EQ(Parse<pb::BuyOrderMsg::Request>(*peer.waitForFrame(13781)).currentpage(), 1);

    // A refusal shows the server's text and asks for nothing more.
    peer.clearFrames();
    // The answer is pushed without a new purchase. Its tags must reach the box unchanged as text,
    // and the pump afterwards shows that a refusal does not refresh the lists.
    peer.push(13782, Answer<pb::BuyCrdMsg::Response>(7, "<b>额度不足</b>"));
    ASSERT_TRUE(PumpUntil([&] { return boxes.has(QStringLiteral("<b>额度不足</b>")); }));
    Pump(60);
    EXPECT_EQ(peer.frameCount(13781), 0u);
}

TEST_F(InvestFlow, APasswordBuyWaitsForTheServersVerdict)
{
    BoxRecorder boxes;
    // A single purchase may not exceed 10000: the first one of 8,000 passes and the second one of
    // 20,000 is refused.
    env->app->m_loginResponse.set_netintsingle("10000");
    env->app->m_loginResponse.set_tradeneedsmsamount(""); // every amount at the SMS level
    // The text in place of a date makes the claim a long-term one: the due date shows dashes and
    // the rate its number, the reverse of a dated claim.
    peer.setReply(13781, Offers(1, { Offer(11, "CRD-1", "50000", "长期有效") }));
    OpenInvestment();
    ASSERT_TRUE(PumpUntil([&] { return view->List()->GetItemCount() == 1; }));
    CBuyInDlg* buy = view->BuyPane();
    view->OnClaimClick(0);
    EXPECT_TRUE(buy->IsLongTerm());
    EXPECT_EQ(buy->Field(1049)->text(), QStringLiteral("--"));
    EXPECT_EQ(buy->Field(1054)->text(), QStringLiteral("7.30"));
    buy->Field(1052)->setText(QStringLiteral("8,000"));
    buy->AgreeBox()->setChecked(true);
    peer.setReply(13731, Answer<pb::CheckTradePwdMsg::Response>(0, ""));
    CBuyInDlg::SetConfirmRunner([&](CInvestEnsure& dlg) {
        EXPECT_TRUE(dlg.SmsEdit()->isHidden());
        dlg.PasswordEdit()->setText(QStringLiteral("pw123456"));
        // The click comes before exec(), because exec() blocks until the dialog ends. The check is
        // sent by the click, and the verdict is received inside that event loop and closes the
        // dialog.
        dlg.ConfirmButton()->click();
        return dlg.exec(); // ends when the verdict comes
    });
    buy->OnBuy();
    auto check = peer.waitForFrame(13731);
    ASSERT_TRUE(check);
    const auto pwd = Parse<pb::CheckTradePwdMsg::Request>(*check);
    // The password leaves the client only as the upper-case hexadecimal MD5 text, here and again
    // in the order itself.
    EXPECT_EQ(pwd.tradepwd(), Md5Context::UpperHexOf("pw123456"));
    EXPECT_TRUE(pwd.has_smscode()); // the SMS level in investment mode: an empty code
    EXPECT_EQ(pwd.smscode(), "");
    auto sent = peer.waitForFrame(13782);
    ASSERT_TRUE(sent);
    const auto order = Parse<pb::BuyCrdMsg::Request>(*sent).buycrd();
    EXPECT_EQ(order.exempt(), "2");
    EXPECT_EQ(order.acceptpwd(), Md5Context::UpperHexOf("pw123456"));
    EXPECT_EQ(order.crdinnumber(), "8000");
    // A long-term purchase sends rate and interest; the dated one in the previous test leaves the
    // rate out.
    EXPECT_EQ(order.rate(), "7.30");
    EXPECT_TRUE(order.has_interest());

    // Above the single-buy limit: refused after the confirmation, amount reset.
    view->OnClaimClick(0);
    buy->Field(1052)->setText(QStringLiteral("20,000"));
    buy->AgreeBox()->setChecked(true);
    buy->OnBuy();
    EXPECT_TRUE(boxes.has(QStringLiteral("单笔受让金额超限（单笔限额最高10000）,请调整额度或通过柜台办理转让。")));
    EXPECT_EQ(buy->Field(1052)->text(), QStringLiteral("0.00"));
    Pump(60);
    // The one frame counted is the purchase of 8,000; the record has not been cleared in between.
    EXPECT_EQ(peer.frameCount(13782), 1u);
}

// ---------------------------------------------------------------- confirmation

TEST_F(InvestFlow, FinancingModeAtTheSmsLevelChecksTheCode)
{
    BoxRecorder boxes;
    // Financing has its own password-free limit. 150,000 lies above this 100 and also above the
    // SMS threshold of 100000 from SetUp(), so the code is required.
    env->app->m_loginResponse.set_nopwdoutamount(100);
    CInvestEnsure dlg;
    dlg.SetConfirmInfo(QStringLiteral("CRD-1"), QStringLiteral("150,000.00"), QStringLiteral("2025-12-31"),
        QStringLiteral("147,000.00"), QString(), CInvestEnsure::kModeFinancing, QString());
    // The level, the title and the visible fields follow from the values passed to
    // SetConfirmInfo(), so that call has to come first.
    dlg.InitDialog();
    EXPECT_EQ(dlg.Level(), MarketRules::VerifyLevel::SmsCode);
    EXPECT_EQ(dlg.windowTitle(), QStringLiteral("融资确认"));
    EXPECT_FALSE(dlg.SmsEdit()->isHidden());
    Screenshot(&dlg, QStringLiteral("market_invest_ensure_sms"));

    dlg.PasswordEdit()->setText(QStringLiteral("secret1"));
    // The password is given but the code is missing. This is caught locally: the dialog is not
    // marked as submitted and no check is sent.
    dlg.ConfirmButton()->click();
    EXPECT_EQ(boxes.last().text, QStringLiteral("请输入验证码"));
    EXPECT_FALSE(dlg.Submitted());
    Pump(40);
    EXPECT_EQ(peer.frameCount(13731), 0u);

    // After this answer the code field is emptied while the password stays, so the user has to
    // enter only a new code.
    peer.setReply(13731, [](const TestPeer::Frame&) {
        pb::CheckTradePwdMsg::Response r;
        r.mutable_responsemsg()->set_rescode(5);
        r.mutable_responsemsg()->set_resmsg(Utf8ToGbk("验证码错误"));
        r.mutable_responsemsg()->set_subcode("14");
        return TestPeer::Replies { { 13731, r.SerializeAsString() } };
    });
    dlg.show();
    dlg.SmsEdit()->setText(QStringLiteral("1234"));
    dlg.ConfirmButton()->click();
    // The mark holds from the click until the verdict. A refusal takes it back, as checked below,
    // and so allows another attempt.
    EXPECT_TRUE(dlg.Submitted());
    auto check = peer.waitForFrame(13731);
    ASSERT_TRUE(check);
    const auto pwd = Parse<pb::CheckTradePwdMsg::Request>(*check);
    EXPECT_EQ(pwd.tradepwd(), Md5Context::UpperHexOf("secret1"));
    EXPECT_EQ(pwd.smscode(), "1234");
    EXPECT_EQ(pwd.custid(), 1042u);
    ASSERT_TRUE(PumpUntil([&] { return boxes.has(QStringLiteral("验证码错误")); }));
    EXPECT_TRUE(dlg.SmsEdit()->text().isEmpty());
    EXPECT_EQ(dlg.PasswordEdit()->text(), QStringLiteral("secret1"));
    EXPECT_FALSE(dlg.Submitted());
    EXPECT_FALSE(dlg.Verified());

    // The SMS-code button counts down from 100 and sends the code request with the mode.
    dlg.SmsButton()->click();
    EXPECT_EQ(dlg.SmsButton()->text(), QStringLiteral("100秒后重新获取验证码"));
    EXPECT_FALSE(dlg.SmsButton()->isEnabled());
    auto sms = peer.waitForFrame(13507);
    ASSERT_TRUE(sms);
    EXPECT_EQ(Parse<pb::TradeSmsCodeMsg::Request>(*sms).flag(), 2u);
    EXPECT_EQ(Parse<pb::TradeSmsCodeMsg::Request>(*sms).crdamount(), "150000.00"); // no ',' on the wire
    EXPECT_EQ(Parse<pb::TradeSmsCodeMsg::Request>(*sms).price(), "147000.00");
    dlg.hide();
}

TEST_F(InvestFlow, ConfirmationLevelsFollowTheSessionsThresholds)
{
    // An amount equal to a threshold already counts: 5,000.00 at 5000 is password-free and 10000
    // at 10000 needs the certificate, although it also passes the SMS threshold of 100. 9999.99
    // falls back to the password. An empty SMS threshold puts even 0.00 at the SMS level, while an
    // empty certificate threshold asks for none.
    struct Case {
        int noPassword;
        const char* ca;
        const char* sms;
        const char* amount;
        MarketRules::VerifyLevel level;
        bool certificate;
    } cases[] = {
        { 5000, "", "", "5,000.00", MarketRules::VerifyLevel::PasswordFree, false },
        { 0, "", "100000", "1.00", MarketRules::VerifyLevel::Password, false },
        { 0, "", "", "0.00", MarketRules::VerifyLevel::SmsCode, false },
        { 0, "10000", "100", "10000", MarketRules::VerifyLevel::Certificate, true },
        { 0, "10000", "100000", "9999.99", MarketRules::VerifyLevel::Password, false },
    };
    for (const Case& c : cases) {
        // The thresholds are set before the dialog is initialised, and a fresh dialog is used in a
        // case, so no level carries over from the one before.
        env->app->m_loginResponse.set_nopwdinamount(c.noPassword);
        env->app->m_loginResponse.set_tradeneedcaamount(c.ca);
        env->app->m_loginResponse.set_tradeneedsmsamount(c.sms);
        CInvestEnsure dlg;
        dlg.SetConfirmInfo(QStringLiteral("C"), QString::fromLatin1(c.amount), QString(), QString(), QString(),
            CInvestEnsure::kModeInvestment, QString());
        dlg.InitDialog();
        EXPECT_EQ(dlg.Level(), c.level) << c.amount;
        EXPECT_EQ(dlg.NeedsCertificate(), c.certificate) << c.amount;
        EXPECT_TRUE(dlg.SmsEdit()->isHidden()) << c.amount; // never asked when buying
        EXPECT_EQ(dlg.windowTitle(), QStringLiteral("投资确认"));
    }
}

// ---------------------------------------------------------------- orders

TEST_F(InvestFlow, OrdersAreQueriedShownAndCancelled)
{
    BoxRecorder boxes;
    peer.setReply(13702, Orders({ Order("1", "NO-1", "待付款"), Order("2", "NO-2", "已完成") }));
    OpenInvestment();
    const auto first = Parse<pb::QueryPayOrderMsg::Request>(*peer.waitForFrame(13702));
    EXPECT_TRUE(first.has_startdate());
    EXPECT_EQ(first.startdate(), "");
    EXPECT_EQ(first.enddate(), "");
    // With the status filter on its first entry the field is left out; the page of orders awaiting
    // the transferee sends an explicit 0 instead.
    EXPECT_FALSE(first.has_orderstatus());
    EXPECT_FALSE(first.has_showcount());
    CInCompleteOrderDlg* page = pane->IncompletePage();
    ASSERT_TRUE(PumpUntil([&] { return page->List()->GetItemCount() == 2; }));
    // The price arrives as 49000 and is shown grouped and with two decimals.
    EXPECT_EQ(page->List()->item(0, 6)->text(), QStringLiteral("49,000.00"));

    // Start after end: refused; "已关闭" sends 4.
    page->StartPicker()->SetChecked(true);
    page->EndPicker()->SetChecked(true);
    page->StartPicker()->SetDateTime(QDateTime(QDate(2024, 3, 2), QTime()));
    page->EndPicker()->SetDateTime(QDateTime(QDate(2024, 3, 1), QTime()));
    EXPECT_FALSE(page->QueryOrders());
    EXPECT_EQ(boxes.last().text, QStringLiteral("开始日期不能大于结束日期！"));
    page->EndPicker()->SetChecked(false);
    page->StatusCombo()->setCurrentIndex(4);
    peer.clearFrames();
    page->QueryButton()->click();
    const auto filtered = Parse<pb::QueryPayOrderMsg::Request>(*peer.waitForFrame(13702));
    EXPECT_EQ(filtered.startdate(), "2024-03-02");
    EXPECT_EQ(filtered.enddate(), "");
    EXPECT_EQ(filtered.orderstatus(), 4u);
    // The filters are put back so that the refreshes later in the test ask for all orders.
    page->StartPicker()->SetChecked(false);
    page->StatusCombo()->setCurrentIndex(0);

    // 付款 explains; the pane shows the clicked order.
    CBuyinOrderInfoDlg* orderPane = page->OrderPane();
    // Nothing is selected yet. After the click on the finished order the button is disabled, but
    // calling the handler directly still has to be refused with a reason.
    page->OnPay();
    EXPECT_EQ(boxes.last().text, QStringLiteral("请选择一条待付款的订单！"));
    page->OnOrderClick(1);
    EXPECT_FALSE(orderPane->PayButton()->isEnabled());
    page->OnPay();
    EXPECT_EQ(boxes.last().text, QStringLiteral("只有待付款的订单才能进行此操作！"));
    page->OnCancelOrder();
    EXPECT_EQ(boxes.last().text, QStringLiteral("该订单目前状态不可取消！"));
    page->OnOrderClick(0);
    EXPECT_TRUE(orderPane->PayButton()->isEnabled());
    EXPECT_EQ(orderPane->Field(1045)->text(), QStringLiteral("50,000.00"));
    // For an unpaid order this sends nothing to pay; it tells the user the deadline and the place,
    // both taken from the order's payduedate and orgname.
    page->OnPay();
    EXPECT_EQ(boxes.last().text,
        QStringLiteral(
            "请尽快联系出让人在2024-03-04前至示范债权管理公司现场或通过平台自助办理正式的债权转让相关手续，逾"
            "期将自动取消订单。"));

    // A refill that still lists the order keeps the pane.
    page->FillList(Parse<pb::QueryPayOrderMsg::Response>(
        TestPeer::Frame { 0, 0, Orders({ Order("1", "NO-1", "待付款") }), {}, 0 }));
    // The selection survives because order NO-1 is still in the new list; the last part of this
    // test shows the opposite.
    EXPECT_EQ(orderPane->SelectedIndex(), 0);

    // Cancel: the question, 13705, the pane cleared at once, then both lists again.
    peer.setReply(13705, Answer<pb::CancelOrderMsg::Response>(0, ""));
    peer.clearFrames();
    // The answer is prepared before the click because the question is asked inside the click
    // handler.
    MessageBoxHook::SetNextAnswer(QMessageBox::Yes);
    page->CancelButton()->click();
    EXPECT_EQ(boxes.last().text, QStringLiteral("您确认要取消该订单吗？"));
    EXPECT_EQ(boxes.last().title, QStringLiteral("取消订单"));
    // The pane is emptied when the request goes out and does not wait for the server's answer.
    EXPECT_EQ(orderPane->SelectedIndex(), -1);
    auto cancel = peer.waitForFrame(13705);
    ASSERT_TRUE(cancel);
    const auto c = Parse<pb::CancelOrderMsg::Request>(*cancel);
    // The request names the order by its number, not by its id "1".
    EXPECT_EQ(c.orderno(), "NO-1");
    EXPECT_EQ(GbkToUtf8(c.expirememo()), "客户主动取消订单");
    EXPECT_EQ(c.custid(), 1042u);
    ASSERT_TRUE(peer.waitForFrame(13702));
    ASSERT_TRUE(peer.waitForFrame(13781));

    // A refusal shows RESMSG; push 13125 asks again and shows the popup text.
    peer.push(13705, Answer<pb::CancelOrderMsg::Response>(3, "订单已超时"));
    ASSERT_TRUE(PumpUntil([&] { return boxes.has(QStringLiteral("订单已超时")); }));
    // Clearing here makes the next wait prove a new query caused by the push, not the refresh
    // after the cancellation.
    peer.clearFrames();
    peer.push(13125, Utf8ToGbk("您的订单已取消"));
    EXPECT_TRUE(peer.waitForFrame(13702));

    // A list without the selected order empties the pane.
    page->OnOrderClick(0);
    page->FillList(Parse<pb::QueryPayOrderMsg::Response>(
        TestPeer::Frame { 0, 0, Orders({ Order("2", "NO-2", "已完成") }), {}, 0 }));
    // The new list holds only NO-2, so the selected NO-1 is gone and both the selection and the
    // fields are reset.
    EXPECT_EQ(orderPane->SelectedIndex(), -1);
    EXPECT_TRUE(orderPane->Field(1052)->text().isEmpty());
}

TEST_F(InvestFlow, TwoDoubleClicksBeforeTheReplyShowOneOrderDetails)
{
    peer.setReply(13702, Orders({ Order("1", "NO-1", "待付款"), Order("2", "NO-2", "已完成") }));
    OpenInvestment();
    CInCompleteOrderDlg* page = pane->IncompletePage();
    ASSERT_TRUE(PumpUntil([&] { return page->List()->GetItemCount() == 2; }));
    // Working in the lower pane makes it the active view.
    env->Frame()->show();
    // The active view follows the keyboard focus, which needs a shown and active window before a
    // child can receive it.
    QApplication::setActiveWindow(env->Frame());
    page->List()->setFocus(Qt::MouseFocusReason);
    ASSERT_TRUE(PumpUntil([&] { return env->Frame()->GetActiveView() == pane; }));
    // A click on the upper pane's own area hands it back, and one in the lower pane again.
    QTest::mouseClick(view->TopArea(), Qt::LeftButton, {}, QPoint(600, 5));
    EXPECT_EQ(env->Frame()->GetActiveView(), view);
    QTest::mouseClick(page, Qt::LeftButton, {}, QPoint(5, page->height() - 3));
    EXPECT_EQ(env->Frame()->GetActiveView(), pane);

    pb::GetOrderDetailMsg::Response detail;
    *detail.mutable_mypayorder() = Order("2", "NO-2", "已完成");
    detail.mutable_mypayorder()->set_paytime("2024-03-02 12:00:00");
    detail.mutable_mypayorder()->set_finishdate("2099-01-01");
    // The single decimal is chosen so that the disclosure request below can show the padding to
    // 1234.50.
    detail.mutable_mypayorder()->set_crdnumber("1234.5");
    detail.mutable_mypayorder()->set_contract(Utf8ToGbk("购销合同 HT-2019-001"));
    peer.setReply(13708, [](const TestPeer::Frame&) { return TestPeer::Replies {}; }); // answered below
    // Neither request has been answered when the second one goes out. The later double-click wins:
    // the dialog that appears belongs to NO-2.
    page->OnOrderDoubleClick(0);
    page->OnOrderDoubleClick(1);
    ASSERT_TRUE(peer.waitForFrame(13708, 5s, 2));
    EXPECT_EQ(Parse<pb::GetOrderDetailMsg::Request>(peer.frames(13708).at(1)).orderno(), "NO-2");

    int runs = 0;
    // The owner may already hold the dialog while it waits hidden for the detail, so the handler
    // acts only once it is visible.
    WhenShown(
        pane, [] { return OrderInfoOwner::Current(); },
        [&](QWidget* w) {
            auto* dlg = qobject_cast<COrderInfoDlg*>(w);
            ASSERT_TRUE(dlg);
            ++runs;
            EXPECT_EQ(dlg->Field(1005)->text(), QStringLiteral("2024-03-02 12:00:00"));
            EXPECT_EQ(dlg->Field(1070)->text(), QStringLiteral("NO-2"));
            // Despite its name this member holds the order's id "2"; the number NO-2 is shown in
            // the field above.
            EXPECT_EQ(dlg->m_claim.orderNo, QStringLiteral("2"));
            Screenshot(dlg, QStringLiteral("market_order_info"));
            // Its link asks for the disclosure with the amount to two places.
            ASSERT_TRUE(dlg->OnShowDisclosure());
            auto ask = peer.waitForFrame(13735);
            ASSERT_TRUE(ask);
            EXPECT_EQ(Parse<pb::CrdDisclosureMsg::Request>(*ask).crdnumber(), "1234.50");
            // Return must not close the dialog, so the close button is used afterwards.
            QTest::keyClick(dlg, Qt::Key_Return);
            EXPECT_TRUE(dlg->isVisible());
            dlg->CloseButton()->click();
        });
    peer.push(13708, detail.SerializeAsString());
    // Both requests get an answer. The first opens the dialog and the second must not open
    // another, which the pump and the run count below confirm.
    peer.push(13708, detail.SerializeAsString());
    ASSERT_TRUE(PumpUntil([&] { return runs == 1 && OrderInfoOwner::Current() == nullptr; }));
    Pump(80);
    EXPECT_EQ(runs, 1);
    EXPECT_EQ(env->app->m_pOrderInfoDlg.data(), nullptr);

    // The disclosure text reaches the pane as the active view.
    pb::CrdDisclosureMsg::Response text;
    text.set_myhtml("<p>disclosure</p>");
    peer.push(13735, text.SerializeAsString());
    ASSERT_TRUE(PumpUntil([&] { return !shown.empty(); }));
    EXPECT_EQ(shown.back().second, QStringLiteral("债权详情"));
}

// ---------------------------------------------------------------- pages nothing shows yet

TEST_F(InvestFlow, OrdersAwaitingTheTransfereeAskForEverythingAndShowStates)
{
    BoxRecorder boxes;
    // The page is built on its own because the frame has no view that shows it; it still uses the
    // live connection.
    CWaitReceiveDlg page;
    page.resize(1000, 400);
    ASSERT_TRUE(page.OnQuery());
    auto ask = peer.waitForFrame(13758);
    ASSERT_TRUE(ask);
    const auto r = Parse<pb::QueryPayOrderMsg::Request>(*ask);
    EXPECT_TRUE(r.has_orderstatus());
    EXPECT_EQ(r.orderstatus(), 0u);
    // The page asks for one page of 10000 rows with status 0, so it gets the whole list without
    // paging.
    EXPECT_EQ(r.showcount(), 10000);
    EXPECT_EQ(r.currentpage(), 1);
    EXPECT_EQ(r.startdate(), "");

    // "2" has a known text, while "8" has none and is shown as it is.
    auto unknown = Order("9", "NO-9", "8");
    unknown.set_crdnumber("1234567.5");
    unknown.set_buycustname(Utf8ToGbk("受让方甲"));
    page.FillList(Parse<pb::QueryPayOrderMsg::Response>(
        TestPeer::Frame { 0, 0, Orders({ Order("1", "NO-1", "2"), unknown }), {}, 0 }));
    ASSERT_EQ(page.List()->GetItemCount(), 2);
    EXPECT_EQ(page.List()->item(0, 5)->text(), QStringLiteral("受让人已付款待确认"));
    EXPECT_EQ(page.List()->item(1, 5)->text(), QStringLiteral("8"));
    EXPECT_EQ(page.List()->item(1, 8)->text(), QStringLiteral("1,234,567.50"));
    Screenshot(&page, QStringLiteral("market_wait_receive"));

    // Without a selected row the double-click does nothing; with one it asks for details.
    page.OnOrderDoubleClick();
    EXPECT_EQ(OrderInfoOwner::Current(), nullptr);
    page.List()->SelectRow(1);
    page.OnOrderDoubleClick();
    ASSERT_TRUE(peer.waitForFrame(13708));
    EXPECT_TRUE(OrderInfoOwner::Current());
    // The list shows 1,234,567.50, but the claim handed to the dialog keeps the plain amount as
    // received.
    EXPECT_EQ(qobject_cast<COrderInfoDlg*>(OrderInfoOwner::Current())->m_claim.amount, QStringLiteral("1234567.5"));
    // No detail reply is set up here, so the waiting dialog would stay with the owner; it is
    // released by hand.
    OrderInfoOwner::Clear();

    CHistoryInvestmentDlg history;
    history.resize(1000, 400);
    history.PagerBar()->OnLast(); // no pages: the index stays at 0
    auto lastAsk = peer.waitForFrame(13703);
    ASSERT_TRUE(lastAsk);
    // The page number sent is the index plus one, so an index held at 0 asks for page 1.
    EXPECT_EQ(Parse<pb::QueryPayOrderMsg::Request>(*lastAsk).currentpage(), 1);
    history.StatusCombo()->setCurrentIndex(4);
    ASSERT_TRUE(history.QueryPage());
    auto historyAsk = peer.waitForFrame(13703, 5s, 2);
    ASSERT_TRUE(historyAsk);
    EXPECT_EQ(Parse<pb::QueryPayOrderMsg::Request>(*historyAsk).currentpage(), 1);
    EXPECT_EQ(Parse<pb::QueryPayOrderMsg::Request>(*historyAsk).showcount(), 5);
    EXPECT_EQ(Parse<pb::QueryPayOrderMsg::Request>(*historyAsk).orderstatus(), 4u);
    Screenshot(&history, QStringLiteral("market_history_investment"));

    pb::DealRecordMsg::Response deals;
    auto* d = deals.add_rsplist();
    d->set_buycustname(Utf8ToGbk("受让方甲"));
    d->set_crdnumber("1000");
    d->set_price("980.5");
    d->set_orderstatusname(Utf8ToGbk("已完成"));
    d->set_paytime("2024-03-02 12:00:00");
    COrderInfoDlg owner;
    CDlgDealRecord* records = owner.DealRecords();
    // The page reads the reply through this pointer, so the local message has to be alive while
    // OnInitDialog() fills the list.
    records->m_pReply = &deals;
    records->OnInitDialog();
    ASSERT_EQ(records->List()->GetItemCount(), 1);
    EXPECT_EQ(records->List()->item(0, 4)->text(), QStringLiteral("980.50"));
    // An empty reply leaves the rows already shown, unlike the order lists, where a refill
    // replaces them.
    records->FillList(pb::DealRecordMsg::Response()); // no rows: the list stays
    EXPECT_EQ(records->List()->GetItemCount(), 1);
    Screenshot(records, QStringLiteral("market_deal_records"));
}

TEST_F(InvestFlow, EveryControlOfTheDialogsHasAName)
{
    CInvestEnsure ensure;
    // Financing mode is used because it is the one that can show the SMS code controls.
    ensure.SetConfirmInfo(QStringLiteral("C"), QStringLiteral("1.00"), QString(), QString(), QString(),
        CInvestEnsure::kModeFinancing, QString());
    ensure.InitDialog();
    COrderInfoDlg order;
    CWaitReceiveDlg wait;
    CHistoryInvestmentDlg history;
    CDlgDealRecord records;
    // The claim dialog is a shared instance and is only borrowed here; the others are locals of
    // this test.
    QWidget* windows[] = { &ensure, CCreditBaseInfoDlg::Instance(), &order, &wait, &history, &records };
    for (QWidget* w : windows) {
        ASSERT_TRUE(w);
        // The window is shown and events are pumped before the search so that the controls are
        // examined in their displayed state.
        w->show();
        Pump(20);
        const QStringList unnamed = qvtest::UnnamedControls(w);
        EXPECT_TRUE(unnamed.isEmpty()) << w->objectName().toStdString() << ": "
                                       << unnamed.join(QStringLiteral(", ")).toStdString();
        w->hide();
    }
}

} // namespace investflowtest
