#pragma once
// Shared text, number, date and input-rule helpers (no widgets). Amounts and rates are
// decimal texts: these helpers work on the text and never round.
#include <QDateTime>
#include <QString>
#include <QStringList>
#include <cstdint>

// Local time as "%d-%02d-%02d %d:%d:%d" (no leading zero on hour, minute, second).
QString GetLocalTimeString();
QString GetLocalTimeString(const QDateTime& when);

// Groups the integer part with ',' every three characters; the part from the first '.'
// on is kept; ".00" is appended when there is no fraction. A leading sign stays in front
// of the digits (never "-,123"). Empty in, empty out.
QString InsertThousandsSeparators(const QString& number);

// Amount for display: trimmed; empty or blank -> "0.00"; a negative amount keeps its
// '-' in front of the grouped digits ("-1,234.5").
QString FormatAmount(const QString& amount);

// Fixed decimals for display: empty -> "--"; the integer part grouped when it has four or
// more digits; the fraction padded with '0' or cut (never rounded) to `decimals`. With 0
// decimals the result has no '.' at all.
QString FormatDecimal(const QString& number, int decimals);

QString IntToString(int value);

// Reads "YYYY-MM-DD[ hh:mm:ss]" (fields not present are 0; a year before 1970 counts as
// 1970) as local time; stores seconds since 1970 in `out`. False (out = -1) when nothing
// matches or the time cannot be formed.
bool ParseDateTime(const QString& text, std::int64_t& out);

// Splits on `delimiter` keeping empty pieces ("a,b," -> a, b, ""); an empty delimiter
// gives the text itself.
QStringList SplitString(const QString& text, const QString& delimiter);

// Input rules. The pure checks; CclaimdeskApp::CheckPasswordRule / CheckMobileNumber show
// the messages below when they fail.
inline constexpr const char* kPasswordSymbols = "~!@#$%^&*()_+[]{}=;:\"',<.>";
inline const QString kPasswordRuleMessage
    = QStringLiteral("密码至少包含字母、数字、符号中的两种，不含空格，请重新输入！");
inline const QString kMobileRuleMessage = QStringLiteral("请输入正确的手机号码！");
// At least two of: digits, ASCII letters, symbols of kPasswordSymbols.
bool IsPasswordRuleMet(const QString& password);
// Exactly 11 characters, the first one of the allowed first characters ("1").
bool IsMobileNumber(const QString& number);

// Host name of the machine, and its first IPv4 address (of an interface that is up and
// not loopback; "127.0.0.1" when there is none).
QString GetLocalHostName();
QString GetLocalIpAddress();
