// The frame against the loopback peer: its requests after the login, the heartbeat,
// the network pane through a link drop and restore, the idle re-login, page switching
// with captions and queries, the ticker from the notice poll, and the busy window.
#include "FrameTestSupport.h"

#include "TestPeer.h"
#include "net/AppMessage.h"
#include "net/AppMessageIds.h"
#include "frame/CDlgAlert.h"
#include "frame/CMyStatusBar.h"
#include "frame/CNavigationBar.h"
#include "app/CViewBase.h"
#include "app/CommandIds.h"
#include "net/NetSession.h"
#include "frame/SessionRequests.h"
#include "app/ViewRegistry.h"
#include "social/notices/CDlgNoticeInfo.h"
#include "support/FlowSetUp.h"

#include "CustLogin.pb.h"
#include "NoticeInfo.pb.h"

#include <QFileInfo>
#include <QToolBox>
#include <QToolButton>
#include <atomic>
#include <gtest/gtest.h>

using namespace frametest;
using namespace std::chrono_literals;
namespace pb = com::quorvel::tc::common::buff;

// Stand-ins for two feature views, named as the real ones so the frame finds them.
class CViewIamInvestor : public CViewBase {
    Q_OBJECT
public:
    using CViewBase::CViewBase;
    void OnViewQuery(int command) override { queries.push_back(command); }
    // Each call adds one entry, so the size shows how often the view was asked and the entry shows
    // for which command. A query that ran twice would show up as a second entry.
    std::vector<int> queries;
};

// Stands in for one half of the split page 2850. The other half is the class below, and each keeps
// its own list so that the test can tell that both were asked.
class CExpireMyIsSecTFView : public CViewBase {
    Q_OBJECT
public:
    using CViewBase::CViewBase;
    void OnViewQuery(int command) override { queries.push_back(command); }
    std::vector<int> queries;
};

class CExpireSecSettleView : public CViewBase {
    Q_OBJECT
public:
    using CViewBase::CViewBase;
    void OnViewQuery(int command) override { queries.push_back(command); }
    std::vector<int> queries;
};

namespace {
// The peer and the link exist before the client does. The application is created later, in Start,
// so a test can first set replies, timings, a clock or hooks and have them in place for the very
// first request.
class FrameFlow : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Short reconnect delays keep the link-drop test within its waiting time.
        Net().SetReconnectDelay(10ms, 40ms);
        // A failed assertion in SetUp skips the test body, but TearDown still runs, so it must
        // cope with an env that was never created.
        ASSERT_TRUE(qvtest::ConnectToPeer(peer, kConnBusiness));
        // The open alerts are shared by the whole process. One left over from an earlier test
        // would upset the exact count in the busy-window test.
        for (CDlgAlert* a : CDlgAlert::OpenAlerts())
            delete a;
    }
    void TearDown() override
    {
        // The client goes first, while the link still stands. Its destructor deletes the frame
        // with its timers and clears the hooks, so no frame is left to take the disconnects below
        // for a lost link.
        env.reset();
        Net().DisConnect(kConnBusiness);
        Net().DisConnect(kConnFile);
    }
    // Starts the client as after a successful login: the login reply's friend-group
    // request goes out first, then the start-up does the rest.
    void Start(const FrameTimings& t)
    {
        // The timings are static and must be in place before the start-up that creates the frame.
        // FrameApp's destructor puts the defaults back, so they don't leak into the next test.
        CMainFrame::SetTimings(t);
        env = std::make_unique<FrameApp>(
            false, [](CclaimdeskApp&) { RequestFriendGroups(); },
            [](CclaimdeskApp&) {
                RegisterView<CViewIamInvestor>();
                RegisterView<CExpireMyIsSecTFView>();
                RegisterView<CExpireSecSettleView>();
            });
        // ASSERT macros need a function that returns void, which is why callers get the frame
        // through the member and not as a result.
        ASSERT_TRUE(env->Start());
        frame = env->Frame();
        ASSERT_TRUE(frame);
    }
    // Takes the message numbers in the order of the peer's frame list, so that a test can compare
    // a whole sequence at once.
    std::vector<std::uint32_t> Types() const
    {
        std::vector<std::uint32_t> out;
        for (const auto& f : peer.frames())
            out.push_back(f.type);
        return out;
    }

    TestPeer peer;
    std::unique_ptr<FrameApp> env;
    CMainFrame* frame = nullptr;
};
} // namespace

