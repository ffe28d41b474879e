// The login dialog against the loopback peer: version check then login with the exact
// request fields, forced login, the account rules, refusals, the update hand-over, the
// reset-password steps, the server drop-down and the settings file.
#include "net/AppMessage.h"
#include "net/AppMessageIds.h"
#include "app/AppPaths.h"
#include "ui/CCheckButton.h"
#include "ui/CEditEx.h"
#include "ui/CImageButton.h"
#include "login/CLoginDlgEx.h"
#include "login/CLoginList.h"
#include "app/CclaimdeskApp.h"
#include "net/Dispatcher.h"
#include "login/LoginReplies.h"
#include "app/MessageBox.h"
#include "net/LinkWatch.h"
#include "net/NetSession.h"
#include "app/ServerList.h"
#include "app/Settings.h"
#include "ui/SkinDraw.h"
#include "app/UpdaterLaunch.h"
#include "app/CclaimdeskView.h"
#include "app/ViewRegistry.h"
#include "frame/CMainFrame.h"
#include "security/AvatarUpload.h"
#include "security/CCustInfoQueryView.h"
#include "security/SettingsReplies.h"
#include "support/PushAndWait.h"
#include "security/CResetPwdDlg.h"
#include "security/Md5Context.h"
#include "ui/CImgCtrl.h"
#include "platform/text/TextCodec.h"

#include "Common.pb.h"
#include "CustLogin.pb.h"
#include "CustQuery.pb.h"
#include "MyGoodFriend.pb.h"
#include "peer/TestPeer.h"
#include "support/BoxRecorder.h"

#include <QApplication>
#include <QBuffer>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

namespace loginflowtest {

namespace {
using namespace std::chrono_literals;

// Pumps the event loop until `pred` holds or the time is up.
bool WaitUntil(const std::function<bool()>& pred, int ms = 5000)
{
    // The predicate is tested before the clock, so a condition that already holds returns true
    // without pumping anything. Each failed test runs a nested event loop for about 5 ms, in which
    // network replies, timers and posted messages are handled. Callers that pass a predicate
    // returning false use the function as a plain pause of `ms`.
    QElapsedTimer clock;
    clock.start();
    while (!pred()) {
        if (clock.elapsed() > ms)
            return false;
        QEventLoop loop;
        QTimer::singleShot(5, &loop, &QEventLoop::quit);
        loop.exec();
    }
    return true;
}

// Code 0 lets the dialog go on to the login, and SetUp() installs that answer for each test. Code
// 1 with "host:port" in `fileAddr` starts the update hand-over.
std::string VersionReply(unsigned code, const std::string& fileAddr = {})
{
    qvpb::VersionCheckMsg_Response r;
    r.set_code(code);
    r.set_fileaddr(fileAddr);
    return r.SerializeAsString();
}

std::string LoginReply(unsigned rescode, const std::string& subcode, const QString& resmsg, const std::string& custNo)
{
    // The tests combine the arguments: rescode 0 with a customer number is an accepted login,
    // rescode 7 with subcode "05" is the offer of a forced login, and rescode 7 with "5" is an
    // ordinary refusal.
    qvpb::CustLoginMsg_Response r;
    r.mutable_responsemsg()->set_rescode(rescode);
    r.mutable_responsemsg()->set_subcode(subcode);
    // Texts travel in GBK, so the scripted peer has to encode them too; the tests then compare the
    // decoded text of the box.
    r.mutable_responsemsg()->set_resmsg(ToGbk(resmsg));
    // An empty `custNo` leaves out the whole customer part, token included. With rescode 0 this
    // gives the success without a customer number that the dialog has to treat as a wrong account
    // or password.
    if (!custNo.empty()) {
        r.set_custno(custNo);
        r.set_custid("77");
        r.set_custname(ToGbk(QStringLiteral("测试客户")));
        r.set_logintoken("TOKEN-1");
        r.set_iscorp("1");
    }
    return r.SerializeAsString();
}

// An accepted login of customer `custId`/`custNo`; its file server is 127.0.0.1:`logoPort`
// (none when 0).
std::string SessionReply(const std::string& custId, const std::string& custNo, const std::string& token, int logoPort)
{
    qvpb::CustLoginMsg_Response r;
    r.mutable_responsemsg()->set_rescode(0);
    r.set_custid(custId);
    r.set_custno(custNo);
    r.set_orgid("7");
    r.set_custlogo(custId + ".jpg");
    r.set_logintoken(token);
    // Address and port are set together or not at all. Without them an accepted login opens no
    // file link, and one that is already up stays as it is.
    if (logoPort != 0) {
        r.set_logosvraddr("127.0.0.1");
        r.set_logosvrport(static_cast<std::uint32_t>(logoPort));
    }
    return r.SerializeAsString();
}

// A loopback port bound but not listening: connections to it are refused, and as the
// socket does not allow address reuse no other socket can take the port while it lives.
class RefusingPort {
public:
    RefusingPort()
    {
        // The port in `addr` stays 0, which makes bind() choose a free one; getsockname() then
        // writes the chosen port back into the same structure. listen() is not called.
        fd_ = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in addr {};
        addr.sin_family = AF_INET;
        addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t length = sizeof addr;
        // The conditions run in order and stop at the first failure. `port_` then stays 0, which
        // the user of the class has to check, while a descriptor that was opened is still closed
        // by the destructor.
        if (fd_ < 0 || ::bind(fd_, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0
            || ::getsockname(fd_, reinterpret_cast<sockaddr*>(&addr), &length) != 0)
            return;
        port_ = ntohs(addr.sin_port);
    }
    ~RefusingPort()
    {
        if (fd_ >= 0)
            ::close(fd_);
    }
    // The object owns the descriptor. A copy would close it a second time and give the port up
    // while the other object still counts on it.
    RefusingPort(const RefusingPort&) = delete;
    RefusingPort& operator=(const RefusingPort&) = delete;
    int port() const { return port_; }

private:
    int fd_ = -1;
    int port_ = 0;
};

qvpb::CustLoginMsg_Request LoginRequestOf(const TestPeer::Frame& f)
{
    qvpb::CustLoginMsg_Request req;
    req.ParseFromString(f.payload);
    return req;
}

// Fixture with two loopback peers that play the two entries of the server list, and a temporary
// directory for the list and the settings file. The application object, the network and the
// dispatcher live for the whole process, so SetUp() resets the session state and TearDown() undoes
// the hooks, timings and links that a test left.
class LoginFlowTest : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        // Made only when there is none yet, so a repeated set-up of the suite keeps using the
        // first object. It takes `qApp`, so the Qt application has to exist before the suite
        // starts.
        if (!theAppPtr())
            new CclaimdeskApp(qApp);
        Net().Run();
        Dispatcher::Instance();
        // Once per process: a repeated run (--gtest_repeat) sets the suite up again, and a
        // second case for a code stops the program.
        static const bool registered = [] {
            RegisterLoginReplies();
            return true;
        }();
        (void)registered;
        // With the hook on, message boxes are recorded and take their answers from
        // SetNextAnswer(), so the tests can read them afterwards through Records() and LastBox().
        MessageBoxHook::Enable(true);
        SetSkinScreenSize(QSize(1440, 900));
        // Up to 50 waits of 100 ms each, about 5 seconds for a connection. The value is static, so
        // a test that changes it has to put this one back for the tests after it.
        CLoginDlgEx::SetConnectWait(50, 100);
    }

    void SetUp() override
    {
        ASSERT_TRUE(dir_.isValid());
        AppPaths::SetOverride(dir_.path(), dir_.path());
        // The peers start before WriteServerList(), because their ports are known only then and go
        // into the list. The version answer is also in place before a test opens the dialog, which
        // asks for it while starting up.
        ASSERT_TRUE(peer_.start());
        ASSERT_TRUE(spare_.start());
        peer_.setReply(13015, VersionReply(0));
        WriteServerList();
        MessageBoxHook::Clear();
        // The application object survives from test to test. Without this reset a test would begin
        // with the login, the update request or the customer data of the one before.
        CclaimdeskApp& app = theApp();
        app.m_bLoggedIn = false;
        app.m_bNetEventsToLogin = true;
        app.m_bUpdateRequired = false;
        app.m_strUpdateArgs.clear();
        app.m_loginResponse.Clear();
    }

