#pragma once
// "流转限额" (template 7032): sets or removes one online circulation limit (services 109
// to 112: single or daily, giving or receiving). A limit is set after the transfer
// password has been checked (13731; the verdict comes back to this dialog, which then
// sends 13043); removing it goes at once (13044). The single limit may not exceed the
// daily limit of the same direction. The security view closes the dialog when the
// server confirms.
//
// Owner's use: construct, SetLimit, DoModal().
#include <QDialog>

class CXrNumericEdit;
class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;

class CNetTransfeSingleDlg : public QDialog {
    Q_OBJECT
public:
    explicit CNetTransfeSingleDlg(QWidget* parent = nullptr);
    ~CNetTransfeSingleDlg() override;

    // kind 1 single giving (109), 2 daily giving (110), 3 single receiving (111), 4 daily
    // receiving (112); row state 2 (the row shows an amount) or 3 ("已关闭"); this
    // limit's amount and the paired limit's (empty when that row is closed).
    void SetLimit(int kind, int rowState, const QString& amount, const QString& pairedAmount);
    void InitDialog();
    int DoModal();

    void OnSwitchToggled();
    // 确定: the checks, then the password check (set) or the removal (13044).
    void OnConfirm();
    // After a passed check: 13043 with the entered amount.
    void SendOpen();
    void SendClose();
    void ShowPasswordError(const QString& text);

    // The limit's name and tip by kind.
    static QString LimitName(int kind);
    static QString LimitTip(int kind);

    QCheckBox* Switch() const { return m_switch; } // 1139
    CXrNumericEdit* AmountEdit() const { return m_amount; } // 1006
    QLineEdit* PasswordEdit() const { return m_password; } // 1137
    QPushButton* OkButton() const { return m_ok; } // 1048
    QString ServiceCode() const { return m_strServiceCode; }
    QString EnteredAmount() const { return m_strEntered; }
    int OperationType() const { return m_nOperType; }

protected:
    bool event(QEvent* e) override;

private:
    void Warn(const QString& text, QWidget* focus);

    int m_nKind = 0;
    int m_nRowState = 3;
    QString m_strAmount;
    QString m_strPairedAmount;
    QString m_strEntered;
    int m_nOperType = 2;
    QString m_strServiceCode;
    bool m_bInitialized = false;

    QCheckBox* m_switch = nullptr;
    QLabel* m_name = nullptr; // 1140
    QLabel* m_name2 = nullptr; // 1141
    CXrNumericEdit* m_amount = nullptr;
    QLineEdit* m_password = nullptr;
    QLabel* m_tip = nullptr; // 1143
    QPushButton* m_ok = nullptr;
    QPushButton* m_cancel = nullptr;
};
