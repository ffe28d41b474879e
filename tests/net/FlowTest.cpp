// The wire end to end: SendPacket -> network client -> loopback peer -> network client ->
// receive path -> dispatcher on the UI thread.
#include "WireTestSupport.h"
#include "net/CClientMessage.h"
#include "net/Dispatcher.h"
#include "net/NetSession.h"
#include "net/PacketFramer.h"
#include "net/SendPacket.h"
#include "peer/TestPeer.h"

#include <QElapsedTimer>
#include <QThread>

#include <gtest/gtest.h>

#include <atomic>
#include <cstring>
#include <fstream>
#include <unistd.h>

namespace flowtest {

using namespace std::chrono_literals;

namespace {

std::string StreamPattern(std::size_t n)
{
    std::string s(n, '\0');
    for (std::size_t i = 0; i < n; ++i)
        s[i] = static_cast<char>((i * 7 + i / 1024) & 0xFF);
    return s;
}

// Resident memory of this process.
std::size_t ResidentBytes()
{
    std::ifstream statm("/proc/self/statm");
    std::size_t pages = 0, resident = 0;
    statm >> pages >> resident;
    return resident * static_cast<std::size_t>(sysconf(_SC_PAGESIZE));
}

// Message i of a stream: its number in the first 8 bytes, then a pattern.
std::string Numbered(std::size_t i, std::size_t size)
{
    std::string s = StreamPattern(size);
    std::memcpy(s.data(), &i, sizeof i);
    return s;
}

class WireFlowTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        Net().Run();
        Net().SetReconnectDelay(10ms, 100ms);
        ASSERT_TRUE(peer.start());
        ASSERT_TRUE(ConnectServer(kConnBusiness, "127.0.0.1", peer.port()));
        ASSERT_TRUE(PumpUntil([] { return Net().ConnectState(kConnBusiness) == 1; }));
        ASSERT_TRUE(peer.waitForClient());
    }
    void TearDown() override
    {
        Net().DisConnect(kConnBusiness);
        Net().DisConnect(kConnFile);
        Net().SetMaxPayload(104857600u - 24u);
        SetBusyHook({});
        SetSendClock({});
        Dispatcher::Instance().ClearHandlers();
        Flush();
    }
    void Record(std::uint32_t code)
    {
        Dispatcher::Instance().Register(code, [this](std::uint32_t c, int connection, const std::string& p) {
            if (QThread::currentThread() != qApp->thread())
                offThread = true;
            got.push_back({ c, connection, p });
        });
    }
    struct Got {
        std::uint32_t code;
        int connection;
        std::string payload;
    };
    std::vector<Got> got;
    bool offThread = false;
    TestPeer peer;
};

} // namespace

TEST_F(WireFlowTest, TheRequestFrameReachesThePeerAsBuilt)
{
    ASSERT_TRUE(SendPacket("abc", 13004));
    auto frame = peer.waitForFrame(13004);
    ASSERT_TRUE(frame);
    EXPECT_EQ(frame->raw, PacketFramer::BuildFrame("abc", 13004));
    EXPECT_EQ(frame->payload, "abc");
    EXPECT_EQ(frame->crc, 0x352441C2u);
    EXPECT_EQ(peer.badFrames(), 0u);
}

TEST_F(WireFlowTest, SendsGoOutInCallOrderFromSeveralThreads)
{
    std::vector<std::thread> senders;
    for (int t = 0; t < 4; ++t)
        senders.emplace_back([t] {
            for (int i = 0; i < 50; ++i)
                SendPacket(std::to_string(t * 1000 + i), 13005 + t);
        });
    for (auto& s : senders)
        s.join();
    for (int t = 0; t < 4; ++t) {
        ASSERT_TRUE(peer.waitForFrame(13005 + t, 5s, 50));
        auto frames = peer.frames(13005 + t);
        for (int i = 0; i < 50; ++i)
            EXPECT_EQ(frames[i].payload, std::to_string(t * 1000 + i));
    }
    EXPECT_EQ(peer.badFrames(), 0u);
}

