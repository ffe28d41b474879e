/*
 * Runs the login window from reading the server list to sending the login request. Button presses,
 * Enter and the replies of the password reset come in through OnAppMessage, which hands them to
 * their handlers. A login press first makes sure of the link, then CheckVersion either asks the
 * server or, once m_bVersionChecked is set, goes on to Login. Flags such as m_bConnecting and
 * m_bLoginReplyPending carry the state between these steps, because connecting and the reset
 * dialog both run nested event loops in which further messages arrive.
 */
#include "login/CLoginDlgEx.h"

#include "app/AppHelpers.h"
#include "net/AppMessage.h"
#include "net/AppMessageIds.h"
#include "ui/CCheckButton.h"
#include "ui/CEditEx.h"
#include "ui/CImageButton.h"
#include "ui/CLinkButton.h"
#include "login/CLoginList.h"
#include "ui/CPhotoFrame.h"
#include "app/CclaimdeskApp.h"
#include "app/MessageBox.h"
#include "net/LinkWatch.h"
#include "net/NetSession.h"
#include "net/SendPacket.h"
#include "app/Settings.h"
#include "ui/SkinDraw.h"
#include "app/UpdaterLaunch.h"
#include "security/CResetPwdDlg.h"
#include "security/Md5Context.h"
#include "platform/text/TextCodec.h"

#include "Common.pb.h"
#include "CustLogin.pb.h"

#include <QApplication>
#include <QEventLoop>
#include <QLineEdit>
#include <QSettings>
#include <QTimer>
#include <utility>

namespace {
// The two values are only ever multiplied: 8 attempts of 1500 ms give one deadline of 12000 ms.
// They are shared by all login windows.
int g_connectAttempts = 8;
int g_connectIntervalMs = 1500;

const QColor kLinkNormal(39, 134, 230);
const QColor kLinkHot(21, 112, 235);
const QColor kLinkFourth(128, 128, 128);
const QString kConnectFailed = QStringLiteral("连接服务器失败或服务器暂时无法响应，请稍后再试！");
} // namespace

CLoginDlgEx::CLoginDlgEx(QWidget* parent)
    : CDlgBase(parent)
{
    setWindowTitle(QStringLiteral("Quorvel"));
}

CLoginDlgEx::~CLoginDlgEx()
{
    // Saving reads the account field through AccountEdit, so it happens here, before the base
    // class is torn down.
    SaveSettings();
    m_pResetPwdDlg.reset();
}

void CLoginDlgEx::SetConnectWait(int attempts, int intervalMs)
{
    // Takes effect at the next WaitForConnection; a wait already running keeps its deadline.
    g_connectAttempts = attempts;
    g_connectIntervalMs = intervalMs;
}

QString CLoginDlgEx::WebHost()
{
    QSettings s;
    QString host = s.value(QStringLiteral("Login/WebHost"), QStringLiteral("https://www.quorvel.com")).toString();
    // Every trailing slash goes, since the page paths appended to the host begin with their own.
    while (host.endsWith(QLatin1Char('/')))
        host.chop(1);
    return host;
}

QString CLoginDlgEx::RegisterPageUrl()
{
    return WebHost() + QStringLiteral("/reg/reg.shtml");
}

QString CLoginDlgEx::ResetPasswordPageUrl()
{
    return WebHost() + QStringLiteral("/pwd/resetLoginPwd.shtml");
}

CEditEx* CLoginDlgEx::AccountEdit() const
{
    // The result is null when the control does not exist or has another type, so callers check it
    // before use.
    return dynamic_cast<CEditEx*>(GetControl(IDC_ACCOUNT));
}

CEditEx* CLoginDlgEx::PasswordEdit() const
{
    return dynamic_cast<CEditEx*>(GetControl(IDC_PASSWORD));
}

CEditEx* CLoginDlgEx::ServerEdit() const
{
    return dynamic_cast<CEditEx*>(GetControl(IDC_SERVER));
}