    void TearDown() override
    {
        // Deleting a null pointer does nothing, so tests without a main frame pass through here as
        // well. The QPointer members become null when a test deletes the object itself, which
        // rules out a second delete.
        delete frame_.data();
        theApp().m_pMainWnd = nullptr;
        CMainFrame::SetRestartHook({});
        // Puts the default timings back in place of the hour-long ones that OpenMainFrame() sets,
        // since they are static and would reach later frames.
        CMainFrame::SetTimings(FrameTimings {});
        Net().DisConnect(kConnFile);
        delete dlg_.data();
        theApp().m_pLoginDlg = nullptr;
        // Both links are closed before the two peers stop, so the shared network does not see the
        // end of a peer as a lost connection and report it into the next test.
        Net().DisConnect(kConnBusiness);
        peer_.stop();
        spare_.stop();
        AppPaths::SetOverride(QString(), QString());
        MessageBoxHook::SetObserver({});
    }

    void WriteServerList() { WriteServerList(peer_.port(), spare_.port()); }

    void WriteServerList(int port0, int port1)
    {
        // The list is first written as plain text and then scrambled into the file name that the
        // program reads, with the program's own key. Entry 0 gets `port0` and entry 1 gets
        // `port1`; the tests rely on this order when they pick a server by its index.
        const QString plain = dir_.filePath(QStringLiteral("plain.ini"));
        QFile f(plain);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        const QString text = QStringLiteral("[LDGSeverAddr]\r\nCFCA=cfca-param\r\nAddrCount=2\r\n"
                                            "Type0=1\r\nAddr0=127.0.0.1\r\nPort0=%1\r\nName0=测试主站\r\n"
                                            "Type1=1\r\nAddr1=127.0.0.1\r\nPort1=%2\r\nName1=备用站点\r\n")
                                 .arg(port0)
                                 .arg(port1);
        const std::string gbk = ToGbk(text);
        f.write(gbk.data(), static_cast<qint64>(gbk.size()));
        // Closed before the scrambling step opens the same path, since buffered bytes might
        // otherwise not be in the file yet.
        f.close();
        ASSERT_TRUE(WriteScrambledServerList(
            plain, dir_.filePath(QString::fromLatin1(kServerListFileName)), AppSettings::ServerListKey()));
    }

    void WriteSettings(const QString& loginName, int index)
    {
        // To be called before the dialog is opened, which takes the remembered account and the
        // server index from this file. Index 0 selects the main peer and index 1 the spare one.
        QFile f(dir_.filePath(QString::fromLatin1(kUserSettingsFileName)));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        const std::string text
            = ToGbk(QStringLiteral("[CONFIG]\r\nLoginName=%1\r\nLoginAddrIndex=%2\r\n").arg(loginName).arg(index));
        f.write(text.data(), static_cast<qint64>(text.size()));
    }

    // Opens the dialog; with `checked` waits until the start-up version check is answered.
    CLoginDlgEx* Open(bool checked = true)
    {
        // The application gets its pointer before EnsureInitialized(), because the connection and
        // the version check already start in there and their replies look the dialog up through
        // the application.
        dlg_ = new CLoginDlgEx();
        theApp().m_pLoginDlg = dlg_.data();
        dlg_->EnsureInitialized();
        dlg_->show();
        // Tests pass false when the version answer ends the dialog or is never going to arrive.
        // The predicate tests `dlg_` first, as the dialog may be destroyed while the event loop
        // runs.
        if (checked) {
            EXPECT_TRUE(WaitUntil([&] { return dlg_ && dlg_->m_bVersionChecked; }));
        }
        return dlg_;
    }

    void Type(CEditEx* edit, const QString& text)
    {
        // The line edit behind the control is there only while the field is being edited, so
        // editing begins before the text is set. setText() replaces the whole content, so a second
        // call does not append to the first.
        edit->BeginEdit();
        ASSERT_TRUE(edit->RealEdit());
        edit->RealEdit()->setText(text);
    }

    void PressEnter()
    {
        // The key goes to the password's line edit while that is open and otherwise to the dialog
        // itself, so Enter also works when the password field is not being edited.
        CEditEx* pwd = dlg_->PasswordEdit();
        QWidget* target = pwd->RealEdit() ? static_cast<QWidget*>(pwd->RealEdit()) : dlg_.data();
        QTest::keyClick(target, Qt::Key_Return);
    }

    // Logs in through a new login dialog with the peer's scripted reply (as the program
    // does at every start); true once the dialog has ended.
    bool LogIn()
    {
        // The dialog of an earlier login goes first, so that just one exists when Open() registers
        // the new one. The account typed below is fixed; which customer gets logged in depends on
        // the peer's scripted reply alone.
        delete dlg_.data();
        CLoginDlgEx* dlg = Open();
        Type(dlg->AccountEdit(), QStringLiteral("100000000001"));
        Type(dlg->PasswordEdit(), QStringLiteral("abc123"));
        PressEnter();
        // False when the dialog is still visible after 5 seconds, for example after a refusal, and
        // also when the object itself is gone.
        return WaitUntil([&] { return dlg_ && !dlg_->isVisible(); });
    }

    // The main frame as the start-up makes it after the login, with the own-information
    // view; its timers stay quiet and a re-login is only recorded.
    CMainFrame* OpenMainFrame()
    {
        CclaimdeskApp& app = theApp();
        // View classes are registered once per process, whereas the templates below are cleared
        // and added again for each frame. Without the clearing, a second frame in the same run
        // would find the templates of the first.
        static const bool registered = [] {
            RegisterView<CclaimdeskView>();
            RegisterSecurityViews();
            return true;
        }();
        (void)registered;
        app.ClearTemplates();
        app.AddDocTemplate(128, QStringLiteral("CclaimdeskView"));
        app.AddDocTemplate(2827, QStringLiteral("CCustInfoQueryView"));
        FrameTimings quiet;
        // One hour (3600 * 1000 ms) for each of the six timers, far longer than a test runs, so
        // heartbeats and polls do not mix with the frames that the tests count. Set before the
        // frame is constructed.
        quiet.watchMs = quiet.watchFastMs = quiet.heartbeatMs = quiet.idleCheckMs = quiet.firstPollMs = quiet.pollMs
            = 3600 * 1000;
        CMainFrame::SetTimings(quiet);
        // Replaces the restart of the program by a counter. The hook captures this fixture object,
        // so TearDown() has to remove it before the object is gone.
        CMainFrame::SetRestartHook([this](const QString&) { ++restarts_; });
        frame_ = new CMainFrame(&app);
        EXPECT_TRUE(frame_->OnCreateClient());
        app.m_pMainWnd = frame_.data();
        return frame_;
    }

    // Logs customer 77 ("100000000001", token "TOKEN-1") in with `files` as its file
    // server and opens the main frame; true once the file link is up.
    bool LogInWithMainFrame(TestPeer& files)
    {
        // The file peer belongs to the caller and has to outlive the use of the link. It is
        // started first because its port goes into the login reply; the client that then connects
        // shows that the dialog took the address from there.
        if (!files.start())
            return false;
        peer_.setReply(13001, SessionReply("77", "100000000001", "TOKEN-1", files.port()));
        if (!LogIn() || !files.waitForClient())
            return false;
        return OpenMainFrame() != nullptr;
    }

    static QString LastBox() { return qvtest::BoxRecorder::lastText(); }

