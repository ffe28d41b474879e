#pragma once
// The password page of the main frame (command 2809, also 32875): a tab view with the
// login-password change and, chosen once when the view is made, the transfer-password
// change (the session has a transfer password, TRADEPWD) or its first setting.
#include "app/CViewBase.h"

class CTabSheet;
class CPasswordPage;
class CDlgUpdateLoginPass;

class CViewPassManager : public CViewBase {
    Q_OBJECT
public:
    explicit CViewPassManager(QWidget* parent = nullptr);

    // The page switch: nothing is sent; the shown tab's first password edit gets the focus.
    void OnViewQuery(int commandId) override;

    CTabSheet* Tabs() const { return m_tabs; }
    CDlgUpdateLoginPass* LoginPage() const { return m_login; }
    // CDlgUpdateTradePass or CSetTradePwdDlg.
    CPasswordPage* TradePage() const { return m_trade; }
    // The page that sent `code` (13903, 13904, 13905); null when this view has none.
    CPasswordPage* PageForCode(unsigned code) const;

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    CTabSheet* m_tabs = nullptr;
    CDlgUpdateLoginPass* m_login = nullptr;
    CPasswordPage* m_trade = nullptr;
};
