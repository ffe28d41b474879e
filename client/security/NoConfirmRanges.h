#pragma once
// The claim-code ranges exempt from confirmation (service 113): the form of a claim
// code and the check of a new range against the listed ones. No widgets.
//
// A claim code: at least 12 characters, digits only except one '-' at index 8 (after the
// eight-digit main code). Its number is the (64-bit) value of the digits after the '-'.
#include <QString>
#include <optional>
#include <vector>

namespace NoConfirmRanges {

struct Range {
    QString start;
    QString end;
};

// The code's number; nullopt when the text is not a claim code.
std::optional<long long> CodeNumber(const QString& code);

// The outcome of checking a new range: empty `message` when it may be added, then
// `start`/`end` are the codes to send (a single code fills both). Otherwise the message
// to show, with `focusStart` when the start field should get the focus.
struct Check {
    QString message;
    bool focusStart = false;
    QString start;
    QString end;
    bool ok() const { return message.isEmpty(); }
};
// `start` and `end` as typed (blanks around them are dropped).
Check CheckNewRange(const QString& start, const QString& end, const std::vector<Range>& listed);

}
