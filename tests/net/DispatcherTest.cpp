// The dispatcher core: its prologue, drops, parse mend, FIFO order, no re-entry, pause.
#include "net/Dispatcher.h"
#include "WireTestSupport.h"
#include "net/AppMessageIds.h"

#include "CustLogin.pb.h"

#include <QEventLoop>
#include <QThread>
#include <QTimer>

#include <gtest/gtest.h>

#include <thread>

namespace dispatchertest {

using com::quorvel::tc::common::buff::CustLoginMsg;

namespace {

class DispatcherTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        d.ClearHandlers();
        d.SetNetStateTarget(nullptr, {});
        Flush();
        before = d.counters();
    }
    void TearDown() override
    {
        d.ClearHandlers();
        d.SetNetStateTarget(nullptr, {});
        while (d.IsPaused())
            d.Resume();
        Flush();
    }
    Dispatcher& d = Dispatcher::Instance();
    Dispatcher::Counters before;
};

} // namespace

TEST_F(DispatcherTest, DropsUnknownCodesAndEmptyPayloads)
{
    int calls = 0;
    d.Register(13004, [&](std::uint32_t, int, const std::string&) { ++calls; });
    d.DispatchResponse(13999, 1, "x");
    d.DispatchResponse(13004, 1, "");
    EXPECT_EQ(calls, 0);
    EXPECT_EQ(d.counters().unknownDropped, before.unknownDropped + 1);
    EXPECT_EQ(d.counters().emptyDropped, before.emptyDropped + 1);
    d.DispatchResponse(13004, 1, "x");
    EXPECT_EQ(calls, 1);
}

TEST_F(DispatcherTest, AnyMessageButOfflineOrOnlineTellsADownFrameTheLinkIsUp)
{
    struct Case {
        bool shownOnline;
        std::uint32_t code;
        std::string payload;
        bool posts;
    };
    const std::vector<Case> cases = {
        { false, 13004, "x", true },
        { false, 13999, "x", true }, // unknown code: the prologue still runs
        { false, 13004, "", true }, // empty payload too
        { false, NETEVT_SERVER_TEXT, "text", true },
        { false, NETEVT_OFFLINE, "\1\0\0\0", false },
        { false, NETEVT_ONLINE, "\1\0\0\0", false },
        { true, 13004, "x", false },
    };
    for (const auto& c : cases) {
        AppEventRecorder frame;
        d.SetNetStateTarget(&frame, [&] { return c.shownOnline; });
        d.DispatchResponse(c.code, 1, c.payload);
        Flush();
        ASSERT_EQ(frame.seen.size(), c.posts ? 1u : 0u) << c.code;
        if (c.posts) {
            EXPECT_EQ(frame.seen[0].msg, WM_APP_NET_STATE);
            EXPECT_EQ(frame.seen[0].wParam, 1);
            EXPECT_EQ(frame.seen[0].lParam, 0);
        }
    }
    // Before the login there is no frame: nothing is posted, nothing breaks.
    d.SetNetStateTarget(nullptr, {});
    d.DispatchResponse(13004, 1, "x");
    // A frame that went away is not posted to.
    auto* gone = new AppEventRecorder;
    d.SetNetStateTarget(gone, [] { return false; });
    delete gone;
    d.DispatchResponse(13004, 1, "x");
    Flush();
}

TEST_F(DispatcherTest, AReplyThatFailsToParseIsDroppedNotHandledAsSuccess)
{
    int calls = 0;
    std::string custNo;
    d.RegisterReply<CustLoginMsg::Response>(13001, [&](std::unique_ptr<CustLoginMsg::Response> r, std::uint32_t code) {
        ++calls;
        custNo = r->custno();
        EXPECT_EQ(code, 13001u);
    });
    d.DispatchResponse(13001, 1, std::string("\x0a\xff\x01", 3)); // length beyond the payload
    d.DispatchResponse(13001, 1, std::string("\x07", 1)); // wire type 7 does not exist
    EXPECT_EQ(calls, 0);
    EXPECT_EQ(d.counters().parseDropped, before.parseDropped + 2);

    CustLoginMsg::Response ok;
    ok.set_custno("C001");
    d.DispatchResponse(13001, 1, ok.SerializeAsString());
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(custNo, "C001");
}

TEST_F(DispatcherTest, PostedMessagesRunOnTheUiThreadInOrder)
{
    std::vector<int> order;
    bool offThread = false;
    d.Register(13004, [&](std::uint32_t, int connection, const std::string& p) {
        offThread |= QThread::currentThread() != qApp->thread();
        order.push_back(std::stoi(p));
        EXPECT_EQ(connection, 1);
    });
    std::thread sender([&] {
        for (int i = 0; i < 200; ++i)
            d.Post(1, 13004, std::to_string(i));
    });
    sender.join();
    ASSERT_TRUE(PumpUntil([&] { return order.size() == 200; }));
    EXPECT_FALSE(offThread);
    for (int i = 0; i < 200; ++i)
        ASSERT_EQ(order[i], i);
}