TEST_F(WireFlowTest, AFragmentedShuffledReplyReachesItsCaseOnceAndInOrder)
{
    const std::string big = StreamPattern(2500);
    peer.setShuffle(true, 3);
    peer.setReply(13014, [&](const TestPeer::Frame&) {
        return TestPeer::Replies { { 13013, "before" }, { 13014, big }, { 13013, "after" } };
    });
    Record(13013);
    Record(13014);
    ASSERT_TRUE(SendPacket("q", 13014));
    ASSERT_TRUE(PumpUntil([&] { return got.size() >= 3; }));
    Flush();
    ASSERT_EQ(got.size(), 3u);
    EXPECT_EQ(got[0].payload, "before");
    EXPECT_EQ(got[1].code, 13014u);
    EXPECT_EQ(got[1].payload, big);
    EXPECT_EQ(got[1].connection, kConnBusiness);
    EXPECT_EQ(got[2].payload, "after");
    EXPECT_FALSE(offThread);
}

TEST_F(WireFlowTest, APeerRestartGivesOfflineThenOnline)
{
    std::vector<int> states;
    Dispatcher::Instance().Register(NETEVT_OFFLINE, [&](std::uint32_t c, int, const std::string&) {
        got.push_back({ c, 0, {} });
        states.push_back(Net().ConnectState(kConnBusiness));
    });
    Dispatcher::Instance().Register(NETEVT_ONLINE, [&](std::uint32_t c, int, const std::string&) {
        got.push_back({ c, 0, {} });
        states.push_back(Net().ConnectState(kConnBusiness));
    });
    EXPECT_EQ(Net().ConnectState(kConnBusiness), 1);
    peer.dropLink(true);
    ASSERT_TRUE(PumpUntil([&] { return got.size() == 1; }));
    EXPECT_EQ(Net().ConnectState(kConnBusiness), 0);
    EXPECT_FALSE(SendPacket("x", 13004));
    ASSERT_TRUE(peer.restoreLink());
    ASSERT_TRUE(PumpUntil([&] { return got.size() == 2; }));
    EXPECT_EQ(got[0].code, NETEVT_OFFLINE);
    EXPECT_EQ(got[1].code, NETEVT_ONLINE);
    EXPECT_EQ(states, (std::vector<int> { 0, 1 }));
    ASSERT_TRUE(SendPacket("x", 13004));
    EXPECT_TRUE(peer.waitForFrame(13004));

    // The same through a full stop and start of the server on its port.
    const auto port = peer.port();
    peer.stop();
    ASSERT_TRUE(PumpUntil([&] { return got.size() == 3; }));
    EXPECT_EQ(Net().ConnectState(kConnBusiness), 0);
    ASSERT_TRUE(peer.start(port));
    ASSERT_TRUE(PumpUntil([&] { return got.size() == 4; }));
    EXPECT_EQ(got[2].code, NETEVT_OFFLINE);
    EXPECT_EQ(got[3].code, NETEVT_ONLINE);
    EXPECT_EQ(states, (std::vector<int> { 0, 1, 0, 1 }));
}

TEST_F(WireFlowTest, AServerFrameOfALinkEventTypeChangesNothing)
{
    Record(NETEVT_OFFLINE);
    Record(NETEVT_ONLINE);
    Record(13004);
    const std::string id("\1\0\0\0", 4);
    ASSERT_TRUE(peer.push(NETEVT_OFFLINE, id));
    ASSERT_TRUE(peer.push(NETEVT_ONLINE, id));
    // Fragmented too.
    ASSERT_TRUE(peer.push(NETEVT_OFFLINE, StreamPattern(3000)));
    ASSERT_TRUE(peer.push(13004, "after"));
    ASSERT_TRUE(PumpUntil([&] { return !got.empty(); }));
    Flush();
    ASSERT_EQ(got.size(), 1u);
    EXPECT_EQ(got[0].code, 13004u);
    EXPECT_EQ(Net().ConnectState(kConnBusiness), 1);
}

