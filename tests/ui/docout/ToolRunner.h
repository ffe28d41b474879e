#pragma once
// Runs the independent readers the document tests check their output with
// (pdftotext, zbarimg, unrtf, soffice).
#include <QString>
#include <QStringList>

// True when `program` is on PATH.
bool HaveTool(const QString& program);

// Runs the program to its end (at most 60 s); returns its standard output, or a
// null string when it could not run or exited with an error.
QString RunTool(const QString& program, const QStringList& args, const QString& workDir = {});

// The bytes zbarimg decodes from an image file, read as UTF-8 (null when nothing is found).
QString DecodeQrFile(const QString& imagePath);
