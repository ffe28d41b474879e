#pragma once
// "安全设置" (command 2861): the account's thirteen security services (codes 101 to 113),
// one row each with its status and button: the login and transfer channels (switches),
// the certificate threshold, the password-free amounts, the online circulation limits and
// the receipt without confirmation. The view asks for every state (13042) when shown,
// switches the channels itself and opens the row's setting dialog for the others; the
// dispatcher hands it the server's answers, which alone change a row, and the view keeps
// the session's thresholds in step with confirmed changes.
//
// Setting dialogs run modally from the button's handler (or, for the certificate, from
// the posted check reply), never inside a dispatcher case; the view holds each running
// dialog by a guarded pointer so that the answers reach it.
#include "app/CViewBase.h"

#include <QPointer>
#include <QString>
#include <array>

class CColorButton;
class CCustSettingCFCADlg;
class CCustSettingNoPwdReceivedDlg;
class CCustSettingNoPwdTransDlg;
class CCustSettingPwd;
class CNetTransfeSingleDlg;
class CNoConfirmRecvDlg;
class QLabel;

namespace com::quorvel::tc::common::buff {
class CustOpenSrvMsg_Response;
}

class CSecuritySettingView : public CViewBase {
    Q_OBJECT
public:
    using Response = com::quorvel::tc::common::buff::CustOpenSrvMsg_Response;
    static constexpr int kFirstCode = 101;
    static constexpr int kLastCode = 113;
    static constexpr int kOpen = 2;
    static constexpr int kClosed = 3;

    explicit CSecuritySettingView(QWidget* parent = nullptr);
    ~CSecuritySettingView() override;

    void OnViewQuery(int commandId) override;
    // 13042 for every service (101 only with a mobile number).
    void QueryServices();
    bool QueryService(int code);

    // Dispatcher targets.
    void ShowServiceState(const Response& reply); // 13042
    void OnServiceOpened(const Response& reply); // 13043, 13047
    void OnServiceClosed(const Response& reply); // 13044, 13048
    void OnNoConfirmRangeAdded(const Response& reply); // 13084
    void OnNoConfirmRangeDeleted(const Response& reply); // 13085

    // Row buttons.
    void OnToggleSwitch(int code); // 101 to 105
    void OnCfcaSetting(); // 108
    void OnNoPwdTransferSetting(); // 106
    void OnNoPwdReceiptSetting(); // 107
    void OnLimitSetting(int code); // 109 to 112
    void OnNoConfirmSetting(); // 113

    // State of a row: 2 open, 3 closed, anything else not reported yet (113: the raw
    // OPENFLAG of its last report).
    int State(int code) const;
    QString StatusText(int code) const;
    CColorButton* Button(int code) const;
    QString CurrentAmount() const { return m_strAmount; }
    bool CfcaLinked() const { return m_bCfcaLinked; }

    // The running dialogs (null when none runs).
    CCustSettingPwd* IdentityDialog() const;
    CCustSettingCFCADlg* CfcaDialog() const;
    CCustSettingNoPwdTransDlg* NoPwdTransferDialog() const;
    CCustSettingNoPwdReceivedDlg* NoPwdReceiptDialog() const;
    CNetTransfeSingleDlg* LimitDialog() const;
    CNoConfirmRecvDlg* NoConfirmDialog() const;

protected:
    bool event(QEvent* e) override;

private:
    struct Row {
        QLabel* status = nullptr;
        CColorButton* button = nullptr;
        int state = 0;
    };
    Row& RowOf(int code) { return m_rows[code - kFirstCode]; }
    const Row& RowOf(int code) const { return m_rows[code - kFirstCode]; }
    static bool IsCode(int code) { return code >= kFirstCode && code <= kLastCode; }
    void SetSwitchRow(int code, int state);
    void SetStatus(int code, const QString& text);
    // The row amount handed to a dialog, from the row's status text.
    QString RowAmount(int code) const;
    // The one place that writes the session's thresholds.
    static void StoreThreshold(int code, const std::string& value);
    // A refused change: the server's text; the row, the session and any dialog stay, and
    // the service's state is asked for again.
    void OnRefused(int code, const Response& reply);
    void CloseDialogOf(int code);
    // Posted replies.
    void OnServiceNotice(const Response& reply); // 13049
    void OnCfcaCheckReply(const Response& reply); // 13046
    void OnNoConfirmRangesReply(const Response& reply); // 13086
    void OpenCfcaDialog();

    std::array<Row, kLastCode - kFirstCode + 1> m_rows;
    QString m_strAmount;
    bool m_bCfcaLinked = false;
    QPointer<CCustSettingPwd> m_pPwdDlg;
    QPointer<CCustSettingCFCADlg> m_pCfcaDlg;
    QPointer<CCustSettingNoPwdTransDlg> m_pNoPwdTransDlg;
    QPointer<CCustSettingNoPwdReceivedDlg> m_pNoPwdRecvDlg;
    QPointer<CNetTransfeSingleDlg> m_pLimitDlg;
    QPointer<CNoConfirmRecvDlg> m_pNoConfirmDlg;
};
