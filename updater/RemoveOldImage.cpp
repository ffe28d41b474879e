/*
 * Deletes the backup image an update left behind, once the process still running from it has
 * ended. The arguments, the process id and the path are checked in turn, and a failed check
 * returns before anything is waited for or deleted, apart from the initial delay. The wait uses a
 * process descriptor where the system offers one and polling otherwise. Each outcome returns 0 and
 * differs only in the trace text.
 */
#include "RemoveOldImage.h"

#include "ModulePaths.h"

#include <QFile>

#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <poll.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <thread>
#include <unistd.h>

namespace {

void Trace(bool on, const char* text)
{
    if (on) {
        std::printf("DELETESELF %s\n", text);
        std::fflush(stdout);
    }
}

bool IsZombie(long pid)
{
    QFile stat(QStringLiteral("/proc/%1/stat").arg(pid));
    if (!stat.open(QIODevice::ReadOnly))
        return false;
    const QByteArray line = stat.readAll();
    // The program name stands in parentheses and may itself contain ")", so the last one counts.
    // In "812 (a) b) Z 1" it is at index 9, and the state letter is at 9 + 2 = 11.
    const qsizetype close = line.lastIndexOf(')');
    return close >= 0 && close + 2 < line.size() && line[close + 2] == 'Z';
}

} // namespace

bool IsOwnBackupPath(const QString& path, const QString& ownFolder, const QString& ownName)
{
    if (ownFolder.isEmpty() || ownName.isEmpty())
        return false;
    // The folder "/opt/upd" and the name "updater" give "/opt/upd/updater.bak". The comparison is
    // plain text, so another spelling of the same file, such as one with "/./", is refused.
    const QString expected
        = (ownFolder.endsWith(u'/') ? ownFolder : ownFolder + u'/') + ownName + QLatin1String(".bak");
    return path == expected;
}

void WaitForProcessEnd(long pid)
{
#ifdef SYS_pidfd_open
    // The descriptor stays tied to this process even if its number is reused later. It becomes
    // readable when the process ends; a signal only interrupts poll(), hence the retry on EINTR.
    const int fd = static_cast<int>(::syscall(SYS_pidfd_open, static_cast<pid_t>(pid), 0));
    if (fd >= 0) {
        pollfd p { fd, POLLIN, 0 };
        while (::poll(&p, 1, -1) < 0 && errno == EINTR) { }
        ::close(fd);
        return;
    }
    // ESRCH means the process is already gone. Other errors, such as a kernel without this call,
    // go on to the polling below.
    if (errno == ESRCH)
        return;
#endif
    // Without process descriptors: look every 100 ms. An ended process that
    // its parent has not collected yet counts as ended.
    while (::kill(static_cast<pid_t>(pid), 0) == 0 || errno == EPERM) {
        if (IsZombie(pid))
            return;
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
}

int RemoveOldImage(const QStringList& arguments, int delayMs, bool trace)
{
    if (arguments.size() < 3 || arguments[0] != QLatin1String("DELETESELF")) {
        Trace(trace, "refused: arguments");
        return 0;
    }
    // No window and no event loop in this mode: a plain wait is right here.
    if (delayMs > 0)
        std::this_thread::sleep_for(std::chrono::milliseconds(delayMs));

    bool ok = false;
    const long pid = arguments[1].toLong(&ok);
    // Waiting for the own process would never end, and ids up to 1 name no single ordinary process
    // to wait for.
    if (!ok || pid <= 1 || pid == static_cast<long>(::getpid())) {
        Trace(trace, "refused: process id");
        return 0;
    }
    const ModulePaths& own = ModulePaths::Current();
    const QString path = arguments[2];
    if (!IsOwnBackupPath(path, own.folder, own.fileName)) {
        Trace(trace, "refused: not the own backup");
        return 0;
    }
    WaitForProcessEnd(pid);
    struct stat st;
    const QByteArray native = QFile::encodeName(path);
    // lstat() does not follow a symbolic link, so the check looks at the same entry that unlink()
    // removes.
    if (::lstat(native.constData(), &st) != 0 || S_ISDIR(st.st_mode)) {
        Trace(trace, "nothing to delete");
        return 0;
    }
    Trace(trace, ::unlink(native.constData()) == 0 ? "deleted" : "delete failed");
    return 0;
}
