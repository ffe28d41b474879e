// The connection manager on this thread's event loop, against the fake server.
#include "CSocketRecvData.h"
#include "CTcpManager.h"
#include "FakeUpdateServer.h"
#include "SocketBase.h"
#include "UpdFrame.h"

#include <QTest>

#include <gtest/gtest.h>

namespace tcpmanagertest {

using namespace UpdFrame;

namespace {

// QByteArray(data, length) makes its own copy, so a reply can still be compared after OnRecv has
// returned.
struct ListHandler : SocketBase {
    QList<QByteArray> replies;
    int reconnects = 0;
    void OnRecv(const char* data, int length, uint32_t) override { replies.append(QByteArray(data, length)); }
    void OnReconnect() override { ++reconnects; }
};

TEST(CTcpManager, StateAndSendResultsBeforeAndAfterConnecting)
{
    FakeUpdateServer::Script script;
    script.listReplies = { "a,b" };
    FakeUpdateServer server(script);
    ASSERT_TRUE(server.Start());
    CSocketRecvData receiver;
    ListHandler handler;
    CTcpManager tcp(50);

    EXPECT_EQ(tcp.GetServerState(), -2);
    EXPECT_EQ(tcp.SendFrame(kFileListType, "{}", &handler), -2);
    // No event loop runs between this call and the next two checks, so the connection cannot be up
    // yet: the state has gone from -2 to 0, but a send still returns -2.
    ASSERT_EQ(tcp.StartConnect("127.0.0.1", server.Port(), &receiver), 0);
    EXPECT_EQ(tcp.GetServerState(), 0);
    EXPECT_EQ(tcp.SendFrame(kFileListType, "{}", &handler), -2);

    // A second client with the same id is refused and changes nothing.
    TcpClient other;
    other.ServerID = 1;
    other.address = "127.0.0.1";
    other.port = 1;
    EXPECT_EQ(tcp.AddTcpClient(other), -1);

    ASSERT_TRUE(QTest::qWaitFor([&] { return tcp.GetServerState() == 1; }, 30000));
    // One byte over the limit gives -3 although the connection is up. The single reply and the
    // zero malformed count below belong to the valid request that follows.
    EXPECT_EQ(tcp.SendFrame(kFileListType, QByteArray(kMaxRequestPayload + 1, 'x'), &handler), -3);
    EXPECT_EQ(tcp.SendFrame(kFileListType, R"({"SYSTEMID":"1"})", &handler), 0);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !handler.replies.isEmpty(); }, 30000));
    EXPECT_EQ(handler.replies, QList<QByteArray>({ "a,b" }));
    EXPECT_EQ(server.Connections(), 1);
    EXPECT_EQ(server.MalformedFrames(), 0);
}

TEST(CTcpManager, ReconnectTellsTheCurrentHandler)
{
    FakeUpdateServer::Script script;
    script.files = { { "a", QByteArray(10, 'a') } };
    // The server drops the connection at the first chunk request, so the handler given to
    // SendFrame must hear of the reconnect.
    script.dropAtChunk = { 0 };
    FakeUpdateServer server(script);
    ASSERT_TRUE(server.Start());
    CSocketRecvData receiver;
    ListHandler handler;
    CTcpManager tcp(50);
    tcp.StartConnect("127.0.0.1", server.Port(), &receiver);
    ASSERT_TRUE(QTest::qWaitFor([&] { return tcp.GetServerState() == 1; }, 30000));
    ASSERT_EQ(tcp.SendFrame(kFileChunkType, R"({"SYSTEMID":"1","FILENAME":"a","FILEWRPTR":"0"})", &handler), 0);
    // When the handler is told, the new connection is already usable: the state is 1 without
    // further waiting, and both sides count two connections.
    ASSERT_TRUE(QTest::qWaitFor([&] { return handler.reconnects == 1; }, 30000));
    EXPECT_EQ(tcp.GetServerState(), 1);
    EXPECT_EQ(server.Connections(), 2);
    EXPECT_EQ(tcp.ConnectCount(), 2);
}

TEST(CTcpManager, AddressesThatAreNotDottedIpv4NeverConnect)
{
    // A host name, an IPv6 address, fifty digits and a null string.
    for (const QString& address : { QString("localhost"), QString("::1"), QString(50, u'1'), QString() }) {
        CSocketRecvData receiver;
        CTcpManager tcp(20);
        tcp.StartConnect(address, 80, &receiver);
        // Success here means the wait runs out: 100 ms pass with no connection, and the state
        // stays at 0, started but not connected.
        EXPECT_FALSE(QTest::qWaitFor([&] { return tcp.ConnectCount() > 0; }, 100)) << address.toStdString();
        EXPECT_EQ(tcp.GetServerState(), 0);
    }
}

} // namespace

} // namespace tcpmanagertest
