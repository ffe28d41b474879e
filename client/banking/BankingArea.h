#pragma once
// The bank-card area: its dispatcher cases and its views. Each part of the area adds its
// cases to RegisterBankingReplies and its views to RegisterBankingArea.

// Registers the cases of every bank-card window (each code has exactly one case).
void RegisterBankingReplies();
// Registers the area's views with the frame (before the frame is created).
void RegisterBankingArea();
