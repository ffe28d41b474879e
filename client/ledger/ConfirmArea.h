#pragma once
// The confirmations' place in the client: their two views, and the application's two
// claim windows that the message filter runs with pushed claim replies.
class CclaimdeskApp;

// Registers CAccountConfirmView and CReceivableConfirmView.
void RegisterConfirmViews();

// Makes the claim record and held-claim windows (once) into
// m_dlgCrdRecordInfo / m_dlgCrdCustStockInfo; they go with the application object.
void CreateClaimDetailDialogs(CclaimdeskApp& app);
