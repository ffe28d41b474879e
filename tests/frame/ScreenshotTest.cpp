// The frame as the customer sees it after the login, saved as an image. Under Xvfb at
// 1440x900 (QT_QPA_PLATFORM=xcb) the frame is maximised by the window system; offscreen
// it is sized to 1440x900 itself.
#include "FrameTestSupport.h"

#include "frame/CDlgAlert.h"
#include "frame/CDownLoadTipDlg.h"
#include "frame/CMyMenuBar.h"
#include "frame/CMyStatusBar.h"
#include "frame/CNavigationBar.h"
#include "support/Screenshots.h"

#include "CustLogin.pb.h"
#include "NoticeInfo.pb.h"

#include <QDir>
#include <QGuiApplication>
#include <QScreen>
#include <gtest/gtest.h>

namespace screenshottest {

using namespace frametest;
namespace pb = com::quorvel::tc::common::buff;

TEST(FrameScreenshot, MaximisedFrameWithStartPageNavigationAndTicker)
{
    CMainFrame::SetTimings(QuietTimings());
    FrameApp env;
    ASSERT_TRUE(env.Start());
    CMainFrame* frame = env.Frame();
    // Without a window manager (Xvfb, offscreen) nothing maximises the frame: give it
    // the work area as the window manager would.
    QScreen* screen = QGuiApplication::primaryScreen();
    const QRect work
        = screen && screen->availableGeometry().width() >= 1440 ? screen->availableGeometry() : QRect(0, 0, 1440, 900);
    frame->setWindowState(Qt::WindowNoState);
    frame->setGeometry(work);
    frame->setWindowTitle(QStringLiteral("Quorvel -  V") + CclaimdeskApp::GetFileVersionText());

    pb::NoticeInfoBean::Response notices;
    const char* titles[] = { "关于春节期间系统维护的公告", "应收账款债权转让业务规则更新", "平台客户服务热线调整通知" };
    for (int i = 0; i < 3; ++i) {
        auto* n = notices.add_result();
        n->set_id(100 + i);
        n->set_title(Utf8ToGbk(titles[i]));
        n->set_isrolling("1");
    }
    frame->StatusBar()->LoadNotices(notices);
    frame->NavigationBar()->SetActiveTab(0);
    Pump(QGuiApplication::platformName() == QLatin1String("xcb") ? 1500 : 300);

    const QImage shot = frame->grab().toImage();
    const QString path = qvtest::ShotPath(QStringLiteral("frame_screenshot"));
    ASSERT_TRUE(shot.save(path)) << path.toStdString();
    EXPECT_EQ(shot.size(), work.size());
    EXPECT_TRUE(frame->NavigationBar()->isVisible());
    EXPECT_TRUE(frame->StatusBar()->Ticker().IsRunning());
    EXPECT_EQ(frame->GetActiveView()->metaObject()->className(), QByteArray("CViewStartPage"));

    // The notices page with a page of notices, beside it.
    frame->OnSwitchView(2838);
    pb::NoticeInfoBean::Response page;
    page.mutable_pageinfo()->set_total(15);
    for (int i = 0; i < 12; ++i) {
        auto* n = page.add_result();
        n->set_id(200 + i);
        n->set_title(Utf8ToGbk(titles[i % 3]));
        n->set_classname(Utf8ToGbk(i % 2 ? "平台公告" : "业务通知"));
        n->set_releastime("2019-01-" + std::to_string(10 + i));
    }
    Dispatcher::Instance().DispatchResponse(13783, 1, page.SerializeAsString());
    Pump(200);
    const QString noticesPath = QString(path).replace(QStringLiteral(".png"), QStringLiteral("_notices.png"));
    ASSERT_TRUE(frame->grab().toImage().save(noticesPath));
    EXPECT_EQ(frame->CaptionText(), QStringLiteral("首页 |  公告资讯 "));

    // The contact page after its reply, and the small windows.
    pb::ContactUsMsg::Response contact;
    contact.set_orgname(Utf8ToGbk("示范应收账款服务平台运营有限公司"));
    contact.set_tel("021-12345678");
    contact.set_address(Utf8ToGbk("上海市浦东新区示范路 1 号 20 楼"));
    frame->OnSwitchView(2817);
    Dispatcher::Instance().DispatchResponse(13004, 1, contact.SerializeAsString());
    Pump(100);
    auto save = [&](QWidget* w, const char* suffix) {
        const QString p = QString(path).replace(QStringLiteral(".png"), QString::fromLatin1(suffix));
        EXPECT_TRUE(w->grab().toImage().save(p)) << p.toStdString();
    };
    save(frame, "_contact.png");
    CDownLoadTipDlg tip;
    tip.show();
    save(&tip, "_download.png");
    tip.OnDownloadResult(0);
    save(&tip, "_download_failed.png");
    CDlgAlert alert(QStringLiteral("当前网络繁忙，请稍后再试!"));
    alert.show();
    save(&alert, "_alert.png");
}

} // namespace screenshottest
