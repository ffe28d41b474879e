// The frame's small windows: the GIF control, the busy window, the download tip, the
// desktop alert, the HTML viewer and the start page.
#include "FrameTestSupport.h"

#include "net/AppMessage.h"
#include "net/AppMessageIds.h"
#include "frame/CDlgAlert.h"
#include "frame/CDlgHtml.h"
#include "frame/CDlgWait.h"
#include "frame/CDownLoadTipDlg.h"
#include "ui/CGifImage.h"
#include "frame/CMyMenuBar.h"
#include "frame/COfflineBrowser.h"
#include "frame/CViewStartPage.h"

#include <QApplication>
#include <QBuffer>
#include <QFile>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>
#include <gtest/gtest.h>

namespace windowstest {

using namespace frametest;

namespace {
// Tests the small windows one by one, without starting the application frame. Windows that depend
// on time get short intervals, and the event loop is pumped until the expected state appears. The
// busy window builds on two of the others: it shows an animated GIF while it waits and opens a
// desktop alert when it gives up. Open alerts are kept in a list that the tests share, so those
// that deal with alerts call CloseAlerts() first, or a leftover alert would spoil their count.
void CloseAlerts()
{
    for (CDlgAlert* a : CDlgAlert::OpenAlerts())
        delete a;
}
} // namespace

TEST(GifImage, AnimatedGifAdvancesEveryStepAndWraps)
{
    QWidget host;
    host.show();
    CGifImage gif;
    ASSERT_TRUE(gif.LoadGifResource(352));
    ASSERT_TRUE(gif.Create(&host, 0, 0, 90, 19));
    // With one frame the loop below would not run and the wrap would prove nothing.
    ASSERT_GT(gif.FrameCount(), 1);
    EXPECT_TRUE(gif.IsAnimating());
    EXPECT_EQ(gif.Window()->geometry(), QRect(0, 0, 90, 19));
    const int n = gif.FrameCount();
    for (int i = 1; i < n; ++i) {
        // No events are processed in this loop, so the picture's own timer cannot add a step in
        // between.
        gif.NextFrame();
        EXPECT_EQ(gif.CurrentFrame(), i);
    }
    gif.NextFrame();
    EXPECT_EQ(gif.CurrentFrame(), 0); // wraps after the last frame
    EXPECT_FALSE(gif.CurrentImage().isNull());
}

// A picture nobody can see does not animate: the timer runs only while its window is
// visible, whether the window or the one it sits in is hidden.
TEST(GifImage, AnimatesOnlyWhileVisible)
{
    QWidget host;
    CGifImage gif;
    ASSERT_TRUE(gif.LoadGifResource(352));
    ASSERT_TRUE(gif.Create(&host, 0, 0, 90, 19));
    EXPECT_FALSE(gif.IsAnimating()); // the host is not shown yet
    host.show();
    EXPECT_TRUE(gif.IsAnimating());
    host.hide();
    EXPECT_FALSE(gif.IsAnimating());
    host.show();
    EXPECT_TRUE(gif.IsAnimating());
    // Here the host stays visible and only the picture's window is hidden, the other half of the
    // rule.
    gif.Window()->hide();
    EXPECT_FALSE(gif.IsAnimating());
    gif.Window()->show();
    EXPECT_TRUE(gif.IsAnimating());
    // Free() is called while the animation runs, so it has to stop the timer as well.
    gif.Free();
    EXPECT_FALSE(gif.IsAnimating());
}

TEST(GifImage, SingleFrameIsStillAndMissingResourceMakesNoWindow)
{
    QWidget host;
    CGifImage still;
    QImage one(4, 3, QImage::Format_RGB32);
    one.fill(Qt::red);
    QByteArray png;
    {
        // The inner block ends the buffer's life before the bytes are read from the array.
        QBuffer b(&png);
        b.open(QIODevice::WriteOnly);
        one.save(&b, "PNG");
    }
    ASSERT_TRUE(still.LoadFromData(png));
    ASSERT_TRUE(still.Create(&host, 2, 3, 0, 0)); // size below 1: the picture's own
    EXPECT_EQ(still.Window()->geometry(), QRect(2, 3, 4, 3));
    EXPECT_FALSE(still.IsAnimating());

    CGifImage missing;
    EXPECT_FALSE(missing.LoadGifResource(999999));
    // Create() fails when no picture was loaded, and leaves no window behind.
    EXPECT_FALSE(missing.Create(&host, 0, 0, 10, 10));
    EXPECT_EQ(missing.Window(), nullptr);

    // Free destroys the window; a second Create is allowed afterwards.
    still.Free();
    EXPECT_EQ(still.Window(), nullptr);
}

TEST(BusyWindow, BlocksMouseAndNavigationKeysWhileShown)
{
    QWidget top;
    top.resize(300, 200);
    auto* button = new QPushButton(QStringLiteral("ok"), &top);
    button->setGeometry(10, 10, 80, 30);
    auto* edit = new QLineEdit(&top);
    edit->setGeometry(10, 60, 120, 24);
    top.show();
    CDlgWait busy(&top);
    QSignalSpy clicks(button, &QPushButton::clicked);

    // The rectangle covers neither the button nor the edit field, so a lost click is due to the
    // input block and not to a window lying on top.
    busy.ShowAt(QRect(150, 150, 90, 19));
    ASSERT_TRUE(busy.isVisible());
    EXPECT_TRUE(busy.InputBlocked());
    EXPECT_NE(busy.Animation().Window(), nullptr);
    QTest::mouseClick(button, Qt::LeftButton);
    EXPECT_EQ(clicks.count(), 0);
    edit->setFocus();
    QTest::keyClick(edit, Qt::Key_A); // letters still work
    // Space and Left must be swallowed. If both came through, the text would end as "a cb": the
    // blank is typed, and the cursor moves before the b ahead of the c.
    QTest::keyClick(edit, Qt::Key_Space);
    QTest::keyClick(edit, Qt::Key_B);
    QTest::keyClick(edit, Qt::Key_Left);
    QTest::keyClick(edit, Qt::Key_C);
    EXPECT_EQ(edit->text(), QStringLiteral("abc"));

    busy.HideBusy();
    EXPECT_FALSE(busy.InputBlocked());
    QTest::mouseClick(button, Qt::LeftButton);
    // Exactly one click in total also shows that the blocked one was dropped and not delivered
    // later.
    EXPECT_EQ(clicks.count(), 1);
}

// Once hidden, the busy window wakes nobody: neither its second count nor its animation
// runs on.
TEST(BusyWindow, StopsItsAnimationWhenHidden)
{
    QWidget top;
    top.show();
    CDlgWait busy(&top);
    // The parent is shown beforehand because the animation runs only while its window can be seen.
    busy.ShowAt(QRect(0, 0, 90, 19));
    EXPECT_TRUE(busy.Animation().IsAnimating());
    EXPECT_TRUE(busy.Ticking());
    busy.HideBusy();
    EXPECT_FALSE(busy.Animation().IsAnimating());
    EXPECT_FALSE(busy.Ticking());
    // Shown again, it animates again.
    busy.ShowAt(QRect(0, 0, 90, 19));
    EXPECT_TRUE(busy.Animation().IsAnimating());
    // The frame that holds it hidden (minimised, closed) stops it too.
    top.hide();
    // HideBusy() was not called here; hiding the parent is enough to stop the animation.
    EXPECT_FALSE(busy.Animation().IsAnimating());
}

TEST(BusyWindow, GivesUpOnTheSixteenthTickWithTheAlert)
{
    CloseAlerts();
    QWidget top;
    top.show();
    CDlgWait busy(&top);
    // At 5 ms a tick, sixteen ticks pass in roughly 80 ms.
    busy.SetTickInterval(5);
    QSignalSpy timedOut(&busy, &CDlgWait::TimedOut);
    busy.ShowAt(QRect(0, 0, 90, 19));
    ASSERT_TRUE(PumpUntil([&] { return timedOut.count() == 1; }));
    EXPECT_FALSE(busy.isVisible());
    EXPECT_FALSE(busy.InputBlocked());
    // The alert must already be open when the signal has been seen, as no further events are
    // processed before this check.
    const auto alerts = CDlgAlert::OpenAlerts();
    ASSERT_EQ(alerts.size(), 1);
    EXPECT_EQ(alerts[0]->Text(), QStringLiteral("当前网络繁忙，请稍后再试!"));
    EXPECT_EQ(alerts[0]->Title(), QStringLiteral("提示"));
    CloseAlerts();
}

TEST(BusyWindow, AReplyBeforeTheLimitHidesItWithoutAlert)
{
    CloseAlerts();
    QWidget top;
    top.show();
    CDlgWait busy(&top);
    busy.SetTickInterval(20);
    busy.ShowAt(QRect(0, 0, 90, 19));
    ASSERT_TRUE(PumpUntil([&] { return busy.Seconds() > 0; })); // some ticks, fewer than sixteen
    busy.HideBusy();
    EXPECT_EQ(busy.Seconds(), 0);
    // Sixteen ticks of 20 ms take 320 ms. Waiting 400 ms is longer than the whole limit, so a
    // count that was still running would have raised its alert by now.
    Pump(20 * 20);
    EXPECT_TRUE(CDlgAlert::OpenAlerts().isEmpty());
    // Showing again restarts the count.
    busy.ShowAt(QRect(0, 0, 90, 19));
    EXPECT_EQ(busy.Seconds(), 0);
    busy.HideBusy();
}

TEST(DesktopAlert, SlidesInAtTheBottomRightAndClosesItself)
{
    CloseAlerts();
    // The alert deletes itself when it closes. The QPointer then turns null, which is how the wait
    // below notices it; a plain pointer would dangle.
    QPointer<CDlgAlert> a = CDlgAlert::ShowAlert(QStringLiteral("测试"), nullptr, 60);
    ASSERT_TRUE(a);
    const QRect work = QGuiApplication::primaryScreen()->availableGeometry();
    // The target is the final place, so it can be checked while the alert is still sliding. With a
    // work area from 0 to 1439 the right edge ends at 1434.
    EXPECT_EQ(a->TargetGeometry().right(), work.right() - 5);
    EXPECT_LE(a->TargetGeometry().bottom(), work.bottom());
    ASSERT_TRUE(PumpUntil([&] { return a.isNull(); }, 3000));
}

TEST(DownloadTip, StatesFollowTheAnswer)
{
    // State 0 is waiting, 1 success and 2 failure. Any code above zero tested here counts as
    // success, zero and below as failure.
    struct Case {
        long long code;
        int state;
        const char* text;
    } cases[] = { { 1, 1, "下载成功。" }, { 5, 1, "下载成功。" }, { 0, 2, "抱歉，该附件下载失败，请稍后再试。" },
        { -3, 2, "抱歉，该附件下载失败，请稍后再试。" } };
    for (const Case& c : cases) {
        CDownLoadTipDlg tip;
        EXPECT_EQ(tip.State(), 0);
        EXPECT_EQ(tip.StateText(), QStringLiteral("正在下载中,请稍候..."));
        // The tip is never shown in this test, so isVisible() would be false for every child.
        // isVisibleTo() tells whether the button would appear together with the tip.
        EXPECT_FALSE(tip.CloseButton()->isVisibleTo(&tip));
        SendAppMessage(&tip, WM_APP_PAY_ORDER_REPLY, static_cast<std::intptr_t>(c.code));
        EXPECT_EQ(tip.State(), c.state) << c.code;
        EXPECT_EQ(tip.StateText(), QString::fromUtf8(c.text));
        EXPECT_TRUE(tip.CloseButton()->isVisibleTo(&tip));
        EXPECT_EQ(tip.CloseButton()->pos(), QPoint(260, 210));
        // The answer also ends the time limit, which could otherwise turn a success into a failure
        // later.
        EXPECT_FALSE(tip.TimerOn());
    }
}

TEST(DownloadTip, GivesUpAfterItsLimitAndEndsOnTheWrittenFile)
{
    {
        CDownLoadTipDlg tip;
        // No answer is sent in this block, so the limit alone has to bring the tip to the failed
        // state.
        tip.SetTimeLimit(30, 5);
        ASSERT_TRUE(PumpUntil([&] { return tip.State() == 2; }, 3000));
        EXPECT_TRUE(tip.CloseButton()->isVisibleTo(&tip));
    }
    {
        CDownLoadTipDlg tip;
        // The zero timer fires once exec() runs its event loop, so the message arrives while the
        // dialog is open and can end it.
        QTimer::singleShot(0, &tip, [&] { SendAppMessage(&tip, WM_APP_REPLY_OK); });
        EXPECT_EQ(tip.exec(), QDialog::Accepted);
    }
    {
        CDownLoadTipDlg tip;
        // A failed download leaves the dialog open with its text; it takes the close button to end
        // it, and the result is then Rejected.
        QTimer::singleShot(0, &tip, [&] {
            tip.OnDownloadResult(0);
            tip.CloseButton()->click();
        });
        EXPECT_EQ(tip.exec(), QDialog::Rejected);
    }
}

TEST(HtmlViewer, ReplacesCharsetNamesAndPlaceholdersOnly)
{
    // The charset name is replaced when written all in lower or all in upper case; the mixed
    // "Utf-8" stays. The two known placeholders are replaced by nothing, while an unknown one such
    // as ${OTHER} is kept as it is.
    struct Case {
        const char* in;
        const char* out;
    } cases[] = {
        { "<meta charset=\"utf-8\">", "<meta charset=\"anis\">" },
        { "<meta charset=\"UTF-8\">", "<meta charset=\"anis\">" },
        { "<meta charset=\"Utf-8\">", "<meta charset=\"Utf-8\">" },
        { "日期${INCREATETIME}，客户${INCUSTNAME}。${OTHER}", "日期，客户。${OTHER}" },
    };
    for (const Case& c : cases)
        EXPECT_EQ(CDlgHtml::PrepareHtml(QString::fromUtf8(c.in)), QString::fromUtf8(c.out)) << c.in;
}

TEST(HtmlViewer, ModesCaptionLayoutAndExport)
{
    // With the mode and caption left alone the window has its default title and no export button.
    CDlgHtml plain(QStringLiteral("<p>甲方${INCUSTNAME}</p>"));
    plain.show();
    EXPECT_EQ(plain.windowTitle(), QStringLiteral("应收账款债权转让合同"));
    EXPECT_FALSE(plain.ExportButton()->isVisible());
    EXPECT_EQ(plain.Browser()->contextMenuPolicy(), Qt::NoContextMenu);
    EXPECT_TRUE(plain.Browser()->toPlainText().contains(QStringLiteral("甲方")));
    plain.resize(700, 400);
    EXPECT_EQ(plain.Browser()->geometry(), QRect(0, 0, 700, 400 - CDlgHtml::kBottomStrip));

    CDlgHtml exporting(QStringLiteral("<p>合同</p>"));
    // Both fields are set after construction and still take effect, so the constructor must not
    // settle the title or the button for good.
    exporting.m_nMode = 1;
    exporting.m_strCaption = QStringLiteral("服务协议");
    exporting.show();
    exporting.resize(600, 300);
    EXPECT_EQ(exporting.windowTitle(), QStringLiteral("服务协议"));
    ASSERT_TRUE(exporting.ExportButton()->isVisible());
    EXPECT_EQ(exporting.ExportButton()->x(), 0);
    // Qt's bottom() is y + height - 1, so 299 is the last row of a window 300 high.
    EXPECT_EQ(exporting.ExportButton()->geometry().bottom(), 299);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("合同.html"));
    ASSERT_TRUE(exporting.ExportTo(path));
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    // The file holds the markup as it was passed in, not the longer HTML that Qt would write for
    // the same document.
    EXPECT_EQ(QString::fromUtf8(f.readAll()), QStringLiteral("<p>合同</p>"));
}

