#pragma once
// "身份验证" (template 109): proves the customer's identity with the transfer password
// before a service is changed. 确定 sends the password check (13731, without an SMS
// code); the verdict comes back to this dialog (TradePasswordCheck): a pass emits
// passwordAccepted(), on which the owner sends its change (SendOpenRequest for the
// transfer services) and closes the dialog once the server confirmed it; a refusal
// empties the password and shows the refusal text, and the dialog stays open.
//
// Owner's use: construct with the owner as parent, SetService when SendOpenRequest will
// be used, exec(); close() ends it like 取消.
#include "security/TradePasswordCheck.h"

#include <QDialog>

class QLabel;
class QLineEdit;
class QPushButton;

class CCustSettingPwd : public QDialog {
    Q_OBJECT
public:
    explicit CCustSettingPwd(QWidget* parent = nullptr);
    ~CCustSettingPwd() override;

    // The service SendOpenRequest opens (code text, operation type).
    void SetService(const QString& serviceCode, int operationType);
    // 确定.
    void OnConfirm();
    // Sends CustOpenSrvMsg (13043) for the stored service with the session's ids.
    void SendOpenRequest();
    // Empties the password edit, then the text in a box titled "提示" (exclamation).
    void ShowPasswordError(const QString& text);
    // The text shown when the server refuses the password (default: the fixed text).
    void SetRefusalText(TradePasswordCheck::RefusalText text);

    QLineEdit* PasswordEdit() const { return m_editPassword; } // 1058
    QPushButton* OkButton() const { return m_btnOk; } // 1059
    QPushButton* CancelButton() const { return m_btnCancel; } // 1060
    const QString& ServiceCode() const { return m_strServiceCode; }
    int OperationType() const { return m_nOperType; }

signals:
    // The server accepted the password.
    void passwordAccepted();

protected:
    bool event(QEvent* e) override;

private:
    QString m_strServiceCode;
    int m_nOperType = 0;
    TradePasswordCheck::RefusalText m_refusalText;
    QLineEdit* m_editPassword = nullptr;
    QPushButton* m_btnOk = nullptr;
    QPushButton* m_btnCancel = nullptr;
};
