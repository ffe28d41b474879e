/*
 * Works out where the program reads and writes, and makes single folders below those places. An
 * override wins over everything; without one the program folder comes from the Qt application
 * object, or from the process's own /proc link before that object exists. The data folder follows
 * from the program folder by a write probe. The overrides and the remembered result are plain
 * shared variables without a lock, so SetOverride must not run beside a lookup on another thread.
 */
#include "app/AppPaths.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>
#include <QTemporaryFile>

namespace {
QString g_programOverride;
QString g_dataOverride;

bool IsWritableFolder(const QString& folder)
{
    // QFileInfo::isWritable answers from the mode bits; a real file tells the truth on
    // read-only mounts as well.
    QTemporaryFile probe(folder + QStringLiteral("/.qvwrite-XXXXXX"));
    // The probe file is created by open() and removed again when `probe` leaves scope, so the test
    // leaves nothing in the folder.
    return probe.open();
}
}

namespace AppPaths {

QString ProgramFile()
{
    if (QCoreApplication::instance())
        return QCoreApplication::applicationFilePath();
    return QFileInfo(QStringLiteral("/proc/self/exe")).canonicalFilePath();
}

QString ProgramFolder()
{
    if (!g_programOverride.isEmpty())
        return g_programOverride;
    if (QCoreApplication::instance())
        return QCoreApplication::applicationDirPath();
    return QFileInfo(ProgramFile()).absolutePath();
}

QString DataFolder()
{
    if (!g_dataOverride.isEmpty())
        return g_dataOverride;
    static QString cached;
    static QString cachedFor;
    const QString program = ProgramFolder();
    // The result is tied to the program folder it was found for, so a changed override leads to a
    // new probe instead of an outdated answer. A data override returns above and never enters this
    // cache.
    if (cachedFor == program && !cached.isEmpty())
        return cached;
    QString folder = program;
    if (!IsWritableFolder(program)) {
        folder = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
        if (folder.isEmpty())
            folder = QDir::homePath() + QStringLiteral("/.local/share/Quorvel/qvledger");
        QDir().mkpath(folder);
    }
    cachedFor = program;
    cached = folder;
    return folder;
}

void SetOverride(const QString& programFolder, const QString& dataFolder)
{
    g_programOverride = programFolder;
    g_dataOverride = dataFolder;
}

} // namespace AppPaths

QString GetExeDirectory()
{
    return AppPaths::ProgramFolder() + QLatin1Char('/');
}

QString GetExeDirectoryNoSlash()
{
    return AppPaths::ProgramFolder();
}

bool IsPlainFileName(const QString& name)
{
    // "." and ".." contain no forbidden character, so the loop below would let them through
    // although they name the parent or the folder itself.
    if (name.isEmpty() || name == QLatin1String(".") || name == QLatin1String(".."))
        return false;
    for (QChar c : name) {
        if (c == QLatin1Char('/') || c == QLatin1Char('\\') || c.unicode() < 0x20 || c.unicode() == 0x7f)
            return false;
    }
    return true;
}

bool CreateSubFolder(const QString& parent, const QString& name)
{
    if (parent.isEmpty() || !QFileInfo(parent).isDir() || !IsPlainFileName(name))
        return false;
    QDir dir(parent);
    // An existing folder counts as success, which makes repeated calls harmless. If a plain file
    // has the name, this test fails, mkdir fails too, and the caller gets false.
    if (QFileInfo(dir.filePath(name)).isDir())
        return true;
    return dir.mkdir(name);
}
