/*
 * Lets a second start of the program find the first through a named local socket and ask it to
 * come forward. CheckAnotherInstance either reaches a running instance, sends the raise message
 * and returns true, or becomes the listener itself and returns false. The listener then emits
 * activationRequested for each raise message it reads.
 */
#include "core/SingleInstance.h"

#include <QLocalServer>
#include <QLocalSocket>

namespace {
constexpr char kRaise[] = "RAISE\n";
constexpr int kConnectTimeoutMs = 1000;
}

SingleInstance::SingleInstance(const QString& name, QObject* parent)
    : QObject(parent)
    , name_(name)
{
}

SingleInstance::~SingleInstance() = default;

bool SingleInstance::IsListening() const
{
    return server_ && server_->isListening();
}

bool SingleInstance::CheckAnotherInstance()
{
    another_ = false;
    {
        QLocalSocket probe;
        probe.connectToServer(name_);
        if (probe.waitForConnected(kConnectTimeoutMs)) {
            another_ = true;
            probe.write(kRaise);
            // The write is only buffered; without this wait the probe could be torn down before
            // the message has left.
            probe.waitForBytesWritten(kConnectTimeoutMs);
            probe.disconnectFromServer();
            return true;
        }
    }
    server_ = std::make_unique<QLocalServer>();
    // Only this user may connect.
    server_->setSocketOptions(QLocalServer::UserAccessOption);
    connect(server_.get(), &QLocalServer::newConnection, this, &SingleInstance::OnNewConnection);
    if (!server_->listen(name_)) {
        // Nobody answered, so a socket left by a crashed run is stale: take it over.
        QLocalServer::removeServer(name_);
        server_->listen(name_);
    }
    return false;
}

void SingleInstance::Release()
{
    if (server_)
        server_->close();
    server_.reset();
}

void SingleInstance::OnNewConnection()
{
    // One signal may stand for several waiting connections, so the queue is emptied.
    while (QLocalSocket* socket = server_->nextPendingConnection()) {
        connect(socket, &QLocalSocket::readyRead, this, [this, socket] {
            if (socket->readAll().startsWith("RAISE"))
                emit activationRequested();
            socket->disconnectFromServer();
        });
        // The socket deletes itself after the disconnect, so finished connections do not pile up
        // under the server.
        connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
    }
}
