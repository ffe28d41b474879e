#pragma once
// One running client per user session: a local socket named "QVCORE" in the temporary
// folder. A second start connects to it, asks the running client to raise its window
// ("RAISE\n"), and ends. Plain Unix-domain sockets: the check runs before the login
// dialog and needs nothing of Qt Network.
#include <QByteArray>
#include <QObject>
#include <QString>
#include <map>

class QSocketNotifier;

class SingleInstance : public QObject {
    Q_OBJECT
public:
    explicit SingleInstance(const QString& name = QStringLiteral("QVCORE"), QObject* parent = nullptr);
    ~SingleInstance() override;

    // True when another instance already runs (it has then been asked to come to the
    // front). Otherwise this process becomes the one instance and listens.
    bool CheckAnotherInstance();
    bool IsAnotherInstance() const { return another_; }
    bool IsListening() const { return listenFd_ >= 0; }
    // Stops listening (before the client restarts itself).
    void Release();

signals:
    // A second start asked this instance to raise its window.
    void activationRequested();

private:
    struct Connection {
        QSocketNotifier* notifier = nullptr;
        QByteArray received;
    };
    bool Listen();
    void OnNewConnection();
    void OnConnectionReadable(int fd);
    void CloseConnection(int fd);

    QString name_;
    int listenFd_ = -1;
    QSocketNotifier* listenNotifier_ = nullptr;
    // The socket file this instance made, to remove it only while it is still ours.
    QByteArray path_;
    quint64 device_ = 0;
    quint64 inode_ = 0;
    std::map<int, Connection> connections_;
    bool another_ = false;
};