TEST_F(FrameFlow, RequestsAfterLoginGoOutInOrder)
{
    FrameTimings t = QuietTimings();
    // The first poll comes after 30 ms and the next about 80 ms later. The other periods stay at
    // an hour, so no heartbeat can slip in between the frames that are compared.
    t.firstPollMs = 30;
    t.pollMs = 80;
    Start(t);
    // Waiting for the second poll also shows that polling repeats. The list then holds at least
    // five frames: 13919, 13980, 13132 and two times 13783.
    ASSERT_TRUE(peer.waitForFrame(13783, 5s, 2));
    const auto types = Types();
    ASSERT_GE(types.size(), 5u);
    EXPECT_EQ(std::vector<std::uint32_t>(types.begin(), types.begin() + 4),
        (std::vector<std::uint32_t> { 13919, 13980, 13132, 13783 }));

    pb::CustFriendGroupMsg::Request groups;
    ASSERT_TRUE(groups.ParseFromString(peer.frames(13919).front().payload));
    // The session keeps the id as the text "1042", while this request carries it as a number. The
    // reconnect request keeps the text form.
    EXPECT_EQ(groups.custid(), 1042u);
    EXPECT_EQ(groups.type(), 0u);
    pb::NoticeInfoBean::Request poll;
    ASSERT_TRUE(poll.ParseFromString(peer.frames(13783).front().payload));
    EXPECT_EQ(poll.showcount(), 100);
    EXPECT_EQ(poll.currentpage(), 1);
    EXPECT_EQ(poll.range(), "0");
    EXPECT_TRUE(frame->isVisible());
    // The pane joins the name and login time from FillSession. The name is stored there in GBK, so
    // this also checks that it is decoded for display.
    EXPECT_EQ(frame->StatusBar()->PaneText(CMyStatusBar::ID_PANE_USER),
        QStringLiteral("客户名称：上海示范贸易有限公司    |    登录时间：2019-01-04 09:05:07"));
}

TEST_F(FrameFlow, HeartbeatCarriesTheBytesBuiltAtStartUp)
{
    FrameTimings t = QuietTimings();
    t.heartbeatMs = 30;
    Start(t);
    // Two beats are needed: the first is compared with the bytes the application holds, the second
    // with the first, which shows that the payload stays the same from beat to beat.
    ASSERT_TRUE(peer.waitForFrame(13002, 5s, 2));
    const auto beats = peer.frames(13002);
    EXPECT_EQ(beats[0].payload, env->app->m_strHeartbeat);
    EXPECT_EQ(beats[1].payload, beats[0].payload);
    pb::HeartBeatCheckMsg::Request hb;
    ASSERT_TRUE(hb.ParseFromString(beats[0].payload));
    EXPECT_EQ(hb.appname(), "QVLEDGER");
    EXPECT_EQ(hb.token(), "TOKEN-XYZ");
    EXPECT_EQ(hb.channel(), "PC");
}

