#pragma once
// The confirmation of a purchase (investment mode, from the buy pane) or of a
// publication for financing (financing mode): shows the claim code, due date, amount and
// price, decides from the amount and the session's thresholds whether nothing, the
// transfer password, the password with an SMS code, or the password with a certificate
// signature confirms it, and checks the password with the server (13731).
//
// Caller's use: construct, SetConfirmInfo(...), DoModal(); then act only on Verified()
// (the server accepted the password, or none was needed: PasswordFree()), never on
// Submitted() alone. Digest() is the password's MD5 (32 upper-case hexadecimal
// characters) that was checked, SmsText() the SMS code typed, NeedsCertificate() whether
// the operation must also be signed with the certificate. The verdict of the check comes
// to the dialog itself (TradePasswordCheck): a pass ends it with IDOK, a refusal shows
// ShowCheckError(RESMSG, SUBCODE) and keeps it open.
#include "security/SecurityUi.h"

#include <QDialog>
#include <QString>

class QLabel;
class QLineEdit;
class QPushButton;
class SmsCodeButton;

namespace MarketRules {
enum class VerifyLevel;
}

class CInvestEnsure : public QDialog {
    Q_OBJECT
public:
    static constexpr int IDOK = 1;
    static constexpr int kModeInvestment = 1;
    static constexpr int kModeFinancing = 2;
    static constexpr int kFieldPassword = SecurityUi::kCheckFieldPassword;
    static constexpr int kFieldSmsCode = SecurityUi::kCheckFieldSmsCode;

    explicit CInvestEnsure(QWidget* parent = nullptr);

    // The four texts shown (the amount and price as the caller formatted them, ','
    // allowed) and the mode (1 investment, anything else financing). The fee and the
    // telephone are kept for the caller. Clears the outcome.
    void SetConfirmInfo(const QString& crdCode, const QString& amount, const QString& dueDate, const QString& price,
        const QString& fee, int mode, const QString& phone);

    // Prepares the dialog for a run (level, texts, captions) without the modal loop.
    void InitDialog();
    int DoModal();

    // The level for the amount and the session's thresholds (N = NOPWDINAMOUNT in
    // investment mode, NOPWDOUTAMOUNT in financing mode); shows the controls it needs.
    MarketRules::VerifyLevel SelectVerifyLevel();

    // 确定: password-free ends at once; otherwise checks the typed password (and, in
    // financing mode at the SMS level, the SMS code) with the server.
    void OnConfirm();
    // 获取验证码: asks the server to text a code to the session's mobile number.
    void OnGetSmsCode();
    // Field 3 clears and focuses the password, 14 the SMS code; then the text in a box.
    void ShowCheckError(const QString& message, int field);

    // ---- Outcome ----
    bool Submitted() const { return m_bSubmitted; }
    bool Verified() const { return m_bVerified; }
    bool PasswordFree() const { return m_bPasswordFree; }
    QString Digest() const { return m_strPassword; }
    QString SmsText() const { return m_strSmsCode; }
    bool NeedsCertificate() const;
    MarketRules::VerifyLevel Level() const { return m_level; }
    int Mode() const { return m_nMode; }
    QString Fee() const { return m_strFee; }
    QString Phone() const { return m_strPhone; }

    QLineEdit* PasswordEdit() const { return m_editPassword; } // 1007
    QLineEdit* SmsEdit() const { return m_editSms; } // 1009
    SmsCodeButton* SmsButton() const { return m_btnSms; } // 1006
    QPushButton* ConfirmButton() const { return m_btnConfirm; } // 1008
    QLineEdit* Field(int id) const; // 1002 code, 1003 due date, 1004 amount, 1005 price

protected:
    bool event(QEvent* e) override;

private:
    QString m_strCode, m_strAmount, m_strDueDate, m_strPrice, m_strFee, m_strPhone;
    QString m_strPassword; // the digest once hashed
    QString m_strSmsCode;
    int m_nMode = kModeInvestment;
    MarketRules::VerifyLevel m_level;
    bool m_bSmsRequired = false;
    bool m_bSubmitted = false;
    bool m_bVerified = false;
    bool m_bPasswordFree = false;

    QLineEdit* m_editCode = nullptr;
    QLineEdit* m_editAmount = nullptr;
    QLineEdit* m_editDueDate = nullptr;
    QLineEdit* m_editPrice = nullptr;
    QLineEdit* m_editPassword = nullptr;
    QLineEdit* m_editSms = nullptr;
    QLabel* m_labelAmount = nullptr; // 1193
    QLabel* m_labelPrice = nullptr; // 1194
    QLabel* m_labelStar = nullptr; // 1192
    QLabel* m_labelPassword = nullptr; // 1203
    QLabel* m_labelSms = nullptr; // 1195
    SmsCodeButton* m_btnSms = nullptr;
    QPushButton* m_btnConfirm = nullptr;
};
