#pragma once
// Transfer-password change page (template 372), shown when the customer has a transfer password.
#include "security/CPasswordPage.h"

class CDlgUpdateTradePass : public CPasswordPage {
    Q_OBJECT
public:
    explicit CDlgUpdateTradePass(QWidget* parent = nullptr)
        : CPasswordPage(TradeChange, parent)
    {
    }
    bool OnChange() { return OnConfirm(); }
};
