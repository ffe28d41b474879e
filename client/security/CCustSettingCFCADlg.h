#pragma once
// "CFCA证书验证转让" (template 110): switches the requirement of a certificate
// signature for online transfers from a starting amount (service 108). The setting is
// signed with the customer's certificate (SignWithCertificate) and sent as 13047
// (switch on, with the amount) or 13048 (switch off); no password is asked. The dialog
// stays open until its owner closes it on the reply (or 取消).
//
// Owner's use: construct with the owner as parent, SetService("108", 2, current amount:
// "-1" closed, "0" any amount, else the amount), DoModal().
#include <QDialog>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

class CCustSettingCFCADlg : public QDialog {
    Q_OBJECT
public:
    explicit CCustSettingCFCADlg(QWidget* parent = nullptr);
    ~CCustSettingCFCADlg() override;

    void SetService(const QString& serviceCode, int operationType, const QString& currentAmount);
    // Fills the list and sets the switch from the current amount (OnInitDialog).
    void InitDialog();
    int DoModal();

    // 确定: validates, signs and sends the setting.
    void OnConfirm();
    // The switch clicked: checked enables the list; unchecked disables it and selects
    // the empty item.
    void OnSwitchToggled();
    // An amount chosen: any item but the empty one turns the switch on.
    void OnAmountSelected();

    QCheckBox* Switch() const { return m_checkSwitch; } // 1061
    QComboBox* AmountList() const { return m_comboAmount; } // 1062
    QPushButton* OkButton() const { return m_btnOk; } // 1059
    QPushButton* CancelButton() const { return m_btnCancel; } // 1060

private:
    QString m_strServiceCode = QStringLiteral("108");
    int m_nOperType = 2;
    QString m_strAmount;
    bool m_bInitialized = false;

    QCheckBox* m_checkSwitch = nullptr;
    QComboBox* m_comboAmount = nullptr;
    QPushButton* m_btnOk = nullptr;
    QPushButton* m_btnCancel = nullptr;
    QLineEdit* m_editPassword = nullptr; // 1058, kept hidden and disabled
};