// While the dispatcher is paused the client queues at most its bound; beyond it the
// connection is no longer read, so the server is held back by TCP itself. Nothing
// queued is dropped: on resume every reply arrives, in order.
TEST_F(WireFlowTest, APausedDispatcherHoldsTheServerBackAndLosesNothing)
{
    constexpr std::size_t kBound = 4u << 20;
    constexpr std::size_t kSize = 1u << 20;
    constexpr std::size_t kCount = 48; // twelve times the bound
    auto& d = Dispatcher::Instance();
    d.SetQueueLimit(kBound);
    std::vector<std::size_t> order;
    bool intact = true;
    d.Register(13004, [&](std::uint32_t, int, const std::string& p) {
        std::size_t i = 0;
        if (p.size() >= sizeof i)
            std::memcpy(&i, p.data(), sizeof i);
        intact = intact && p == Numbered(i, kSize);
        order.push_back(i);
    });
    [[maybe_unused]] const std::size_t residentBefore = ResidentBytes(); // not compared under the address sanitizer
    const auto holdsBefore = Net().ReadHolds();
    d.Pause();
    ASSERT_TRUE(peer.pushStream(13004, kCount, [](std::size_t i) { return Numbered(i, kSize); }));
    // Until the client holds its reads and the server makes no more headway (or, without a
    // bound, has sent it all). A busy machine can stall the I/O thread for a while before
    // the bound is reached, so a pause alone does not end the wait.
    std::size_t seen = 0;
    QElapsedTimer still;
    still.start();
    ASSERT_TRUE(PumpUntil(
        [&] {
            if (peer.streamWritten() != seen) {
                seen = peer.streamWritten();
                still.restart();
            }
            return seen == kCount || (Net().ReadHolds() > holdsBefore && still.elapsed() > 300);
        },
        30000));
    EXPECT_LT(peer.streamWritten(), kCount);
    EXPECT_GT(Net().ReadHolds(), holdsBefore);
    EXPECT_LE(d.Pending() * kSize, kBound + 2 * kSize);
    EXPECT_LE(d.QueuedBytes(), kBound + 2 * kSize);
#if !defined(__SANITIZE_ADDRESS__)
    // The peer keeps one message; the client its bound, one message in the making and
    // the read buffer. (Freed blocks wait in quarantine under the address sanitizer.)
    EXPECT_LT(ResidentBytes(), residentBefore + kBound + 16 * kSize);
#endif
    d.Resume();
    ASSERT_TRUE(PumpUntil([&] { return order.size() == kCount; }, 30000));
    for (std::size_t i = 0; i < kCount; ++i)
        ASSERT_EQ(order[i], i);
    EXPECT_TRUE(intact);
    EXPECT_EQ(d.QueuedBytes(), 0u);
    d.SetQueueLimit(Dispatcher::kDefaultQueueLimit);
}

TEST_F(WireFlowTest, AnOverLimitLengthDropsAndRestoresTheLink)
{
    Net().SetMaxPayload(64 * 1024);
    ASSERT_TRUE(ConnectServer(kConnBusiness, "127.0.0.1", peer.port()));
    ASSERT_TRUE(PumpUntil([] { return Net().ConnectState(kConnBusiness) == 1; }));
    ASSERT_TRUE(peer.waitForClient(5s, 2));
    Record(NETEVT_OFFLINE);
    Record(NETEVT_ONLINE);
    Record(13004);
    const auto errors = Net().ProtocolErrors();
    std::string huge = TestPeer::encodeBuffer(13004, 0, 1, 1, "");
    huge[23] = '\x40'; // a payload length of about a gigabyte
    ASSERT_TRUE(peer.pushRaw(huge + std::string(100, 'z')));
    ASSERT_TRUE(PumpUntil([&] { return got.size() == 2; }));
    EXPECT_EQ(got[0].code, NETEVT_OFFLINE);
    EXPECT_EQ(got[1].code, NETEVT_ONLINE);
    EXPECT_EQ(Net().ProtocolErrors(), errors + 1);
    ASSERT_TRUE(peer.waitForClient(5s, 3));
    ASSERT_TRUE(peer.push(13004, "fine"));
    ASSERT_TRUE(PumpUntil([&] { return got.size() == 3; }));
    EXPECT_EQ(got[2].payload, "fine");
}

TEST_F(WireFlowTest, BusyWindowShowsBeforeTheSendAndHidesOnTheNextBuffer)
{
    std::vector<bool> shown;
    SetBusyHook([&](bool show) { shown.push_back(show); });
    peer.setReply(13014, StreamPattern(3000)); // fragments: the first one already hides it
    Record(13014);
    ASSERT_TRUE(SendPacket("q", 13014, kConnBusiness, true));
    EXPECT_EQ(shown, std::vector<bool> { true });
    ASSERT_TRUE(PumpUntil([&] { return got.size() == 1; }));
    EXPECT_EQ(shown, (std::vector<bool> { true, false }));
    // A send without the flag shows nothing, and nothing is hidden again.
    ASSERT_TRUE(SendPacket("q", 13014));
    ASSERT_TRUE(PumpUntil([&] { return got.size() == 2; }));
    EXPECT_EQ(shown.size(), 2u);
}