CImageButton* CLoginDlgEx::LoginButton() const
{
    return dynamic_cast<CImageButton*>(GetControl(IDC_LOGIN));
}

// ---- start ----

void CLoginDlgEx::ReadServerList()
{
    // The leading :: selects the free function; without it the member would call itself.
    // LoadSettings and SaveSettings below depend on the same thing.
    ServerList list = ::ReadServerList();
    if (CclaimdeskApp* app = theAppPtr())
        app->m_strCfcaParam = list.cfcaParam;
    m_servers = std::move(list.records);
    m_serverNames = list.names;
}

void CLoginDlgEx::LoadSettings()
{
    const UserSettings settings = ::LoadSettings();
    m_strLoginName = settings.loginName;
    // The box starts ticked exactly when a saved account name came back.
    m_bRemember = !m_strLoginName.isEmpty();
    // Needs m_serverNames, so ReadServerList has to run first.
    m_strServerName = PreselectedServerName(settings, m_serverNames);
    m_strVersionLabel = QStringLiteral("版本号：v") + CclaimdeskApp::GetFileVersionText();
}

void CLoginDlgEx::SaveSettings()
{
    // The text in the field wins; the loaded name is used only when there is no account field.
    QString account = m_strLoginName;
    if (CEditEx* edit = AccountEdit())
        account = edit->GetTitle();
    QString custType;
    if (CclaimdeskApp* app = theAppPtr())
        custType = FromGbk(app->m_loginResponse.iscorp());
    ::SaveSettings(account, m_bRemember, custType);
}

bool CLoginDlgEx::OnInitDialog()
{
    // The order matters: the preselected server is chosen from the list just read, and
    // CreateControls later shows the server name, account and version label that LoadSettings
    // prepares.
    ReadServerList();
    LoadSettings();
    CDlgBase::OnInitDialog();
    LoadDefaultBackground();
    ApplyUpdaterUpdate();
    // A link that is already up skips ConnectSelectedServer and its wait. If connecting fails, the
    // warning has been shown there, and neither the version check nor the focus request follows.
    if (Net().ConnectState(kConnBusiness) == 1 || ConnectSelectedServer()) {
        CheckVersion();
        SendAppMessage(this, WM_APP_FOCUS_INPUT, 0, 0);
    }
    return false;
}

std::vector<int> CLoginDlgEx::ImagesAtOpening()
{
    // The window icon and the title buttons (CDlgBase), the controls below, the background.
    return { 128, 581, 582, 573, 574, 575, 576, 577, 583, 578, 579, 572 };
}

