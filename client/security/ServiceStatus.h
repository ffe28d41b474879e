#pragma once
// The texts of the security services' rows (codes 101 to 113) and the amounts behind
// them: what a state report (13042) or a confirmed change (13043, 13047) shows, the
// amount a row hands to its setting dialog, and the value stored in the session.
// Amounts are compared exactly (Decimal); a parameter that is not a number counts as 0.
// No widgets.
#include "app/Decimal.h"

#include <QString>
#include <string>

namespace ServiceStatus {

inline const QString kOpen = QStringLiteral("已开启");
inline const QString kClosed = QStringLiteral("已关闭");
inline const QString kAnyAmount = QStringLiteral("任意金额");

// The value of a service parameter: the number it is, else 0.
Decimal ParamValue(const QString& param);
// Its integer part (atoi's reading of a number).
long long ParamInteger(const QString& param);

// "元/日" for the daily limits 110 and 112, "元/笔" for every other amount row.
QString Unit(int code);
// True for the amount and limit rows 106 to 113; false for the switches 101 to 105.
bool IsAmountRow(int code);

// The status text of an amount row (106 to 113) that the server reports open with
// `param` (13042, OPENFLAG 2).
QString Reported(int code, const QString& param);
// The status text after the server confirmed a change of an amount row to `param`
// (13043, 13047 with RESCODE 0).
QString Confirmed(int code, const QString& param);
// The session value for a confirmed `param`: "-1" when the row shows "已关闭", else the
// parameter (106 and 107: the integer part, they are int32 fields).
std::string SessionValue(int code, const QString& param);

// The amount a row hands to its dialog, taken from its status text: "已关闭" gives ""
// (the certificate row 108 "-1"), "任意金额" "0", otherwise the text without its unit.
QString RowAmount(int code, const QString& status);

}
