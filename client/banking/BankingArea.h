#pragma once
// The bank-card area's place in the application: its views and its dispatcher cases.
#include <cstdint>
#include <vector>

// Registers the area's views (the funds view). Call once at start-up.
void RegisterBankingArea();

// Registers the area's dispatcher cases (13784, the funds). Call once.
void RegisterBankingReplies();
const std::vector<std::uint32_t>& BankingReplyCodes();
