// The coupon rules without a window: the save checks in their order with today fixed at
// 2024-05-10, the submit summary, the default end dates, and the list texts.
#include "banking/CouponRules.h"

#include <gtest/gtest.h>

namespace couponrulestest {

using namespace CouponRules;

namespace {

// Check takes today as a parameter, so with this constant the results do not depend on the day the
// tests run.
const QDate kToday(2024, 5, 10);

// A form that passes every check: one-day periods on today.
CouponForm Valid()
{
    // All four dates sit exactly on their limits: starting today is allowed, a period may start
    // and end on the same day, and taking may coincide with validity. Moving a single date by one
    // day is therefore enough to break a rule in the cases below.
    CouponForm f;
    f.faceValue = QStringLiteral("10");
    f.minSpend = QStringLiteral("100");
    f.quantity = QStringLiteral("50");
    f.usage = QStringLiteral("全场通用");
    f.useStart = f.useEnd = f.takeStart = f.takeEnd = kToday;
    f.templateId = 1;
    return f;
}

// The year is fixed at 2024, a leap year, which matters for the 31 January case of the default end
// date.
QDate D(int month, int day)
{
    return QDate(2024, month, day);
}

} // namespace

TEST(CouponRules, TheChecksRefuseInTheirOrderWithTheirTexts)
{
    struct Case {
        const char* name;
        void (*change)(CouponForm&);
        const char* message; // "" accepted
    };
    // The bounds are strict: a minimum spend of 0.01 is refused and 0.02 accepted. Text that is no
    // number gets the range message, while an empty field gets its own.
    const Case cases[] = {
        { "one-day periods on today", [](CouponForm&) {}, "" },
        { "minimum 0.02", [](CouponForm& f) { f.minSpend = "0.02"; }, "" },
        { "minimum 0.01", [](CouponForm& f) { f.minSpend = "0.01"; }, "最低消费金额请输入大于0.01的数值！" },
        { "minimum abc", [](CouponForm& f) { f.minSpend = "abc"; }, "最低消费金额请输入大于0.01的数值！" },
        { "minimum empty", [](CouponForm& f) { f.minSpend.clear(); }, "最低消费金额不能为空！" },
        { "face empty", [](CouponForm& f) { f.faceValue.clear(); }, "面值不能为空！" },
        { "face 0", [](CouponForm& f) { f.faceValue = "0"; }, "面值请输入大于0的整数！" },
        { "face before spend",
            [](CouponForm& f) {
                f.faceValue = "0";
                f.minSpend = "0.01";
            },
            "面值请输入大于0的整数！" },
        { "quantity 0", [](CouponForm& f) { f.quantity = "0"; }, "发放数量请输入大于0的整数！" },
        { "quantity empty", [](CouponForm& f) { f.quantity.clear(); }, "发放数量不能为空！" },
        { "usage empty", [](CouponForm& f) { f.usage.clear(); }, "使用说明不能为空！" },
        { "taking starts yesterday", [](CouponForm& f) { f.takeStart = D(5, 9); }, "领用开始日期不能早于当前日期！" },
        { "validity starts yesterday", [](CouponForm& f) { f.useStart = D(5, 9); },
            "有效期开始日期不能早于当前日期！" },
        { "taking before validity, both ahead",
            [](CouponForm& f) {
                // Both periods lie after today, so the checks against the current date stay quiet.
                // Taking starts on 1 June, before validity on 10 June, and that alone is refused.
                f.useStart = D(6, 10);
                f.useEnd = D(6, 30);
                f.takeStart = D(6, 1);
                f.takeEnd = D(6, 20);
            },
            "领用开始日期不能早于有效期开始日期！" },
        { "taking ends after validity", [](CouponForm& f) { f.takeEnd = D(5, 11); },
            "领用截止日期不能大于有效期截止日期！" },
        { "validity reversed",
            [](CouponForm& f) {
                // Taking still starts on 10 May, which is also before the new validity start of 12
                // May. The expected text shows that the reversed period is reported ahead of that
                // fault.
                f.useStart = D(5, 12);
                f.useEnd = D(5, 11);
            },
            "有效期开始日期不能大于有效期截止日期！" },
        { "no template", [](CouponForm& f) { f.templateId = 0; }, "请选择优惠券模版！" },
    };
    for (const Case& c : cases) {
        CouponForm form = Valid();
        c.change(form);
        EXPECT_EQ(Check(form, kToday).message, QString::fromUtf8(c.message)) << c.name;
    }
}

TEST(CouponRules, TheSubmitQuestionNamesTheCoupon)
{
    CouponForm f = Valid();
    // Moving the end away from the start lets the expected text tell the two taking dates apart.
    f.takeEnd = D(5, 20);
    EXPECT_EQ(SubmitSummary(f),
        QStringLiteral("面值：10元\n最低消费金额：100元\n发放数量：50张 \n领用开始日期：2024-05-10 \n"
                       "领用截止日期：2024-05-20\n\n确认提交吗？"));
}

TEST(CouponRules, TheDefaultEndIsTheSameDayNextMonthRollingOverByTheCalendar)
{
    // The time of day is not carried over: 15:00 becomes 01:01:01 on the new date.
    EXPECT_EQ(NextMonthSameDay(QDateTime(kToday, QTime(15, 0))), QDateTime(D(6, 10), QTime(1, 1, 1)));
    EXPECT_EQ(NextMonthSameDay(QDateTime(QDate(2023, 12, 31), QTime(9, 0))).date(), QDate(2024, 1, 31));
    // A day the next month lacks spills into the month after instead of being clamped to the
    // month's end. February 2024 has 29 days, so its "31st" is 2 March; in 2023, with 28 days, it
    // is 3 March.
    EXPECT_EQ(NextMonthSameDay(QDateTime(D(1, 31), QTime(9, 0))).date(), D(3, 2));
    EXPECT_EQ(NextMonthSameDay(QDateTime(QDate(2023, 1, 31), QTime(9, 0))).date(), QDate(2023, 3, 3));
}

TEST(CouponRules, ListTextsForKnownValuesAndEmptyOtherwise)
{
    EXPECT_EQ(StateText("1"), QStringLiteral("已提交"));
    // An unknown code gives an empty text, not the code itself.
    EXPECT_EQ(StateText("7"), QString());
    EXPECT_EQ(AuditStateText("2"), QStringLiteral("审核通过"));
    EXPECT_EQ(AuditStateText(""), QString());
    // The brackets appear only when both phone and name are present; otherwise the one that exists
    // stands alone.
    EXPECT_EQ(HolderText("13800000000", "李四"), QStringLiteral("13800000000(李四)"));
    EXPECT_EQ(HolderText("", "李四"), QStringLiteral("李四"));
    EXPECT_EQ(HolderText("13800000000", ""), QStringLiteral("13800000000"));
    EXPECT_EQ(StarText(3), QStringLiteral("★★★"));
    EXPECT_EQ(StarText(0), QString());
    // Six is out of range and yields nothing, rather than being cut down to fewer stars.
    EXPECT_EQ(StarText(6), QString());
}

} // namespace couponrulestest
