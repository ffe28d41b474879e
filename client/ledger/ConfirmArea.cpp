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

void CreateClaimDetailDialogs(CclaimdeskApp& app)
{
    auto keep = [&app](QPointer<QDialog>& slot, QDialog* dlg) {
        slot = dlg;
        // Top-level windows: they go when the application object goes.
        QObject::connect(&app, &QObject::destroyed, [dlg = QPointer<QDialog>(dlg)] { delete dlg.data(); });
    };
    if (!app.m_dlgCrdRecordInfo)
        keep(app.m_dlgCrdRecordInfo, new CCrdRecordInfoDlg());
    if (!app.m_dlgCrdCustStockInfo)
        keep(app.m_dlgCrdCustStockInfo, new CCrdCustStockInfoDlg());
}