TEST(HtmlViewer, LoadsNothingFromOutside)
{
    // An invalid QVariant means that nothing was loaded. Both a web address and a local file have
    // to give that, and with openLinks off a click on a link does not navigate either.
    COfflineBrowser b;
    EXPECT_FALSE(
        b.loadResource(QTextDocument::ImageResource, QUrl(QStringLiteral("http://127.0.0.1/x.png"))).isValid());
    EXPECT_FALSE(b.loadResource(QTextDocument::ImageResource, QUrl(QStringLiteral("file:///etc/passwd"))).isValid());
    EXPECT_FALSE(b.openLinks());
}

TEST(StartPage, PictureIsCentredOrSqueezedPerDirection)
{
    // Width and height are handled separately, so the proportions may change: 1200 x 300 becomes
    // 1000 x 300. A smaller side is centred, x = (1000 - 400) / 2 = 300, and odd remainders are
    // cut, (1000 - 401) / 2 = 299.
    struct Case {
        QSize image, view;
        QRect expected;
    } cases[] = {
        { { 400, 300 }, { 1000, 700 }, { 300, 200, 400, 300 } }, // smaller both ways: centred
        { { 1200, 300 }, { 1000, 700 }, { 0, 200, 1000, 300 } }, // wider: squeezed in width only
        { { 1200, 900 }, { 1000, 700 }, { 0, 0, 1000, 700 } }, // larger both ways
        { { 401, 301 }, { 1000, 700 }, { 299, 199, 401, 301 } }, // integer division
    };
    for (const Case& c : cases)
        EXPECT_EQ(CViewStartPage::PictureRect(c.image, c.view), c.expected);
}

