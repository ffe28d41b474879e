#pragma once
// Reading list exports back with independent readers: xlrd (through the .xls tests' dump
// script, formatting on) and LibreOffice headless converting to CSV. Neither check skips:
// a missing reader is a failure (scripts/setup.sh installs both).
#include <QJsonArray>
#include <QJsonObject>
#include <QString>
#include <QStringList>
#include <map>
#include <utility>

namespace exporttest {

struct Cell {
    QString kind; // "text", "blank", "number"
    QString text;
    int xf = -1;
};
using Cells = std::map<std::pair<int, int>, Cell>;

// What xlrd read ({"error": ...} when it could not, or when xlrd is missing).
QJsonObject ReadWithXlrd(const QString& path);
QJsonObject FirstSheet(const QJsonObject& book);
Cells CellsOf(const QJsonObject& sheet);
// The extended format `xf` of the book (empty when out of range).
QJsonObject XfOf(const QJsonObject& book, int xf);
// Merged ranges as "r1-r2:c1-c2" texts (xlrd's half-open ranges).
QStringList MergesOf(const QJsonObject& sheet);
// The text of each of the first `rows` rows, its first `columns` cells joined by "|"
// (a cell xlrd did not list as "").
QStringList RowsOf(const Cells& cells, int rows, int columns);

// Converts the workbooks to CSV (UTF-8, comma, double quotes) with one LibreOffice start;
// returns the CSV of each in order, a null string for one that did not convert. An
// empty list when LibreOffice is missing or did not run.
QStringList ConvertWithLibreOffice(const QStringList& paths, const QString& workDir);
// Whether LibreOffice (soffice) is on PATH.
bool HaveLibreOffice();

} // namespace exporttest