TEST_F(FrameFlow, LinkDropAndRestoreSendOneReconnectWithTheToken)
{
    FrameTimings t = QuietTimings();
    // Two watch periods are set because the frame swaps timers: TIMER_WATCH runs while the link is
    // up, TIMER_WATCH_LOST while it is down. The checks below expect the one to replace the other.
    t.watchMs = 20;
    t.watchFastMs = 15;
    t.reconnectDelayMs = 20;
    Start(t);
    auto* bar = frame->StatusBar();
    EXPECT_EQ(bar->PaneText(CMyStatusBar::ID_PANE_NETSTATE), QStringLiteral("网络正常"));
    peer.dropLink(true);
    // The drop reaches the frame through the event loop, so the pane has to be waited for and
    // can't be read straight away.
    ASSERT_TRUE(
        PumpUntil([&] { return bar->PaneText(CMyStatusBar::ID_PANE_NETSTATE) == QStringLiteral("连接断开(1001)"); }));
    EXPECT_EQ(bar->PaneTextColor(CMyStatusBar::ID_PANE_NETSTATE), QColor(255, 0, 0));
    EXPECT_TRUE(frame->IsTimerActive(CMainFrame::TIMER_WATCH_LOST));
    EXPECT_FALSE(frame->IsTimerActive(CMainFrame::TIMER_WATCH));
    ASSERT_TRUE(peer.restoreLink());
    // The wait for the reconnect frame also gives the pane time to recover. The text and colour
    // below are then read once, without waiting.
    auto reconnect = peer.waitForFrame(13038);
    ASSERT_TRUE(reconnect);
    EXPECT_EQ(bar->PaneText(CMyStatusBar::ID_PANE_NETSTATE), QStringLiteral("网络正常"));
    EXPECT_EQ(bar->PaneTextColor(CMyStatusBar::ID_PANE_NETSTATE), QColor(28, 67, 119));
    pb::ReconnectMsg::Request req;
    ASSERT_TRUE(req.ParseFromString(reconnect->payload));
    EXPECT_EQ(req.token(), "TOKEN-XYZ");
    EXPECT_EQ(req.custno(), "C20190001");
    EXPECT_EQ(req.custid(), "1042");
    EXPECT_EQ(req.channel(), "PC");
    EXPECT_EQ(req.mobile(), "13800000000");
    Pump(200); // the watch goes on every 15 ms: still exactly one reconnect
    EXPECT_EQ(peer.frameCount(13038), 1u);
    // The swap is undone: the normal watch runs again after the link is back.
    EXPECT_TRUE(frame->IsTimerActive(CMainFrame::TIMER_WATCH));
}

TEST_F(FrameFlow, NetStateMessagesReportOnlyChanges)
{
    // With the watch an hour away, the pane is moved by the messages sent here and by the pushed
    // frame, not by the timer looking at the real link.
    Start(QuietTimings());
    auto* bar = frame->StatusBar();
    // SendAppMessage delivers before it returns, so the pane can be read on the next line. State 1
    // shows the link as up, and state 2 shows it as down with code 1002.
    SendAppMessage(frame, WM_APP_NET_STATE, 1);
    EXPECT_EQ(bar->PaneText(CMyStatusBar::ID_PANE_NETSTATE), QStringLiteral("网络正常"));
    SendAppMessage(frame, WM_APP_NET_STATE, 2);
    EXPECT_EQ(bar->PaneText(CMyStatusBar::ID_PANE_NETSTATE), QStringLiteral("连接断开(1002)"));
    SendAppMessage(frame, WM_APP_NET_STATE, 0); // already offline: unchanged
    EXPECT_EQ(bar->PaneText(CMyStatusBar::ID_PANE_NETSTATE), QStringLiteral("连接断开(1002)"));
    // Any received message proves the link up again (the dispatcher's prologue).
    peer.push(13783, pb::NoticeInfoBean::Response().SerializeAsString() + std::string("\x12\x00", 2));
    // The pushed frame travels through the socket, unlike the messages above, so it takes a turn
    // of the event loop to arrive.
    ASSERT_TRUE(PumpUntil([&] { return frame->IsShownOnline(); }));
    EXPECT_EQ(bar->PaneText(CMyStatusBar::ID_PANE_NETSTATE), QStringLiteral("网络正常"));
}

