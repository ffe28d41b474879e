/*
 * Turns the command line into the updater's start values. The arguments are joined to one text,
 * split at commas and taken from the end, so a leading token makes no difference. The port stays
 * text until PortFromText() converts it.
 */
#include "UpdaterArgs.h"

#include "FileNameRules.h"

#include <limits>

QStringList SplitFields(const QString& text)
{
    QStringList fields;
    QString rest = text;
    // "x,,y," gives "x", "y" and "": the empty piece between the commas is dropped and the empty
    // tail is kept.
    for (qsizetype comma = rest.indexOf(u','); comma >= 0; comma = rest.indexOf(u',')) {
        const QString piece = rest.left(comma);
        if (!piece.isEmpty())
            fields.append(piece);
        rest = rest.mid(comma + 1);
    }
    fields.append(rest);
    return fields;
}

QString CommandTextFromArguments(const QStringList& argumentsAfterProgram)
{
    return argumentsAfterProgram.join(u' ');
}

int PortFromText(const QString& text)
{
    qsizetype i = 0;
    while (i < text.size() && (text[i] == u' ' || text[i] == u'\t' || text[i] == u'\n' || text[i] == u'\r'))
        ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == u'+' || text[i] == u'-')) {
        negative = text[i] == u'-';
        ++i;
    }
    long long value = 0;
    for (; i < text.size() && text[i] >= u'0' && text[i] <= u'9'; ++i) {
        value = value * 10 + (text[i].unicode() - u'0');
        // Checked after each digit, so `value` stays far below the limit of long long however long
        // the text is. "+80x" gives 80, as reading stops at the first character that is not a
        // digit.
        if (value > std::numeric_limits<int>::max())
            return 0; // out of range: no usable port either way
    }
    return static_cast<int>(negative ? -value : value);
}

std::optional<UpdaterArgs> UpdaterArgs::Parse(const QString& commandText)
{
    const QStringList fields = SplitFields(commandText);
    if (fields.size() != 4 && fields.size() != 5)
        return std::nullopt;
    // "t,host,7000,client,S1" has five fields, so reading starts at index 1. With an empty token
    // the piece is dropped, four fields remain and reading starts at 0.
    const qsizetype first = fields.size() - 4;
    UpdaterArgs args { fields[first], fields[first + 1], fields[first + 2], fields[first + 3] };
    // The client is started from the updater's own folder by this name.
    if (!IsPlainBaseName(args.clientFile))
        return std::nullopt;
    return args;
}
