#pragma once
// The shared transfer-password dialog (template 5020): the customer confirms an
// operation with the transfer password, which the server checks (13731) before the
// dialog ends with IDOK. It shows a painted summary of what is confirmed on a
// background picture, by layout:
//   0  no picture: the prompt text (m_strMessage) above the password
//   7  binding a bank card as withholding account (picture 204, 610 x 560)
//   8  the withholding account of the bank-card view (picture 206, 610 x 583)
//   10 closed-loop offset confirmation (picture 563, 610 x 493)
// In layouts 7, 8 and 10 a non-empty m_strMessage replaces the painted summary.
//
// Owner's use: set m_nLayout, m_strCaption, m_strPasswordLabel, m_strMessage, call
// SetOffsetInfo or SetBankAccountInfo, DoModal(); then read m_bChecked (1 after a passed
// check) and m_strPassword (the digest sent, empty when none or refused). The dialog
// receives the server's verdict itself (TradePasswordCheck): a pass ends it with IDOK, a
// refusal shows ShowCheckError(refusal text, 3) and keeps it open. The object may be run
// several times.
#include "security/SecurityUi.h"
#include "security/TradePasswordCheck.h"

#include <QDialog>
#include <QImage>
#include <QString>
#include <QStringList>
#include <array>

class AppEvent;
class CMyTraButton;
class QFontMetrics;
class QLabel;
class QLineEdit;
class SmsCodeButton;

class CTradePwdDlg : public QDialog {
    Q_OBJECT
public:
    static constexpr int IDOK = 1;
    static constexpr int IDCANCEL = 2;
    static constexpr int kFieldPassword = SecurityUi::kCheckFieldPassword;
    static constexpr int kFieldSmsCode = SecurityUi::kCheckFieldSmsCode;

    explicit CTradePwdDlg(QWidget* parent = nullptr);
    ~CTradePwdDlg() override;

    int m_nLayout = 0;
    QString m_strCaption = QStringLiteral("密码");
    QString m_strPasswordLabel = QStringLiteral("转让密码");
    QString m_strMessage;
    QString m_strPassword; // upper-case hexadecimal MD5 of the trimmed password last sent
    int m_bChecked = 0;

    // Layout 10 shows the third (offset number), fourth (amount) and fifth (contract
    // number); the others are kept.
    void SetOffsetInfo(QString a, QString b, QString offsetNo, QString amount, QString contractNo, QString f);
    // Layouts 7 and 8 show the first five.
    void SetBankAccountInfo(QString accountName, QString accountNo, QString bank, QString provinceCity, QString branch,
        QString defaultAccount);
    // Field 3: clears and focuses the password, empties m_strPassword; field 14: clears and
    // focuses the SMS code. Then the text in a box titled "提示" (exclamation).
    void ShowCheckError(const QString& text, int field);
    // The text shown when the server refuses the password (default: the fixed text).
    void SetRefusalText(TradePasswordCheck::RefusalText text);

    // Starts the dialog (OnInitDialog) and runs it modally: IDOK or IDCANCEL.
    int DoModal();
    // The start without the modal loop (tests).
    void InitDialog();

    // 确定 (also Enter): checks the typed password with the server.
    void OnConfirm();
    // 取消, the close button and Esc: IDCANCEL (a check already sent is not withdrawn).
    void reject() override;

    QLineEdit* PasswordEdit() const { return m_editPassword; } // 1002
    QLineEdit* SmsEdit() const { return m_editSms; } // 1007
    CMyTraButton* OkButton() const { return m_btnOk; } // 1
    CMyTraButton* CancelButton() const { return m_btnCancel; } // 2
    CMyTraButton* CloseButton() const { return m_btnClose; } // 1320
    QLabel* MessageLabel() const { return m_labelMessage; } // 1122
    SmsCodeButton* SmsButton() const { return m_btnSms; } // 1004
    bool SmsFlag() const { return m_bSmsFlag; }
    // Whether the summary of the layout is painted (layouts 7, 8, 10 without a message).
    bool PaintsSummary() const;
    // The lines of `text` at most `width` pixels wide (the branch name of layouts 7 and
    // 8 wraps at 300): each the longest prefix that fits, at least one character.
    static QStringList WrapToWidth(const QString& text, const QFontMetrics& fm, int width);
    // The x of the layout-10 labels: 90 pixels left of the password edit on a screen
    // 1440 pixels wide, further in proportion on wider screens.
    int OffsetLabelX() const;

protected:
    bool event(QEvent* e) override;
    void paintEvent(QPaintEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;

private:
    void UpdateSmsFlag();
    void PlaceControls();
    void PaintHeader(QPainter& p);
    void PaintBankAccountLayout(QPainter& p);
    void PaintOffsetLayout(QPainter& p);
    void PaintPasswordLabel(QPainter& p);

    bool m_bSmsFlag = false;
    QImage m_background;
    std::array<QString, 6> m_offset;
    std::array<QString, 6> m_bankAccount;
    TradePasswordCheck::RefusalText m_refusalText;

    QLineEdit* m_editPassword = nullptr;
    QLineEdit* m_editSms = nullptr;
    CMyTraButton* m_btnOk = nullptr;
    CMyTraButton* m_btnCancel = nullptr;
    CMyTraButton* m_btnClose = nullptr;
    QLabel* m_labelPassword = nullptr;
    QLabel* m_labelMessage = nullptr;
    SmsCodeButton* m_btnSms = nullptr;
};
