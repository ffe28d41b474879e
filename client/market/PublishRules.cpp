/*
 * Proposes and checks the financing deadline of a published claim, and builds the order's text.
 * DefaultDeadline and CheckDeadline share the limit of three days before the due date, so a change
 * to one needs the other. The functions keep no state and take the current time as an argument.
 */
#include "market/PublishRules.h"

#include "market/MarketRules.h"

namespace PublishRules {

std::optional<QDate> DefaultDeadline(const QString& dueDate, const QDate& today)
{
    if (dueDate.isEmpty())
        return std::nullopt;
    const QDate soon = today.addDays(2);
    if (dueDate == MarketRules::kLongTerm)
        return soon;
    const std::optional<QDate> due = MarketRules::ReadDueDate(dueDate);
    if (!due)
        return soon;
    // The earlier date wins: on 10 May, a due date of 14 May gives 11 May, while 20 May gives 12
    // May.
    const QDate before = due->addDays(-3);
    return before <= soon ? before : soon;
}

std::optional<DeadlineProblem> CheckDeadline(const QDate& deadline, const QString& dueDate, const QDate& today)
{
    const QString due = dueDate.trimmed();
    if (!due.isEmpty() && due != MarketRules::kLongTerm) {
        // A due date that is no date has no limit to compare with.
        if (const std::optional<QDate> d = MarketRules::ReadDueDate(due); d && deadline > d->addDays(-3))
            return DeadlineProblem { QStringLiteral("有效截止日期有误"), QStringLiteral("融资截止日期不得超过债权到期日期前3天") };
    }
    // Both ends are allowed: on 10 May, deadlines from 10 to 15 May pass.
    if (deadline < today)
        return DeadlineProblem { QStringLiteral("融资截止日期有误"), QStringLiteral("融资截止日期必须大于或等于当前日期") };
    if (deadline > today.addDays(5))
        return DeadlineProblem { QStringLiteral("融资截止日期有误"), QStringLiteral("融资截止日期最长不能超过5天") };
    return std::nullopt;
}

QString OrderTime(const QDateTime& now)
{
    const QDate d = now.date();
    const QTime t = now.time();
    // One-digit parts are padded with a space, not a zero: "2024- 5- 7".
    return QString::asprintf(
        "%4d-%2d-%2d %2d:%2d:%2d", d.year(), d.month(), d.day(), t.hour(), t.minute(), t.second());
}

QString UnsignedText(
    const QString& crdCode, const QString& amount, const QString& price, const QString& orderTime, const QString& deadline)
{
    return QStringLiteral("债权代码:") + crdCode + QStringLiteral("#转让数额:") + amount + QStringLiteral("#转让价:")
        + price + QStringLiteral("#下单时间:") + orderTime + QStringLiteral("#融资截止日期:") + deadline;
}

} // namespace PublishRules
