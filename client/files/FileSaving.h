#pragma once
// Saving files that arrive from the server: names reduced to plain base names before
// they touch the disk, whole-file writes that leave no partial file behind, and the
// save-as question asked on the UI thread.
#include <QByteArray>
#include <QString>
#include <functional>
#include <string>

// The base name of a file name taken from the server: the part after the last '/' or
// '\\' (so "a/../b.pdf", "C:\\x\\b.pdf" and "/etc/b.pdf" all give "b.pdf"), surrounding
// blanks removed. Empty when nothing usable remains ("", ".", "..", control characters):
// such a name is refused.
QString ReduceToBaseName(const QString& serverName);
// The same for a GBK name from the wire.
QString ReduceGbkToBaseName(const std::string& gbkName);

// Writes `data` to `path` as a whole: through a temporary file that replaces the target
// only when everything was written. False with a user-readable reason in `error`.
// Any thread.
bool SaveBytesToFile(const QString& path, const QByteArray& data, QString* error = nullptr);

// The user-readable message for a failed write of `path`.
QString SaveFailedMessage(const QString& path, const QString& reason);

// The save-as dialog ("保存文件...", filter "所有文件(*.*)") with `proposedName` filled
// in, owned by the main window. Returns the chosen path, empty when cancelled. UI thread.
QString AskSaveFileName(const QString& proposedName);
// Test hook: answers the save-as dialog instead of showing it (an empty function
// restores the dialog).
void SetSaveFileNameHook(std::function<QString(const QString& proposedName)> hook);
