#pragma once
// The dispatcher cases of the financing view, its publish pane and the directed-sale
// pickers: 13751 (claims), 13753 (frequent customers), 13754 (groups), 13755 (publish),
// 13759 (sale-fee information), 13761 (directed-customer check), 13763 (trade control).
// 13734 (the fee address) is the core's case; 13752 (claim details) the confirmations'.
#include <cstdint>
#include <vector>

const std::vector<std::uint32_t>& FinancingReplyCodes();
void RegisterFinancingReplies();
void RegisterFinancingViews();
