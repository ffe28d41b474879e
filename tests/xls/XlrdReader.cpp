/*
 * Looks up once a Python that can import xlrd, runs the dump script with it on the given path and
 * turns the printed JSON into an object; a failed run or unreadable output comes back as an object
 * with an "error" key.
 */
#include "xls/XlrdReader.h"

#include "ui/docout/ToolRunner.h"
#include <QJsonDocument>
#include <QStandardPaths>

QString XlrdPython()
{
    // Debian's interpreter first: python3-xlrd installs for it, and PATH may lead
    // to another Python without the module.
    static const QString found = [] {
        for (const QString& candidate : { QStringLiteral("/usr/bin/python3"), QStringLiteral("python3") }) {
            const QString program = candidate.startsWith(u'/') ? candidate : QStandardPaths::findExecutable(candidate);
            if (program.isEmpty())
                continue;
            // Output starting with x means that the interpreter ran and the import worked; the
            // next candidate is tried otherwise.
            if (RunTool(program, { QStringLiteral("-c"), QStringLiteral("import xlrd; print('xlrd')") })
                    .startsWith(u'x'))
                return program;
        }
        return QString();
    }();
    return found;
}

QJsonObject ReadWithXlrd(const QString& path)
{
    const QString out = RunTool(XlrdPython(), { QStringLiteral(XLS_DUMP_SCRIPT), path });
    if (out.isNull())
        return { { QStringLiteral("error"), QStringLiteral("the dump script did not run") } };
    QJsonParseError error;
    const QJsonDocument doc = QJsonDocument::fromJson(out.toUtf8(), &error);
    if (!doc.isObject())
        return { { QStringLiteral("error"), QStringLiteral("unreadable output: ") + error.errorString() } };
    return doc.object();
}
