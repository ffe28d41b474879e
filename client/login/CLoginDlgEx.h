#pragma once
// The login dialog: the first window the user sees. A skinned dialog with the product
// logo, the server selector (a drop-down of the server list), account and password
// fields, "remember account", links to the registration and password-reset pages and
// the login button. It connects connection 1 to the chosen server, sends the version
// check (13015) and, once that has been answered without an update, the login (13001).
// The replies (LoginReplies) drive it from outside: they re-enable the button, ask it to
// focus the input again, offer a forced login, hand it the reset-password steps and end
// it (done(0)) when the login succeeded or an update is needed.
#include "ui/CDlgBase.h"
#include "app/ServerList.h"

#include <QStringList>
#include <memory>
#include <vector>

class CEditEx;
class CImageButton;
class CResetPwdDlg;

class CLoginDlgEx : public CDlgBase {
    Q_OBJECT
public:
    // Control ids.
    static constexpr int IDC_LOGIN = 2003;
    static constexpr int IDC_REMEMBER = 2005;
    static constexpr int IDC_REGISTER = 2007;
    static constexpr int IDC_FIND_PASSWORD = 2008;
    static constexpr int IDC_LOGO = 2009;
    static constexpr int IDC_ACCOUNT = 2010;
    static constexpr int IDC_PASSWORD = 2011;
    static constexpr int IDC_VERSION = 2016;
    static constexpr int IDC_REMEMBER_LABEL = 2017;
    static constexpr int IDC_SERVER = 2018;

    explicit CLoginDlgEx(QWidget* parent = nullptr);
    ~CLoginDlgEx() override; // writes the settings file

    // The images the dialog reads as it opens, in the order it reads them (the start-up
    // decodes them ahead: PrefetchResImages).
    static std::vector<int> ImagesAtOpening();

    // Used by the replies.
    void EnableLoginButton();
    void Login(bool force);
    // True once for the login request (13001) last sent: its reply is being taken. False
    // when no login request of this dialog waits for a reply, as after the login.
    bool TakeLoginReply();
    // Marks a login request as waiting for its reply, as a sent 13001 does; for a request
    // that went out another way (the start-up wiring's tests hand replies straight to the
    // dispatcher).
    void ExpectLoginReply() { m_bLoginReplyPending = true; }
    bool m_bLoginRequested = false;
    bool m_bVersionChecked = false;

    bool ConnectSelectedServer();
    void CheckVersion();
    void ReadServerList();
    void LoadSettings();
    void SaveSettings();

    // State, as read by tests and the replies.
    QString SelectedServerName() const { return m_strServerName; }
    QString VersionLabel() const { return m_strVersionLabel; }
    bool RememberAccount() const { return m_bRemember; }
    const ServerRecord& ConnectedServer() const { return m_connectedServer; }
    const QStringList& ServerNames() const { return m_serverNames; }
    CResetPwdDlg* ResetPwdDialog() const { return m_pResetPwdDlg.get(); }
    CEditEx* AccountEdit() const;
    CEditEx* PasswordEdit() const;
    CEditEx* ServerEdit() const;
    CImageButton* LoginButton() const;

    // Address of the platform's web pages ("https://host"); setting "Login/WebHost".
    static QString WebHost();
    static QString RegisterPageUrl();
    static QString ResetPasswordPageUrl();

    // Connecting waits up to attempts x interval for connection 1 (8 x 1.5 s); tests
    // shorten it.
    static void SetConnectWait(int attempts, int intervalMs);

protected:
    bool OnInitDialog() override;
    void CreateControls(const QRect& client) override;
    void OnLayoutControls(const QRect& client) override;
    bool PreTranslateKeyDown(int key) override;
    bool OnAppMessage(AppEvent& e) override;

private:
    void OnLoginButton();
    void OnFocusInput();
    void OpenServerList();
    void OnLoginListNotify(std::intptr_t wParam, std::intptr_t lParam);
    void OnResetPwdOpen(AppEvent& e);
    void OnResetPwdCode(AppEvent& e);
    void OnResetPwdChecked(AppEvent& e);
    void OnResetPwdSmsChecked(AppEvent& e);
    void OnResetPwdDone(AppEvent& e);
    void SetLoginButtonImage(int resourceId, bool disabled);
    bool WaitForConnection();
    void Warn(const QString& text);

    QString m_strServerName; // shown in the selector
    QString m_strLoginName; // remembered account
    QString m_strVersionLabel;
    bool m_bRemember = false;
    ServerRecord m_connectedServer;
    std::vector<ServerRecord> m_servers;
    QStringList m_serverNames;
    std::unique_ptr<CResetPwdDlg> m_pResetPwdDlg;
    bool m_bResetPwdRunning = false;
    bool m_bConnecting = false;
    bool m_bLoginReplyPending = false; // a login request waits for its reply
};
