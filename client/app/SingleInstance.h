#pragma once
// One running client per user session: a local server named "QVCORE". A second start
// connects to it, asks the running client to raise its window, and ends.
#include <QObject>
#include <QString>
#include <memory>

class QLocalServer;

class SingleInstance : public QObject {
    Q_OBJECT
public:
    explicit SingleInstance(const QString& name = QStringLiteral("QVCORE"), QObject* parent = nullptr);
    ~SingleInstance() override;

    // True when another instance already runs (it has then been asked to come to the
    // front). Otherwise this process becomes the one instance and listens.
    bool CheckAnotherInstance();
    bool IsAnotherInstance() const { return another_; }
    bool IsListening() const;
    // Stops listening (before the client restarts itself).
    void Release();

signals:
    // A second start asked this instance to raise its window.
    void activationRequested();

private:
    void OnNewConnection();
    QString name_;
    std::unique_ptr<QLocalServer> server_;
    bool another_ = false;
};
