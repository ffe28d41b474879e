#pragma once
// Reads .xls files back with xlrd, a reader independent of the writer, through the
// dump script beside this file; the result is its JSON (see xls_dump.py).
#include <QJsonObject>
#include <QString>

// The Python that has xlrd (Debian's python3-xlrd), or empty when there is none.
QString XlrdPython();

// What xlrd read from `path`; {"error": ...} when it could not read it.
QJsonObject ReadWithXlrd(const QString& path);