    QTemporaryDir dir_;
    // Entry 0 of the server list, which is used unless the settings or the user pick another one.
    TestPeer peer_;
    // Entry 1 of the server list, the target once the second server has been selected.
    TestPeer spare_;
    // Guarded pointers: they turn null when the object is destroyed, whether by a test, by LogIn()
    // or by TearDown().
    QPointer<CLoginDlgEx> dlg_;
    QPointer<CMainFrame> frame_;
    int restarts_ = 0;
};
} // namespace

TEST_F(LoginFlowTest, VersionCheckThenLoginCarryTheExactFieldsAndStoreTheSession)
{
    peer_.setReply(13001, LoginReply(0, "", QString(), "100000000001"));
    CLoginDlgEx* dlg = Open();
    auto version = peer_.waitForFrame(13015);
    ASSERT_TRUE(version);
    qvpb::VersionCheckMsg_Request vreq;
    ASSERT_TRUE(vreq.ParseFromString(version->payload));
    EXPECT_EQ(vreq.appid(), 1002u);
    EXPECT_EQ(QString::fromStdString(vreq.version()), CclaimdeskApp::GetFileVersionText());
    // The answered version check leaves the button usable and must not start a login by itself.
    EXPECT_FALSE(dlg->LoginButton()->IsDisabled());
    EXPECT_FALSE(dlg->m_bLoginRequested);

    Type(dlg->AccountEdit(), QStringLiteral("100000000001"));
    Type(dlg->PasswordEdit(), QStringLiteral("abc123"));
    PressEnter();
    auto login = peer_.waitForFrame(13001);
    ASSERT_TRUE(login);
    const auto req = LoginRequestOf(*login);
    EXPECT_EQ(req.custno(), "100000000001");
    // The password travels as the MD5 digest in upper-case hex. It is compared once with the
    // program's own hash and once with the literal digest of "abc123", so an error in Md5Context
    // cannot hide by being on both sides.
    EXPECT_EQ(req.loginpwd(), Md5Context::UpperHexOf("abc123"));
    EXPECT_EQ(req.loginpwd(), "E99A18C428CB38D5F260853678922E03");
    EXPECT_EQ(QString::fromStdString(req.version()), CclaimdeskApp::GetFileVersionText());
    EXPECT_EQ(req.routeip(), "127.0.0.1");
    EXPECT_EQ(req.custtype(), "3");
    EXPECT_EQ(req.enterversion(), 0);
    EXPECT_EQ(req.loginchannel(), "PC");
    EXPECT_EQ(req.isfocuslogin(), "false");
    EXPECT_FALSE(req.hostname().empty());
    EXPECT_FALSE(req.hostip().empty());
    // Tests for presence and not for an empty text: the optional field must be absent from the
    // request.
    EXPECT_FALSE(req.has_custtel());
    // The version check went out before the login.
    const auto all = peer_.frames();
    // Stops the test when there are fewer than two frames, as front() needs at least one and the
    // order means something only with both.
    ASSERT_GE(all.size(), 2u);
    EXPECT_EQ(all.front().type, 13015u);

    ASSERT_TRUE(WaitUntil([&] { return !dlg->isVisible(); }));
    EXPECT_EQ(dlg->result(), 0);
    CclaimdeskApp& app = theApp();
    EXPECT_EQ(app.m_loginResponse.custno(), "100000000001");
    EXPECT_TRUE(app.m_bLoggedIn);
    EXPECT_EQ(app.m_strLoginToken, "TOKEN-1");
    EXPECT_TRUE(peer_.waitForFrame(13919)); // the friend groups follow the login
    EXPECT_TRUE(MessageBoxHook::Records().empty());
}

TEST_F(LoginFlowTest, ServerOffersForcedLoginAndYesLogsInAgainForcing)
{
    // The one-time reply is used up by the first login request and the standing reply below
    // answers the second. The same request code thus gets first the offer and then the acceptance.
    peer_.addReplyOnce(
        13001, { { 13001, LoginReply(7, "05", QStringLiteral("该账号已在别处登录，是否强制登录？"), "") } });
    peer_.setReply(13001, LoginReply(0, "", QString(), "100000000001"));
    MessageBoxHook::SetNextAnswer(QMessageBox::Yes);
    CLoginDlgEx* dlg = Open();
    Type(dlg->AccountEdit(), QStringLiteral("100000000001"));
    Type(dlg->PasswordEdit(), QStringLiteral("abc123"));
    PressEnter();
    // The last argument waits for the second 13001 frame. The first carries isfocuslogin "false";
    // the one sent after the Yes must carry "true" with the same password digest, without the user
    // typing it again.
    auto forced = peer_.waitForFrame(13001, 5s, 2);
    ASSERT_TRUE(forced);
    EXPECT_EQ(LoginRequestOf(*forced).isfocuslogin(), "true");
    EXPECT_EQ(LoginRequestOf(*forced).loginpwd(), Md5Context::UpperHexOf("abc123"));
    ASSERT_FALSE(MessageBoxHook::Records().empty());
    EXPECT_EQ(MessageBoxHook::Records().front().text, QStringLiteral("该账号已在别处登录，是否强制登录？"));
    EXPECT_EQ(MessageBoxHook::Records().front().buttons, QMessageBox::Yes | QMessageBox::No);
    ASSERT_TRUE(WaitUntil([&] { return !dlg->isVisible(); }));
}

TEST_F(LoginFlowTest, ForcedLoginAnsweredNoBringsTheButtonBack)
{
    peer_.setReply(13001, LoginReply(7, "05", QStringLiteral("是否强制登录？"), ""));
    MessageBoxHook::SetNextAnswer(QMessageBox::No);
    CLoginDlgEx* dlg = Open();
    Type(dlg->AccountEdit(), QStringLiteral("100000000001"));
    Type(dlg->PasswordEdit(), QStringLiteral("abc123"));
    PressEnter();
    ASSERT_TRUE(peer_.waitForFrame(13001));
    // Waits for the box and for the button together, because the button becomes usable only some
    // time after the No has been taken.
    ASSERT_TRUE(WaitUntil([&] { return !MessageBoxHook::Records().empty() && !dlg->LoginButton()->IsDisabled(); }));
    // Let any stray forced login arrive before counting.
    WaitUntil([] { return false; }, 200);
    EXPECT_EQ(peer_.frameCount(13001), 1u);
    EXPECT_TRUE(dlg->isVisible());
}

TEST_F(LoginFlowTest, RefusalShowsTheServerTextAndKeepsTheDialogUsable)
{
    // "5" is not the forced-login code: an ordinary refusal.
    peer_.setReply(13001, LoginReply(7, "5", QStringLiteral("密码错误"), ""));
    CLoginDlgEx* dlg = Open();
    Type(dlg->AccountEdit(), QStringLiteral("100000000001"));
    Type(dlg->PasswordEdit(), QStringLiteral("abc123"));
    PressEnter();
    ASSERT_TRUE(WaitUntil([&] { return LastBox() == QStringLiteral("密码错误"); }));
    // Awaited apart from the box, since the next attempt may start only when the button is usable
    // again.
    ASSERT_TRUE(WaitUntil([&] { return !dlg->LoginButton()->IsDisabled(); }));
    EXPECT_EQ(MessageBoxHook::Records().back().buttons, QMessageBox::Ok);
    EXPECT_TRUE(dlg->isVisible());
    EXPECT_EQ(dlg->AccountEdit()->GetTitle(), QStringLiteral("100000000001")); // nothing typed is lost
    EXPECT_FALSE(theApp().m_bLoggedIn);

    // A success without a customer number counts as a wrong account or password.
    peer_.setReply(13001, LoginReply(0, "", QString(), ""));
    Type(dlg->PasswordEdit(), QStringLiteral("abc123"));
    PressEnter();
    ASSERT_TRUE(WaitUntil([&] { return LastBox() == QStringLiteral("您输入的客户号或密码不正确，请重新输入！"); }));
    ASSERT_TRUE(WaitUntil([&] { return !dlg->LoginButton()->IsDisabled(); }));
    EXPECT_TRUE(dlg->isVisible());
}

