#pragma once
// Dispatcher cases of the account settings: the password changes (13903-13905), the
// customer's own information (13036) and the security services (13042-13044,
// 13046-13049, 13084-13086). RegisterSecurityReplies() registers them.
#include <cstdint>
#include <vector>

void RegisterSettingsReplies();
// The codes RegisterSettingsReplies registers.
const std::vector<std::uint32_t>& SettingsReplyCodes();

// The views of the account settings (password page, my information, security settings).
void RegisterSecurityViews();
