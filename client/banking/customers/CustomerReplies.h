#pragma once
// The dispatcher cases of the favourite customers (13026-13028), the merchant search
// (13031-13033), the merchant's coupons (13071-13073), their comments (13075) and their
// usage with the merchant's remarks (13935, 13936). Replies whose boxes or dialogs the
// window shows are posted to it (wParam = the code); a reply whose window does not exist
// is dropped.
#include <cstdint>
#include <vector>

void RegisterCustomerReplies();
// The codes above.
const std::vector<std::uint32_t>& CustomerReplyCodes();
