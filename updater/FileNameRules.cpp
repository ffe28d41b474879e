/*
 * Decides which file names from the server may be used on disk. A reply is first cut by
 * CutFileList, then IsSafeFileList checks the resulting names together, using IsPlainBaseName for
 * each one.
 */
#include "FileNameRules.h"

#include "platform/text/TextCodec.h"

#include <QSet>

bool IsPlainBaseName(const QString& name)
{
    if (name.isEmpty() || name == QLatin1String(".") || name == QLatin1String(".."))
        return false;
    for (const QChar c : name) {
        if (c == u'/' || c == u'\\' || c.unicode() < 0x20 || c.unicode() == 0x7F)
            return false;
    }
    // A drive-qualified name ("C:x", "C:") would be absolute or drive-relative
    // on the server's home platform.
    if (name.size() >= 2 && name[1] == u':' && name[0].isLetter() && name[0].unicode() < 0x80)
        return false;
    return true;
}

QStringList CutFileList(const QString& text)
{
    QStringList names;
    QSet<QString> seen;
    // "a,,b,a" gives a, b.
    for (const QString& piece : text.split(u',')) {
        if (piece.isEmpty() || seen.contains(piece))
            continue;
        seen.insert(piece);
        names.append(piece);
    }
    return names;
}

// An empty list passes, so the caller has to test for that itself. The check stops at the first
// problem.
bool IsSafeFileList(const QStringList& names, QString* why)
{
    auto refuse = [why](const QString& reason) {
        if (why)
            *why = reason;
        return false;
    };
    // The set exposes repeats by its smaller size and serves the collision lookups below.
    const QSet<QString> all(names.begin(), names.end());
    if (all.size() != names.size())
        return refuse(QStringLiteral("repeated name"));
    for (const QString& name : names) {
        if (!IsPlainBaseName(name))
            return refuse(QStringLiteral("not a plain file name: ") + name);
        if (!Utf8ToGbkStrict(name.toStdString()))
            return refuse(QStringLiteral("no GBK form: ") + name);
        for (const char* suffix : { ".tmp", ".bak" }) {
            // With both "a" and "a.tmp" listed, the download of the first would use the path where
            // the second is to be installed.
            if (all.contains(name + QLatin1String(suffix)))
                return refuse(QStringLiteral("collides with a working file of ") + name);
        }
    }
    return true;
}