void CLoginDlgEx::CreateControls(const QRect& client)
{
    const int W = client.width();
    const int half = W / 2;
    const int top0 = client.top();

    auto* logo
        = new CPhotoFrame(this, QRect(half - SkinX(98), top0 + SkinY(60), SkinX(197), SkinY(67)), QString(), false);
    logo->LoadFrameImage(573);
    m_controls.push_back(logo);

    const QColor white(255, 255, 255);
    auto* version = new CLinkButton(this, IDC_VERSION, m_strVersionLabel, QString(), white, white, white, white, true,
        QRect(W - SkinX(128), top0 + SkinY(130), SkinX(128), SkinY(29)));
    m_controls.push_back(version);

    const int editLeft = half - SkinX(115);
    const int editWidth = SkinX(230);
    const int editHeight = SkinY(28);
    // Each row is placed from the one above it. At a scale of 1 the server field is 177 below the
    // top, the account 217, the password 257 and the check box 297, so moving one row moves all
    // that follow.
    const int serverTop = top0 + SkinY(177);
    auto* server = new CEditEx(
        this, IDC_SERVER, QRect(editLeft, serverTop, editWidth, editHeight), m_strServerName, false, false, true);
    server->LoadFrameImage(574);
    server->LoadDropButtonImage(575);
    server->LoadIconImage(576);
    server->SetRect(QRect(editLeft, serverTop, editWidth, editHeight));
    m_controls.push_back(server);

    const int accountTop = serverTop + SkinY(40);
    auto* account = new CEditEx(
        this, IDC_ACCOUNT, QRect(editLeft, accountTop, editWidth, editHeight), m_strLoginName, false, false, false);
    account->LoadFrameImage(574);
    account->LoadIconImage(577);
    account->SetRect(QRect(editLeft, accountTop, editWidth, editHeight));
    m_controls.push_back(account);

    const int passwordTop = accountTop + SkinY(40);
    auto* password = new CEditEx(
        this, IDC_PASSWORD, QRect(editLeft, passwordTop, editWidth, editHeight), QString(), true, false, false);
    password->LoadFrameImage(574);
    password->LoadIconImage(583);
    password->SetRect(QRect(editLeft, passwordTop, editWidth, editHeight));
    m_controls.push_back(password);

    const int checkTop = passwordTop + SkinY(40);
    auto* check = new CCheckButton(this, QRect(editLeft, checkTop, SkinX(18), SkinY(18)), QString(), false);
    check->LoadImage(578);
    check->SetCheck(m_bRemember);
    m_controls.push_back(check);

    // The label sits slightly lower than the box at small scales. At scale 1 the offset is 2.5, so
    // a box at 297 puts the label at 299 after the cast drops the fraction; at scale 2 the offset
    // is 0.
    const int rememberTop = static_cast<int>(checkTop + (2 - SkinScaleY()) * 5 * 0.5);
    auto* remember
        = new CLinkButton(this, IDC_REMEMBER_LABEL, QStringLiteral("记住账号"), QString(), kLinkNormal, kLinkHot,
            kLinkHot, kLinkFourth, true, QRect(editLeft + SkinX(18) + SkinX(3), rememberTop, SkinX(48), SkinY(18)));
    m_controls.push_back(remember);

    const int linkLeft = editLeft + editWidth + SkinX(10);
    // The links are placed upwards from the label: at scale 1, 299 - 35 = 264 lies beside the
    // password field, and 40 higher, 224 lies beside the account field.
    const int findTop = rememberTop - SkinY(40 - 5);
    auto* find = new CLinkButton(this, IDC_FIND_PASSWORD, QStringLiteral("找回密码"), ResetPasswordPageUrl(),
        kLinkNormal, kLinkHot, kLinkHot, kLinkFourth, false, QRect(linkLeft, findTop, SkinX(48), SkinY(13)));
    m_controls.push_back(find);

    const int registerTop = findTop - SkinY(40);
    auto* reg = new CLinkButton(this, IDC_REGISTER, QStringLiteral("注册账号"), RegisterPageUrl(), kLinkNormal,
        kLinkHot, kLinkHot, kLinkFourth, false, QRect(linkLeft, registerTop, SkinX(48), SkinY(13)));
    m_controls.push_back(reg);

    auto* login = new CImageButton(this, IDC_LOGIN,
        QRect(client.left() + SkinX(227), checkTop - SkinY(5), SkinX(127), SkinY(32)), QString(), false);
    login->LoadStateImage(579);
    m_titleButtons.push_back(login);

    // Both fields are ready for typing at once.
    account->BeginEdit();
    password->BeginEdit();
}

void CLoginDlgEx::OnLayoutControls(const QRect&) { }

// ---- keyboard and notifications ----

bool CLoginDlgEx::PreTranslateKeyDown(int key)
{
    // Enter takes the same route as the button, with an lParam of 0. The key is still passed on to
    // the base class afterwards.
    if (key == Qt::Key_Return || key == Qt::Key_Enter)
        SendAppMessage(this, IDC_LOGIN, 0, 0);
    return CDlgBase::PreTranslateKeyDown(key);
}

