#pragma once
// The dispatcher cases of the holdings and change-details views: list fills (13013, 13014)
// called directly; export (13034, 13035), print (13061), holding detail (13045) and the
// voucher and asset-certificate answers (13574, 13575) posted to their view, whose own
// event runs the dialogs and boxes. A reply for a view that does not exist yet is dropped.
#include <cstdint>
#include <vector>

void RegisterHoldingsReplies();
// The codes registered above.
const std::vector<std::uint32_t>& HoldingsReplyCodes();
// The holdings and change-details views.
void RegisterHoldingsViews();
