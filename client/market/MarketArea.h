#pragma once
// The claim market's place in the application: its windows and its dispatcher cases.
class CclaimdeskApp;

// Makes the application's market dialogs (the value calculator, kept in
// CclaimdeskApp::m_dlgCalculator, and the claim information, kept in
// m_dlgCreditBaseInfo; both deleted with the application) and registers the market's
// views (the investment view and its orders pane). Call once at start-up, before the main frame exists (UI thread).
void RegisterMarketArea(CclaimdeskApp& app);

// Registers the market's dispatcher cases (the service-fee payment steps: 13804, 13803,
// 13811, 13826; buying and the investment orders: InvestReplies.h). The cash-rate replies 13131 and 13132 are the
// core's cases. Call once.
void RegisterMarketReplies();
