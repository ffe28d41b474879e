#pragma once
// The claim market's place in the application: its windows and its dispatcher cases.
class CclaimdeskApp;

// Registers the market's views (转受让确认 CCViewConfirmTransfer, 二维码受让
// CCViewQrCodeTransferRee, the investment view and its orders pane) and makes
// CDistributeFinancingDlg the financing view's publish pane. Call once at start-up, before
// the main frame exists (UI thread).
void RegisterMarketArea(CclaimdeskApp& app);

// Registers the market's dispatcher cases (the service-fee payment steps: 13804, 13803,
// 13811, 13826; the outgoing transfer: 13913, 13821, 13819, 13814, 13807, 13805; the
// incoming transfers: 13808-13810, 13812, 13813, push 13237; buying and the investment
// orders: InvestReplies.h; the record views: 13824, 13825; the financing view, its pane
// and pickers: 13751, 13753-13755, 13759, 13761, 13763). The cash-rate replies 13131 and
// 13132, the signed transfer confirmation 13818 and saving a favourite 13912 are the
// core's cases. With the application object in place it also says how the application
// makes the market dialogs it keeps, on first use: the value calculator
// (CclaimdeskApp::m_dlgCalculator), the offset-service dialog (m_dlgOpenService) and the
// claim information (m_dlgCreditBaseInfo); they go with the application. Call once.
void RegisterMarketReplies();
