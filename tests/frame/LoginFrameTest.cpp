// The whole road from the login dialog to the frame against the loopback peer: a real
// login, then the frame's requests in order, the heartbeat with the login's token, and
// the shown frame with its status text.
#include "FrameTestSupport.h"

#include "ui/CEditEx.h"
#include "login/CLoginDlgEx.h"
#include "frame/CMyStatusBar.h"
#include "login/LoginFlow.h"
#include "login/LoginReplies.h"
#include "net/NetSession.h"
#include "app/ServerList.h"
#include "app/Settings.h"
#include "ui/SkinDraw.h"
#include "peer/TestPeer.h"

#include "CustLogin.pb.h"
#include "NoticeInfo.pb.h"

#include <QFile>
#include <QLineEdit>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

namespace loginframetest {

using namespace frametest;
using namespace std::chrono_literals;
namespace pb = com::quorvel::tc::common::buff;

namespace {
// Writes the server list in plain form first, then scrambles it into the file name the client
// looks for. Its single entry points to the peer's port on this machine, so the login dialog
// connects there by itself.
void WriteServerList(const QString& dir, int port)
{
    const QString plain = dir + QStringLiteral("/plain.ini");
    QFile f(plain);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    const std::string gbk = ToGbk(QStringLiteral("[LDGSeverAddr]\r\nCFCA=cfca\r\nAddrCount=1\r\n"
                                                 "Type0=1\r\nAddr0=127.0.0.1\r\nPort0=%1\r\nName0=测试主站\r\n")
                                      .arg(port));
    f.write(gbk.data(), static_cast<qint64>(gbk.size()));
    f.close();
    ASSERT_TRUE(WriteScrambledServerList(
        plain, dir + QLatin1Char('/') + QString::fromLatin1(kServerListFileName), AppSettings::ServerListKey()));
}

// Types the account and password into the open login dialog once its version check
// is answered, and presses Enter.
void DriveLogin()
{
    // The dialog may not be open yet, or may still wait for the version answer. The function then
    // queues itself again after 10 ms and returns, which keeps the event loop free for that answer
    // to arrive.
    auto* dlg = qobject_cast<CLoginDlgEx*>(theApp().m_pLoginDlg.data());
    if (!dlg || !dlg->m_bVersionChecked) {
        QTimer::singleShot(10, qApp, DriveLogin);
        return;
    }
    for (auto [edit, text] : { std::pair { dlg->AccountEdit(), QStringLiteral("100000000001") },
             std::pair { dlg->PasswordEdit(), QStringLiteral("abc123") } }) {
        edit->BeginEdit();
        edit->RealEdit()->setText(text);
    }
    QTest::keyClick(dlg->PasswordEdit()->RealEdit(), Qt::Key_Return);
}
} // namespace

TEST(LoginToFrame, RealLoginThenTheFramesRequestsInOrder)
{
    // No connection is made here, unlike in the other frame tests: the login dialog has to open it
    // from the server list.
    Net().Run();
    // A fixed size makes the skin independent of the screen of the machine that runs the test.
    SetSkinScreenSize(QSize(1440, 900));
    CLoginDlgEx::SetConnectWait(50, 100);
    TestPeer peer;
    ASSERT_TRUE(peer.start());
    pb::VersionCheckMsg_Response version;
    version.set_code(0);
    // Both replies are set before the client starts, because the dialog asks for the version first
    // and then logs in. Code 0 accepts each step.
    peer.setReply(13015, version.SerializeAsString());
    pb::CustLoginMsg_Response login;
    login.mutable_responsemsg()->set_rescode(0);
    login.set_custno("100000000001");
    login.set_custid("77");
    login.set_custname(Utf8ToGbk("测试客户"));
    login.set_logindate("2019-01-04 09:05:07");
    // Differs from the token in FillSession, so the heartbeat check below proves that the token
    // came from this login.
    login.set_logintoken("TOKEN-LOGIN");
    login.set_iscorp("1");
    peer.setReply(13001, login.SerializeAsString());

    FrameTimings t = QuietTimings();
    t.firstPollMs = 40;
    t.heartbeatMs = 60;
    CMainFrame::SetTimings(t);
    FrameApp env;
    WriteServerList(env.dir.path(), peer.port());
    // Replaces the override made by FrameApp's constructor, so that the client finds the server
    // list just written.
    AppPaths::SetOverride(env.dir.path(), env.dir.path());
    // Assigning the hook drops the one FrameApp installed, so the frame's replies have to be
    // registered here again beside the login's.
    env.app->Hooks().registerReplies = [](CclaimdeskApp&) {
        RegisterLoginReplies();
        RegisterFrameReplies();
    };
    env.app->Hooks().runLogin = [](CclaimdeskApp& a) {
        // Queued before the dialog opens, because RunLoginDialog does not return until the login
        // is over. The typing then happens inside the dialog's own event loop.
        QTimer::singleShot(0, qApp, DriveLogin);
        return RunLoginDialog(a);
    };
    ASSERT_TRUE(env.Start());
    ASSERT_TRUE(peer.waitForFrame(13783));
    ASSERT_TRUE(peer.waitForFrame(13002));

    std::vector<std::uint32_t> types;
    // Heartbeats run on their own timer and can fall anywhere between the other frames, so they
    // are left out before the order is compared.
    for (const auto& f : peer.frames())
        if (f.type != 13002)
            types.push_back(f.type);
    ASSERT_GE(types.size(), 6u);
    // The version check and the login come first. The four numbers after them are the same as
    // after a ready-made session, here sent by the real login and start-up.
    EXPECT_EQ(std::vector<std::uint32_t>(types.begin(), types.begin() + 6),
        (std::vector<std::uint32_t> { 13015, 13001, 13919, 13980, 13132, 13783 }));
    pb::HeartBeatCheckMsg::Request hb;
    ASSERT_TRUE(hb.ParseFromString(peer.frames(13002).front().payload));
    EXPECT_EQ(hb.token(), "TOKEN-LOGIN");
    EXPECT_EQ(hb.custno(), "100000000001");

    CMainFrame* frame = env.Frame();
    ASSERT_TRUE(frame);
    EXPECT_TRUE(frame->isVisible());
    EXPECT_EQ(frame->StatusBar()->PaneText(CMyStatusBar::ID_PANE_USER),
        QStringLiteral("客户名称：测试客户    |    登录时间：2019-01-04 09:05:07"));
    EXPECT_EQ(frame->GetActiveView()->metaObject()->className(), QByteArray("CViewStartPage"));
    // FrameApp's destructor deletes the frame but not the login dialog, so the test does it while
    // the application still exists.
    delete env.app->m_pLoginDlg.data();
    Net().DisConnect(kConnBusiness);
}

} // namespace loginframetest