TEST_F(DispatcherTest, ACaseRunningANestedEventLoopIsNotReentered)
{
    std::vector<std::string> log;
    d.Register(13004, [&](std::uint32_t, int, const std::string& p) {
        log.push_back("begin " + p);
        if (p == "1") {
            // Like a modal dialog: a nested loop that runs while the next message is queued.
            d.Post(1, 13004, "2");
            QEventLoop loop;
            QTimer::singleShot(20, &loop, &QEventLoop::quit);
            loop.exec();
        }
        log.push_back("end " + p);
    });
    d.Post(1, 13004, "1");
    ASSERT_TRUE(PumpUntil([&] { return log.size() == 4; }));
    EXPECT_EQ(log, (std::vector<std::string> { "begin 1", "end 1", "begin 2", "end 2" }));
}

TEST_F(DispatcherTest, PauseHoldsLaterMessagesUntilResume)
{
    std::vector<std::string> got;
    d.Register(13004, [&](std::uint32_t, int, const std::string& p) { got.push_back(p); });
    d.Register(13005, [&](std::uint32_t, int, const std::string& p) {
        got.push_back(p);
        d.Pause(); // e.g. a box opened without blocking
        QTimer::singleShot(10, [&] { d.Resume(); });
    });
    d.Post(1, 13005, "a");
    d.Post(1, 13004, "b");
    d.Post(1, 13004, "c");
    ASSERT_TRUE(PumpUntil([&] { return d.IsPaused(); }));
    EXPECT_EQ(got, std::vector<std::string> { "a" });
    ASSERT_TRUE(PumpUntil([&] { return got.size() == 3; }));
    EXPECT_EQ(got, (std::vector<std::string> { "a", "b", "c" }));

    {
        Dispatcher::PauseGuard guard;
        d.Post(1, 13004, "d");
        Flush();
        EXPECT_EQ(got.size(), 3u);
        EXPECT_EQ(d.Pending(), 1u);
    }
    ASSERT_TRUE(PumpUntil([&] { return got.size() == 4; }));
}

TEST_F(DispatcherTest, ACaseMayReplaceItsOwnRegistration)
{
    int first = 0, second = 0;
    d.Register(13004, [&](std::uint32_t, int, const std::string&) {
        ++first;
        d.Replace(13004, [&](std::uint32_t, int, const std::string&) { ++second; });
    });
    d.DispatchResponse(13004, 1, "x");
    d.DispatchResponse(13004, 1, "x");
    EXPECT_EQ(first, 1);
    EXPECT_EQ(second, 1);
}

// The case runs in place (its function is not copied per message): one that replaces,
// removes or clears its own registration keeps its captures until it returns.
TEST_F(DispatcherTest, ACaseThatReplacesOrRemovesItselfKeepsItsCapturesUntilItReturns)
{
    std::vector<std::string> log;
    const std::string label(200, 'c'); // kept on the heap by each copy
    d.Register(13004, [this, &log, label](std::uint32_t, int, const std::string&) {
        d.Replace(13004, [&log](std::uint32_t, int, const std::string&) { log.push_back("second"); });
        log.push_back(label + "4");
    });
    d.Register(13005, [this, &log, label](std::uint32_t, int, const std::string&) {
        d.Unregister(13005);
        log.push_back(label + "5");
    });
    d.Register(13006, [this, &log, label](std::uint32_t, int, const std::string&) {
        // A nested dispatch (a message produced on the UI thread) in between.
        d.DispatchResponse(13004, 1, "x");
        d.ClearHandlers();
        log.push_back(label + "6");
    });
    d.DispatchResponse(13005, 1, "x");
    d.DispatchResponse(13005, 1, "x"); // gone
    d.DispatchResponse(13006, 1, "x");
    d.DispatchResponse(13004, 1, "x"); // cleared
    EXPECT_EQ(log, (std::vector<std::string> { label + "5", label + "4", label + "6" }));
    EXPECT_FALSE(d.HasHandler(13004));
}

// The bound on waiting bytes: past it HasRoom says no, and the room hook is called once
// the FIFO has drained to half of it; nothing is dropped meanwhile.
TEST_F(DispatcherTest, TheQueueBoundArmsTheRoomHookAndDropsNothing)
{
    int rooms = 0;
    std::vector<std::string> got;
    auto previous = d.SetRoomHook([&] { ++rooms; });
    d.SetQueueLimit(10000);
    d.Register(13004, [&](std::uint32_t, int, const std::string& p) { got.push_back(p); });
    d.Pause();
    EXPECT_TRUE(d.HasRoom());
    for (int i = 0; i < 5; ++i)
        d.Post(1, 13004, std::string(3000, char('a' + i)));
    Flush();
    EXPECT_GE(d.QueuedBytes(), 15000u);
    EXPECT_FALSE(d.HasRoom());
    EXPECT_FALSE(d.HasRoom()); // asked again: still one hook call to come
    EXPECT_EQ(rooms, 0);
    d.Resume();
    ASSERT_TRUE(PumpUntil([&] { return got.size() == 5; }));
    EXPECT_EQ(rooms, 1);
    EXPECT_EQ(d.QueuedBytes(), 0u);
    EXPECT_TRUE(d.HasRoom());
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(got[i], std::string(3000, char('a' + i)));
    d.SetQueueLimit(Dispatcher::kDefaultQueueLimit);
    d.SetRoomHook(std::move(previous));
}

} // namespace dispatchertest
