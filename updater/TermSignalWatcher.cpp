/*
 * Carries termination signals from a signal handler into the Qt event loop. The handler writes a
 * byte to one end of a socket pair, and a notifier on the other end reads it and emits the Qt
 * signal.
 */
#include "TermSignalWatcher.h"

#include <QSocketNotifier>

#include <csignal>
#include <sys/socket.h>
#include <unistd.h>

// Static because a signal handler receives no object pointer; only one watcher may therefore exist
// at a time.
int TermSignalWatcher::s_fds[2] = { -1, -1 };

TermSignalWatcher::TermSignalWatcher(QObject* parent)
    : QObject(parent)
{
    // Without the pair no handler is installed, and the signals keep their previous action.
    if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, s_fds) != 0)
        return;
    m_notifier = new QSocketNotifier(s_fds[1], QSocketNotifier::Read, this);
    connect(m_notifier, &QSocketNotifier::activated, this, [this] {
        char byte;
        if (::read(s_fds[1], &byte, 1) > 0)
            emit terminateRequested();
    });
    struct sigaction action = {};
    action.sa_handler = &TermSignalWatcher::Handler;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    ::sigaction(SIGTERM, &action, nullptr);
    ::sigaction(SIGINT, &action, nullptr);
}

TermSignalWatcher::~TermSignalWatcher()
{
    ::signal(SIGTERM, SIG_DFL);
    ::signal(SIGINT, SIG_DFL);
    for (int& fd : s_fds) {
        if (fd >= 0)
            ::close(fd);
        fd = -1;
    }
}

void TermSignalWatcher::Handler(int)
{
    // write() is among the few calls allowed in a signal handler; emitting a Qt signal here is
    // not.
    const char byte = 1;
    if (s_fds[0] >= 0) [[maybe_unused]]
        auto n = ::write(s_fds[0], &byte, 1);
}

#include "moc_TermSignalWatcher.cpp"