TEST_F(LoginFlowTest, AccountAndPasswordRules)
{
    // Each request is refused, so the dialog stays open and the next row of the table can use it.
    // The refusal text also marks the end of a row.
    peer_.setReply(13001, LoginReply(1, "", QStringLiteral("拒绝"), ""));
    CLoginDlgEx* dlg = Open();
    struct Case {
        QString account;
        QString password;
        QString message; // expected box; empty: the request goes out
        std::string sentAccount;
        int enterVersion;
    };
    // Eleven digits beginning with 1 (13800138000) and twelve digits go out with enterversion 0.
    // Short or non-numeric accounts such as "abc", "0123" and the empty one go out with 3, and
    // blanks around the text are cut off. Ten digits, or eleven beginning with 2, are stopped by a
    // box, as is an empty password.
    const Case cases[] = {
        { QStringLiteral("abc"), QStringLiteral("pw"), {}, "abc", 3 },
        { QStringLiteral("0123"), QStringLiteral("pw"), {}, "0123", 3 },
        { QStringLiteral("123456789012"), QStringLiteral("pw"), {}, "123456789012", 0 },
        { QStringLiteral("13800138000"), QStringLiteral("pw"), {}, "13800138000", 0 },
        { QString(), QStringLiteral("pw"), {}, "", 3 },
        { QStringLiteral(" abc "), QStringLiteral("pw"), {}, "abc", 3 },
        { QStringLiteral("1234567890"), QStringLiteral("pw"), QStringLiteral("请输入正确的客户号或手机号！"), {}, 0 },
        { QStringLiteral("23456789012"), QStringLiteral("pw"), QStringLiteral("请输入正确的手机号码！"), {}, 0 },
        { QStringLiteral("100000000001"), QString(), QStringLiteral("请输入您的密码后再登录！"), {}, 0 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.account.toStdString());
        MessageBoxHook::Clear();
        // The peer keeps its frames over the whole table, so a row is judged against the count
        // taken here: a stopped login must leave it unchanged and a sent one must raise it by one.
        const std::size_t before = peer_.frameCount(13001);
        Type(dlg->AccountEdit(), c.account);
        Type(dlg->PasswordEdit(), c.password);
        PressEnter();
        if (!c.message.isEmpty()) {
            // No waiting here: these checks run inside the key press, before anything is sent, so
            // the box is already recorded when PressEnter() returns.
            ASSERT_EQ(LastBox(), c.message);
            EXPECT_EQ(peer_.frameCount(13001), before);
            EXPECT_FALSE(dlg->LoginButton()->IsDisabled());
            // With this message the dialog also empties the account field, so the user starts
            // again from nothing.
            if (c.message == QStringLiteral("请输入正确的客户号或手机号！")) {
                EXPECT_EQ(dlg->AccountEdit()->GetTitle(), QString());
            }
            continue;
        }
        auto frame = peer_.waitForFrame(13001, 5s, before + 1);
        ASSERT_TRUE(frame);
        const auto req = LoginRequestOf(*frame);
        EXPECT_EQ(req.custno(), c.sentAccount);
        EXPECT_EQ(req.enterversion(), c.enterVersion);
        ASSERT_TRUE(WaitUntil([&] { return LastBox() == QStringLiteral("拒绝"); }));
        // The next row types into the dialog only after the refusal has been worked through;
        // otherwise its Enter could meet a disabled button.
        ASSERT_TRUE(WaitUntil([&] { return !dlg->LoginButton()->IsDisabled(); }));
    }
    // A password of blanks passes the check and is hashed as an empty text.
    const std::size_t before = peer_.frameCount(13001);
    Type(dlg->AccountEdit(), QStringLiteral("abc"));
    Type(dlg->PasswordEdit(), QStringLiteral("   "));
    PressEnter();
    auto frame = peer_.waitForFrame(13001, 5s, before + 1);
    ASSERT_TRUE(frame);
    EXPECT_EQ(LoginRequestOf(*frame).loginpwd(), "D41D8CD98F00B204E9800998ECF8427E");
}

TEST_F(LoginFlowTest, UpdateReplyEndsTheDialogAndLaunchesTheUpdaterWithFiveFields)
{
    peer_.setReply(13015, VersionReply(1, "127.0.0.1:9000"));
    // Opened without waiting for the version flag, because this answer ends the dialog.
    CLoginDlgEx* dlg = Open(false);
    ASSERT_TRUE(WaitUntil([&] { return !dlg->isVisible(); }));
    EXPECT_EQ(dlg->result(), 0);
    EXPECT_EQ(LastBox(), QStringLiteral("发现新版本，即将进行升级！"));
    CclaimdeskApp& app = theApp();
    EXPECT_TRUE(app.m_bUpdateRequired);
    EXPECT_EQ(app.m_strUpdateArgs, AppSettings::UpdaterLaunchToken() + QStringLiteral(",127.0.0.1,9000"));

    QStringList args;
    QString program;
    // Takes the place of the process start and reports success, so no updater runs. It writes to
    // locals of this test by reference and is therefore removed right after the call.
    SetUpdaterStartHook([&](const QString& p, const QStringList& a, const QString&) {
        program = p;
        args = a;
        return true;
    });
    EXPECT_TRUE(app.LaunchUpdater());
    SetUpdaterStartHook({});
    // The updater gets one single argument with all fields joined by commas, not five arguments.
    ASSERT_EQ(args.size(), 1);
    const QStringList fields = args.front().split(QLatin1Char(','));
    ASSERT_EQ(fields.size(), 5);
    EXPECT_EQ(fields[0], AppSettings::UpdaterLaunchToken());
    EXPECT_EQ(fields[1], QStringLiteral("127.0.0.1"));
    EXPECT_EQ(fields[2], QStringLiteral("9000"));
    EXPECT_EQ(fields[4], QStringLiteral("1002"));
    EXPECT_TRUE(program.contains(QString::fromLatin1(kUpdaterProgramName)));
}

TEST_F(LoginFlowTest, UpdateReplyWithoutPortKeepsTheDialogOpen)
{
    // The first address has no port. The second has one, but its comma would split the host into
    // two fields of the comma-separated updater argument and shift the port by one place, so it
    // has to be refused as well.
    const std::string addresses[] = { "127.0.0.1", "evil,host:90" };
    for (const std::string& addr : addresses) {
        SCOPED_TRACE(addr);
        peer_.setReply(13015, VersionReply(1, addr));
        MessageBoxHook::Clear();
        CLoginDlgEx* dlg = Open(false);
        ASSERT_TRUE(WaitUntil([&] { return LastBox() == QStringLiteral("读取文件服务器信息失败！"); }));
        EXPECT_TRUE(dlg->isVisible());
        EXPECT_FALSE(theApp().m_bUpdateRequired);
        // The next pass needs a new dialog, since the version check runs at start-up. The delete
        // also empties `dlg_`, so TearDown() does not delete it again.
        delete dlg;
    }
}

