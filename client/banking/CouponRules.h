#pragma once
// The merchant coupon rules without a window: the checks of a coupon before it is saved
// or submitted (in their fixed order, with their texts), the submit summary, the state
// texts of the coupon list, the holder text of the usage list, the star text of the
// comments, and the default dates of the issue form.
#include <QDate>
#include <QDateTime>
#include <QString>
#include <string>

namespace CouponRules {

// The form field a failed check puts the focus on.
enum class Field { None, FaceValue, MinSpend, Quantity, Usage, Dates, Template };

// The issue form as read at save time. Texts as typed; templateId 1..4, 0 for none.
struct CouponForm {
    QString couponNo;
    QString faceValue;
    QString minSpend;
    QString quantity;
    QString usage;
    QDate useStart;
    QDate useEnd;
    QDate takeStart;
    QDate takeEnd;
    int templateId = 0;
};

struct CheckResult {
    QString message; // empty: the form may be sent
    Field field = Field::None;
    bool Ok() const { return message.isEmpty(); }
};

// The checks in order; the first failure wins. Dates are compared by calendar day with
// `today`. The minimum spend is an exact decimal: refused when value - 0.01 < 0.00001;
// a text that does not begin with a number counts as 0.
CheckResult Check(const CouponForm& form, const QDate& today);

// The text of the submit question ("面值：...确认提交吗？").
QString SubmitSummary(const CouponForm& form);
inline const QString kSubmitTitle = QStringLiteral("提交审核确认信息");

// "%Y-%m-%d".
QString DateText(const QDate& date);

// The default end of the issue form's periods: the same day of the next month at
// 01:01:01 (December goes to January of the next year; a day the next month lacks rolls
// over into the month after, as the calendar counts: 31 January gives 3 March, or 2 March
// in a leap year).
QDateTime NextMonthSameDay(const QDateTime& now);

// Submission state "0" 待提交, "1" 已提交, "2" 已作废; empty for anything else.
QString StateText(const std::string& state);
// Review state "0" 未审核, "1" 审核不通过, "2" 审核通过; empty for anything else.
QString AuditStateText(const std::string& state);
// The integer value of a state or id text as the server sends it ("2", " 2"); 0 when
// it does not begin with a number.
long long IntegerValue(const std::string& text);
long long IntegerValue(const QString& text);

// The holder of a usage record: "MOBILE(NAME)" with both, the one present alone, or empty.
QString HolderText(const QString& mobile, const QString& name);

// One to five "★" for STAR 1..5; empty otherwise.
QString StarText(unsigned star);

} // namespace CouponRules
