#pragma once
// "银行卡确认" (template 233): the last look at a new receiving card before it is sent.
// Four read-only texts (holder, number, bank, branch); "确认提交" ends with the confirmed
// flag 1 (accepted), "重新输入" or closing the window with 0.
#include <QDialog>

class QLineEdit;
class QPushButton;

class CAddBankCardConfirmDlg : public QDialog {
    Q_OBJECT
public:
    explicit CAddBankCardConfirmDlg(QWidget* parent = nullptr);

    void SetAccountTexts(const QString& holder, const QString& number, const QString& bank, const QString& branch);
    int Confirmed() const { return m_confirmed; }

    QLineEdit* HolderEdit() const { return m_holder; } // 1268
    QLineEdit* NumberEdit() const { return m_number; } // 1267
    QLineEdit* BankEdit() const { return m_bank; } // 1266
    QLineEdit* BranchEdit() const { return m_branch; } // 1265
    QPushButton* SubmitButton() const { return m_submit; } // 1263
    QPushButton* RetypeButton() const { return m_retype; } // 1264

    void reject() override;

private:
    QLineEdit* m_holder = nullptr;
    QLineEdit* m_number = nullptr;
    QLineEdit* m_bank = nullptr;
    QLineEdit* m_branch = nullptr;
    QPushButton* m_submit = nullptr;
    QPushButton* m_retype = nullptr;
    int m_confirmed = 0;
};