TEST_F(FrameFlow, IdleSessionLogsOutAndRestartsOnce)
{
    // The test moves this clock by hand, in milliseconds, so half an hour passes without waiting.
    // It is atomic because the clock callback may be called from another thread.
    std::atomic<std::int64_t> now { 1'000'000 };
    SetSendClock([&] { return now.load(); });
    // Has to follow SetSendClock, so that the last send time is taken from the test's clock and
    // starts at 1,000,000. A mark from the real clock would make the age of the session
    // meaningless.
    ResetLastSendTime();
    FrameTimings t = QuietTimings();
    t.idleCheckMs = 20;
    t.heartbeatMs = 25;
    QStringList restarted;
    // Records the program path in place of a real restart, which would launch a second copy of the
    // test program.
    CMainFrame::SetRestartHook([&](const QString& program) { restarted << program; });
    Start(t);
    ASSERT_TRUE(peer.waitForFrame(13980));
    // Heartbeats do not count as activity; 30 minutes exactly are not yet too long.
    now += 1800 * 1000;
    ASSERT_TRUE(peer.waitForFrame(13002));
    // The last send was at 1,000,000 and the clock now reads 2,800,000, an age of exactly
    // 1,800,000 ms. Several 20 ms idle checks run during this wait, and none may act on it.
    Pump(80);
    EXPECT_TRUE(restarted.isEmpty());
    // The age becomes 1,801,000 ms, one second over the limit, so the next idle check has to act.
    now += 1000;
    ASSERT_TRUE(PumpUntil([&] { return !restarted.isEmpty(); }));
    // The restart hook may run before the peer has read the logout, so the frame is waited for
    // separately.
    auto logout = peer.waitForFrame(13003);
    ASSERT_TRUE(logout);
    pb::LoginOutMsg::Request req;
    ASSERT_TRUE(req.ParseFromString(logout->payload));
    EXPECT_EQ(req.custno(), "C20190001");
    EXPECT_EQ(req.loginchannel(), "PC");
    EXPECT_EQ(req.custid(), "1042");
    EXPECT_EQ(restarted, QStringList { QCoreApplication::applicationFilePath() });
    EXPECT_TRUE(QFileInfo(restarted[0]).isAbsolute());
    // Three more check periods pass, time enough for a second logout or restart to show if the
    // idle check were still running.
    Pump(60);
    EXPECT_EQ(restarted.size(), 1);
    EXPECT_EQ(peer.frameCount(13003), 1u);
    EXPECT_EQ(env->Frame(), nullptr); // the frame is gone
}

TEST_F(FrameFlow, NavigationSwitchesPagesWithCaptionsAndQueries)
{
    Start(QuietTimings());
    CNavigationBar* nav = frame->NavigationBar();
    EXPECT_EQ(nav->TabCaptions(),
        (QStringList { "首页", "查询", "转让", "抵销", "投融资", "系统" })); // no coupons for a non-merchant
    EXPECT_EQ(nav->Commands().size(), 31);
    EXPECT_FALSE(frame->CaptionBar()->isVisible()); // the start page has no caption
    // Comparing with a QByteArray compares the characters of the class name. Two plain char
    // pointers would compare addresses.
    EXPECT_EQ(frame->GetActiveView()->metaObject()->className(), QByteArray("CViewStartPage"));

    nav->Button(2805)->click();
    auto* holdings = qobject_cast<CViewIamInvestor*>(frame->GetActiveView());
    ASSERT_TRUE(holdings);
    EXPECT_EQ(holdings->queries, std::vector<int> { 2805 });
    EXPECT_TRUE(frame->CaptionBar()->isVisible());
    EXPECT_EQ(frame->CaptionText(), QStringLiteral("查询 |  持有明细"));
    EXPECT_TRUE(nav->Button(2805)->isChecked());
    EXPECT_EQ(frame->CurrentPage(), 2805);

    // A split pair: both views run their query.
    nav->Button(2850)->click();
    // The active view is a single one, so the two halves of a split page are looked up by class
    // through the application.
    auto* upper = env->app->GetViewOfClass<CExpireMyIsSecTFView>();
    auto* lower = env->app->GetViewOfClass<CExpireSecSettleView>();
    ASSERT_TRUE(upper && lower);
    EXPECT_EQ(upper->queries, std::vector<int> { 2850 });
    EXPECT_EQ(lower->queries, std::vector<int> { 2850 });
    EXPECT_EQ(frame->CaptionText(), QStringLiteral("查询 | 我是担保受让人 "));

    // A page whose view is not in this build shows the default view with its caption.
    nav->Button(2887)->click();
    EXPECT_EQ(frame->GetActiveView()->metaObject()->className(), QByteArray("CclaimdeskView"));
    EXPECT_EQ(frame->CaptionText(), QStringLiteral("投融资 |  成交记录 "));

    // Every navigation entry switches page without trouble.
    for (int command : nav->Commands()) {
        // The loop covers 2805 again. The view is kept and not rebuilt, so the holdings pointer
        // stays valid and its list grows to two entries.
        nav->Button(command)->click();
        EXPECT_EQ(frame->CurrentPage(), command);
        EXPECT_NE(frame->GetActiveView(), nullptr);
    }
    // The start-page button of the menu bar.
    frame->OnCommand(ID_START_PAGE_BUTTON);
    // The button has a command number of its own, yet the current page becomes 2801, the start
    // page.
    EXPECT_EQ(frame->CurrentPage(), 2801);
    EXPECT_FALSE(frame->CaptionBar()->isVisible());
    EXPECT_EQ(holdings->queries.size(), 2u); // once more from the loop above

    // The contact page asks for its reply; "我的资料" asks for the customer's own logo.
    frame->OnSwitchView(2817);
    EXPECT_TRUE(peer.waitForFrame(13004));
}

