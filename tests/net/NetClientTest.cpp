// The network client on its own: argument checks, connecting before the server is up,
// restart, and the processor receiving buffers and events on the I/O thread.
#include "platform/net/NetClient.h"
#include "peer/TestPeer.h"

#include <gtest/gtest.h>

#include <condition_variable>
#include <mutex>

namespace netclienttest {

using namespace std::chrono_literals;

namespace {

class RecordingProcessor : public IMsgProcessor {
public:
    int OnMessage(int connection, const char* data, std::size_t length) override
    {
        std::lock_guard lock(mutex);
        buffers.emplace_back(data, length);
        types.push_back(
            length >= 4 ? static_cast<unsigned char>(data[0]) | (static_cast<unsigned char>(data[1]) << 8) : 0);
        changed.notify_all();
        return 0;
    }
    void OnConnected(int) override
    {
        std::lock_guard lock(mutex);
        ++connects;
        changed.notify_all();
    }
    template <class Pred> bool WaitFor(Pred pred, std::chrono::milliseconds timeout = 5s)
    {
        std::unique_lock lock(mutex);
        return changed.wait_for(lock, timeout, pred);
    }
    std::mutex mutex;
    std::condition_variable changed;
    std::vector<std::string> buffers;
    std::vector<unsigned> types;
    int connects = 0;
};

// The link is up once the processor heard of its n-th connect (the state is set first).
bool WaitConnects(RecordingProcessor& p, int n)
{
    return p.WaitFor([&] { return p.connects >= n; });
}

} // namespace

TEST(NetClient, RefusesWhatItCannotDo)
{
    RecordingProcessor p; // outlives the client, which may still deliver while closing
    NetClient client;
    EXPECT_EQ(client.Connect(1, "127.0.0.1", 1234, &p), -1); // not running
    EXPECT_EQ(client.Send(1, "x", 1), -1);
    client.Run();
    EXPECT_EQ(client.Connect(1, "127.0.0.1", 0, &p), -1);
    EXPECT_EQ(client.Connect(1, "127.0.0.1", 70000, &p), -1);
    EXPECT_EQ(client.Connect(1, "", 1234, &p), -1);
    EXPECT_EQ(client.Connect(1, "127.0.0.1", 1234, nullptr), -1);
    EXPECT_EQ(client.DisConnect(42), 0); // harmless
    EXPECT_EQ(client.ConnectState(42), 0);
    EXPECT_EQ(client.Send(42, "x", 1), -1);
    EXPECT_EQ(client.Close(), 0);
    EXPECT_EQ(client.Close(), 0);
}

TEST(NetClient, ConnectsOnceTheServerComesUpWithoutAnOnlineEvent)
{
    std::uint16_t port;
    {
        TestPeer probe;
        ASSERT_TRUE(probe.start());
        port = probe.port();
    }
    RecordingProcessor p;
    NetClient client;
    client.SetReconnectDelay(5ms, 20ms);
    client.Run();
    ASSERT_EQ(client.Connect(1, "127.0.0.1", port, &p), 0);
    EXPECT_EQ(client.Connect(1, "127.0.0.1", port, &p), -1); // id in use
    EXPECT_EQ(client.ConnectState(1), 0);
    TestPeer peer;
    ASSERT_TRUE(peer.start(port));
    ASSERT_TRUE(WaitConnects(p, 1));
    EXPECT_EQ(client.ConnectState(1), 1);
    ASSERT_TRUE(peer.waitForClient());
    ASSERT_TRUE(peer.push(13004, "hi"));
    ASSERT_TRUE(p.WaitFor([&] { return !p.buffers.empty(); }));
    std::lock_guard lock(p.mutex);
    EXPECT_EQ(p.connects, 1);
    EXPECT_EQ(p.buffers, std::vector<std::string> { TestPeer::encodeBuffer(13004, 2, 1, 1, "hi") });
}

TEST(NetClient, DisconnectIsQuietAndTheIdCanBeUsedAgain)
{
    TestPeer peer;
    ASSERT_TRUE(peer.start());
    RecordingProcessor p;
    NetClient client;
    client.Run();
    ASSERT_EQ(client.Connect(1, "127.0.0.1", peer.port(), &p), 0);
    ASSERT_TRUE(WaitConnects(p, 1));
    EXPECT_EQ(client.DisConnect(1), 0);
    EXPECT_EQ(client.ConnectState(1), 0);
    ASSERT_EQ(client.Connect(1, "127.0.0.1", peer.port(), &p), 0);
    ASSERT_TRUE(WaitConnects(p, 2));
    EXPECT_EQ(client.ConnectState(1), 1);
    ASSERT_TRUE(peer.waitForClient(5s, 2));
    {
        std::lock_guard lock(p.mutex);
        EXPECT_TRUE(p.buffers.empty()); // no 33028 for a disconnect asked for
    }
    // Close and run again.
    client.Close();
    EXPECT_EQ(client.ConnectState(1), 0);
    client.Run();
    ASSERT_EQ(client.Connect(1, "127.0.0.1", peer.port(), &p), 0);
    ASSERT_TRUE(WaitConnects(p, 3));
    EXPECT_EQ(client.ConnectState(1), 1);
}

TEST(NetClient, OnlyConnectionOneReportsLossAndRestoration)
{
    TestPeer peer;
    ASSERT_TRUE(peer.start());
    RecordingProcessor file;
    NetClient client;
    client.SetReconnectDelay(5ms, 20ms);
    client.Run();
    ASSERT_EQ(client.Connect(100, "127.0.0.1", peer.port(), &file), 0);
    ASSERT_TRUE(WaitConnects(file, 1));
    ASSERT_TRUE(peer.waitForClient());
    peer.dropLink(false); // the listener stays: the client comes straight back
    ASSERT_TRUE(WaitConnects(file, 2));
    EXPECT_EQ(client.ConnectState(100), 1);
    std::lock_guard lock(file.mutex);
    EXPECT_TRUE(file.buffers.empty());
}

// Only the network client raises the link events: a server frame of type 33028 or 33029
// is dropped, so the server cannot make the client believe its link went down or up.
TEST(NetClient, DropsLinkEventsThatComeFromTheServer)
{
    TestPeer peer;
    ASSERT_TRUE(peer.start());
    RecordingProcessor p;
    NetClient client;
    client.Run();
    ASSERT_EQ(client.Connect(1, "127.0.0.1", peer.port(), &p), 0);
    ASSERT_TRUE(WaitConnects(p, 1));
    ASSERT_TRUE(peer.waitForClient());
    const std::string id("\1\0\0\0", 4);
    ASSERT_TRUE(peer.push(33028, id));
    ASSERT_TRUE(peer.push(33029, id));
    ASSERT_TRUE(peer.push(33027, "text")); // a server text is the server's to send
    ASSERT_TRUE(peer.push(13004, "hi"));
    ASSERT_TRUE(p.WaitFor([&] { return p.types.size() >= 2; }));
    EXPECT_EQ(client.ConnectState(1), 1);
    std::lock_guard lock(p.mutex);
    EXPECT_EQ(p.types, (std::vector<unsigned> { 33027, 13004 }));
    EXPECT_EQ(client.ForgedEvents(), 2u);
}

} // namespace netclienttest
