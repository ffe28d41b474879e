#pragma once
// "开通应收账款债权闭环抵销服务": the service agreement and the customer's letter of
// commitment of the closed-loop offset service, each shown from memory (no scripts, no
// remote loads), and 确认开通 once the customer has ticked "我已阅读并同意以上条款"
// (13531 {CUSTID, CLIENTTYPE 3}; the core shows the server's answer).
//
// The application keeps one instance (CclaimdeskApp::m_dlgOpenService); the message
// filter hands it the server's protocol reply (WM_APP_OPEN_SERVICE_DIALOG) and runs it.
// A reply with OPERTYPE 2 only shows the texts: the box and both buttons are disabled.
// Enter and Esc do nothing; the close box ends the dialog.
#include <QDialog>

#include "MyTradeInfo.pb.h"

class COfflineBrowser;
class QCheckBox;
class QLabel;
class QPushButton;

class COpenSrvDlg : public QDialog {
    Q_OBJECT
public:
    using Reply = com::quorvel::tc::common::buff::CrdCloseProtocolMsg_Response;

    explicit COpenSrvDlg(QWidget* parent = nullptr);

    // The texts of a protocol reply (null: both empty, everything enabled).
    void SetReply(const Reply* reply);
    // 确认开通: the box must be ticked; then 13531 and the dialog closes (a failed send
    // keeps it open).
    void OnConfirmOpen();

    // The commitment text as shown: a leading "?" is dropped.
    static QString CommitmentText(const std::string& promiseHtml);

    COfflineBrowser* AgreementBrowser() const { return m_agreement; } // 61224
    COfflineBrowser* CommitmentBrowser() const { return m_commitment; } // 61225
    QCheckBox* AgreeCheck() const { return m_check; } // 11024
    QPushButton* ConfirmButton() const { return m_btnConfirm; } // 1508
    QPushButton* CancelButton() const { return m_btnCancel; } // 1535

protected:
    bool event(QEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;

private:
    COfflineBrowser* m_agreement = nullptr;
    COfflineBrowser* m_commitment = nullptr;
    QCheckBox* m_check = nullptr;
    QPushButton* m_btnConfirm = nullptr;
    QPushButton* m_btnCancel = nullptr;
};