bool CLoginDlgEx::OnAppMessage(AppEvent& e)
{
    switch (e.msg()) {
    case IDC_LOGIN:
        // Acts on the release inside the button (2) and on Enter (0); acting on the
        // press as well would run a refused attempt twice per click.
        if (e.lParam() != 1)
            OnLoginButton();
        return true;
    case IDC_REMEMBER:
        // The flag is flipped, not read from the box, so it matches the box only if each click
        // sends this message once.
        m_bRemember = !m_bRemember;
        return true;
    case IDC_SERVER:
        // A press elsewhere in the field does not open the list; the drop button has to be the
        // part that is held.
        if (e.lParam() == 1) {
            CEditEx* server = ServerEdit();
            if (server && server->IsButtonPressed())
                OpenServerList();
        }
        return true;
    case WM_APP_LOGIN_LIST_NOTIFY:
        OnLoginListNotify(e.wParam(), e.lParam());
        return true;
    case WM_APP_FOCUS_INPUT:
        OnFocusInput();
        return true;
    case WM_APP_FORCE_LOGIN:
        // Goes straight to Login, past the version check and the m_bConnecting test in
        // OnLoginButton.
        Login(true);
        return true;
    case WM_APP_RESET_PWD_OPEN:
        OnResetPwdOpen(e);
        return true;
    case WM_APP_RESET_PWD_CODE:
        OnResetPwdCode(e);
        return true;
    case WM_APP_RESET_PWD_CHECKED:
        OnResetPwdChecked(e);
        return true;
    case WM_APP_RESET_PWD_SMS_CHECKED:
        OnResetPwdSmsChecked(e);
        return true;
    case WM_APP_RESET_PWD_DONE:
        OnResetPwdDone(e);
        return true;
    case WM_APP_NET_STATE:
        // Before the login a lost link changes nothing on screen; the next login
        // press connects again.
        return true;
    default:
        return CDlgBase::OnAppMessage(e);
    }
}

void CLoginDlgEx::OnLoginButton()
{
    // WaitForConnection keeps handling events, so a login message can arrive while a connection is
    // still being made. Without this test it would start a second attempt inside the first.
    if (m_bConnecting)
        return;
    if (Net().ConnectState(kConnBusiness) == 1 || ConnectSelectedServer()) {
        m_bLoginRequested = true;
        CheckVersion();
    }
}

void CLoginDlgEx::OnFocusInput()
{
    CEditEx* account = AccountEdit();
    CEditEx* password = PasswordEdit();
    if (!account || !password)
        return;
    CEditEx* target = account;
    // A known account name of at least three characters sends the user straight to an emptied
    // password field; with "ab" or no name, typing starts in the account field.
    if (m_strLoginName.size() >= 3) {
        password->SetTitle(QString());
        target = password;
    }
    target->BeginEdit();
    if (QLineEdit* edit = target->RealEdit())
        edit->setFocus(Qt::OtherFocusReason);
}

void CLoginDlgEx::OpenServerList()
{
    CEditEx* server = ServerEdit();
    if (!server)
        return;
    auto* list = new CLoginList();
    list->m_textList = m_serverNames;
    list->LoadIconFrameImage(580);
    // The popup takes the field's left edge and width and starts at its bottom edge: a field at
    // 177 with a height of 28 opens it at 205.
    const QRect r = server->GetRect();
    const int bottom = r.top() + r.height();
    OpenPopup(list, QRect(r.left(), bottom, r.width(), 0));
}

void CLoginDlgEx::OnLoginListNotify(std::intptr_t wParam, std::intptr_t lParam)
{
    // A notification that arrives after the popup has closed, or while another kind is open, is
    // ignored.
    auto* list = qobject_cast<CLoginList*>(OpenPopupWindow());
    if (!list)
        return;
    if (wParam == 1) {
        if (!GetControl(IDC_LOGO))
            return;
        QString name;
        if (list->GetItemText(static_cast<int>(lParam), name)) {
            // Choosing only records the name. The record behind it is looked up when
            // ConnectSelectedServer next runs.
            m_strServerName = name;
            if (CEditEx* server = ServerEdit()) {
                server->SetTitle(name);
                update(server->GetRect());
            }
        }
        ClosePopup();
    } else if (wParam == 2) {
        // Removes the row from the popup only; m_serverNames is not changed here.
        list->DeleteItem(static_cast<int>(lParam));
    }
}

