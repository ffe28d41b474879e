#pragma once
// Runs the independent readers the document tests check their output with
// (pdftotext, zbarimg, unrtf, soffice).
#include <QString>
#include <QStringList>

// True when `program` is on PATH.
bool HaveTool(const QString& program);

// Runs the program to its end (at most `timeoutMs`); returns its standard output, or a
// null string when it could not run or exited with an error.
QString RunTool(const QString& program, const QStringList& args, const QString& workDir = {}, int timeoutMs = 60000);
// LibreOffice's start takes long on a busy machine: its conversions get this long.
inline constexpr int kOfficeTimeoutMs = 240000;

// unrtf's HTML with its numeric entities ("&#25105;") turned back into characters.
QString DecodeHtmlEntities(QString html);

// The bytes zbarimg decodes from an image file, read as UTF-8 (null when nothing is found).
QString DecodeQrFile(const QString& imagePath);
