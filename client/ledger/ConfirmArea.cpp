/*
 * Registers the two confirmation view classes and gives each of the application's two claim window
 * holders a factory that returns a new window of its class.
 */
#include "ledger/ConfirmArea.h"

#include "app/CclaimdeskApp.h"
#include "app/ViewRegistry.h"
#include "ledger/CAccountConfirmView.h"
#include "ledger/CCrdCustStockInfoDlg.h"
#include "ledger/CCrdRecordInfoDlg.h"
#include "ledger/CReceivableConfirmView.h"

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