void CLoginDlgEx::Warn(const QString& text)
{
    ShowMessage(this, text, QStringLiteral("提示"), QMessageBox::Warning);
}

// ---- connecting ----

bool CLoginDlgEx::WaitForConnection()
{
    // A local loop with a deadline instead of sleeping: the window keeps painting and
    // replies keep arriving, while the user's input waits as it did before. It ends the
    // moment the network reports the link up (no polling interval to sit out).
    QEventLoop loop;
    QTimer deadline;
    deadline.setSingleShot(true);
    QObject::connect(&deadline, &QTimer::timeout, &loop, &QEventLoop::quit);
    // The loop is also the context object, so Qt drops this connection when the loop is destroyed
    // and the lambda cannot run with a dangling reference.
    QObject::connect(&LinkWatch::Instance(), &LinkWatch::LinkUp, &loop, [&loop](int connection) {
        if (connection == kConnBusiness && Net().ConnectState(kConnBusiness) == 1)
            loop.quit();
    });
    // Looked at only now that the watch is connected, so a link that comes up in
    // between is not missed.
    if (Net().ConnectState(kConnBusiness) == 1)
        return true;
    deadline.start(g_connectAttempts * g_connectIntervalMs);
    loop.exec(QEventLoop::ExcludeUserInputEvents);
    // The state decides, not what ended the loop, so a link that comes up just as the deadline
    // passes still counts.
    return Net().ConnectState(kConnBusiness) == 1;
}

bool CLoginDlgEx::ConnectSelectedServer()
{
    if (m_servers.empty()) {
        // No server list: nothing to connect to, shown as a failed connection.
        Warn(kConnectFailed);
        return false;
    }
    // The first record is the fallback when no name matches, for instance when the saved server is
    // no longer in the list. Among records with equal names the first one wins.
    const ServerRecord* record = &m_servers.front();
    for (const ServerRecord& r : m_servers) {
        if (r.Name() == m_strServerName) {
            record = &r;
            break;
        }
    }
    // Kept as a copy because Login sends its address later. The application gets the same details
    // before the attempt, so they are set even if it fails.
    m_connectedServer = *record;
    if (CclaimdeskApp* app = theAppPtr()) {
        app->m_strServerHost = m_connectedServer.Address();
        app->m_nServerPort = m_connectedServer.PortNumber();
        app->m_strServerName = m_connectedServer.Name();
    }
    if (!ConnectServer(kConnBusiness, m_connectedServer.address, m_connectedServer.PortNumber())) {
        Warn(kConnectFailed);
        return false;
    }
    // The flag and the wait cursor span exactly the nested loop. Override cursors are stacked, so
    // an early return added between these lines would leave the cursor changed and later login
    // presses ignored.
    m_bConnecting = true;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const bool connected = WaitForConnection();
    QApplication::restoreOverrideCursor();
    m_bConnecting = false;
    if (!connected)
        Warn(kConnectFailed);
    return connected;
}

// ---- version check and login ----

void CLoginDlgEx::SetLoginButtonImage(int resourceId, bool disabled)
{
    CImageButton* button = LoginButton();
    if (!button)
        return;
    if (disabled) {
        button->LoadSingleImage(resourceId);
        button->SetDisabled(true);
    } else {
        button->SetDisabled(false);
        button->LoadStateImage(resourceId);
    }
    update(button->GetRect());
}

// Gives the button back the image it had in CreateControls and also withdraws the login request,
// so both stay in step.
void CLoginDlgEx::EnableLoginButton()
{
    SetLoginButtonImage(579, false);
    m_bLoginRequested = false;
}

void CLoginDlgEx::CheckVersion()
{
    // Until the flag is set, every call sends a request and returns without logging in. This
    // function does not set the flag itself.
    if (m_bVersionChecked) {
        Login(false);
        return;
    }
    m_bLoginRequested = true;
    SetLoginButtonImage(587, true);
    qvpb::VersionCheckMsg_Request request;
    request.set_appid(kUpdaterAppId);
    request.set_version(CclaimdeskApp::GetFileVersionText().toStdString());
    SendPacket(request.SerializeAsString(), kVersionCheck, kConnBusiness, true);
}

