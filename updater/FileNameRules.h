#pragma once

#include <QString>
#include <QStringList>

// True for a plain file name that stays inside its folder: not empty, not
// "." or "..", no '/' or '\\', no drive prefix ("C:"), no control characters.
bool IsPlainBaseName(const QString& name);

// The names of a file-list reply: cut at commas, empty pieces and repeated
// names dropped, first occurrence order kept.
QStringList CutFileList(const QString& text);

// Checks the whole list before anything touches the disk: every name plain,
// expressible in the server's code page, and no name equal to another's
// working names (name + ".tmp", name + ".bak"). `why` gets the first problem.
bool IsSafeFileList(const QStringList& names, QString* why = nullptr);
