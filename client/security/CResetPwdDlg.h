#pragma once
// Reset of a forgotten login password before login ("重置登录密码"), in three steps:
// 0 account, reserved mobile number and picture captcha; 1 the SMS code sent to that
// number; 2 the new password twice. The login dialog opens it on a captcha reply
// (13501) and hands it the later replies; the dialog itself sends 13502-13506.
#include <QDialog>
#include <QTimer>
#include <memory>

#include "CustLogin.pb.h"

class CImgCtrl;
class QLabel;
class QLineEdit;
class QPushButton;
class QStackedWidget;

class CResetPwdDlg : public QDialog {
    Q_OBJECT
public:
    using ValidateCodeResponse = com::quorvel::tc::common::buff::ValidateCode_Response;
    using CheckResponse = com::quorvel::tc::common::buff::ResetPwdCheckMsg_Response;

    explicit CResetPwdDlg(QWidget* parent = nullptr);
    ~CResetPwdDlg() override;

    // The latest captcha reply; the dialog owns it (a newer one replaces and frees it).
    void SetCaptcha(std::unique_ptr<ValidateCodeResponse> captcha);
    const ValidateCodeResponse* Captcha() const { return m_pCaptcha.get(); }

    // Shows the captcha's picture, clears the typed code.
    void ShowCaptcha();
    // Shows exactly the controls of m_nStep.
    void ShowStep();
    // Step 1 with the reply of the account check (keeps MOBILE and CUSTID).
    void BeginSmsStep(const CheckResponse& reply);
    void FocusNewPassword();
    // Button 1014 ("下一步" / "确定") and 1018 ("重新获取验证码").
    void OnOK();
    void OnResend();
    // Captcha picture clicked, or a wrong captcha typed: asks for a new one (13502).
    void RequestCaptcha();
    // One tick of the countdown (timer 1, every second).
    void OnTimer();

    int m_nStep = 0;
    int m_nCountdown = 60;

    // Controls, by their template ids.
    QLineEdit* AccountEdit() const { return m_account; } // 1002
    QLineEdit* MobileEdit() const { return m_mobile; } // 1003
    QLineEdit* CaptchaEdit() const { return m_captcha; } // 1004
    CImgCtrl* CaptchaPicture() const { return m_picture; } // 1005
    QLineEdit* SmsEdit() const { return m_sms; } // 1006
    QLineEdit* NewPasswordEdit() const { return m_newPassword; } // 1021
    QLineEdit* ConfirmEdit() const { return m_confirm; } // 1023
    QLabel* SentLabel() const { return m_sentLabel; } // 1015
    QLabel* CountdownLabel() const { return m_countdownLabel; } // 1017
    QPushButton* ResendButton() const { return m_resend; } // 1018
    QPushButton* OkButton() const { return m_ok; } // 1014
    QPushButton* CancelButton() const { return m_cancel; } // 1024
    bool IsTimerRunning() const { return m_timer.isActive(); }
    const CheckResponse& CheckResult() const { return m_checkResult; }

private:
    void StepAccount();
    void StepSms();
    void StepNewPassword();
    void Warn(const QString& text, QLineEdit* focus);

    std::unique_ptr<ValidateCodeResponse> m_pCaptcha;
    CheckResponse m_checkResult;
    QTimer m_timer;

    QStackedWidget* m_pages = nullptr;
    QLineEdit* m_account = nullptr;
    QLineEdit* m_mobile = nullptr;
    QLineEdit* m_captcha = nullptr;
    CImgCtrl* m_picture = nullptr;
    QLabel* m_sentLabel = nullptr;
    QLineEdit* m_sms = nullptr;
    QLabel* m_countdownLabel = nullptr;
    QPushButton* m_resend = nullptr;
    QLineEdit* m_newPassword = nullptr;
    QLineEdit* m_confirm = nullptr;
    QPushButton* m_ok = nullptr;
    QPushButton* m_cancel = nullptr;
};
