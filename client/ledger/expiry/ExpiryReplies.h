#pragma once
// Reply cases and views of expiry management: the expiry views by role, the guaranteed
// transferee's claims and settlements, and the escrow-account dialogs.
#include <cstdint>
#include <vector>

const std::vector<std::uint32_t>& ExpiryReplyCodes();
void RegisterExpiryReplies();
void RegisterExpiryViews();
