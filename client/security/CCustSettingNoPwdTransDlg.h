#pragma once
// "小额免密转让" (template 165, service 106): the amount per claim up to which a claim
// may be given online without the transfer password. Switching on or changing the
// amount needs the transfer password (13731; the verdict comes back to this dialog,
// which then sends the setting, 13043); switching off goes at once (13048). The
// security view closes the dialog when the server confirms. CCustSettingNoPwdReceivedDlg
// (service 107) is the same dialog with other amounts.
//
// Owner's use: construct with the owner as parent, SetService, DoModal().
#include <QDialog>
#include <vector>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

class CCustSettingNoPwdTransDlg : public QDialog {
    Q_OBJECT
public:
    explicit CCustSettingNoPwdTransDlg(QWidget* parent = nullptr);
    ~CCustSettingNoPwdTransDlg() override;

    // Service code ("106"), operation type (3 open, 2 closed, -1 unknown) and the row
    // amount (empty when closed).
    void SetService(const QString& serviceCode, int operationType, const QString& currentAmount);
    // Fills the amounts and sets the switch from the current amount (the start).
    void InitDialog();
    int DoModal();

    void OnSwitchToggled();
    void OnAmountSelected();
    // 确定: switch on: the password check; switch off: the closing request.
    void OnConfirm();
    // After a passed check: the setting from the switch and the list (13043).
    void SendSetting();
    // Empties the password, then the text in a box titled "提示".
    void ShowPasswordError(const QString& text);

    QCheckBox* Switch() const { return m_switch; } // 1071
    QComboBox* AmountList() const { return m_amounts; } // 1062
    QLineEdit* PasswordEdit() const { return m_password; } // 1058
    QLabel* Marker() const { return m_marker; } // 1057
    QPushButton* OkButton() const { return m_ok; } // 1059
    QPushButton* CancelButton() const { return m_cancel; } // 1060
    int OperationType() const { return m_nOperType; }

protected:
    struct Variant {
        int templateId;
        QString caption; // also the switch's label
        QString serviceCode;
        std::vector<int> amounts; // items 1 to 5
    };
    CCustSettingNoPwdTransDlg(const Variant& variant, QWidget* parent);
    bool event(QEvent* e) override;

private:
    // The value of the selected item (-1 for the empty one).
    int SelectedValue() const;

    Variant m_variant;
    QString m_strServiceCode;
    int m_nOperType = -1;
    QString m_strAmount;
    bool m_bInitialized = false;

    QCheckBox* m_switch = nullptr;
    QComboBox* m_amounts = nullptr;
    QLineEdit* m_password = nullptr;
    QLabel* m_marker = nullptr;
    QPushButton* m_ok = nullptr;
    QPushButton* m_cancel = nullptr;
};
