#include "security/NoConfirmRanges.h"

namespace NoConfirmRanges {

namespace {
    const QString kInvalid = QStringLiteral("无效的债权代码!");

    // The number after the first '-' of a listed code, read leniently (the server's texts).
    long long ListedNumber(const QString& code)
    {
        const int dash = code.indexOf(QLatin1Char('-'));
        long long value = 0;
        for (int i = dash + 1; dash >= 0 && i < code.size() && code[i].isDigit() && value < 100000000000000000LL; ++i)
            value = value * 10 + code[i].digitValue();
        return value;
    }
}

std::optional<long long> CodeNumber(const QString& code)
{
    if (code.size() < 12 || code.indexOf(QLatin1Char('-')) != 8 || code.count(QLatin1Char('-')) != 1)
        return std::nullopt;
    for (QChar c : code)
        if (c != QLatin1Char('-') && (c < QLatin1Char('0') || c > QLatin1Char('9')))
            return std::nullopt;
    bool ok = false;
    const long long number = code.mid(9).toLongLong(&ok);
    return ok ? std::optional<long long>(number) : std::nullopt;
}

Check CheckNewRange(const QString& startText, const QString& endText, const std::vector<Range>& listed)
{
    Check out;
    out.start = startText.trimmed();
    out.end = endText.trimmed();
    std::optional<long long> startNo;
    std::optional<long long> endNo;
    if (!out.start.isEmpty() && !(startNo = CodeNumber(out.start))) {
        out.message = kInvalid;
        return out;
    }
    if (!out.end.isEmpty() && !(endNo = CodeNumber(out.end))) {
        out.message = kInvalid;
        return out;
    }
    if (out.start.isEmpty() && out.end.isEmpty()) {
        out.message = QStringLiteral("请输入债权代码!");
        out.focusStart = true;
        return out;
    }
    // One code given: the range is that code alone.
    if (out.start.isEmpty()) {
        out.start = out.end;
        startNo = endNo;
    } else if (out.end.isEmpty()) {
        out.end = out.start;
        endNo = startNo;
    }
    if (out.start.left(8) != out.end.left(8)) {
        out.message = QStringLiteral("请输入相同的债权主代码!");
        return out;
    }
    if (*startNo > *endNo) {
        out.message = QStringLiteral("起始债权代码不能大于终止债权代码!");
        return out;
    }
    // Two ranges of the same main code overlap when each starts before the other ends
    // (a new range that encloses a listed one overlaps it too).
    for (const Range& r : listed) {
        if (r.start.left(8) != out.start.left(8))
            continue;
        const long long a = ListedNumber(r.start);
        const long long b = ListedNumber(r.end);
        if (*startNo <= b && *endNo >= a) {
            out.message = QStringLiteral("免确认债权代码已存在，不能重复增加。");
            return out;
        }
    }
    return out;
}

}
