/*
 * Turns exported workbooks into plain values that tests can compare, by two separate routes. On
 * the first, ReadWithXlrd yields a JSON book, FirstSheet picks its sheet, and CellsOf, MergesOf
 * and RowsOf reduce that to maps and strings. On the second, ConvertWithLibreOffice runs one
 * headless conversion and reads the CSV files back. Absent JSON entries turn into empty values, so
 * a book that holds just an error gives an empty sheet.
 */
#include "ui/ExportReadBack.h"

#include "ui/docout/ToolRunner.h"
#include "xls/XlrdReader.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace exporttest {

QJsonObject ReadWithXlrd(const QString& path)
{
    if (XlrdPython().isEmpty())
        return { { QStringLiteral("error"), QStringLiteral("python3-xlrd is not installed (scripts/setup.sh)") } };
    // The leading :: picks the global function; without it this one would call itself.
    return ::ReadWithXlrd(path);
}

QJsonObject FirstSheet(const QJsonObject& book)
{
    return book.value(QStringLiteral("sheets")).toArray().at(0).toObject();
}

Cells CellsOf(const QJsonObject& sheet)
{
    Cells cells;
    for (const QJsonValue& v : sheet.value(QStringLiteral("cells")).toArray()) {
        const QJsonArray a = v.toArray();
        // Each entry is an array of row, column, kind, text and format index; a later entry for
        // the same position replaces the earlier one.
        cells[{ a.at(0).toInt(), a.at(1).toInt() }] = { a.at(2).toString(), a.at(3).toString(), a.at(4).toInt() };
    }
    return cells;
}

QJsonObject XfOf(const QJsonObject& book, int xf)
{
    return book.value(QStringLiteral("xfs")).toArray().at(xf).toObject();
}

QStringList MergesOf(const QJsonObject& sheet)
{
    QStringList out;
    for (const QJsonValue& v : sheet.value(QStringLiteral("merged")).toArray()) {
        const QJsonArray m = v.toArray();
        out << QStringLiteral("%1-%2:%3-%4")
                   .arg(m.at(0).toInt())
                   .arg(m.at(1).toInt())
                   .arg(m.at(2).toInt())
                   .arg(m.at(3).toInt());
    }
    // Sorted as text, so the result does not depend on the order in the file, and "10-11:0-1"
    // comes before "2-3:0-1".
    out.sort();
    return out;
}

QStringList RowsOf(const Cells& cells, int rows, int columns)
{
    QStringList out;
    for (int r = 0; r < rows; ++r) {
        QStringList line;
        for (int c = 0; c < columns; ++c) {
            auto it = cells.find({ r, c });
            line << (it == cells.end() ? QString() : it->second.text);
        }
        out << line.join(QLatin1Char('|'));
    }
    return out;
}

bool HaveLibreOffice()
{
    return HaveTool(QStringLiteral("soffice"));
}

QStringList ConvertWithLibreOffice(const QStringList& paths, const QString& workDir)
{
    if (!HaveLibreOffice())
        return {};
    const QString out = QDir(workDir).filePath(QStringLiteral("csv"));
    QDir().mkpath(out);
    // A profile of its own, so that no running office or earlier profile is touched.
    QStringList args { QStringLiteral("--headless"), QStringLiteral("--norestore"),
        QStringLiteral("-env:UserInstallation=file://") + QDir(workDir).filePath(QStringLiteral("profile")),
        QStringLiteral("--convert-to"), QStringLiteral("csv:Text - txt - csv (StarCalc):44,34,76"),
        QStringLiteral("--outdir"), out };
    args << paths;
    if (RunTool(QStringLiteral("soffice"), args, workDir, kOfficeTimeoutMs).isNull())
        return {};
    QStringList csv;
    for (const QString& p : paths) {
        // The output takes the workbook's name up to its last dot, a.b.xls giving a.b.csv, so the
        // workbooks of one call need different base names.
        QFile f(QDir(out).filePath(QFileInfo(p).completeBaseName() + QStringLiteral(".csv")));
        csv << (f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString());
    }
    return csv;
}

} // namespace exporttest
