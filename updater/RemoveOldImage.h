#pragma once

#include <QStringList>

// The DELETESELF mode: arguments (after the program name) "DELETESELF",
// the process id of the old updater, and the path of its image's backup.
// Waits `delayMs`, then until that process has ended, and deletes the backup,
// but only when the path names this program's own backup in its own folder
// (folder + "/" + own name + ".bak", exactly). Failures are not reported;
// `trace` writes what happened to standard output (tests). Returns 0.
int RemoveOldImage(const QStringList& arguments, int delayMs, bool trace);

// True when `path` is exactly the backup of the program `ownName` in `ownFolder`.
bool IsOwnBackupPath(const QString& path, const QString& ownFolder, const QString& ownName);

// Waits without time limit until process `pid` has ended.
void WaitForProcessEnd(long pid);
