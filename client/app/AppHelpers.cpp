/*
 * Turns times, amounts and typed input into display text or checked values, and finds the
 * machine's host name and IPv4 address. The number formatters never convert the figures they
 * print: they split off the sign, cut at the dot, group the integer characters and join the pieces
 * again. FormatAmount leaves that work to InsertThousandsSeparators, while FormatDecimal uses the
 * same grouping and sign helpers with its own rule for the fraction. No state is kept between
 * calls, so they can be called in any order.
 */
#include "app/AppHelpers.h"

#include <QSysInfo>
#include <cstdio>
#include <cstdlib>
#include <ctime>

#include <arpa/inet.h>
#include <ifaddrs.h>
#include <net/if.h>
#include <netinet/in.h>

QString GetLocalTimeString(const QDateTime& when)
{
    const QDate d = when.date();
    const QTime t = when.time();
    return QString::asprintf("%d-%02d-%02d %d:%d:%d", d.year(), d.month(), d.day(), t.hour(), t.minute(), t.second());
}

QString GetLocalTimeString()
{
    // One reading of the clock supplies both date and time, so they cannot fall on different sides
    // of midnight.
    return GetLocalTimeString(QDateTime::currentDateTime());
}

namespace {
// Puts ',' between groups of three characters of `digits`, counted from the right.
QString Group(const QString& digits)
{
    QString out;
    const qsizetype n = digits.size();
    out.reserve(n + n / 3);
    for (qsizetype i = 0; i < n; ++i) {
        // n - i is the number of characters still to come: for "1234567" commas go in before i = 1
        // and i = 4, giving "1,234,567". The i > 0 test keeps "123" from starting with a comma.
        if (i > 0 && (n - i) % 3 == 0)
            out += QLatin1Char(',');
        out += digits[i];
    }
    return out;
}

// Splits off a leading sign so that only the digits are grouped.
QString TakeSign(QString& text)
{
    // Shortens the caller's text in place; the caller must put the returned sign back in front.
    if (!text.isEmpty() && (text[0] == QLatin1Char('-') || text[0] == QLatin1Char('+'))) {
        QString sign = text.left(1);
        text.remove(0, 1);
        return sign;
    }
    return {};
}
}

QString InsertThousandsSeparators(const QString& number)
{
    if (number.isEmpty())
        return {};
    QString rest = number;
    const QString sign = TakeSign(rest);
    const qsizetype dot = rest.indexOf(QLatin1Char('.'));
    const QString integer = dot < 0 ? rest : rest.left(dot);
    QString fraction = dot < 0 ? QString() : rest.mid(dot);
    // The fraction still carries its dot here, so size 1 is a bare trailing dot: "12." and "12"
    // both become "12.00", while "12.5" stays as it is.
    if (fraction.size() <= 1)
        fraction = QStringLiteral(".00");
    return sign + Group(integer) + fraction;
}

QString FormatAmount(const QString& amount)
{
    QString text = amount.trimmed();
    if (text.isEmpty())
        return QStringLiteral("0.00");
    // Only the sign of the number matters here.
    const QByteArray latin = text.toLatin1();
    const bool negative = std::strtod(latin.constData(), nullptr) < 0;
    if (negative)
        text.remove(0, 1);
    // The minus is already off, so the limit of 31 counts the digits and the dot; anything beyond
    // is dropped, not rounded.
    text = InsertThousandsSeparators(text.left(31));
    return negative ? QLatin1Char('-') + text : text;
}

QString FormatDecimal(const QString& number, int decimals)
{
    if (number.isEmpty())
        return QStringLiteral("--");
    const qsizetype dot = number.lastIndexOf(QLatin1Char('.'));
    // ".5" is read as 0.5 (taking the whole text as the integer part printed ".5.00").
    QString integer = dot > 0 ? number.left(dot) : dot == 0 ? QStringLiteral("0") : number;
    const bool hasFraction = dot >= 0;
    QString fraction = hasFraction ? number.mid(dot + 1) : QString();

    integer = integer.left(63);
    const QString sign = TakeSign(integer);
    // Tested after the sign is gone, so "-123" counts as three characters and stays ungrouped.
    if (integer.size() >= 4)
        integer = Group(integer);
    integer = sign + integer;

    if (decimals <= 0)
        return integer; // never a bare '.' at the end
    if (!hasFraction)
        return integer + QLatin1Char('.') + QString(decimals, QLatin1Char('0'));
    // With two decimals, "1234.5" ends as "1,234.50" and "1234.567" as "1,234.56".
    if (fraction.size() > decimals)
        fraction.truncate(decimals);
    else
        fraction += QString(decimals - fraction.size(), QLatin1Char('0'));
    return integer + QLatin1Char('.') + fraction;
}

