/*
 * Keeps TCP links to the update server alive and turns their byte streams into whole frames for a
 * receiver. StartConnect adds a client and starts the timer, whose passes retry a client in state
 * 0. OnConnected sets state 1, emits Connected and enters RecvLoop, which feeds socket bytes to
 * the client's cutter and hands finished frames to the receiver while the state is 1 and the pause
 * check allows it. An established link that fails goes through CloseClient, which drops partial
 * data and emits Disconnected. Requests run the other way, from SendFrame through SendData to the
 * socket of ServerID 1.
 */
#include "CTcpManager.h"

#include "CSocketRecvData.h"
#include "SocketBase.h"
#include "UpdFrame.h"

#include <QDebug>
#include <QHostAddress>
#include <QTcpSocket>

#include <algorithm>
#include <cstdio>

namespace {

constexpr int kReceiveBufferBytes = 20480;
// Bytes Qt may hold unread for us; beyond that the kernel's window applies.
constexpr qint64 kSocketReadBuffer = 256 * 1024;
// A connect attempt that has not finished by then is abandoned and retried.
constexpr qint64 kConnectTimeoutMs = 10000;

} // namespace

CTcpManager::CTcpManager(int reconnectMs, QObject* parent)
    : QObject(parent)
{
    m_reconnectTimer.setInterval(reconnectMs);
    connect(&m_reconnectTimer, &QTimer::timeout, this, &CTcpManager::ReconnectAll);
}

CTcpManager::~CTcpManager()
{
    DelTcpClient_All();
}

// The timer starts even when AddTcpClient refuses a duplicate. A result of 0 means that the client
// was added, not that it is connected: a failed attempt is repeated by the timer.
int CTcpManager::StartConnect(const QString& address, int port, CSocketRecvData* receiver)
{
    TcpClient record;
    record.ServerID = 1;
    record.address = address;
    record.port = port;
    record.receiver = receiver;
    const int result = AddTcpClient(record);
    m_reconnectTimer.start();
    return result == -1 ? -1 : 0;
}

int CTcpManager::AddTcpClient(const TcpClient& record)
{
    for (const auto& c : m_clients) {
        if (c->record.ServerID == record.ServerID)
            return -1;
    }
    auto client = std::make_unique<Client>();
    client->record = record;
    client->record.state = 0;
    client->socket = new QTcpSocket(this);
    client->socket->setReadBufferSize(kSocketReadBuffer);
    Client* c = client.get();
    // The lambdas keep the raw Client pointer. It stays valid when the vector grows, because the
    // vector moves its unique_ptrs and not the Clients.
    connect(c->socket, &QTcpSocket::connected, this, [this, c] { OnConnected(*c); });
    connect(c->socket, &QTcpSocket::readyRead, this, [this, c] { RecvLoop(*c); });
    connect(c->socket, &QTcpSocket::errorOccurred, this, [this, c] { OnSocketError(*c); });
    connect(c->socket, &QTcpSocket::disconnected, this, [this, c] {
        // CloseClient sets the state to 0 before it aborts the socket, so its own abort does not
        // come back through here and emit Disconnected twice.
        if (c->record.state == 1)
            CloseClient(*c, "socket is close.");
    });
    m_clients.push_back(std::move(client));
    ConnectTcpClient(*c);
    return 0;
}

void CTcpManager::ConnectTcpClient(Client& client)
{
    QHostAddress address;
    // Takes numeric IPv4 text, so no name lookup is started; ports 0 and 65536 are both refused. A
    // refused record stays in state 0 with no attempt running, so each timer pass tries it again.
    const bool valid = client.record.address.size() <= 49 && address.setAddress(client.record.address)
        && address.protocol() == QAbstractSocket::IPv4Protocol && client.record.port > 0 && client.record.port <= 65535;
    if (!valid) {
        qDebug("socket connect error.");
        client.record.state = 0;
        return;
    }
    client.cutter.Reset();
    client.connecting = true;
    client.connectStarted.start();
    // Drops what an earlier attempt left behind, since connectToHost needs an unconnected socket.
    client.socket->abort();
    client.socket->connectToHost(address, static_cast<quint16>(client.record.port));
}

void CTcpManager::OnConnected(Client& client)
{
    client.connecting = false;
    client.socket->setSocketOption(QAbstractSocket::ReceiveBufferSizeSocketOption, kReceiveBufferBytes);
    client.socket->setSocketOption(QAbstractSocket::LowDelayOption, 1);
    client.cutter.Reset();
    // Must precede the signal: a slot of Connected that sends at once is turned away by SendFrame
    // unless the state is 1.
    client.record.state = 1;
    ++m_connectCount;
    qDebug("socket connect OK.");
    const bool reconnect = client.reconnecting;
    client.reconnecting = false;
    emit Connected();
    // The state is tested again because a slot of Connected may have sent, failed and closed the
    // client. The flag comes from ReconnectAll, so a first success after a failed attempt counts
    // as a reconnect too.
    if (reconnect && client.record.state == 1 && client.record.receiver) {
        if (SocketBase* handler = client.record.receiver->CurrentHandler())
            handler->OnReconnect();
    }
    RecvLoop(client);
}