void CLoginDlgEx::Login(bool force)
{
    CEditEx* accountEdit = AccountEdit();
    CEditEx* passwordEdit = PasswordEdit();
    if (!accountEdit || !passwordEdit)
        return;
    passwordEdit->EndEdit();
    QString account = accountEdit->GetTitle();
    QString password = passwordEdit->GetTitle();

    // Accounts that do not begin with 1 to 9 keep the value 3, so "abc" passes without a length
    // check. Those that do must have 12 characters, or 11 that pass the mobile number check, and
    // are sent with 0; "12345" is refused and the field emptied.
    int enterVersion = 3;
    const QChar first = account.isEmpty() ? QChar() : account.at(0);
    if (first >= QLatin1Char('1') && first <= QLatin1Char('9')) {
        if (account.size() == 12) {
            enterVersion = 0;
        } else if (account.size() == 11) {
            // With an application object its own check decides and this function adds no message;
            // the warning below is only for running without one.
            if (CclaimdeskApp* app = theAppPtr()) {
                if (!app->CheckMobileNumber(account))
                    return;
            } else if (!IsMobileNumber(account)) {
                Warn(kMobileRuleMessage);
                return;
            }
            enterVersion = 0;
        } else {
            Warn(QStringLiteral("请输入正确的客户号或手机号！"));
            accountEdit->SetTitle(QString());
            accountEdit->BeginEdit();
            return;
        }
    }
    if (password.isEmpty()) {
        Warn(QStringLiteral("请输入您的密码后再登录！"));
        passwordEdit->BeginEdit();
        return;
    }
    account = account.trimmed();
    password = password.trimmed();

    // Needed even when the link is already up: OnInitDialog and OnLoginButton skip connecting in
    // that case, and m_connectedServer, whose address goes into the request, is filled only there.
    if (!ConnectSelectedServer())
        return;
    SetLoginButtonImage(586, true);

    qvpb::CustLoginMsg_Request request;
    request.set_custno(ToGbk(account));
    // The digest is taken over the GBK bytes; another encoding would change it for any password
    // with non-ASCII characters.
    request.set_loginpwd(Md5Context::UpperHexOf(ToGbk(password)));
    request.set_version(CclaimdeskApp::GetFileVersionText().toStdString());
    request.set_routeip(m_connectedServer.address);
    request.set_hostname(ToGbk(GetLocalHostName()));
    request.set_hostip(GetLocalIpAddress().toStdString());
    request.set_custtype("3");
    request.set_enterversion(enterVersion);
    request.set_loginchannel("PC");
    request.set_isfocuslogin(force ? "true" : "false");
    // Follows the result of the send, so a request that could not be sent leaves no reply pending.
    m_bLoginReplyPending = SendPacket(request.SerializeAsString(), kCustLogin, kConnBusiness, true);
}

bool CLoginDlgEx::TakeLoginReply()
{
    // Reads and clears in one step: the first call after a successful send returns true, the next
    // one false, so one request accounts for one reply.
    return std::exchange(m_bLoginReplyPending, false);
}

// ---- reset password steps ----

