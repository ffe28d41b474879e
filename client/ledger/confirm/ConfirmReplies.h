#pragma once
// The dispatcher cases of the declaration confirmations and of the replies handed to the
// main frame's active view:
//  13518 the confirmation list, to whichever confirmation view is active;
//  13519 one record to confirm, 13708 an order's detail: WM_APP_REPLY_RECORD (1454);
//  13520 the decision's answer: refusal box, or the view's dialog closed and its page
//        queried again;
//  13710 deal records: WM_APP_REPLY_RECORDS (1466); 13752 a claim's sale detail:
//        WM_APP_REPLY_DETAIL (1436); 13730 an agreement text: WM_APP_REPLY_TEXT (1427,
//        wParam 0); 13735 a claim's disclosure text: WM_APP_REPLY_TEXT (wParam 1), or
//        the refusal box.
// RegisterConfirmReplies() is called from RegisterLedgerReplies().
#include <cstdint>
#include <vector>

void RegisterConfirmReplies();

// The codes RegisterConfirmReplies registers.
const std::vector<std::uint32_t>& ConfirmReplyCodes();
