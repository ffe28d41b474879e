#include "login/LoginFlow.h"

#include "login/CLoginDlgEx.h"
#include "app/CclaimdeskApp.h"
#include "app/ImageRes.h"

bool RunLoginDialog(CclaimdeskApp& app)
{
    DeleteLoginDialog(app);
    auto* dlg = new CLoginDlgEx();
    app.m_pLoginDlg = dlg;
    // A successful login closes the dialog from inside its reply's case: the other areas'
    // cases go in right then, before the dispatcher takes the next reply.
    QObject::connect(dlg, &QDialog::finished, &app, [&app](int result) {
        if (result != CDlgBase::IDCANCEL)
            app.OnLoginDialogClosed();
    });
    const int result = dlg->DoModal();
    return result != CDlgBase::IDCANCEL;
}

bool RunLoginDialog()
{
    return RunLoginDialog(theApp());
}

void DeleteLoginDialog(CclaimdeskApp& app)
{
    if (app.m_pLoginDlg) {
        delete app.m_pLoginDlg.data();
        app.m_pLoginDlg = nullptr;
    }
}

void InstallLoginHooks(CclaimdeskApp& app)
{
    app.Hooks().prefetchLoginImages = [](CclaimdeskApp&) { PrefetchResImages(CLoginDlgEx::ImagesAtOpening()); };
    app.Hooks().runLogin = [](CclaimdeskApp& a) { return RunLoginDialog(a); };
    app.Hooks().deleteLoginDialog = [](CclaimdeskApp& a) { DeleteLoginDialog(a); };
}