TEST_F(LoginFlowTest, ResetPasswordStepsRunThroughTheLoginDialog)
{
    qvpb::ResetPwdCheckMsg_Response checked;
    checked.set_flag(0);
    // The later requests must carry the customer id from this answer; the user types only the
    // account number and the mobile number.
    checked.set_mobile("13800138000");
    checked.set_custid("77");
    peer_.setReply(13503, checked.SerializeAsString());
    qvpb::ResetPwdCheckMsg_Response smsOk;
    smsOk.set_flag(0);
    peer_.setReply(13505, smsOk.SerializeAsString());
    qvpb::ResetPwdUpdateMsg_Response done;
    done.set_flag(0);
    peer_.setReply(13506, done.SerializeAsString());

    CLoginDlgEx* dlg = Open();
    // A real JPEG made in memory, because the reset dialog has to decode the bytes into the
    // picture that is checked below.
    QImage picture(60, 20, QImage::Format_RGB32);
    picture.fill(Qt::white);
    QByteArray jpeg;
    QBuffer buffer(&jpeg);
    buffer.open(QIODevice::WriteOnly);
    picture.save(&buffer, "JPG");
    qvpb::ValidateCode_Response captcha;
    captcha.set_code("AbCd");
    captcha.set_buff(jpeg.toStdString());

    bool driven = false;
    std::vector<std::string> failures;
    QTimer driver;
    driver.setInterval(10);
    // The reset dialog runs its own event loop, so the test cannot step through it in a straight
    // line. This timer fires inside that loop and plays the user from there.
    QObject::connect(&driver, &QTimer::timeout, [&] {
        auto* reset = dlg->ResetPwdDialog();
        if (driven || !reset || !reset->isVisible())
            return;
        // Set before the first wait. The waits below pump events, so the timer fires again during
        // the steps, and without the flag the steps would start a second time inside themselves.
        driven = true;
        // Collects failures instead of asserting, so a failed step can still close the dialog
        // through reject(). Without that the modal loop would go on and the wait at the end would
        // run into its time limit.
        auto check = [&](bool ok, const char* what) {
            if (!ok)
                failures.emplace_back(what);
            return ok;
        };
        check(!reset->CaptchaPicture()->CurrentImage().isNull(), "captcha picture shown");
        reset->AccountEdit()->setText(QStringLiteral("100000000001"));
        reset->MobileEdit()->setText(QStringLiteral("13800138000"));
        reset->CaptchaEdit()->setText(QStringLiteral("abcd")); // other letter case is accepted
        reset->OnOK();
        auto f1 = peer_.waitForFrame(13503);
        if (!check(f1.has_value(), "13503 sent"))
            return reset->reject();
        qvpb::ResetPwdCheckMsg_Request r1;
        r1.ParseFromString(f1->payload);
        check(r1.custno() == "100000000001" && r1.mobile() == "13800138000", "13503 fields");
        if (!check(WaitUntil([&] { return reset->m_nStep == 1; }), "step 1"))
            return reset->reject();
        check(reset->SentLabel()->text() == QStringLiteral("系统已发送验证码短信到13800138000"), "sent text");
        // Checked directly after the step change, while the countdown still shows its starting
        // value; one tick later the text would differ.
        check(reset->CountdownLabel()->text() == QStringLiteral("60秒后可重新获取验证码"), "countdown text");
        reset->SmsEdit()->setText(QStringLiteral("654321"));
        reset->OnOK();
        auto f2 = peer_.waitForFrame(13505);
        if (!check(f2.has_value(), "13505 sent"))
            return reset->reject();
        qvpb::ResetPwdCheckMsg_Request r2;
        r2.ParseFromString(f2->payload);
        check(r2.custid() == "77" && r2.mobile() == "13800138000" && r2.mobilecode() == "654321", "13505 fields");
        if (!check(WaitUntil([&] { return reset->m_nStep == 2; }), "step 2"))
            return reset->reject();
        reset->NewPasswordEdit()->setText(QStringLiteral("abc123"));
        reset->ConfirmEdit()->setText(QStringLiteral("abc124"));
        reset->OnOK();
        // Two different passwords are stopped in the dialog itself, so the box is there as soon as
        // OnOK() returns and the dialog stays open for the correction.
        check(LastBox() == QStringLiteral("两次填写的密码不同，请重新填写！"), "mismatch message");
        reset->ConfirmEdit()->setText(QStringLiteral("abc123"));
        reset->OnOK();
        auto f3 = peer_.waitForFrame(13506);
        if (!check(f3.has_value(), "13506 sent"))
            return reset->reject();
        qvpb::ResetPwdUpdateMsg_Request r3;
        r3.ParseFromString(f3->payload);
        // Both password fields carry the same digest, so neither of them holds the typed text.
        check(r3.password() == Md5Context::UpperHexOf("abc123") && r3.passwordre() == r3.password()
                && r3.custid() == "77",
            "13506 fields");
        // The success reply closes the reset dialog; the loop of exec() ends after us.
    });
    // Started before the push, because the captcha message opens the reset dialog and from then on
    // only the timer can operate it.
    driver.start();
    ASSERT_TRUE(peer_.push(13501, captcha.SerializeAsString()));
    // `driven` belongs to the condition because ResetPwdDialog() is also null before the captcha
    // has arrived; without it the wait could end at once.
    ASSERT_TRUE(WaitUntil([&] { return driven && !dlg->ResetPwdDialog(); }, 10000));
    for (const auto& f : failures)
        ADD_FAILURE() << f;
    EXPECT_EQ(LastBox(), QStringLiteral("修改密码成功！"));
    EXPECT_EQ(MessageBoxHook::Records().back().icon, QMessageBox::Information);
    EXPECT_TRUE(dlg->isVisible());
}

TEST_F(LoginFlowTest, ResetPasswordRefusalsShowTheirTexts)
{
    CLoginDlgEx* dlg = Open();
    const std::pair<unsigned, QString> cases[] = {
        { 1, QStringLiteral("您输入的账号不存在！") },
        { 2, QStringLiteral("您输入的手机号不存在！") },
        { 3, QStringLiteral("您的账号当前状态非正常，禁止此项操作！") },
        { 4, QStringLiteral("您输入的手机号与预留的手机号不一致！") },
        { 9, QString() },
    };
    // The answers are pushed without a request and without an open reset dialog; the texts have to
    // appear all the same. Flags 1 to 4 have a text each, while 9 stands for an unknown flag and
    // must show nothing.
    for (const auto& [flag, text] : cases) {
        MessageBoxHook::Clear();
        qvpb::ResetPwdCheckMsg_Response r;
        r.set_flag(flag);
        ASSERT_TRUE(peer_.push(13503, r.SerializeAsString()));
        if (text.isEmpty()) {
            // That nothing appears can only be seen by letting some time pass, here 150 ms.
            WaitUntil([] { return false; }, 150);
            EXPECT_TRUE(MessageBoxHook::Records().empty());
        } else {
            ASSERT_TRUE(WaitUntil([&] { return LastBox() == text; })) << flag;
            EXPECT_EQ(MessageBoxHook::Records().back().title, QStringLiteral("提示"));
        }
    }
    MessageBoxHook::Clear();
    qvpb::ResetPwdCheckMsg_Response wrongSms;
    wrongSms.set_flag(1);
    ASSERT_TRUE(peer_.push(13505, wrongSms.SerializeAsString()));
    ASSERT_TRUE(WaitUntil([&] { return LastBox() == QStringLiteral("您输入的手机验证码不正确！"); }));
    EXPECT_TRUE(dlg->isVisible());
}

TEST_F(LoginFlowTest, PickedServerIsUsedAtTheNextLogin)
{
    // Only the spare peer accepts a login. The main peer has no reply for 13001, so the dialog can
    // end only if the request went to the picked server.
    spare_.setReply(13001, LoginReply(0, "", QString(), "100000000001"));
    CLoginDlgEx* dlg = Open();
    EXPECT_EQ(dlg->SelectedServerName(), QStringLiteral("测试主站"));
    ASSERT_EQ(dlg->ServerNames().size(), 2);
    // Press the selector's drop button: the drop-down opens under the selector.
    const QRect drop = dlg->ServerEdit()->DropButtonRect();
    QTest::mouseMove(dlg, drop.center());
    QTest::mousePress(dlg, Qt::LeftButton, {}, drop.center());
    auto* list = qobject_cast<CLoginList*>(dlg->OpenPopupWindow());
    ASSERT_TRUE(list);
    EXPECT_EQ(list->ItemCount(), 2);
    const QRect sel = dlg->ServerEdit()->GetRect();
    // The list starts on the first pixel row below the selector. For a selector with top 100 and
    // height 30 that is y = 130, whereas QRect::bottom() would give 129.
    EXPECT_EQ(list->pos(), dlg->mapToGlobal(QPoint(sel.left(), sel.top() + sel.height())));
    QTest::mouseRelease(dlg, Qt::LeftButton, {}, drop.center());
    // Pick the second row.
    SendAppMessage(dlg, WM_APP_LOGIN_LIST_NOTIFY, 1, 1);
    EXPECT_EQ(dlg->SelectedServerName(), QStringLiteral("备用站点"));
    EXPECT_EQ(dlg->ServerEdit()->GetTitle(), QStringLiteral("备用站点"));
    // The drop-down closes from the event loop and not within the message, hence the wait.
    ASSERT_TRUE(WaitUntil([&] { return !dlg->OpenPopupWindow(); }));

    Type(dlg->AccountEdit(), QStringLiteral("100000000001"));
    Type(dlg->PasswordEdit(), QStringLiteral("abc123"));
    PressEnter();
    auto frame = spare_.waitForFrame(13001);
    ASSERT_TRUE(frame);
    EXPECT_EQ(peer_.frameCount(13001), 0u);
    ASSERT_TRUE(WaitUntil([&] { return !dlg->isVisible(); }));
}

