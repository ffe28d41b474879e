#pragma once
// "受让确认": a transferee accepts a transfer offered to them with the transfer
// password and, in the SMS mode ("1"), an SMS code that the server checks (13820,
// through the password-check service) before the dialog ends. The dialog sends no
// acceptance itself: its owner reads the result after the run.
//
// Results: m_bAccepted (1 when accepted) and m_strPassword (the trimmed password, the
// owner digests it). In the password mode 受让 ends the dialog at once; in the SMS mode
// only the server's pass does, a refusal shows ShowCheckFailure and keeps it open.
// Escape, the close box and 取消 end it with m_bAccepted 0.
#include "Bean.pb.h"

#include <QDialog>
#include <QString>
#include <QTimer>

class QLabel;
class QLineEdit;
class QPushButton;
class SmsCodeButton;

class CCrdPwdAcceptDlg : public QDialog {
    Q_OBJECT
public:
    using Transfer = com::quorvel::tc::common::buff::HoldTransferSignBean;

    CCrdPwdAcceptDlg(const QString& mode, const Transfer& transfer, QWidget* parent = nullptr);

    QString m_strPassword;
    int m_bAccepted = 0;

    bool IsSmsMode() const { return m_strMode == QLatin1String("1"); }

    // 受让: the checks; the password mode ends here, the SMS mode sends 13820 and waits.
    void OnAccept();
    // 取消: not accepted.
    void OnCancelClicked();
    // 免费获取: the checks, the countdown and 13507.
    void RequestSmsCode();
    // The server refused the SMS check: code 14 clears and focuses the SMS code first;
    // then the text in a box. The dialog stays open.
    void ShowCheckFailure(const QString& text, int code);

    QLineEdit* PasswordEdit() const { return m_editPassword; } // 15649
    QLineEdit* MobileEdit() const { return m_editMobile; } // 15637
    QLineEdit* SmsEdit() const { return m_editSms; } // 15638
    SmsCodeButton* SmsButton() const { return m_btnSms; } // 15639
    QLabel* SmsNote() const { return m_labelNote; } // 15650
    QPushButton* AcceptButton() const { return m_btnAccept; } // 1540
    QPushButton* CancelButton() const { return m_btnCancel; } // 1325
    QLabel* Value(int index) const { return m_values[index]; } // 15644 - 15647

protected:
    bool event(QEvent* e) override;
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    void Build();
    void Accepted(const QString& password);

    Transfer m_transfer;
    QString m_strMode;
    QLabel* m_values[4] {};
    QLineEdit* m_editPassword = nullptr;
    QLabel* m_labelNote = nullptr;
    QWidget* m_smsRows[2] {};
    QLineEdit* m_editMobile = nullptr;
    QLineEdit* m_editSms = nullptr;
    SmsCodeButton* m_btnSms = nullptr;
    QPushButton* m_btnAccept = nullptr;
    QPushButton* m_btnCancel = nullptr;
    QTimer m_noteTimer;
};
