#pragma once
// The bank-card area's place in the application: its views and its dispatcher cases. Each
// part of the area adds its cases to RegisterBankingReplies and its views to
// RegisterBankingArea.
#include <cstdint>
#include <vector>

// Registers the cases of every bank-card window (each code has exactly one case). Call once.
void RegisterBankingReplies();
// Registers the area's views with the frame (before the frame is created). Call once.
void RegisterBankingArea();
// The codes of the funds view's cases (13784).
const std::vector<std::uint32_t>& BankingReplyCodes();
