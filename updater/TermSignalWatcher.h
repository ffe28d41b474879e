#pragma once

#include <QObject>

class QSocketNotifier;

// Turns SIGTERM and SIGINT into a Qt signal on the UI thread (the handler
// only writes a byte to a socket pair), so the updater can end in order,
// removing its temporary files, when the session ends.
class TermSignalWatcher : public QObject {
    Q_OBJECT
public:
    explicit TermSignalWatcher(QObject* parent = nullptr);
    ~TermSignalWatcher() override;

signals:
    void terminateRequested();

private:
    static void Handler(int signal);
    static int s_fds[2];
    QSocketNotifier* m_notifier = nullptr;
};