TEST(StartPage, DrawsThePictureOverTheBackground)
{
    CViewStartPage view;
    view.resize(1300, 800);
    const QImage shot = view.grab().toImage();
    // The corners show the background; the centre shows the picture.
    const QColor corner = shot.pixelColor(2, 2);
    // The point (650, 400) is the middle of the 1300 x 800 view, where a centred picture lies
    // whatever its size.
    const QColor centre = shot.pixelColor(650, 400);
    EXPECT_NE(corner, centre);
}

TEST(MenuBar, ButtonsKeepTheirDistanceFromTheRightEnd)
{
    CMyMenuBar bar;
    bar.addMenu(QStringLiteral("系统"));
    // Qt holds back the resize event of a hidden widget until it is shown, so the bar is shown
    // before its width is changed.
    bar.show();
    for (int width : { 1000, 1440, 1920 }) {
        bar.resize(width, 26);
        // Places are counted from the right end. The start page button leaves 8 pixels free there,
        // and 4 pixels lie between the calculator, which ends at width - 100, and the message
        // button.
        EXPECT_EQ(bar.StartPageButton()->geometry(), QRect(width - 30, 0, 22, 26));
        EXPECT_EQ(bar.MessageButton()->geometry(), QRect(width - 96, 0, 40, 26));
        EXPECT_EQ(bar.CalculatorButton()->geometry(), QRect(width - 140, 0, 40, 26));
    }
    EXPECT_EQ(bar.StartPageButton()->toolTip(), QStringLiteral("开始页面"));
    EXPECT_EQ(bar.MessageButton()->toolTip(), QStringLiteral("消息"));
    EXPECT_EQ(bar.CalculatorButton()->toolTip(), QStringLiteral("价值计算器"));
    QSignalSpy commands(&bar, &CMyMenuBar::Command);
    bar.MessageButton()->click();
    ASSERT_EQ(commands.count(), 1);
    // The bar does not act on the click itself; it passes the command number on through its
    // signal.
    EXPECT_EQ(commands[0][0].toInt(), 61221);
}

} // namespace windowstest
