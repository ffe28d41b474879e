/*
 * Checks a coupon form and builds the texts around coupons, keeping no state between calls. Check
 * tests the form field by field, passes the dates to CheckDates and returns the first failure as a
 * message with its field; a default result, whose message is empty, means success. Amounts and ids
 * are read through Decimal.
 */
#include "banking/CouponRules.h"

#include "app/Decimal.h"

namespace CouponRules {

namespace {

    CheckResult Fail(const char* text, Field field)
    {
        return { QString::fromUtf8(text), field };
    }

    // All ten conditions are worked out when the table is built, and the first true one gives the
    // message, so the order of the rows decides what the user sees. Equal dates pass. With today
    // 10 May, validity 10 to 20 May and taking 12 to 21 May, only the last rule fails.
    CheckResult CheckDates(const CouponForm& f, const QDate& today)
    {
        struct Rule {
            bool failed;
            const char* text;
        };
        const Rule rules[] = {
            { today > f.useStart, "有效期开始日期不能早于当前日期！" },
            { today > f.useEnd, "有效期截止日期不能早于当前日期！" },
            { f.useStart > f.useEnd, "有效期开始日期不能大于有效期截止日期！" },
            { today > f.takeStart, "领用开始日期不能早于当前日期！" },
            { today > f.takeEnd, "领用截止日期不能早于当前日期！" },
            { f.takeStart > f.takeEnd, "领用开始日期不能大于领用截止日期！" },
            { f.takeStart < f.useStart, "领用开始日期不能早于有效期开始日期！" },
            { f.takeStart > f.useEnd, "领用开始日期不能大于有效期截止日期！" },
            { f.takeEnd < f.useStart, "领用截止日期不能早于有效期开始日期！" },
            { f.takeEnd > f.useEnd, "领用截止日期不能大于有效期截止日期！" },
        };
        for (const Rule& r : rules)
            if (r.failed)
                return Fail(r.text, Field::Dates);
        return {};
    }

} // namespace

long long IntegerValue(const std::string& text)
{
    return Decimal::Leading(text).ToInt64();
}

long long IntegerValue(const QString& text)
{
    return IntegerValue(text.toStdString());
}

CheckResult Check(const CouponForm& f, const QDate& today)
{
    if (f.faceValue.isEmpty())
        return Fail("面值不能为空！", Field::FaceValue);
    // A text that does not begin with a number counts as 0 and is refused here.
    if (IntegerValue(f.faceValue) <= 0)
        return Fail("面值请输入大于0的整数！", Field::FaceValue);
    if (f.minSpend.isEmpty())
        return Fail("最低消费金额不能为空！", Field::MinSpend);
    const Decimal spend = Decimal::Leading(f.minSpend.toStdString());
    // Worked through: 0.01 leaves 0, which is below 0.00001, and is refused; 0.02 leaves 0.01 and
    // passes; 0.01001 leaves exactly 0.00001 and passes as well.
    if (spend - *Decimal::Parse("0.01") < *Decimal::Parse("0.00001"))
        return Fail("最低消费金额请输入大于0.01的数值！", Field::MinSpend);
    if (f.quantity.isEmpty())
        return Fail("发放数量不能为空！", Field::Quantity);
    if (IntegerValue(f.quantity) <= 0)
        return Fail("发放数量请输入大于0的整数！", Field::Quantity);
    if (f.usage.isEmpty())
        return Fail("使用说明不能为空！", Field::Usage);
    if (CheckResult dates = CheckDates(f, today); !dates.Ok())
        return dates;
    if (f.templateId < 1 || f.templateId > 4)
        return Fail("请选择优惠券模版！", Field::Template);
    return {};
}

QString DateText(const QDate& date)
{
    return date.toString(QStringLiteral("yyyy-MM-dd"));
}

QString SubmitSummary(const CouponForm& f)
{
    return QStringLiteral("面值：") + f.faceValue + QStringLiteral("元\n") + QStringLiteral("最低消费金额：")
        + f.minSpend + QStringLiteral("元\n") + QStringLiteral("发放数量：") + f.quantity + QStringLiteral("张 \n")
        + QStringLiteral("领用开始日期：") + DateText(f.takeStart) + QStringLiteral(" \n")
        + QStringLiteral("领用截止日期：") + DateText(f.takeEnd) + QStringLiteral("\n\n")
        + QStringLiteral("确认提交吗？");
}

QDateTime NextMonthSameDay(const QDateTime& now)
{
    const QDate today = now.date();
    // The count starts from the first of the month because addMonths on the 31st would stop at the
    // last day of a shorter month. For 31 January this gives 1 February plus 30 days, which is 3
    // March in a common year.
    const QDate firstOfNext = QDate(today.year(), today.month(), 1).addMonths(1);
    return QDateTime(firstOfNext.addDays(today.day() - 1), QTime(1, 1, 1));
}

QString StateText(const std::string& state)
{
    if (state == "0")
        return QStringLiteral("待提交");
    if (state == "1")
        return QStringLiteral("已提交");
    if (state == "2")
        return QStringLiteral("已作废");
    return {};
}

// The codes overlap with those of StateText but mean other things: "2" is a passed review here and
// a voided coupon there.
QString AuditStateText(const std::string& state)
{
    if (state == "0")
        return QStringLiteral("未审核");
    if (state == "1")
        return QStringLiteral("审核不通过");
    if (state == "2")
        return QStringLiteral("审核通过");
    return {};
}

QString HolderText(const QString& mobile, const QString& name)
{
    if (!mobile.isEmpty() && !name.isEmpty())
        return mobile + QLatin1Char('(') + name + QLatin1Char(')');
    return mobile.isEmpty() ? name : mobile;
}

QString StarText(unsigned star)
{
    if (star < 1 || star > 5)
        return {};
    return QString(static_cast<int>(star), QChar(0x2605));
}

} // namespace CouponRules
