#pragma once
// "小额免密受让" (template 166, service 107): the password-free amount for receiving a
// claim; the same dialog as CCustSettingNoPwdTransDlg with its own amounts.
#include "security/CCustSettingNoPwdTransDlg.h"

class CCustSettingNoPwdReceivedDlg : public CCustSettingNoPwdTransDlg {
    Q_OBJECT
public:
    explicit CCustSettingNoPwdReceivedDlg(QWidget* parent = nullptr)
        : CCustSettingNoPwdTransDlg(
            Variant { 166, QStringLiteral("小额免密受让"), QStringLiteral("107"), { 500, 1000, 5000, 10000, 50000 } },
            parent)
    {
    }
};
