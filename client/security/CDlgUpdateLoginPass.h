#pragma once
// Login-password change page (template 336) with the old, new and confirmed login password.
#include "security/CPasswordPage.h"

class CDlgUpdateLoginPass : public CPasswordPage {
    Q_OBJECT
public:
    explicit CDlgUpdateLoginPass(QWidget* parent = nullptr)
        : CPasswordPage(LoginChange, parent)
    {
    }
    bool OnChange() { return OnConfirm(); }
};
