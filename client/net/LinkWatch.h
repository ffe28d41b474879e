#pragma once
// Tells the UI thread when a connection's link has come up, so a window can wait for it
// instead of polling the connection state.
#include <QObject>
#include <functional>

class LinkWatch : public QObject {
    Q_OBJECT
public:
    // The one watch, created on first use and moved to the application's main thread.
    static LinkWatch& Instance();

    // Calls `action` on the UI thread each time the link of `connection` comes up, for the
    // rest of the process: a new link never carries what the one before still owed.
    static void OnEveryLinkUp(int connection, std::function<void()> action);

signals:
    // Emitted on the network I/O thread; receivers on the UI thread get it queued.
    void LinkUp(int connection);

private:
    LinkWatch() = default;
};
