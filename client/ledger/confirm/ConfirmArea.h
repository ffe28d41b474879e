#pragma once
// The confirmations' place in the client: their two views, and the application's two
// claim windows that the message filter runs with pushed claim replies.
class CclaimdeskApp;

// Registers CAccountConfirmView and CReceivableConfirmView.
void RegisterConfirmViews();

// Says how the application makes the claim record and held-claim windows, kept in
// m_dlgCrdRecordInfo / m_dlgCrdCustStockInfo: on first use, once; they go with the
// application object.
void RegisterClaimDetailDialogs(CclaimdeskApp& app);
