#pragma once
// The whole content of a file, or nothing when it cannot be read.
#include <QByteArray>
#include <QFile>
#include <QString>

namespace qvtest {

inline QByteArray ReadAll(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

} // namespace qvtest
