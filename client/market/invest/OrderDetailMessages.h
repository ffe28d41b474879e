#pragma once
// The replies that complete the order-details dialog an order list opened (OrderInfoOwner),
// as they reach the financing view and its orders pane (the active view is either):
//   1436 WM_APP_REPLY_DETAIL   the claim's details: the dialog's order gets the claim's
//        code, buy-back date, creditor, debtor, contract and managing company, then runs;
//   1454 WM_APP_REPLY_RECORD   the order itself (13708, 13709): it replaces the dialog's
//        order, then the dialog runs;
//   1466 WM_APP_REPLY_RECORDS  the deal records of the dialog that shows.
// True when the message was one of these and a dialog took it; false otherwise (the
// caller decides what else the message means, or drops it).
class AppEvent;

bool RunOrderDetailMessage(AppEvent& e);