TEST_F(WireFlowTest, SendPacketRules)
{
    std::atomic<std::int64_t> now { 1000 };
    SetSendClock([&] { return now.load(); });
    ResetLastSendTime();
    EXPECT_EQ(LastSendTimeMs(), 1000);

    now = 2000;
    EXPECT_FALSE(SendPacket("", 13004)); // empty: not sent even with the link up
    EXPECT_EQ(LastSendTimeMs(), 1000);
    EXPECT_FALSE(SendPacket("x", 13016, kConnFile)); // file connection not up yet
    EXPECT_FALSE(SendFilePacket("x", 13037));
    EXPECT_EQ(LastSendTimeMs(), 1000);

    EXPECT_TRUE(SendPacket("hb", 13002)); // heartbeat: not activity
    EXPECT_TRUE(SendPacket("np", 13783)); // notice poll: not activity
    EXPECT_EQ(LastSendTimeMs(), 1000);
    EXPECT_TRUE(SendPacket("cu", 13004));
    EXPECT_EQ(LastSendTimeMs(), 2000);
    EXPECT_TRUE(peer.waitForFrame(13004));
    EXPECT_EQ(peer.frameCount(13002), 1u);
    EXPECT_EQ(peer.frameCount(13783), 1u);
}

TEST(SendPacketLimit, AFrameOf104857600BytesOrMoreIsNotSent)
{
    EXPECT_TRUE(FrameSizeAllowed(104857599 - 20));
    EXPECT_FALSE(FrameSizeAllowed(104857600 - 20));
    EXPECT_FALSE(FrameSizeAllowed(std::uint64_t(1) << 40));
    static_assert(PacketFramer::kSentHeaderSize == 20);
}

TEST_F(WireFlowTest, TheFileConnectionIsOnlyConnectedWithAnAddress)
{
    ConnectLogoServer("", peer.port());
    ConnectLogoServer("127.0.0.1", 0);
    EXPECT_EQ(Net().ConnectState(kConnFile), 0);
    EXPECT_EQ(peer.acceptedCount(), 1);

    ConnectLogoServer("127.0.0.1", peer.port());
    ASSERT_TRUE(PumpUntil([] { return Net().ConnectState(kConnFile) == 1; }));
    peer.setReply(13016, "logo");
    Record(13016);
    ASSERT_TRUE(SendPacket("q", 13016, kConnFile));
    ASSERT_TRUE(PumpUntil([&] { return got.size() == 1; }));
    EXPECT_EQ(got[0].connection, kConnFile);
}

// Fragments are reassembled per connection: a fragmented message on the file
// connection no longer spoils one in progress on the business connection.
TEST(ReceivePath, ReassemblesEachConnectionApart)
{
    auto& d = Dispatcher::Instance();
    std::vector<std::pair<int, std::string>> got;
    d.Register(13014, [&](std::uint32_t, int c, const std::string& p) { got.emplace_back(c, p); });
    d.Register(13509, [&](std::uint32_t, int c, const std::string& p) { got.emplace_back(c, p); });
    const std::string a = StreamPattern(2000), b = StreamPattern(3000);
    CClientMessage receiver;
    auto feed = [&](int c, const std::string& buf) { receiver.OnNetData(c, buf.data(), buf.size()); };
    feed(1, TestPeer::encodeBuffer(13014, 2000, 1, 0, a.substr(0, 1024)));
    feed(100, TestPeer::encodeBuffer(13509, 3000, 2, 0, b.substr(1024, 1024)));
    feed(100, TestPeer::encodeBuffer(13509, 3000, 1, 0, b.substr(0, 1024)));
    feed(100, TestPeer::encodeBuffer(13509, 3000, 3, 1, b.substr(2048)));
    feed(1, TestPeer::encodeBuffer(13014, 2000, 2, 1, a.substr(1024)));
    ASSERT_TRUE(PumpUntil([&] { return got.size() == 2; }));
    EXPECT_EQ(got[0], std::make_pair(100, b));
    EXPECT_EQ(got[1], std::make_pair(1, a));

    // A link that comes up again starts with an empty store.
    feed(1, TestPeer::encodeBuffer(13014, 2000, 1, 0, a.substr(0, 1024)));
    receiver.OnConnected(1);
    feed(1, TestPeer::encodeBuffer(13014, 2000, 1, 0, a.substr(0, 1024)));
    feed(1, TestPeer::encodeBuffer(13014, 2000, 2, 1, a.substr(1024)));
    ASSERT_TRUE(PumpUntil([&] { return got.size() == 3; }));
    EXPECT_EQ(got[2], std::make_pair(1, a));
    d.ClearHandlers();
}

} // namespace flowtest
