/*
 * Starts the separate updater program with one comma-separated argument and, independently of
 * that, swaps in a downloaded replacement of the updater. LaunchUpdater builds the argument
 * through CompleteUpdaterArgs, then passes it to the start hook when one is set, otherwise to a
 * detached process. ApplyUpdaterUpdate works on files alone and shares only the updater's file
 * name with the launch.
 */
#include "app/UpdaterLaunch.h"

#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <cstdio>

#include "app/AppPaths.h"
#include "app/MessageBox.h"

namespace {
std::function<bool(const QString&, const QStringList&, const QString&)> g_startHook;
}

void SetUpdaterStartHook(std::function<bool(const QString&, const QStringList&, const QString&)> hook)
{
    g_startHook = std::move(hook);
}

QString CompleteUpdaterArgs(const QString& args, const QString& programFileName)
{
    // With args "T,h,80" and the name "qvledger" this gives "T,h,80,qvledger,1002".
    return args + QLatin1Char(',') + programFileName.left(127) + QLatin1Char(',') + QString::number(kUpdaterAppId);
}

UpdaterLaunchResult LaunchUpdater(const QString& updateArgs)
{
    UpdaterLaunchResult r;
    r.workingFolder = AppPaths::ProgramFolder();
    r.program = GetExeDirectory() + QLatin1String(kUpdaterProgramName);
    const QString self = QFileInfo(AppPaths::ProgramFile()).fileName();
    r.arguments = QStringList { CompleteUpdaterArgs(
        updateArgs, self.isEmpty() ? QString::fromLatin1(kClientProgramName) : self) };
    // Started directly (no shell), so nothing in the text is interpreted.
    if (g_startHook)
        r.started = g_startHook(r.program, r.arguments, r.workingFolder);
    else
        r.started
            = QFileInfo(r.program).isExecutable() && QProcess::startDetached(r.program, r.arguments, r.workingFolder);
    if (!r.started)
        ShowMessage(nullptr, QStringLiteral("升级程序启动失败，请重新安装客户端！"), QStringLiteral("提示"),
            QMessageBox::Warning);
    return r;
}

bool ApplyUpdaterUpdate(const QString& folder)
{
    const QString target = folder + QLatin1Char('/') + QLatin1String(kUpdaterProgramName);
    const QString pending = target + QStringLiteral(".tmp");
    QFileInfo info(pending);
    if (!info.isFile() || info.size() <= 1024)
        return false;
    QFile tmp(pending);
    // Nothing is written: the open only proves that the pending file can be read and written
    // before it is touched further.
    if (!tmp.open(QIODevice::ReadWrite))
        return false;
    tmp.close();
    // The execute bits must be set before the rename, because LaunchUpdater refuses to start a
    // program file that is not executable.
    QFile::setPermissions(pending,
        QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner | QFile::ReadGroup | QFile::ExeGroup | QFile::ReadOther
            | QFile::ExeOther);
    // rename(2) replaces the old program in one step: either the new file is in place or
    // the old one is still there.
    return std::rename(QFile::encodeName(pending).constData(), QFile::encodeName(target).constData()) == 0;
}

bool ApplyUpdaterUpdate()
{
    return ApplyUpdaterUpdate(AppPaths::ProgramFolder());
}
