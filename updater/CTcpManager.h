#pragma once

#include "ReplyStreamCutter.h"

#include <QElapsedTimer>
#include <QObject>
#include <QString>
#include <QTimer>

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

class CSocketRecvData;
class QTcpSocket;
class SocketBase;

// The manager's record of one connection.
struct TcpClient {
    int ServerID = 1;
    QString address; // dotted IPv4 text, at most 49 characters
    int port = 0;
    int state = 0; // 1 connected, 0 not connected
    CSocketRecvData* receiver = nullptr; // not owned
};

// The update-server connection. Lives on the updater's network thread and is
// driven by that thread's event loop: the first connect attempt, a reconnect
// pass every reconnect interval, and reading of complete frames as they arrive.
class CTcpManager : public QObject {
    Q_OBJECT
public:
    explicit CTcpManager(int reconnectMs, QObject* parent = nullptr);
    ~CTcpManager() override;

    // Makes the one client (ServerID 1) and starts its first connect attempt.
    int StartConnect(const QString& address, int port, CSocketRecvData* receiver);

    // 0, or -1 when a client with the same ServerID exists (nothing changes).
    int AddTcpClient(const TcpClient& client);

    // 1 connected, 0 not connected, -2 when there is no client with ServerID 1.
    int GetServerState() const;

    // 0 sent, -2 not connected, -3 sending failed or the payload is too long.
    int SendFrame(uint32_t type, const QByteArray& payload, SocketBase* handler);
    int SendData(SocketBase* handler, const QByteArray& frame, uint32_t type);

    // Closes every connection and forgets the clients.
    void DelTcpClient_All();

    // While `paused` returns true no frame is read (received bytes wait in the
    // socket); ResumeReading() catches up afterwards.
    void SetPauseCheck(std::function<bool()> paused) { m_paused = std::move(paused); }
    void ResumeReading();

    // Successful connects so far (the first one included).
    int ConnectCount() const { return m_connectCount; }

signals:
    void Connected();
    void Disconnected();

private:
    struct Client {
        TcpClient record;
        QTcpSocket* socket = nullptr;
        ReplyStreamCutter cutter;
        bool connecting = false;
        bool reconnecting = false;
        QElapsedTimer connectStarted;
    };

    void ConnectTcpClient(Client& client);
    void ReconnectAll();
    void RecvLoop(Client& client);
    void CloseClient(Client& client, const char* why);
    void OnConnected(Client& client);
    void OnSocketError(Client& client);
    Client* FirstClient(int serverId) const;
    bool Paused() const { return m_paused && m_paused(); }

    std::vector<std::unique_ptr<Client>> m_clients;
    QTimer m_reconnectTimer;
    std::function<bool()> m_paused;
    int m_connectCount = 0;
};
