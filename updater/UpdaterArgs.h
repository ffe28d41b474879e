#pragma once

#include <QString>
#include <QStringList>

#include <optional>

// The four values the client hands to the updater on its command line
// ("token,address,port,client,systemid"; the token is optional and ignored).
struct UpdaterArgs {
    QString serverAddress;
    QString port;
    QString clientFile;
    QString systemId;

    // Splits `commandText` and keeps the last four of four or five fields.
    // Refuses other counts and a client file name that is not a plain base name.
    static std::optional<UpdaterArgs> Parse(const QString& commandText);
};

// Splits at commas: an empty piece before a comma is dropped, the text after
// the last comma is always kept (so "" gives one empty field).
QStringList SplitFields(const QString& text);

// The command text after the program name: the arguments joined by blanks,
// as a raw command line would read.
QString CommandTextFromArguments(const QStringList& argumentsAfterProgram);

// Text to integer the way atoi does it: leading blanks, an optional sign,
// then digits; no digits give 0.
int PortFromText(const QString& text);
