#pragma once
// The rules of the incoming-transfers list (转受让确认) without a window: which of its
// three actions a transfer allows the customer, the rows a page asks for, and what the
// acceptance dialog shows and requires. No widgets.
#include "app/Decimal.h"

#include <QString>

namespace IncomingTransferRules {

// What the list allows for the selected transfer.
struct Actions {
    bool cancel = false; // 取消: the dialog in mode "1" (withdraw)
    bool confirm = false; // 确认: the dialog in mode "2" (accept or refuse)
    bool pay = false; // 支付: the service fee
    bool operator==(const Actions&) const = default;
};

// The first matching line wins:
//   transferee (INCUSTNO = own number), STATEVALUE "0": confirm only;
//   transferor (OUTCUSTNO = own number), STATEVALUE "5": cancel and pay;
//   transferee, STATEVALUE "5" (waiting for the fee): nothing;
//   any other case: cancel only.
// States are compared as texts: "50" is not "5".
Actions ActionsFor(
    const QString& ownCustNo, const QString& inCustNo, const QString& outCustNo, const QString& stateValue);

// State "5" waits for the transferor's fee: the list shows its REGDATE as the deadline,
// every other state its EXPIRETIME.
QString DeadlineText(const QString& stateValue, const QString& regDate, const QString& expireTime);

// Rows a page asks for when the list's client area is `listHeight` pixels high: rows of
// 33 pixels less three, and never fewer than one.
int PageSizeForListHeight(int listHeight);

// The 13812 state of a withdrawal: "4" while the transferee has not confirmed (STATEVALUE
// "0"), "5" otherwise.
QString WithdrawState(const QString& stateValue);

// The single-receipt limit message with the limit text as the session carries it.
QString LimitMessage(const QString& limitText);

} // namespace IncomingTransferRules
