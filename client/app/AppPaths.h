#pragma once
// Where the program's files live.
//
// ProgramFolder(): the folder of the running executable (read-only files shipped with
// it: qvledger.conf, QuorvelAutoUpdate). DataFolder(): the same folder when it is
// writable, otherwise the per-user data folder (created on demand); qvconfig.conf, the
// per-customer folders and pdfTemp live there. Both are returned without a trailing
// separator; use GetExeDirectory() for the form with a trailing '/'.
#include <QString>

namespace AppPaths {
QString ProgramFolder();
QString DataFolder();
// Full path of the running executable.
QString ProgramFile();

// Test hook: replace the program folder and, when given, the data folder (otherwise it
// is chosen from the program folder as usual). Empty texts restore the real ones.
void SetOverride(const QString& programFolder, const QString& dataFolder = {});
}

// The program folder with a trailing '/'.
QString GetExeDirectory();
// The program folder without the trailing '/'.
QString GetExeDirectoryNoSlash();

// Makes parent/name (one level). False when the parent is not an existing folder or the
// name is not a plain base name; true when the folder exists afterwards.
bool CreateSubFolder(const QString& parent, const QString& name);

// True when `name` is a plain base name: not empty, not "." or "..", no '/' or '\\',
// no control characters. Names taken from the server must pass before they touch the disk.
bool IsPlainFileName(const QString& name);
