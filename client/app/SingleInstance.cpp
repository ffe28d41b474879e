#include "app/SingleInstance.h"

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

namespace {
// Asks a running instance to come to the front; false when none answers.
bool AskRunningInstance(const QString& name)
{
    QLocalSocket probe;
    probe.connectToServer(name);
    if (!probe.waitForConnected(kConnectTimeoutMs))
        return false;
    probe.write(kRaise);
    probe.waitForBytesWritten(kConnectTimeoutMs);
    probe.disconnectFromServer();
    return true;
}
}

bool SingleInstance::CheckAnotherInstance()
{
    another_ = AskRunningInstance(name_);
    if (another_)
        return true;
    server_ = std::make_unique<QLocalServer>();
    // Only this user may connect.
    server_->setSocketOptions(QLocalServer::UserAccessOption);
    connect(server_.get(), &QLocalServer::newConnection, this, &SingleInstance::OnNewConnection);
    if (!server_->listen(name_)) {
        // Two starts at the same moment: the other one may have won since the probe.
        if (AskRunningInstance(name_)) {
            server_.reset();
            another_ = true;
            return true;
        }
        // Nobody answers, so the socket was left by a crashed run: take it over.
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
    while (QLocalSocket* socket = server_->nextPendingConnection()) {
        connect(socket, &QLocalSocket::readyRead, this, [this, socket] {
            if (socket->readAll().startsWith("RAISE"))
                emit activationRequested();
            socket->disconnectFromServer();
        });
        connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
    }
}

#include "moc_SingleInstance.cpp"
