/*
 * Stateless decisions for the list of incoming transfers, computed from the texts and sizes passed
 * in.
 */
#include "market/IncomingTransferRules.h"

#include <algorithm>

namespace IncomingTransferRules {

Actions ActionsFor(
    const QString& ownCustNo, const QString& inCustNo, const QString& outCustNo, const QString& stateValue)
{
    // Both flags can be true when the two numbers are equal. The order then decides: "0" gives
    // confirm, "5" gives cancel and pay.
    const bool transferee = inCustNo == ownCustNo;
    const bool transferor = outCustNo == ownCustNo;
    if (transferee && stateValue == QLatin1String("0"))
        return { false, true, false };
    if (transferor && stateValue == QLatin1String("5"))
        return { true, false, true };
    // Without this case the transferee would fall through to the last line and be offered cancel.
    if (transferee && stateValue == QLatin1String("5"))
        return { false, false, false };
    return { true, false, false };
}

QString DeadlineText(const QString& stateValue, const QString& regDate, const QString& expireTime)
{
    return stateValue == QLatin1String("5") ? regDate : expireTime;
}

int PageSizeForListHeight(int listHeight)
{
    // Whole rows only: 400 / 33 is 12, less 3 gives 9. A height of 100 gives 0, raised to 1.
    return std::max(1, listHeight / 33 - 3);
}

QString WithdrawState(const QString& stateValue)
{
    return stateValue == QLatin1String("0") ? QStringLiteral("4") : QStringLiteral("5");
}

QString LimitMessage(const QString& limitText)
{
    return QStringLiteral("单笔受让金额超限(单笔限额最高") + limitText
        + QStringLiteral(")，请调整额度或通过柜台办理转让。");
}

} // namespace IncomingTransferRules