TEST_F(LoginFlowTest, SettingsFileAfterClose)
{
    WriteSettings(QStringLiteral("100000000001"), 1);
    peer_.setReply(13001, LoginReply(0, "", QString(), "100000000001"));
    // The stored index 1 makes the dialog start with the spare server, so that peer has to answer
    // the version check too.
    spare_.setReply(13015, VersionReply(0));
    spare_.setReply(13001, LoginReply(0, "", QString(), "100000000001"));
    CLoginDlgEx* dlg = Open();
    EXPECT_EQ(dlg->SelectedServerName(), QStringLiteral("备用站点"));
    EXPECT_EQ(dlg->AccountEdit()->GetTitle(), QStringLiteral("100000000001"));
    EXPECT_TRUE(dlg->RememberAccount());
    EXPECT_TRUE(static_cast<CCheckButton*>(dlg->GetControl(CCheckButton::kId))->GetCheck());
    EXPECT_EQ(dlg->VersionLabel(), QStringLiteral("版本号：v") + CclaimdeskApp::GetFileVersionText());
    EXPECT_EQ(theApp().m_strCfcaParam, QStringLiteral("cfca-param"));
    // With a remembered account the password field is opened (and emptied) for typing.
    EXPECT_TRUE(dlg->PasswordEdit()->IsEditing());
    Type(dlg->PasswordEdit(), QStringLiteral("abc123"));
    PressEnter();
    ASSERT_TRUE(WaitUntil([&] { return !dlg->isVisible(); }));
    // Written only when the dialog object goes.
    UserSettings before = ::LoadSettings(UserSettingsPath());
    EXPECT_EQ(before.loginName, QStringLiteral("100000000001"));
    delete dlg;
    UserSettings after = ::LoadSettings(UserSettingsPath());
    EXPECT_EQ(after.loginName, QStringLiteral("100000000001"));
    QFile f(UserSettingsPath());
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    // WriteSettings() does not write this key, so finding it shows that the file was written anew
    // when the dialog was destroyed.
    EXPECT_TRUE(f.readAll().contains("CUSTTYPE=1"));
}

TEST_F(LoginFlowTest, UncheckedRememberWritesAnEmptyLoginName)
{
    WriteSettings(QStringLiteral("100000000001"), 0);
    CLoginDlgEx* dlg = Open();
    auto* box = dlg->GetControl(CCheckButton::kId);
    const QPoint p = box->GetRect().center();
    // The box starts out checked because the settings hold an account name, so a single click
    // clears it.
    QTest::mouseMove(dlg, p);
    QTest::mouseClick(dlg, Qt::LeftButton, {}, p);
    EXPECT_FALSE(dlg->RememberAccount());
    // The settings are written by the destructor, so the dialog has to be gone before the file is
    // read.
    delete dlg;
    EXPECT_EQ(::LoadSettings(UserSettingsPath()).loginName, QString());
}

// The start-up connection is awaited on the network's own report that the link is up:
// no short timer polls the link state meanwhile, so the dialog comes up as soon as the
// link does.
TEST_F(LoginFlowTest, TheDialogWaitsForTheLinkWithoutPolling)
{
    // Counts the ticks of short timers (a polling interval) while the dialog starts.
    struct TickCounter : QObject {
        int ticks = 0;
        // Installed on the application object, the filter sees the events of all objects in the
        // main thread. It returns false, so the events are still delivered and the dialog runs as
        // usual.
        bool eventFilter(QObject* watched, QEvent* event) override
        {
            if (event->type() == QEvent::Timer)
                if (auto* timer = qobject_cast<QTimer*>(watched); timer && timer->interval() <= 100)
                    ++ticks;
            return false;
        }
    } counter;
    CLoginDlgEx::SetConnectWait(1, 60000); // one long wait: only the link ends it early
    QElapsedTimer clock;
    clock.start();
    // The filter covers the start-up alone. It is removed before the later wait, so timers that
    // run then do not count, and before `counter` goes out of scope.
    qApp->installEventFilter(&counter);
    dlg_ = new CLoginDlgEx();
    theApp().m_pLoginDlg = dlg_.data();
    dlg_->EnsureInitialized();
    qApp->removeEventFilter(&counter);
    CLoginDlgEx::SetConnectWait(50, 100);
    EXPECT_EQ(counter.ticks, 0);
    // The limit lies well under the single wait of 60 seconds, so a dialog that missed the link
    // report and sat the wait out would fail here.
    EXPECT_LT(clock.elapsed(), 10000);
    EXPECT_EQ(Net().ConnectState(kConnBusiness), 1);
    // The version check went out and was answered.
    EXPECT_TRUE(WaitUntil([&] { return dlg_ && dlg_->m_bVersionChecked; }));
}

TEST_F(LoginFlowTest, NoServerReachableShowsTheConnectMessage)
{
    // Both listed servers are at a port that this test holds without listening: every
    // connection is refused, and no other program can start listening there meanwhile.
    RefusingPort refusing;
    ASSERT_NE(refusing.port(), 0);
    // Replaces the list from SetUp(); both entries get the same refusing port, so trying the other
    // server does not help either.
    WriteServerList(refusing.port(), refusing.port());
    // Three waits of 50 ms, so the dialog gives up after a fraction of a second instead of the
    // suite's 5 seconds.
    CLoginDlgEx::SetConnectWait(3, 50);
    CLoginDlgEx* dlg = Open(false);
    ASSERT_TRUE(WaitUntil([] { return !LastBox().isEmpty(); }));
    EXPECT_EQ(LastBox(), QStringLiteral("连接服务器失败或服务器暂时无法响应，请稍后再试！"));
    EXPECT_FALSE(dlg->m_bVersionChecked);
    EXPECT_FALSE(dlg->LoginButton()->IsDisabled());
    CLoginDlgEx::SetConnectWait(50, 100);
}

TEST_F(LoginFlowTest, ServerTextEventIsCutTo511Bytes)
{
    const std::string text(600, 'x');
    // 600 bytes come in and 511 remain.
    EXPECT_EQ(ServerEventText(text).size(), 511);
    // The length is given explicitly because the literal holds a zero byte and would otherwise end
    // there. The text has to stop at that byte, so "cd" is dropped.
    EXPECT_EQ(ServerEventText(std::string("ab\0cd", 5)), QStringLiteral("ab"));
    CLoginDlgEx* dlg = Open();
    ASSERT_TRUE(peer_.push(NETEVT_SERVER_TEXT, ToGbk(QStringLiteral("服务器维护中"))));
    ASSERT_TRUE(WaitUntil([&] { return LastBox() == QStringLiteral("服务器维护中"); }));
    EXPECT_TRUE(dlg->isVisible());
}

