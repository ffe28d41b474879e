/*
 * Swaps a set of files in one folder so that the swap can be undone. The order is CreateTempFile
 * for each name, BackupFiles, RenameTempFiles, and then either RemoveBackups to commit or
 * RestoreFiles to roll back. Two sets, the names backed up and the names installed, record what
 * this run has changed; both closing steps work from them and clear them.
 */
#include "FileInstaller.h"

#include <QDebug>
#include <QFile>

#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

QByteArray Native(const QString& path)
{
    return QFile::encodeName(path);
}

// lstat looks at the entry itself, so a link whose target is gone still counts as existing and
// gets backed up.
bool Exists(const QString& path)
{
    struct stat st;
    return ::lstat(Native(path).constData(), &st) == 0;
}

bool RemoveEntry(const QString& path)
{
    return ::unlink(Native(path).constData()) == 0;
}

} // namespace

FileInstaller::FileInstaller(QString folder)
    : m_folder(std::move(folder))
{
    // "/opt/app//" becomes "/opt/app"; the size test keeps a lone "/" from turning into an empty
    // path.
    while (m_folder.size() > 1 && m_folder.endsWith(u'/'))
        m_folder.chop(1);
}

QString FileInstaller::PathOf(const QString& name) const
{
    return m_folder + u'/' + name;
}

QString FileInstaller::TempPathOf(const QString& name) const
{
    return PathOf(name) + QLatin1String(".tmp");
}

QString FileInstaller::BackupPathOf(const QString& name) const
{
    return PathOf(name) + QLatin1String(".bak");
}

int FileInstaller::CreateTempFile(const QString& name)
{
    const QByteArray temp = Native(TempPathOf(name));
    // A missing entry is the normal case. Any other failure, such as a directory of that name,
    // ends the call with -1.
    if (::unlink(temp.constData()) != 0 && errno != ENOENT)
        return -1;
    const int fd = ::open(temp.constData(), O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
    if (fd < 0)
        return -1;
    struct stat current;
    // The mode given to open is narrowed by the umask, while fchmod is not: a 0755 program under
    // umask 022 would otherwise come out as 0644.
    if (::stat(Native(PathOf(name)).constData(), &current) == 0 && S_ISREG(current.st_mode))
        ::fchmod(fd, current.st_mode & 0777);
    return fd;
}

// rename replaces an existing target in one step, so a leftover backup of an earlier run is
// overwritten. The hook is asked first and can refuse the move.
bool FileInstaller::Move(const QString& from, const QString& to)
{
    if (m_hook && !m_hook(from, to))
        return false;
    return ::rename(Native(from).constData(), Native(to).constData()) == 0;
}

void FileInstaller::SetFailingMove(const QString& name)
{
    if (name.isEmpty()) {
        m_hook = nullptr;
        return;
    }
    const QString from = TempPathOf(name);
    // Compares the source path only, so backup and restore moves still succeed. It replaces a hook
    // set through SetMoveHook.
    m_hook = [from](const QString& source, const QString&) { return source != from; };
}

bool FileInstaller::BackupFiles(const QStringList& names)
{
    for (const QString& name : names) {
        if (!Exists(PathOf(name)))
            continue; // a new file: nothing to keep
        if (!Move(PathOf(name), BackupPathOf(name))) {
            qDebug() << "backup failed:" << name;
            // If b fails in the list a, b, c, then a is moved back and c is left alone, since
            // neither set holds it.
            RestoreFiles(names);
            return false;
        }
        m_backedUp.insert(name);
    }
    return true;
}

bool FileInstaller::RenameTempFiles(const QStringList& names, const std::function<void(const QString&)>& onFailure)
{
    bool all = true;
    for (const QString& name : names) {
        if (Move(TempPathOf(name), PathOf(name))) {
            m_installed.insert(name);
            qDebug("文件重命名成功.");
        } else {
            all = false;
            if (onFailure)
                onFailure(name);
        }
    }
    return all;
}

QString FileInstaller::RemoveBackups(const QStringList& names, const QString& ownName)
{
    QString kept;
    for (const QString& name : names) {
        // A backup file that this run did not make is left in place.
        if (!m_backedUp.contains(name))
            continue;
        if (name == ownName) {
            kept = BackupPathOf(name);
            continue;
        }
        if (!RemoveEntry(BackupPathOf(name)))
            qDebug() << "backup not deleted:" << BackupPathOf(name);
    }
    // With both sets empty, a later RestoreFiles changes nothing.
    m_backedUp.clear();
    m_installed.clear();
    return kept;
}

void FileInstaller::RestoreFiles(const QStringList& names)
{
    for (const QString& name : names) {
        if (m_backedUp.contains(name)) {
            // Moves the old file straight over the new one, so it works whether or not the new
            // file had been installed.
            if (!Move(BackupPathOf(name), PathOf(name)))
                qDebug() << "restore failed:" << name;
        } else if (m_installed.contains(name)) {
            RemoveEntry(PathOf(name));
        }
    }
    m_backedUp.clear();
    m_installed.clear();
}

void FileInstaller::DeleteTempFiles(const QStringList& names)
{
    for (const QString& name : names) {
        struct stat st;
        const QByteArray temp = Native(TempPathOf(name));
        // Names whose download never began have no entry and are skipped, as are directories.
        if (::lstat(temp.constData(), &st) == 0 && !S_ISDIR(st.st_mode))
            ::unlink(temp.constData());
    }
}
