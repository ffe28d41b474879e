#pragma once
// The dates and texts of publishing a claim for financing, without a window: the default
// financing deadline, the deadline checks, the order time and the text that is signed.
#include <QDate>
#include <QDateTime>
#include <QString>
#include <optional>

namespace PublishRules {

// The deadline the pane proposes for a claim. `dueDate` empty: nullopt (the picker keeps
// its date). A long-term claim, or a due date that does not read as a date: today + 2
// days. Otherwise the earlier of (due date - 3 days) and today + 2 days.
std::optional<QDate> DefaultDeadline(const QString& dueDate, const QDate& today);

// A refused deadline: the box's title and text.
struct DeadlineProblem {
    QString title;
    QString text;
};
// The checks in their order: not after the due date - 3 days (a dated claim whose due
// date reads as a date), not before today, not after today + 5 days.
std::optional<DeadlineProblem> CheckDeadline(const QDate& deadline, const QString& dueDate, const QDate& today);

// "%4d-%2d-%2d %2d:%2d:%2d": the width-2 fields are padded with blanks, as the server
// reads them back from the signed text.
QString OrderTime(const QDateTime& now);

// "债权代码:<code>#转让数额:<amount>#转让价:<price>#下单时间:<time>#融资截止日期:<deadline>".
QString UnsignedText(
    const QString& crdCode, const QString& amount, const QString& price, const QString& orderTime, const QString& deadline);

} // namespace PublishRules