void CTcpManager::OnSocketError(Client& client)
{
    // A failed attempt emits no Disconnected, as no Connected came before it. Clearing the flag
    // lets the next timer pass try again.
    if (client.connecting) {
        qDebug("socket connect error.");
        client.connecting = false;
        client.record.state = 0;
        client.socket->abort();
        return;
    }
    if (client.record.state == 1)
        CloseClient(client, "socket is close.");
}

void CTcpManager::ReconnectAll()
{
    for (const auto& c : m_clients) {
        // The state is 0 during an attempt too, so the flag is what keeps a running attempt from
        // being restarted. At 10001 ms the attempt is cancelled, and the block below starts a new
        // one in the same pass.
        if (c->connecting && c->connectStarted.elapsed() > kConnectTimeoutMs) {
            qDebug("socket connect error.");
            c->connecting = false;
            c->socket->abort();
        }
        if (c->record.state == 0 && !c->connecting) {
            qDebug("start reconnect.");
            c->reconnecting = true;
            ConnectTcpClient(*c);
        }
    }
}

void CTcpManager::RecvLoop(Client& client)
{
    // Both conditions are tested before each read, because OnData runs handler code that may close
    // the client or change the pause.
    while (client.record.state == 1 && !Paused()) {
        const qint64 available = client.socket->bytesAvailable();
        if (available <= 0)
            return;
        // With 5000 bytes available and 4 wanted, 4 are read; the rest stays in the socket for the
        // next turn.
        const QByteArray bytes = client.socket->read(std::min<qint64>(available, client.cutter.Wanted()));
        if (bytes.isEmpty())
            return;
        switch (client.cutter.Append(bytes)) {
        case ReplyStreamCutter::State::NeedMore:
            break;
        case ReplyStreamCutter::State::BadLength:
            // Nothing after a bad length word can be trusted to start a frame:
            // drop the connection; the reconnect resumes where the download was.
            qDebug("bad frame length %u, connection dropped.", client.cutter.BadLengthWord());
            CloseClient(client, "socket is close.");
            return;
        case ReplyStreamCutter::State::FrameReady: {
            // The local copy keeps the frame's bytes alive if the handler closes the client and so
            // resets the cutter.
            const QByteArray frame = client.cutter.TakeFrame();
            if (client.record.receiver)
                client.record.receiver->OnData(frame.constData(), static_cast<int>(frame.size()));
            break;
        }
        }
    }
}

// Qt does not repeat readyRead for bytes it has already announced, so a stream that went quiet
// during a pause needs this push.
void CTcpManager::ResumeReading()
{
    for (const auto& c : m_clients)
        RecvLoop(*c);
}

void CTcpManager::CloseClient(Client& client, const char* why)
{
    const bool wasConnected = client.record.state == 1;
    // Cleared before the abort below, whose disconnected signal arrives synchronously and must
    // find the client already closed.
    client.record.state = 0;
    client.connecting = false;
    client.cutter.Reset();
    if (client.record.receiver)
        client.record.receiver->ClearFragments();
    if (why)
        qDebug("%s", why);
    client.socket->abort();
    if (wasConnected)
        emit Disconnected();
}

CTcpManager::Client* CTcpManager::FirstClient(int serverId) const
{
    for (const auto& c : m_clients) {
        if (c->record.ServerID == serverId)
            return c.get();
    }
    return nullptr;
}

int CTcpManager::GetServerState() const
{
    const Client* client = FirstClient(1);
    return client ? client->record.state : -2;
}

int CTcpManager::SendFrame(uint32_t type, const QByteArray& payload, SocketBase* handler)
{
    const int state = GetServerState();
    if (state == -2) {
        qDebug("没有与服务器连接.");
        return -2;
    }
    if (state != 1) {
        qDebug("与服务器连接断开.");
        return -2;
    }
    const std::optional<QByteArray> frame = UpdFrame::BuildRequestFrame(type, payload);
    if (!frame) {
        qDebug("request of type %u too long, not sent.", type);
        return -3;
    }
    return SendData(handler, *frame, type);
}

int CTcpManager::SendData(SocketBase* handler, const QByteArray& frame, uint32_t type)
{
    Client* client = FirstClient(1);
    if (!client || client->record.state != 1)
        return -3;
    // Registered first: a server that answers at once must find the handler.
    if (client->record.receiver)
        client->record.receiver->SetHandler(type, handler);
    // A short write would leave the stream cut inside a frame, so the link is dropped.
    // Disconnected is emitted before this returns -3.
    if (client->socket->write(frame) != frame.size()) {
        CloseClient(*client, nullptr);
        return -3;
    }
    client->socket->flush();
    return 0;
}

void CTcpManager::DelTcpClient_All()
{
    m_reconnectTimer.stop();
    for (const auto& c : m_clients) {
        // Cut first, so that the abort cannot call back into a Client about to be destroyed. No
        // Disconnected is emitted on this path.
        c->socket->disconnect(this);
        if (c->record.state == 1) {
            std::printf("[CTcpManager::DelTcpClient_All]close ServerID=%d socket\n.", c->record.ServerID);
            std::fflush(stdout);
        }
        c->record.state = 0;
        c->socket->abort();
        delete c->socket;
    }
    m_clients.clear();
}

#include "moc_CTcpManager.cpp"
