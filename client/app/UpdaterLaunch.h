#pragma once
// Hand-over to the updater program QuorvelAutoUpdate and finishing its self-update.
#include <QString>
#include <QStringList>
#include <functional>

inline constexpr const char* kUpdaterProgramName = "QuorvelAutoUpdate";
inline constexpr const char* kClientProgramName = "qvledger";
inline constexpr int kUpdaterAppId = 1002;

// Completes the updater's parameter text "<token>,<host>,<port>" begun by the
// version-check reply: appends ",<program file name (at most 127 characters)>,1002".
QString CompleteUpdaterArgs(const QString& args, const QString& programFileName);

struct UpdaterLaunchResult {
    bool started = false;
    QString program; // full path of the updater
    QStringList arguments; // one argument: the five-field text
    QString workingFolder; // the program folder
};

// Starts <program folder>/QuorvelAutoUpdate with the completed text as its one argument,
// the program folder as working folder, no shell. When it cannot be started, shows
// "升级程序启动失败，请重新安装客户端！" (ShowMessage). Returns what was run.
UpdaterLaunchResult LaunchUpdater(const QString& updateArgs);

// Test hook: replaces the process start (program, arguments, working folder) -> started.
void SetUpdaterStartHook(std::function<bool(const QString&, const QStringList&, const QString&)> hook);

// Finishes a downloaded update of the updater: when <folder>/QuorvelAutoUpdate.tmp is
// longer than 1024 bytes it replaces <folder>/QuorvelAutoUpdate in one atomic rename
// (the old file stays when the rename fails). Returns true when it was replaced.
bool ApplyUpdaterUpdate(const QString& folder);
bool ApplyUpdaterUpdate();