QString IntToString(int value)
{
    return QString::number(value);
}

bool ParseDateTime(const QString& text, std::int64_t& out)
{
    out = -1;
    const QByteArray latin = text.toLatin1();
    int y = 0, mo = 0, d = 0, h = 0, mi = 0, s = 0;
    const int matched = std::sscanf(latin.constData(), "%04d-%02d-%02d %02d:%02d:%02d", &y, &mo, &d, &h, &mi, &s);
    // Empty text makes sscanf return EOF, which is negative, hence the test for zero or less.
    if (matched <= 0)
        return false;
    if (y < 1970)
        y = 1970;
    std::tm tm {};
    tm.tm_year = y - 1900;
    tm.tm_mon = mo - 1;
    tm.tm_mday = d;
    tm.tm_hour = h;
    tm.tm_min = mi;
    tm.tm_sec = s;
    tm.tm_isdst = 0;
    // mktime normalises fields that are out of range instead of refusing them: 2024-02-30 becomes
    // 1 March 2024.
    const std::time_t t = std::mktime(&tm);
    if (t == static_cast<std::time_t>(-1))
        return false;
    out = static_cast<std::int64_t>(t);
    return true;
}

QStringList SplitString(const QString& text, const QString& delimiter)
{
    // Qt would otherwise split between all the characters and add empty pieces at both ends.
    if (delimiter.isEmpty())
        return { text };
    return text.split(delimiter, Qt::KeepEmptyParts);
}

bool IsPasswordRuleMet(const QString& password)
{
    bool digit = false, letter = false, symbol = false;
    const QLatin1String symbols(kPasswordSymbols);
    for (QChar c : password) {
        const char16_t u = c.unicode();
        if (u >= '0' && u <= '9')
            digit = true;
        else if ((u >= 'a' && u <= 'z') || (u >= 'A' && u <= 'Z'))
            letter = true;
        else if (u < 0x80 && symbols.contains(c))
            symbol = true;
    }
    // Each kind counts once: "abc123" scores 2 and passes, "abcdef" scores 1 and fails.
    return int(digit) + int(letter) + int(symbol) >= 2;
}

bool IsMobileNumber(const QString& number)
{
    const QStringList firsts = SplitString(QStringLiteral("1"), QStringLiteral(","));
    return number.size() == 11 && firsts.contains(number.left(1));
}

QString GetLocalHostName()
{
    return QSysInfo::machineHostName().left(255);
}

QString GetLocalIpAddress()
{
    // The first IPv4 address of the machine's own interfaces that are up and running,
    // loopback aside; no name lookup goes to the network.
    QString address = QStringLiteral("127.0.0.1");
    ifaddrs* list = nullptr;
    if (::getifaddrs(&list) != 0)
        return address;
    for (const ifaddrs* i = list; i; i = i->ifa_next) {
        const unsigned flags = i->ifa_flags;
        // An interface may have no address, so the null test must come before the family is read.
        if (!i->ifa_addr || i->ifa_addr->sa_family != AF_INET || !(flags & IFF_UP) || !(flags & IFF_RUNNING)
            || (flags & IFF_LOOPBACK))
            continue;
        char text[INET_ADDRSTRLEN] = {};
        const auto* in = reinterpret_cast<const sockaddr_in*>(i->ifa_addr);
        if (::inet_ntop(AF_INET, &in->sin_addr, text, sizeof text)) {
            address = QString::fromLatin1(text);
            // Leaves the loop rather than the function, so that the list is still freed.
            break;
        }
    }
    ::freeifaddrs(list);
    return address;
}
