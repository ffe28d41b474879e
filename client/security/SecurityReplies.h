#pragma once
// The dispatcher cases of account security: the transfer-password verdicts 13731 and
// 13820, handed to the window that asked (TradePasswordCheck).
#include <cstdint>
#include <vector>

void RegisterSecurityReplies();
// The codes registered above.
const std::vector<std::uint32_t>& SecurityReplyCodes();
