#pragma once
// The dispatcher cases of account security: the transfer-password verdicts 13731 and
// 13820, handed to the window that asked (TradePasswordCheck), and those of the account
// settings (RegisterSettingsReplies).
#include <cstdint>
#include <vector>

void RegisterSecurityReplies();
// The verdict codes registered above (the settings list theirs in SettingsReplyCodes).
const std::vector<std::uint32_t>& SecurityReplyCodes();