TEST_F(LoginFlowTest, Screenshot)
{
    const QByteArray path = qgetenv("QV_LOGIN_SCREENSHOT");
    if (path.isEmpty())
        GTEST_SKIP() << "set QV_LOGIN_SCREENSHOT to a file to save the dialog's picture";
    WriteSettings(QStringLiteral("100000000001"), 0);
    CLoginDlgEx* dlg = Open();
    Type(dlg->PasswordEdit(), QStringLiteral("secret"));
    // A pause in which the controls can finish painting before the picture is taken.
    WaitUntil([] { return false; }, 300);
    EXPECT_TRUE(dlg->grab().save(QString::fromLocal8Bit(path)));
    // Hover states: the login button and the account field.
    const QPoint login = dlg->LoginButton()->GetRect().center();
    QTest::mouseMove(dlg, login);
    dlg->grab().save(QString::fromLocal8Bit(path) + QStringLiteral(".hover.png"));
    const QRect drop = dlg->ServerEdit()->DropButtonRect();
    QTest::mouseMove(dlg, drop.center());
    QTest::mousePress(dlg, Qt::LeftButton, {}, drop.center());
    QTest::mouseRelease(dlg, Qt::LeftButton, {}, drop.center());
    if (auto* list = qobject_cast<CLoginList*>(dlg->OpenPopupWindow())) {
        WaitUntil([] { return false; }, 200);
        list->grab().save(QString::fromLocal8Bit(path) + QStringLiteral(".list.png"));
    }
}

namespace {
// Counts the application messages a window receives.
class MessageCounter : public QObject {
public:
    // To be installed with installEventFilter() on the object whose messages are counted, and
    // removed before the counter is destroyed or no longer wanted.
    explicit MessageCounter(int msg)
        : msg_(msg)
    {
    }
    int count = 0;
    // Starts at -1, so a message that carried 0 can be told from no message at all.
    std::intptr_t lastW = -1;
    bool eventFilter(QObject*, QEvent* e) override
    {
        if (e->type() == static_cast<QEvent::Type>(msg_)) {
            ++count;
            // An event of the right type is counted even if it is not an AppEvent; only the
            // parameter needs the cast to succeed.
            if (auto* a = dynamic_cast<AppEvent*>(e))
                lastW = a->wParam();
        }
        // False passes the event on, so counting does not change what the window does with it.
        return false;
    }

private:
    int msg_;
};
} // namespace

TEST_F(LoginFlowTest, ReconnectReplyReplacesTheTokenOrStartsOneRelogin)
{
    CclaimdeskApp& app = theApp();
    app.m_loginResponse.set_logintoken("OLD");
    app.m_strLoginToken = "OLD";
    qvpb::ReconnectMsg_Response ok;
    ok.set_restoken("NEW");
    ok.mutable_responsemsg()->set_rescode(0);
    Dispatcher::Instance().DispatchResponse(13038, kConnBusiness, ok.SerializeAsString());
    // Only the token in the stored login response is replaced; the separate copy keeps the value
    // from the login.
    EXPECT_EQ(app.m_loginResponse.logintoken(), "NEW");
    EXPECT_EQ(app.m_strLoginToken, "OLD");

    MessageCounter relogin(WM_APP_RELOGIN);
    app.installEventFilter(&relogin);
    qvpb::ReconnectMsg_Response refused;
    refused.mutable_responsemsg()->set_rescode(5);
    Dispatcher::Instance().DispatchResponse(13038, kConnBusiness, refused.SerializeAsString());
    // The first wait ends with the first re-login message. The 50 ms after it give a second one
    // time to arrive, so that the count of exactly one means something.
    WaitUntil([&] { return relogin.count > 0; }, 1000);
    WaitUntil([] { return false; }, 50);
    app.removeEventFilter(&relogin);
    EXPECT_EQ(relogin.count, 1);
    EXPECT_EQ(app.m_loginResponse.logintoken(), "NEW");
}

TEST_F(LoginFlowTest, LimitsPushCopiesTheEightLimits)
{
    CclaimdeskApp& app = theApp();
    app.m_loginResponse.set_custno("100000000001");
    qvpb::CustLoginMsg_Response push;
    push.set_netintsingle("1.00");
    push.set_netindaytotal("2.00");
    push.set_netoutsingle("3.00");
    push.set_netoutdaytotal("4.00");
    push.set_tradeneedcaamount("5.00");
    push.set_noconfirmrecvamount("6.00");
    push.set_nopwdoutamount(7);
    push.set_nopwdinamount(8);
    push.set_custno("999"); // not a limit: stays
    Dispatcher::Instance().DispatchResponse(13041, kConnBusiness, push.SerializeAsString());
    // A reference, so the last check after the refused push reads the current value and not a copy
    // from before.
    const auto& s = app.m_loginResponse;
    EXPECT_EQ(s.netintsingle(), "1.00");
    EXPECT_EQ(s.netindaytotal(), "2.00");
    EXPECT_EQ(s.netoutsingle(), "3.00");
    EXPECT_EQ(s.netoutdaytotal(), "4.00");
    EXPECT_EQ(s.tradeneedcaamount(), "5.00");
    EXPECT_EQ(s.noconfirmrecvamount(), "6.00");
    EXPECT_EQ(s.nopwdoutamount(), 7);
    EXPECT_EQ(s.nopwdinamount(), 8);
    EXPECT_EQ(s.custno(), "100000000001");
    // A refused push changes nothing.
    push.mutable_responsemsg()->set_rescode(1);
    push.set_netintsingle("9.99");
    Dispatcher::Instance().DispatchResponse(13041, kConnBusiness, push.SerializeAsString());
    EXPECT_EQ(s.netintsingle(), "1.00");
}

TEST_F(LoginFlowTest, OfflineBeforeTheLoginReachesTheLoginDialog)
{
    CLoginDlgEx* dlg = Open();
    MessageCounter net(WM_APP_NET_STATE);
    dlg->installEventFilter(&net);
    // The explicit length keeps the zero bytes in the payload; taken as a plain C string it would
    // end after the first byte.
    Dispatcher::Instance().DispatchResponse(NETEVT_OFFLINE, kConnBusiness, std::string("\1\0\0\0", 4));
    ASSERT_TRUE(WaitUntil([&] { return net.count == 1; }, 1000));
    EXPECT_EQ(net.lastW, 0);
    // Online goes only to the main window: nothing here.
    Dispatcher::Instance().DispatchResponse(NETEVT_ONLINE, kConnBusiness, std::string("\1\0\0\0", 4));
    WaitUntil([] { return false; }, 50);
    EXPECT_EQ(net.count, 1);
    dlg->removeEventFilter(&net);
    EXPECT_TRUE(dlg->isVisible());
}

TEST_F(LoginFlowTest, ResetRepliesWithoutALoginDialogAreDropped)
{
    // No dialog is opened in this test, so the application has no login dialog pointer. The
    // captcha message that would otherwise bring up the reset dialog has nowhere to go.
    qvpb::ValidateCode_Response captcha;
    captcha.set_code("x");
    Dispatcher::Instance().DispatchResponse(13501, kConnBusiness, captcha.SerializeAsString());
    WaitUntil([] { return false; }, 50);
    EXPECT_TRUE(MessageBoxHook::Records().empty());
}

