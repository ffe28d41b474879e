#pragma once
// Helpers of the ledger's export tests: running a view's exports into a temporary folder
// with the date fixed, and the lines LibreOffice's CSV gives for the rows read back.
#include "ui/CListExport.h"

#include <QDate>
#include <QLatin1Char>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <functional>

namespace exporttest {

// Runs `exports` with the save dialog answered by <dir>/<proposed name>.xls and today
// being 2019-01-04; both hooks are cleared again afterwards.
inline void ExportInto(const QTemporaryDir& dir, const std::function<void()>& exports)
{
    CListExport::SetTodayHook([] { return QDate(2019, 1, 4); });
    CListExport::SetFileDialogHook(
        [&dir](const QString& proposed) { return dir.filePath(proposed + QStringLiteral(".xls")); });
    exports();
    CListExport::SetFileDialogHook(nullptr);
    CListExport::SetTodayHook(nullptr);
}

// Rows read back ("|" between cells, see RowsOf) as CSV lines: "," between cells.
inline QStringList CsvLines(const QStringList& rows)
{
    QStringList out;
    for (QString line : rows)
        out << line.replace(QLatin1Char('|'), QLatin1Char(','));
    return out;
}

} // namespace exporttest
