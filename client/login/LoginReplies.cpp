/*
 * Turns server replies and connection events into changes of the session and into actions of the
 * login dialog or the main window. A version answer without an update unlocks the login; an
 * accepted login reply is copied into the application's m_loginResponse and closes the dialog, and
 * later replies alter parts of that copy. Password-reset replies are handed on to the dialog as
 * posted messages. Both windows are looked up at each use instead of being held, because a message
 * box runs its own event loop, during which a window can go away.
 */
#include "login/LoginReplies.h"

#include "app/AppHelpers.h"
#include "net/AppMessage.h"
#include "net/AppMessageIds.h"
#include "login/CLoginDlgEx.h"
#include "frame/CMainFrame.h"
#include "app/CclaimdeskApp.h"
#include "app/CommandIds.h"
#include "net/Dispatcher.h"
#include "app/MessageBox.h"
#include "net/NetSession.h"
#include "frame/SessionRequests.h"
#include "security/AvatarUpload.h"
#include "security/TradePasswordCheck.h"
#include "app/Settings.h"
#include "platform/text/TextCodec.h"

#include "Common.pb.h"
#include "CustLogin.pb.h"

#include <QRegularExpression>

namespace {
using LoginReply = qvpb::CustLoginMsg_Response;
using VersionReply = qvpb::VersionCheckMsg_Response;
using ReconnectReply = qvpb::ReconnectMsg_Response;
using CaptchaReply = qvpb::ValidateCode_Response;
using CheckReply = qvpb::ResetPwdCheckMsg_Response;
using UpdateReply = qvpb::ResetPwdUpdateMsg_Response;

const QString kTitle = QStringLiteral("提示");

// Null when there is no application object, no login dialog, or a dialog of another type; callers
// test for it.
CLoginDlgEx* LoginDialog()
{
    CclaimdeskApp* app = theAppPtr();
    return app ? qobject_cast<CLoginDlgEx*>(app->m_pLoginDlg.data()) : nullptr;
}

CMainFrame* MainWindow()
{
    CclaimdeskApp* app = theAppPtr();
    return app ? qobject_cast<CMainFrame*>(app->m_pMainWnd.data()) : nullptr;
}

void Box(QWidget* owner, const QString& text, QMessageBox::Icon icon = QMessageBox::Warning)
{
    ShowMessage(owner, text, kTitle, icon);
}

// Whether the login dialog's login request waits for this reply (which it now takes).
// The dialog outlives the login, so that it exists says nothing.
bool AnswersOwnLoginRequest()
{
    CLoginDlgEx* dlg = LoginDialog();
    return dlg && dlg->TakeLoginReply();
}

// Handles one login answer in the order unrequested, force offered, refused, no customer number,
// accepted. Message texts from the server are GBK and are decoded before they are shown.
void OnLoginReply(std::unique_ptr<LoginReply> reply)
{
    // Only the answer to a login this client sent may open or replace the session.
    if (!AnswersOwnLoginRequest()) {
        qWarning("login: a login reply (13001) that answers no login request of this client was dropped");
        return;
    }
    CclaimdeskApp& app = theApp();
    const qvpb::ResponseBean& result = reply->responsemsg();
    // Sub-code "05" counts only together with a non-zero result code, and it must be tested before
    // the general failure below, which would otherwise take it as a plain refusal.
    if (result.rescode() != 0 && result.subcode() == "05") {
        // The account is logged in elsewhere: the server offers to force the login.
        const int answer = ShowMessage(
            LoginDialog(), FromGbk(result.resmsg()), kTitle, QMessageBox::Warning, QMessageBox::Yes | QMessageBox::No);
        // The dialog is fetched again because the question above may have outlasted it.
        if (CLoginDlgEx* dlg = LoginDialog()) {
            // The forced login is posted, so this reply is finished before the dialog sends the
            // next request. Only a "No" gives the button back here.
            if (answer == QMessageBox::Yes)
                PostAppMessage(dlg, WM_APP_FORCE_LOGIN, 0, 0);
            else
                dlg->EnableLoginButton();
        }
        return;
    }
    if (result.rescode() != 0) {
        Box(LoginDialog(), FromGbk(result.resmsg()));
        if (CLoginDlgEx* dlg = LoginDialog()) {
            dlg->EnableLoginButton();
            SendAppMessage(dlg, WM_APP_FOCUS_INPUT, 0, 0);
        }
        return;
    }
    app.m_loginResponse.Clear();
    // A full copy is needed, since the reply is freed when this function returns.
    app.m_loginResponse.CopyFrom(*reply);
    // Uploads still waiting belong to the session before: their answers are not this one's.
    AvatarUpload::Reset();
    if (reply->custno().empty()) {
        Box(LoginDialog(), QStringLiteral("您输入的客户号或密码不正确，请重新输入！"));
        if (CLoginDlgEx* dlg = LoginDialog())
            dlg->EnableLoginButton();
        return;
    }
    CLoginDlgEx* dlg = LoginDialog();
    if (!dlg)
        return;
    // Closing emits the dialog's finished signal at once, and RunLoginDialog's handler calls
    // OnLoginDialogClosed inside this call. The friend groups are requested after it, so the reply
    // cases added there are in place before their answer can arrive.
    dlg->done(0);
    RequestFriendGroups();
    // From here the offline event goes to the main window. The second flag matters there only when
    // m_bLoggedIn is false again.
    app.m_bLoggedIn = true;
    app.m_bNetEventsToLogin = true;
    ConnectLogoServer(reply->logosvraddr(), static_cast<int>(reply->logosvrport()));
    app.m_strLoginToken = reply->logintoken();
}

// A field of the updater's comma-separated command line: a host or a port from the
// server must not carry separators or blanks that would shift the fields.
bool IsPlainUpdaterField(const QString& text)
{
    // A port such as "90,1" is refused because its comma would add a field to the command line.
    // The pattern is static, so it is built once.
    static const QRegularExpression bad(QStringLiteral("[,\\s\\x00-\\x1f\"]"));
    return !text.contains(bad);
}

void OnVersionReply(std::unique_ptr<VersionReply> reply)
{
    CclaimdeskApp& app = theApp();
    // Code 1 means an update is needed; any other code lets the user go on to log in.
    if (reply->code() != 1) {
        if (CLoginDlgEx* dlg = LoginDialog()) {
            dlg->EnableLoginButton();
            dlg->m_bVersionChecked = true;
        }
        return;
    }
    Box(LoginDialog(), QStringLiteral("发现新版本，即将进行升级！"), QMessageBox::Information);
    // The arguments are joined as token, host, port: for the token T and the file address
    // "host:9000" they become "T,host,9000".
    app.m_strUpdateArgs = AppSettings::UpdaterLaunchToken() + QLatin1Char(',');
    const QStringList pieces = SplitString(FromGbk(reply->fileaddr()), QStringLiteral(":"));
    if (pieces.size() < 2 || !IsPlainUpdaterField(pieces.at(0)) || !IsPlainUpdaterField(pieces.at(1))) {
        Box(LoginDialog(), QStringLiteral("读取文件服务器信息失败！"), QMessageBox::Information);
        return;
    }
    app.m_strUpdateArgs += pieces.at(0) + QLatin1Char(',') + pieces.at(1);
    // Set only after both fields have passed, and before the dialog closes, because the start-up
    // decides by this flag whether to launch the updater.
    app.m_bUpdateRequired = true;
    if (CLoginDlgEx* dlg = LoginDialog())
        dlg->done(0);
}

// On success only the token in the stored session is renewed and its other fields stand. A refusal
// is posted to the application, not to a window, as a request to log in again.
void OnReconnectReply(std::unique_ptr<ReconnectReply> reply)
{
    CclaimdeskApp& app = theApp();
    if (reply->responsemsg().rescode() == 0)
        app.m_loginResponse.set_logintoken(reply->restoken());
    else
        PostAppMessage(&app, WM_APP_RELOGIN, 0, 0);
}

// The push has the same type as a login reply, but only these eight amounts are taken; copying the
// whole message would overwrite the customer's identity in the session. An amount the push leaves
// out arrives as its default and replaces the stored one.
void OnLimitsPush(std::unique_ptr<LoginReply> reply)
{
    if (reply->responsemsg().rescode() != 0)
        return;
    LoginReply& session = theApp().m_loginResponse;
    session.set_netintsingle(reply->netintsingle());
    session.set_netindaytotal(reply->netindaytotal());
    session.set_netoutsingle(reply->netoutsingle());
    session.set_netoutdaytotal(reply->netoutdaytotal());
    session.set_tradeneedcaamount(reply->tradeneedcaamount());
    session.set_noconfirmrecvamount(reply->noconfirmrecvamount());
    session.set_nopwdoutamount(reply->nopwdoutamount());
    session.set_nopwdinamount(reply->nopwdinamount());
}

// Does nothing without a main window, so no box appears during the first login. The window is
// looked up again once the box is closed, before the command is run on it.
void ShowThenRelogin(const QString& text)
{
    CMainFrame* frame = MainWindow();
    if (!frame)
        return;
    Box(frame, text);
    if (CMainFrame* still = MainWindow())
        still->OnCommand(ID_RELOGIN);
}

// Registers a case that moves the reply into a posted message, so the dialog owns it and acts
// after the dispatcher has returned. The message id is captured by value because the case outlives
// this call.
template <class TReply> void PostToLoginDialog(std::uint32_t code, int msg)
{
    Dispatcher::Instance().RegisterReply<TReply>(code, [msg](std::unique_ptr<TReply> reply, std::uint32_t) {
        // Without the login dialog the reply is simply freed.
        if (CLoginDlgEx* dlg = LoginDialog())
            PostAppMessage(dlg, msg, 0, 0, std::move(reply));
    });
}
} // namespace

