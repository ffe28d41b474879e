/*
 * Puts the two confirmation views into the view registry and gives the application's two
 * claim-window holders their factories; no window is created here, since the lambdas only say how
 * to make one.
 */
#include "ledger/confirm/ConfirmArea.h"

#include "app/CclaimdeskApp.h"
#include "app/ViewRegistry.h"
#include "ledger/confirm/CAccountConfirmView.h"
#include "ledger/confirm/CCrdCustStockInfoDlg.h"
#include "ledger/confirm/CCrdRecordInfoDlg.h"
#include "ledger/confirm/CReceivableConfirmView.h"

void RegisterConfirmViews()
{
    RegisterView<CAccountConfirmView>();
    RegisterView<CReceivableConfirmView>();
}

void RegisterClaimDetailDialogs(CclaimdeskApp& app)
{
    app.m_dlgCrdRecordInfo.SetFactory([] { return new CCrdRecordInfoDlg(); });
    app.m_dlgCrdCustStockInfo.SetFactory([] { return new CCrdCustStockInfoDlg(); });
}
