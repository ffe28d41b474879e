#pragma once
// First transfer password (template 111), shown when the customer has none yet.
#include "security/CPasswordPage.h"

class CSetTradePwdDlg : public CPasswordPage {
    Q_OBJECT
public:
    explicit CSetTradePwdDlg(QWidget* parent = nullptr)
        : CPasswordPage(TradeSet, parent)
    {
    }
    bool OnSet() { return OnConfirm(); }
};
