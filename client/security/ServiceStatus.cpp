/*
 * Translates service parameters into row texts and session values, and row texts back into
 * amounts. Reported and Confirmed append the text from Unit and RowAmount strips it again, so all
 * three must be given the same code. Nothing is stored between calls.
 */
#include "security/ServiceStatus.h"

namespace ServiceStatus {

Decimal ParamValue(const QString& param)
{
    return Decimal::Parse(param.toStdString()).value_or(Decimal());
}

long long ParamInteger(const QString& param)
{
    return ParamValue(param).ToInt64();
}

QString Unit(int code)
{
    return code == 110 || code == 112 ? QStringLiteral("元/日") : QStringLiteral("元/笔");
}

bool IsAmountRow(int code)
{
    return code >= 106 && code <= 113;
}

namespace {
    // 109 to 112: a limit applies when it is above zero (0.50 is a limit).
    bool LimitSet(const QString& param)
    {
        return ParamValue(param) > Decimal();
    }
}

QString Reported(int code, const QString& param)
{
    switch (code) {
    // The integer part decides here, so "0.50" shows as closed, while for 109 to 112 it is a
    // limit.
    case 106:
    case 107:
        return ParamInteger(param) < 1 ? kClosed : param + Unit(code);
    case 108:
        // The text itself is compared: "0" means any amount, but "0.00" shows as closed.
        if (ParamInteger(param) < 1)
            return param == QLatin1String("0") ? kAnyAmount : kClosed;
        return param + Unit(code);
    case 109:
    case 110:
    case 111:
    case 112:
        return LimitSet(param) ? param + Unit(code) : kClosed;
    case 113:
        // Strictly above the bound, so "0.0001" itself still shows as closed.
        return ParamValue(param) > *Decimal::Parse("0.0001") ? param + Unit(code) : kClosed;
    default:
        return kClosed;
    }
}

QString Confirmed(int code, const QString& param)
{
    switch (code) {
    case 108:
        // Here the number is compared, so "0.00" also means any amount, and "-1" shows as closed.
        if (ParamInteger(param) < 1)
            return ParamInteger(param) == 0 ? kAnyAmount : kClosed;
        return param + Unit(code);
    case 109:
    case 110:
    case 111:
    case 112:
        return LimitSet(param) ? param + Unit(code) : kClosed;
    default:
        return ParamInteger(param) < 1 ? kClosed : param + Unit(code);
    }
}

std::string SessionValue(int code, const QString& param)
{
    switch (code) {
    case 106:
    case 107:
        // "200.75" is stored as "200".
        return ParamInteger(param) < 1 ? "-1" : std::to_string(ParamInteger(param));
    case 108:
        return param.toStdString();
    default:
        return Confirmed(code, param) == kClosed ? "-1" : param.toStdString();
    }
}

QString RowAmount(int code, const QString& status)
{
    if (status == kClosed)
        return code == 108 ? QStringLiteral("-1") : QString();
    if (status == kAnyAmount)
        return QStringLiteral("0");
    // For 106, "500元/笔" gives "500"; a text without the row's unit comes back whole.
    return status.endsWith(Unit(code)) ? status.chopped(Unit(code).size()) : status;
}

}