TEST_F(LoginFlowTest, DropDownTakesClicksWhileTheDialogRunsModally)
{
    // Open() is not used, as DoModal() below shows the dialog and returns only when it has ended.
    // The dialog is still stored in `dlg_`, so TearDown() deletes it.
    CLoginDlgEx* dlg = new CLoginDlgEx();
    dlg_ = dlg;
    theApp().m_pLoginDlg = dlg;
    bool picked = false;
    QTimer driver;
    driver.setInterval(20);
    // Runs inside the modal loop. It waits until the dialog is visible and its version check is
    // answered, then stops itself so that the clicks happen once.
    QObject::connect(&driver, &QTimer::timeout, [&] {
        if (!dlg->isVisible() || !dlg->m_bVersionChecked)
            return;
        driver.stop();
        const QRect drop = dlg->ServerEdit()->DropButtonRect();
        QTest::mouseMove(dlg, drop.center());
        QTest::mousePress(dlg, Qt::LeftButton, {}, drop.center());
        QTest::mouseRelease(dlg, Qt::LeftButton, {}, drop.center());
        auto* list = qobject_cast<CLoginList*>(dlg->OpenPopupWindow());
        if (list) {
            // Row index 1 is the second server. The y value is the centre of that row and x = 60
            // is a point along it.
            const QPoint row(60, list->ItemRect(1).center().y());
            QTest::mouseMove(list, row);
            // Sent straight to the list, so the row under the pointer is known before the press,
            // whatever the window system makes of the simulated pointer move.
            QMouseEvent move(QEvent::MouseMove, QPointF(row), QPointF(list->mapToGlobal(row)), Qt::NoButton,
                Qt::NoButton, Qt::NoModifier);
            QApplication::sendEvent(list, &move);
            const QPoint hot(60, list->ItemRect(1).center().y());
            QTest::mousePress(list, Qt::LeftButton, {}, hot);
            QTest::mouseRelease(list, Qt::LeftButton, {}, hot);
            picked = dlg->SelectedServerName() == QStringLiteral("备用站点");
        }
        // Reached even when the list did not open; otherwise DoModal() would not return and the
        // test would hang instead of failing.
        dlg->reject();
    });
    driver.start();
    EXPECT_EQ(dlg->DoModal(), CDlgBase::IDCANCEL);
    EXPECT_TRUE(picked);
}

TEST_F(LoginFlowTest, LoginRepliesNobodyAskedForLeaveTheSessionAlone)
{
    TestPeer files;
    ASSERT_TRUE(LogInWithMainFrame(files));
    // Awaited before the pushes, so that the count of exactly one such request at the end cannot
    // be upset by a late first one.
    ASSERT_TRUE(peer_.waitForFrame(13919));
    CMainFrame* frame = frame_;
    MessageBoxHook::Clear();

    // Pushed after the login, while the (ended) login dialog still exists: another
    // customer, a success without a customer number, a refusal and a forced-login offer.
    TestPeer otherFiles;
    // Really listening, so a wrongly accepted reply would produce a connection that
    // acceptedCount() shows at the end.
    ASSERT_TRUE(otherFiles.start());
    const std::string unasked[] = {
        SessionReply("88", "200000000002", "TOKEN-2", otherFiles.port()),
        SessionReply("88", "", "TOKEN-2", otherFiles.port()),
        LoginReply(7, "5", QStringLiteral("密码错误"), ""),
        LoginReply(7, "05", QStringLiteral("是否强制登录？"), ""),
    };
    CclaimdeskApp& app = theApp();
    for (const std::string& reply : unasked) {
        // Each reply is worked through before the checks, so a change made by one of them is
        // noticed in its own pass.
        ASSERT_TRUE(qvtest::PushAndWait(peer_, 13001, reply));
        EXPECT_EQ(app.m_loginResponse.custid(), "77");
        EXPECT_EQ(app.m_loginResponse.custno(), "100000000001");
        EXPECT_EQ(app.m_loginResponse.logintoken(), "TOKEN-1");
        EXPECT_EQ(app.m_strLoginToken, "TOKEN-1");
        EXPECT_EQ(Net().ConnectState(kConnFile), 1);
    }
    EXPECT_TRUE(MessageBoxHook::Records().empty());

    // A view opened now asks with the first session's values, on the first file link.
    frame->OnCommand(2827);
    auto query = peer_.waitForFrame(13036);
    ASSERT_TRUE(query);
    qvpb::CustInfoQueryMsg_Request info;
    ASSERT_TRUE(info.ParseFromString(query->payload));
    EXPECT_EQ(info.custid(), 77);
    auto* view = app.GetViewOfClass<CCustInfoQueryView>();
    ASSERT_TRUE(view);
    EXPECT_EQ(view->Field(1018)->text(), QStringLiteral("100000000001"));
    auto logos = files.waitForFrame(13017);
    ASSERT_TRUE(logos);
    qvpb::CustLogoMsg_Request logo;
    ASSERT_TRUE(logo.ParseFromString(logos->payload));
    EXPECT_EQ(logo.custid(), 77u);
    EXPECT_EQ(logo.logintoken(), "TOKEN-1");
    // Nothing of a new login followed: no friend groups again, no new file link, no box.
    EXPECT_EQ(peer_.frameCount(13919), 1u);
    EXPECT_EQ(peer_.frameCount(13001), 1u);
    EXPECT_EQ(files.acceptedCount(), 1);
    EXPECT_EQ(otherFiles.acceptedCount(), 0);
    EXPECT_TRUE(MessageBoxHook::Records().empty());
}

TEST_F(LoginFlowTest, ReloginAfterAForcedLogoutReplacesTheSession)
{
    TestPeer files;
    ASSERT_TRUE(LogInWithMainFrame(files));

    // Logged in elsewhere: the box, then the re-login (the program starts again and
    // logs in through a new login dialog).
    ASSERT_TRUE(qvtest::PushAndWait(peer_, 13039, "x"));
    EXPECT_EQ(LastBox(), QStringLiteral("您的客户号在另一地点登录，您被迫退出系统！"));
    // The hook only counted the restart. LogIn() below then plays the new program start, with a
    // new dialog in place of the old one.
    ASSERT_EQ(restarts_, 1);
    TestPeer otherFiles;
    ASSERT_TRUE(otherFiles.start());
    peer_.setReply(13001, SessionReply("88", "200000000002", "TOKEN-2", otherFiles.port()));
    ASSERT_TRUE(LogIn());

    CclaimdeskApp& app = theApp();
    EXPECT_EQ(app.m_loginResponse.custid(), "88");
    EXPECT_EQ(app.m_loginResponse.custno(), "200000000002");
    EXPECT_EQ(app.m_strLoginToken, "TOKEN-2");
    // The second 13919 frame: the first belongs to the login before the forced logout.
    EXPECT_TRUE(peer_.waitForFrame(13919, 5s, 2));
    EXPECT_TRUE(otherFiles.waitForClient());
}

TEST_F(LoginFlowTest, AcceptedLoginForgetsTheUploadsOfTheSessionBefore)
{
    // An avatar upload waits for its answer on the file link when a login is accepted
    // (one without a file server, so the file link stays as it is).
    TestPeer files;
    ASSERT_TRUE(files.start());
    // The new file link is reported before anything is sent on it.
    QObject watcher;
    int fileLinks = 0;
    QObject::connect(&LinkWatch::Instance(), &LinkWatch::LinkUp, &watcher, [&](int connection) {
        if (connection == kConnFile)
            ++fileLinks;
    });
    ASSERT_TRUE(ConnectServer(kConnFile, "127.0.0.1", files.port()));
    ASSERT_TRUE(WaitUntil([&] { return fileLinks == 1; }));
    // The pending uploads are kept for the whole process, so whatever an earlier test left is
    // cleared before counting.
    AvatarUpload::Reset();
    // The session before: an upload goes out only under a customer id.
    theApp().m_loginResponse.set_custid("66");
    ASSERT_TRUE(AvatarUpload::Send(QByteArray("PICTURE"), dir_.filePath(QStringLiteral("avatar.jpg"))));
    // The peer has no reply for 13016, so the upload stays pending until something else clears it.
    ASSERT_TRUE(files.waitForFrame(13016));
    ASSERT_EQ(AvatarUpload::Pending(), 1);

    peer_.setReply(13001, SessionReply("77", "100000000001", "TOKEN-1", 0));
    ASSERT_TRUE(LogIn());
    EXPECT_EQ(AvatarUpload::Pending(), 0);
    // Still the first connection: the pending upload was dropped by the accepted login and not by
    // a new file link.
    EXPECT_EQ(files.acceptedCount(), 1);
}

} // namespace loginflowtest