QString ServerEventText(const std::string& payload)
{
    std::string text = GbkTruncate(payload, 511);
    // Searching the raw bytes cannot split a character, since the second byte of a GBK pair is
    // never zero.
    const auto zero = text.find('\0');
    if (zero != std::string::npos)
        text.resize(zero);
    return FromGbk(text);
}

void RegisterLoginReplies()
{
    Dispatcher& d = Dispatcher::Instance();
    d.RegisterReply<LoginReply>(
        kCustLogin_13001, [](std::unique_ptr<LoginReply> reply, std::uint32_t) { OnLoginReply(std::move(reply)); });
    d.RegisterReply<VersionReply>(kVersionCheck_13015,
        [](std::unique_ptr<VersionReply> reply, std::uint32_t) { OnVersionReply(std::move(reply)); });
    d.RegisterReply<ReconnectReply>(kReconnect_13038,
        [](std::unique_ptr<ReconnectReply> reply, std::uint32_t) { OnReconnectReply(std::move(reply)); });
    d.Register(kPush_13039, [](std::uint32_t, int, const std::string&) {
        ShowThenRelogin(QStringLiteral("您的客户号在另一地点登录，您被迫退出系统！"));
    });
    d.RegisterReply<LoginReply>(
        kCustLogin_13041, [](std::unique_ptr<LoginReply> reply, std::uint32_t) { OnLimitsPush(std::move(reply)); });

    PostToLoginDialog<CaptchaReply>(kValidateCode_13501, WM_APP_RESET_PWD_OPEN);
    PostToLoginDialog<CaptchaReply>(kValidateCode_13502, WM_APP_RESET_PWD_CODE);
    PostToLoginDialog<CheckReply>(kResetPwdCheck_13503, WM_APP_RESET_PWD_CHECKED);
    // 13503 and 13504 share one message, and the reply code is not passed along with it.
    PostToLoginDialog<CheckReply>(kResetPwdCheck_13504, WM_APP_RESET_PWD_CHECKED);
    PostToLoginDialog<CheckReply>(kResetPwdCheck_13505, WM_APP_RESET_PWD_SMS_CHECKED);
    PostToLoginDialog<UpdateReply>(kResetPwdUpdate_13506, WM_APP_RESET_PWD_DONE);

    d.Register(NETEVT_SERVER_TEXT,
        [](std::uint32_t, int, const std::string& payload) { Box(LoginDialog(), ServerEventText(payload)); });
    d.Register(NETEVT_OFFLINE, [](std::uint32_t, int connection, const std::string&) {
        // Answers to what went out before the loss are not matched to later requests.
        TradePasswordCheck::OnLinkDown(connection);
        AvatarUpload::Reset();
        CclaimdeskApp& app = theApp();
        QObject* target = nullptr;
        // Before the login the dialog is told of the loss only if m_bNetEventsToLogin is set;
        // otherwise the main window is chosen, and without one the event ends here.
        if (!app.m_bLoggedIn && app.m_bNetEventsToLogin)
            target = LoginDialog();
        else
            target = MainWindow();
        if (target)
            PostAppMessage(target, WM_APP_NET_STATE, 0, 0);
    });
    // Only the main window hears that the link is back, with 1 as the first parameter where a loss
    // sends 0.
    d.Register(NETEVT_ONLINE, [](std::uint32_t, int, const std::string&) {
        if (CMainFrame* frame = MainWindow())
            PostAppMessage(frame, WM_APP_NET_STATE, 1, 0);
    });
    d.Register(NETEVT_SESSION_EXPIRED,
        [](std::uint32_t, int, const std::string&) { ShowThenRelogin(QStringLiteral("连接过期，请重新登录！")); });
}