TEST_F(FrameFlow, MerchantsSeeTheCouponTab)
{
    CMainFrame::SetTimings(QuietTimings());
    // Start always builds a non-merchant, so this test builds the client itself. It still uses the
    // env member, which lets TearDown clean up.
    env = std::make_unique<FrameApp>(true);
    ASSERT_TRUE(env->Start());
    EXPECT_EQ(env->Frame()->NavigationBar()->TabCaptions(),
        (QStringList { "首页", "查询", "转让", "抵销", "投融资", "优惠券", "系统" }));
}

TEST_F(FrameFlow, NoticePollFillsTheTickerAndAClickOpensTheNotice)
{
    pb::NoticeInfoBean::Response reply;
    reply.mutable_pageinfo()->set_total(2);
    auto* a = reply.add_result();
    a->set_id(11);
    a->set_title(Utf8ToGbk("春节放假通知"));
    a->set_content(Utf8ToGbk("<p>放假安排</p>"));
    // The rolling flag decides what enters the ticker: notice 11 has "1" and goes in, notice 12
    // has "0" and stays out. That is why one item is expected from two notices.
    a->set_isrolling("1");
    auto* b = reply.add_result();
    b->set_id(12);
    b->set_title(Utf8ToGbk("不滚动的公告"));
    b->set_isrolling("0");
    // Set before Start, because the first poll goes out 20 ms later and the next one an hour after
    // it.
    peer.setReply(13783, reply.SerializeAsString());
    FrameTimings t = QuietTimings();
    t.firstPollMs = 20;
    Start(t);
    CScrollLink& ticker = frame->StatusBar()->Ticker();
    ASSERT_TRUE(PumpUntil([&] { return ticker.ItemCount() == 1; }));
    EXPECT_EQ(ticker.Item(0).m_strText, QStringLiteral("春节放假通知"));
    EXPECT_TRUE(ticker.IsRunning());

    QStringList shown;
    // The hook refers to a local list and FrameApp's destructor does not clear it, so the test
    // removes it itself as soon as the click is handled.
    CDlgNoticeInfo::SetShowHook([&](const QString& title, const QString& content) { shown << title << content; });
    AppEvent click(WM_APP_REPLY_ATTACHMENT);
    // The event carries the ticker item's key, not its title. The content shown below must
    // therefore come from the notice kept from the poll.
    click.setText(ticker.Item(0).m_strKey.toStdString());
    SendAppEvent(frame->StatusBar(), click);
    CDlgNoticeInfo::SetShowHook({});
    EXPECT_EQ(shown, (QStringList { QStringLiteral("春节放假通知"), QStringLiteral("<p>放假安排</p>") }));
}