void CLoginDlgEx::OnResetPwdOpen(AppEvent& e)
{
    std::unique_ptr<google::protobuf::Message> reply = e.takeReply();
    // The type is tested while the reply is still owned, so a reply of another type is freed on
    // return. Only after a match does release() pass ownership on, which keeps the object from
    // being deleted twice.
    auto* captcha = dynamic_cast<qvpb::ValidateCode_Response*>(reply.get());
    if (!captcha)
        return;
    reply.release();
    std::unique_ptr<qvpb::ValidateCode_Response> owned(captcha);
    // exec() below runs its own event loop, so this handler can be entered again while the dialog
    // is open. The flag sends that second call here instead of into another exec().
    if (m_bResetPwdRunning && m_pResetPwdDlg) {
        // Already open: a newer picture replaces the shown one.
        m_pResetPwdDlg->SetCaptcha(std::move(owned));
        m_pResetPwdDlg->ShowCaptcha();
        return;
    }
    if (!m_pResetPwdDlg)
        m_pResetPwdDlg = std::make_unique<CResetPwdDlg>(this);
    m_pResetPwdDlg->SetCaptcha(std::move(owned));
    m_bResetPwdRunning = true;
    // This window may be destroyed while exec() runs. The guarded pointer then turns null, and the
    // members below must not be touched.
    QPointer<CLoginDlgEx> self(this);
    m_pResetPwdDlg->exec();
    if (!self)
        return;
    m_bResetPwdRunning = false;
    // The dialog is destroyed only after exec() has returned; the other handlers may close it but
    // must not delete it.
    m_pResetPwdDlg.reset();
}

void CLoginDlgEx::OnResetPwdCode(AppEvent& e)
{
    std::unique_ptr<google::protobuf::Message> reply = e.takeReply();
    auto* captcha = dynamic_cast<qvpb::ValidateCode_Response*>(reply.get());
    // Unlike OnResetPwdOpen, this never creates a dialog; a picture that arrives after it has gone
    // is freed with the reply.
    if (!captcha || !m_pResetPwdDlg)
        return;
    reply.release();
    m_pResetPwdDlg->SetCaptcha(std::unique_ptr<qvpb::ValidateCode_Response>(captcha));
    m_pResetPwdDlg->ShowCaptcha();
}

void CLoginDlgEx::OnResetPwdChecked(AppEvent& e)
{
    const auto* reply = e.replyAs<qvpb::ResetPwdCheckMsg_Response>();
    if (!reply)
        return;
    // Only flag 0 moves the dialog on. The refusals 1 to 4 show their reason and leave it at its
    // current step, and other values pass silently.
    switch (reply->flag()) {
    case 0:
        if (m_pResetPwdDlg)
            m_pResetPwdDlg->BeginSmsStep(*reply);
        break;
    case 1:
        Warn(QStringLiteral("您输入的账号不存在！"));
        break;
    case 2:
        Warn(QStringLiteral("您输入的手机号不存在！"));
        break;
    case 3:
        Warn(QStringLiteral("您的账号当前状态非正常，禁止此项操作！"));
        break;
    case 4:
        Warn(QStringLiteral("您输入的手机号与预留的手机号不一致！"));
        break;
    default:
        break;
    }
}

void CLoginDlgEx::OnResetPwdSmsChecked(AppEvent& e)
{
    const auto* reply = e.replyAs<qvpb::ResetPwdCheckMsg_Response>();
    if (!reply)
        return;
    if (reply->flag() == 0) {
        if (m_pResetPwdDlg) {
            // The step and countdown are set before ShowStep, which takes no arguments, and the
            // focus moves last, once the new step is shown.
            m_pResetPwdDlg->m_nStep = 2;
            m_pResetPwdDlg->m_nCountdown = 0;
            m_pResetPwdDlg->ShowStep();
            m_pResetPwdDlg->FocusNewPassword();
        }
    } else if (reply->flag() == 1) {
        Warn(QStringLiteral("您输入的手机验证码不正确！"));
    }
}

void CLoginDlgEx::OnResetPwdDone(AppEvent& e)
{
    const auto* reply = e.replyAs<qvpb::ResetPwdUpdateMsg_Response>();
    if (!reply)
        return;
    // Success and failure both end in closing the dialog; any other flag returns early and leaves
    // it open.
    if (reply->flag() == 0)
        ShowMessage(this, QStringLiteral("修改密码成功！"), QStringLiteral("提示"), QMessageBox::Information);
    else if (reply->flag() == 1)
        Warn(QStringLiteral("修改密码失败！"));
    else
        return;
    // Closing makes the exec() in OnResetPwdOpen return, and the clean-up happens there.
    if (m_pResetPwdDlg)
        m_pResetPwdDlg->close();
}

#include "moc_CLoginDlgEx.cpp"