TEST_F(FrameFlow, BusyWindowShowsForABusyRequestAndGoesOnTheReply)
{
    Start(QuietTimings());
    CDlgWait* busy = frame->BusyWindow();
    ASSERT_TRUE(busy);
    // Sixteen ticks of 5 ms end the wait after about 80 ms.
    busy->SetTickInterval(5);
    // No answer: after sixteen ticks the window goes and the alert comes.
    ASSERT_TRUE(RequestContactUs());
    EXPECT_TRUE(busy->isVisible());
    const QRect bar = frame->StatusBar()->geometry();
    EXPECT_EQ(busy->geometry().topLeft(), QPoint(bar.left() + 510 + 600 + 8, bar.top() + 2));
    ASSERT_TRUE(PumpUntil([&] { return !busy->isVisible(); }));
    ASSERT_EQ(CDlgAlert::OpenAlerts().size(), 1);
    EXPECT_EQ(CDlgAlert::OpenAlerts()[0]->Text(), QStringLiteral("当前网络繁忙，请稍后再试!"));
    // Removed so that the check for no alert in the second half does not find this one.
    for (CDlgAlert* alert : CDlgAlert::OpenAlerts())
        delete alert;

    // With an answer the window goes at once, without an alert.
    busy->SetTickInterval(1000);
    // At 1000 ms a tick the time-out would take sixteen seconds and end in an alert. A window that
    // goes without one was therefore closed by the reply.
    pb::ContactUsMsg::Response contact;
    contact.set_orgname(Utf8ToGbk("平台"));
    peer.setReply(13004, contact.SerializeAsString());
    ASSERT_TRUE(RequestContactUs());
    EXPECT_TRUE(busy->isVisible());
    ASSERT_TRUE(PumpUntil([&] { return !busy->isVisible(); }));
    EXPECT_TRUE(CDlgAlert::OpenAlerts().isEmpty());
    // The window may close before the reply is stored in the application, so the stored name has
    // its own wait.
    ASSERT_TRUE(PumpUntil([&] { return env->app->m_contactUs.orgname() == Utf8ToGbk("平台"); }));
}

TEST_F(FrameFlow, CloseAsksAndLogsOutOnlyOnYes)
{
    Start(QuietTimings());
    // The answer is set before close(), since the question is asked inside that call. Each of the
    // two closes sets its own.
    MessageBoxHook::SetNextAnswer(QMessageBox::No);
    EXPECT_FALSE(frame->close());
    ASSERT_FALSE(MessageBoxHook::Records().empty());
    EXPECT_EQ(MessageBoxHook::Records().back().text, QStringLiteral("是否要退出系统?"));
    EXPECT_EQ(MessageBoxHook::Records().back().icon, QMessageBox::Question);
    EXPECT_TRUE(frame->isVisible());
    // Gives a logout sent by mistake time to reach the peer before the zero is checked.
    Pump(30);
    EXPECT_EQ(peer.frameCount(13003), 0u);
    MessageBoxHook::SetNextAnswer(QMessageBox::Yes);
    EXPECT_TRUE(frame->close());
    EXPECT_TRUE(peer.waitForFrame(13003));
    EXPECT_EQ(frame->minimumSize(), QSize(1000, 768));
}

TEST_F(FrameFlow, VisualStyleCommandsSetTheSkinAndTheCaptionBarToggles)
{
    Start(QuietTimings());
    EXPECT_EQ(env->app->m_nAppLook, 215);
    frame->OnCommand(216);
    EXPECT_EQ(env->app->m_nAppLook, 216);
    // The start page hides the caption bar, so the test first goes to a page that shows it.
    // Otherwise the first toggle would not start from a visible bar.
    frame->OnCommand(2805);
    ASSERT_TRUE(frame->CaptionBar()->isVisible());
    frame->OnCommand(CMainFrame::ID_CAPTION_BAR);
    EXPECT_FALSE(frame->CaptionBar()->isVisible());
    frame->OnCommand(CMainFrame::ID_CAPTION_BAR);
    EXPECT_TRUE(frame->CaptionBar()->isVisible());
}

#include "FrameFlowTest.moc"
