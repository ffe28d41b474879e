/*
 * Drives one application object through startup, shutdown and its window helpers, with hooks in
 * place of the network, the login and the main frame. The fixture points the program folder at a
 * temporary folder and records message boxes, then builds the application; teardown undoes this in
 * reverse, because those settings are global and outlive a test. Session data is written straight
 * into the login reply, from which the customer folder, heartbeat, status text and date defaults
 * are derived. Startup tests set their hooks before InitInstance and call ExitInstance afterwards.
 * Tests that hand the application a local frame take the pointer back before the frame dies.
 */
#include <QApplication>
#include <QContextMenuEvent>
#include <QCoreApplication>
#include <QDir>
#include <QLabel>
#include <QMessageBox>
#include <QTimer>
#include <QProcess>
#include <QPushButton>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

#include "Common.pb.h"
#include "app/AppPaths.h"
#include "ui/CCheckableDateEdit.h"
#include "app/CSDIFrame.h"
#include "app/CclaimdeskApp.h"
#include "app/CclaimdeskView.h"
#include "app/ImageRes.h"
#include "app/Skin.h"
#include "app/MessageBox.h"
#include "app/UpdaterLaunch.h"
#include "ui/WidgetHelpers.h"
#include "platform/text/TextCodec.h"

namespace apptest {

namespace {
// The process id keeps two test runs on one machine apart, and the tag keeps the tests of one run
// apart: process 4321 in InitialMembers gets "QVCORE-app-4321-InitialMembers". The second-start
// test calls this again to hand its probe the very same name.
QString TestInstanceName(const char* tag)
{
    // Chained arg calls fill the lowest place marker first, so the id goes to %1 and the tag to
    // %2.
    return QStringLiteral("QVCORE-app-%1-%2").arg(QCoreApplication::applicationPid()).arg(QLatin1String(tag));
}

// Gives a test a new application over an empty program folder. Tests reach its members and hooks
// directly, without a running event loop of its own.
struct App : ::testing::Test {
    void SetUp() override
    {
        // Comes before the application is built, so that a path looked up from its constructor on
        // already lies in the temporary folder.
        AppPaths::SetOverride(dir.path());
        // While enabled, the hook records a message box instead of showing it; a modal box would
        // wait for a click and stall the run. Clear then drops records an earlier test may have
        // left, since they are not part of the fixture.
        MessageBoxHook::Enable();
        MessageBoxHook::Clear();
        app = std::make_unique<CclaimdeskApp>();
        // Must precede InitInstance and CheckSingleInstance in the test body, so that they work
        // with a name of this test's own.
        app->SetInstanceName(TestInstanceName(::testing::UnitTest::GetInstance()->current_test_info()->name()));
    }
    void TearDown() override
    {
        // The application goes first, while the path override and the message hook still hold for
        // whatever its destructor does.
        app.reset();
        MessageBoxHook::Clear();
        MessageBoxHook::Enable(false);
        // The hook may hold a lambda that refers to locals of the test body, which are gone by
        // now, so it must not stay installed.
        SetUpdaterStartHook(nullptr);
        AppPaths::SetOverride(QString());
    }
    // Stands in for a successful login. Tests that need a session call it before the step that
    // reads the reply, or from the login hook.
    void FillSession(const char* custNo = "C0001")
    {
        auto& s = app->m_loginResponse;
        s.set_custid("42");
        s.set_custno(custNo);
        // The name is held as GBK bytes, as the startup test shows by expecting it decoded in the
        // status text.
        s.set_custname(Utf8ToGbk("张三"));
        s.set_logindate("2019-01-04 09:05:07");
        s.set_logintoken("TOKEN-1");
    }
    // Declared before `app`, so it is destroyed after it; its destructor deletes the folder with
    // its contents.
    QTemporaryDir dir;
    std::unique_ptr<CclaimdeskApp> app;
};
}

TEST_F(App, SkinColoursFollowTheSkinId)
{
    EXPECT_EQ(app->m_nAppLook, 0);
    // The application starts with id 0, which is not in the table below and shows the same grey as
    // id 205.
    EXPECT_EQ(Skin::Current(), QColor(237, 237, 237)); // before the main frame
    const std::pair<int, QColor> table[] = { { 215, QColor(213, 228, 242) }, { 216, QColor(235, 235, 235) },
        { 217, QColor(238, 238, 244) }, { 218, QColor(219, 219, 231) }, { 205, QColor(237, 237, 237) } };
    for (const auto& [look, colour] : table)
        EXPECT_EQ(Skin::ColorForId(look), colour) << look;
    // theApp() refers to the object the fixture built, so code that goes through the global sees
    // this test's state.
    EXPECT_EQ(&theApp(), app.get());
    // The skin id is the application's: writing either side is seen by the other.
    app->m_nAppLook = 216;
    EXPECT_EQ(Skin::CurrentId(), 216);
    EXPECT_EQ(Skin::Current(), QColor(235, 235, 235));
    Skin::SetCurrentId(218);
    EXPECT_EQ(app->m_nAppLook, 218);
}

TEST_F(App, InitialMembers)
{
    EXPECT_EQ(app->m_nBusinessConnId, 1);
    EXPECT_EQ(app->m_nFileConnId, 100);
    EXPECT_TRUE(app->m_bNetEventsToLogin);
    EXPECT_FALSE(app->m_bLoggedIn);
    EXPECT_EQ(app->m_nNewsPopupStyle, 1);
    EXPECT_EQ(app->m_strSysMsgTab, QStringLiteral("系统消息"));
    // The last-send time is stamped before anything has been sent, so it does not start at zero.
    EXPECT_GT(app->m_tLastSend.load(), 0);
}

TEST_F(App, ImageLists)
{
    app->BuildImageLists();
    ASSERT_EQ(app->m_imgSmallIcons.size(), 12);
    for (const QPixmap& p : app->m_imgSmallIcons) {
        EXPECT_FALSE(p.isNull());
        EXPECT_EQ(p.size(), QSize(16, 16));
    }
    // ASSERT ends the test here if the list is empty; the [0] below would otherwise read past its
    // end.
    ASSERT_EQ(app->m_imgIcons22.size(), 1);
    EXPECT_EQ(app->m_imgIcons22[0].size(), QSize(22, 22));
    EXPECT_EQ(LoadResImage(1403).size(), QSize(80, 16));
    EXPECT_TRUE(LoadResImage(999999).isNull());
    QImage img;
    EXPECT_TRUE(LoadImageResource(img, QStringLiteral("PNG"), 398));
    // `img` still holds image 398 at this point, so the null check after this call proves that a
    // failed load also clears the output.
    EXPECT_FALSE(LoadPngResource(999999, img));
    EXPECT_TRUE(img.isNull());
}

// Images decoded ahead are the images a window would decode itself; each read after the
// one that took it decodes again, and ids without an image are passed over.
TEST_F(App, ImagesDecodedAheadAreTheSameImages)
{
    // Decoded before the prefetch, these two serve as the reference for the reads that follow it.
    QImage background, logo;
    ASSERT_TRUE(LoadImageResource(background, QStringLiteral("PNG"), 572));
    ASSERT_TRUE(LoadImageResource(logo, QStringLiteral("PNG"), 573));
    // The id without an image stands first, so the test also shows that it does not stop the ids
    // behind it.
    PrefetchResImages({ 999999, 572, 573 });
    for (int read = 0; read < 2; ++read) {
        // A new image for each pass, so that a picture left from the pass before cannot satisfy
        // the comparison.
        QImage image;
        ASSERT_TRUE(LoadImageResource(image, QStringLiteral("PNG"), 572)) << read;
        EXPECT_EQ(image, background) << read;
        ASSERT_TRUE(LoadImageResource(image, QStringLiteral("PNG"), 573)) << read;
        EXPECT_EQ(image, logo) << read;
    }
    QImage none;
    EXPECT_FALSE(LoadPngResource(999999, none));
}

TEST_F(App, RulesShowTheirMessageOnce)
{
    // The accepted values come first and must leave no record, so the two records counted later
    // belong to the two refusals.
    EXPECT_TRUE(app->CheckPasswordRule(QStringLiteral("abc123")));
    EXPECT_TRUE(app->CheckMobileNumber(QStringLiteral("13800138000")));
    EXPECT_TRUE(MessageBoxHook::Records().empty());
    // Six letters are one kind of character where the rule wants two; "abc123" passes with letters
    // and digits.
    EXPECT_FALSE(app->CheckPasswordRule(QStringLiteral("abcdef")));
    EXPECT_FALSE(app->CheckMobileNumber(QStringLiteral("C00010001234")));
    // One record per refused value. ASSERT also guards the two index reads below.
    ASSERT_EQ(MessageBoxHook::Records().size(), 2u);
    EXPECT_EQ(MessageBoxHook::Records()[0].text,
        QStringLiteral("密码至少包含字母、数字、符号中的两种，不含空格，请重新输入！"));
    EXPECT_EQ(MessageBoxHook::Records()[0].title, QStringLiteral("提示"));
    EXPECT_EQ(MessageBoxHook::Records()[1].text, QStringLiteral("请输入正确的手机号码！"));
}

TEST_F(App, CustomerFolderOnlyForPlainNames)
{
    FillSession("C0001");
    const QString img = app->GetCustomerImageFolder();
    // The path is program folder, customer number, "img", and the call creates the folder as well
    // as naming it.
    EXPECT_EQ(img, dir.filePath(QStringLiteral("C0001/img")));
    EXPECT_TRUE(QFileInfo(img).isDir());
    // A customer number with path parts would lead out of the program folder. Both calls must
    // refuse it, one with an empty string and one with false.
    FillSession("../evil");
    EXPECT_TRUE(app->GetCustomerImageFolder().isEmpty());
    EXPECT_FALSE(app->MakeCustomerFolder());
    // Resolves to a sibling of the temporary folder, the place where a folder would have appeared.
    EXPECT_FALSE(QFileInfo(dir.filePath(QStringLiteral("../evil"))).exists());
}

TEST_F(App, StartupEndsCleanlyWhereTheLoginWouldOpen)
{
    bool replies = false;
    // With no login hook set, InitInstance stops at the login step and returns false, but the
    // replies must already be registered by then.
    app->Hooks().registerReplies = [&](CclaimdeskApp&) { replies = true; };
    EXPECT_FALSE(app->InitInstance());
    EXPECT_TRUE(replies);
    EXPECT_EQ(app->m_pMainWnd, nullptr);
    // ExitInstance also has to work after a startup that never got a main window.
    EXPECT_EQ(app->ExitInstance(), 0);
}

TEST_F(App, CancelledLoginEndsWithoutAFrame)
{
    bool frameMade = false, closed = false;
    // False from the login hook means the user gave up; InitInstance passes that on as its own
    // false.
    app->Hooks().runLogin = [](CclaimdeskApp&) { return false; };
    app->Hooks().createMainFrame = [&](CclaimdeskApp&) -> CSDIFrame* {
        frameMade = true;
        return nullptr;
    };
    app->Hooks().closeNetwork = [&](CclaimdeskApp&) { closed = true; };
    EXPECT_FALSE(app->InitInstance());
    EXPECT_FALSE(frameMade);
    // Shutdown is still needed after a cancelled login: the network must be closed by the time
    // this returns.
    app->ExitInstance();
    EXPECT_TRUE(closed);
}

TEST_F(App, NewerVersionStartsTheUpdaterAndEnds)
{
    QStringList args;
    QString folder;
    // Takes the place of the real process start; returning true reports the updater as started.
    SetUpdaterStartHook([&](const QString&, const QStringList& a, const QString& w) {
        args = a;
        folder = w;
        return true;
    });
    bool frameMade = false;
    // The login itself succeeds here. The update flag is what makes InitInstance return false
    // before a frame is made.
    app->Hooks().runLogin = [](CclaimdeskApp& a) {
        a.m_strUpdateArgs = QStringLiteral("TOKEN,127.0.0.1,9100");
        a.m_bUpdateRequired = true;
        return true;
    };
    app->Hooks().createMainFrame = [&](CclaimdeskApp&) -> CSDIFrame* {
        frameMade = true;
        return nullptr;
    };
    EXPECT_FALSE(app->InitInstance());
    EXPECT_FALSE(frameMade);
    // The fields travel as one argument joined by commas. The login gave three, the launch adds
    // two, so splitting yields five with "1002" last.
    ASSERT_EQ(args.size(), 1);
    const QStringList fields = args[0].split(QLatin1Char(','));
    ASSERT_EQ(fields.size(), 5);
    EXPECT_EQ(fields[4], QStringLiteral("1002"));
    EXPECT_EQ(folder, dir.path());
}

TEST_F(App, FullStartupRunsTheStepsInOrder)
{
    QStringList order;
    QString status;
    // The test owns the frame; the application gets the raw pointer from the hook below.
    std::unique_ptr<CSDIFrame> frame;
    auto& h = app->Hooks();
    h.startNetwork = [&](CclaimdeskApp&) { order << QStringLiteral("network"); };
    h.prefetchLoginImages = [&](CclaimdeskApp&) { order << QStringLiteral("images"); };
    h.registerReplies = [&](CclaimdeskApp&) { order << QStringLiteral("replies"); };
    h.installMessageFilter = [&](CclaimdeskApp&) { order << QStringLiteral("filter"); };
    h.runLogin = [&](CclaimdeskApp&) {
        order << QStringLiteral("login");
        // Filled inside the login hook because the later steps, such as the customer folder, the
        // heartbeat and the status text, read the reply.
        FillSession();
        return true;
    };
    h.createNewsPopup = [&](CclaimdeskApp&) { order << QStringLiteral("news"); };
    h.registerViews = [&](CclaimdeskApp&) { order << QStringLiteral("views"); };
    h.createMainFrame = [&](CclaimdeskApp& a) {
        order << QStringLiteral("frame");
        frame = std::make_unique<CSDIFrame>(&a);
        return frame.get();
    };
    h.createBusyWindow = [&](CclaimdeskApp&) { order << QStringLiteral("busy"); };
    h.showStartPage = [&](CclaimdeskApp&) { order << QStringLiteral("start"); };
    h.setStatusText = [&](CclaimdeskApp&, const QString& s) {
        order << QStringLiteral("status");
        status = s;
    };
    // By the time the first requests go out, the customer's image folder exists and the heartbeat
    // bytes are built.
    h.sendFirstRequests = [&](CclaimdeskApp& a) {
        order << QStringLiteral("requests");
        EXPECT_TRUE(QFileInfo(dir.filePath(QStringLiteral("C0001/img"))).isDir());
        EXPECT_FALSE(a.m_strHeartbeat.empty());
    };
    ASSERT_TRUE(app->InitInstance());
    // Comparing the joined text catches a missing or repeated step as well as a swapped one.
    EXPECT_EQ(order.join(QLatin1Char(' ')),
        QStringLiteral("network images replies filter login news views frame busy start status requests"));
    EXPECT_EQ(app->Templates().size(), 38u);
    // Templates are checked by position, so adding or moving one shifts what these indexes find.
    EXPECT_EQ(app->Templates()[0]->m_nIDResource, 128);
    EXPECT_EQ(app->Templates()[11]->m_nSplitGroup, 7);
    EXPECT_EQ(app->Templates()[12]->m_nRow, 1);
    EXPECT_EQ(frame->windowTitle(), QStringLiteral("Quorvel -  V") + CclaimdeskApp::GetFileVersionText());
    EXPECT_EQ(CclaimdeskApp::GetFileVersionText().split(QLatin1Char('.')).size(), 3);
    EXPECT_EQ(status, QStringLiteral("客户名称：张三    |    登录时间：2019-01-04 09:05:07"));
    // Comparing with a QByteArray compares the characters; two plain char pointers would compare
    // addresses.
    EXPECT_EQ(frame->GetActiveView()->metaObject()->className(), QByteArray("CclaimdeskView"));

    com::quorvel::tc::common::buff::HeartBeatCheckMsg_Request hb;
    // ASSERT, because the field checks below mean nothing if the bytes do not parse.
    ASSERT_TRUE(hb.ParseFromString(app->m_strHeartbeat));
    EXPECT_EQ(hb.appname(), "QVLEDGER");
    EXPECT_EQ(hb.channel(), "PC");
    EXPECT_EQ(hb.custid(), "42");
    EXPECT_EQ(hb.custno(), "C0001");
    EXPECT_EQ(hb.token(), "TOKEN-1");
    // Built once: a later token does not change the bytes.
    const std::string bytes = app->m_strHeartbeat;
    app->m_loginResponse.set_logintoken("TOKEN-2");
    EXPECT_EQ(app->m_strHeartbeat, bytes);

    app->ExitInstance();
    // The frame was given a pointer to the application, so it goes before TearDown destroys that,
    // but after ExitInstance has run with it.
    frame.reset();
}

TEST_F(App, DateRangeDefaultsFromTheLoginDate)
{
    FillSession();
    CCheckableDateEdit start, end;
    // The end is the login date and the start 30 days earlier: 4 January 2019 gives 5 December
    // 2018. Both begin unchecked, which means no limit is set.
    InitDateRangePickers(&start, &end);
    EXPECT_FALSE(start.IsChecked());
    EXPECT_FALSE(end.IsChecked());
    std::int64_t t = 0;
    // An unchecked picker reports no time, even though it already holds a default date.
    EXPECT_FALSE(end.GetTime(t));
    end.SetChecked(true);
    start.SetChecked(true);
    EXPECT_EQ(end.DateTime().date(), QDate(2019, 1, 4));
    EXPECT_EQ(start.DateTime().date(), QDate(2018, 12, 5));
}

TEST_F(App, PagerLayoutFromTheBottomRight)
{
    QWidget parent;
    parent.resize(600, 400);
    QPushButton first(&parent), prev(&parent), next(&parent), last(&parent), jump(&parent);
    QLabel edit(&parent), text(&parent);
    for (QWidget* w : std::initializer_list<QWidget*> { &first, &prev, &next, &last, &jump })
        w->resize(50, 24);
    text.resize(200, 20);
    InitPagerButtons(&prev, &next, &first, &last, &jump);
    // Sized again after InitPagerButtons, so the sums below rest on 50 by 24 whatever size that
    // call sets.
    for (QWidget* w : std::initializer_list<QWidget*> { &first, &prev, &next, &last, &jump })
        w->resize(50, 24);
    // The row is built from the right with gaps of 2. In a parent 600 wide, jump covers x 548 to
    // 598, the 25 wide edit 521 to 546, and last 469 to 519.
    LayoutPager(&prev, &next, &first, &last, &edit, &jump, &text, parent.rect());
    // QRect::right() is x + width - 1, hence the + 1 to get the true edge.
    EXPECT_EQ(jump.geometry().right() + 1, 600 - 2);
    EXPECT_EQ(jump.geometry().bottom() + 1, 400 - 2);
    EXPECT_EQ(edit.width(), 25);
    EXPECT_EQ(edit.geometry().right() + 1, jump.x() - 2);
    EXPECT_EQ(last.geometry().right() + 1, edit.x() - 2);
    EXPECT_LT(next.geometry().right(), last.x());
    EXPECT_LT(prev.geometry().right(), next.x());
    EXPECT_LT(first.geometry().right(), prev.x());
    EXPECT_EQ(text.x(), 2);
    EXPECT_FALSE(first.icon().isNull());
}

TEST_F(App, SecondStartRestoresTheMinimisedFrame)
{
    CSDIFrame frame(app.get());
    app->m_pMainWnd = &frame;
    frame.showMinimized();
    ASSERT_TRUE(frame.isMinimized());
    // False means no other instance holds the name; this process now holds it, which the probe
    // relies on.
    ASSERT_FALSE(app->CheckSingleInstance());

    QProcess probe;
    probe.start(QStringLiteral(QV_SINGLE_PROBE),
        { TestInstanceName(::testing::UnitTest::GetInstance()->current_test_info()->name()) });
    // wait() runs the event loop, so this process can answer the probe while waiting for it. A
    // blocking wait on the process would not run that loop.
    QSignalSpy finished(&probe, &QProcess::finished);
    ASSERT_TRUE(finished.wait(10000));
    EXPECT_EQ(probe.exitCode(), 1);
    // The restore may be handled after the probe has ended, so it is polled for up to 5 seconds.
    QTRY_VERIFY_WITH_TIMEOUT(!frame.isMinimized(), 5000);
    EXPECT_TRUE(frame.isVisible());
    app->ReleaseSingleInstance();
    // The frame is a local and dies at the end of this block, before TearDown destroys the
    // application.
    app->m_pMainWnd = nullptr;
}

TEST_F(App, BusyIndicatorIsPlacedOnceWhileVisible)
{
    CSDIFrame frame(app.get());
    QWidget busy;
    app->ShowBusyIndicator(); // no frame yet: nothing
    EXPECT_FALSE(busy.isVisible());
    app->m_pMainWnd = &frame;
    app->m_dlgWait = &busy;
    app->Ui().busyIndicatorPos = [] { return QPoint(100, 200); };
    app->ShowBusyIndicator();
    ASSERT_TRUE(busy.isVisible());
    EXPECT_EQ(busy.geometry(), QRect(100, 200, 90, 19));
    // A new position while the window is visible must have no effect: the second call leaves it at
    // 100, 200.
    app->Ui().busyIndicatorPos = [] { return QPoint(300, 400); };
    app->ShowBusyIndicator();
    EXPECT_EQ(busy.geometry(), QRect(100, 200, 90, 19));
    app->m_pMainWnd = nullptr;
}

TEST_F(App, DefaultViewSwallowsRightClicks)
{
    CclaimdeskView view;
    view.resize(100, 100);
    QContextMenuEvent menu(QContextMenuEvent::Mouse, QPoint(5, 5), view.mapToGlobal(QPoint(5, 5)));
    QApplication::sendEvent(&view, &menu);
    // An accepted context menu event is not passed on to a parent widget, so no menu opens further
    // up.
    EXPECT_TRUE(menu.isAccepted());
    EXPECT_EQ(view.grab().toImage().pixelColor(50, 50), QColor(237, 237, 237));
    // The view takes the colour when it paints, so the next grab shows the new skin without any
    // notification.
    app->m_nAppLook = 215;
    EXPECT_EQ(view.grab().toImage().pixelColor(50, 50), QColor(213, 228, 242));
}

TEST_F(App, MessageBoxesShowTheirTextAsPlainText)
{
    // A server text with markup in it reaches the customer as typed.
    MessageBoxHook::Enable(false);
    // Starts with a value the check rejects, so the test fails if the box was never seen.
    Qt::TextFormat format = Qt::AutoText;
    QString shown;
    // ShowMessage blocks in the box's own event loop. The timer fires inside that loop, reads the
    // box and closes it, which lets the call return.
    QTimer poll;
    poll.setInterval(10);
    QObject::connect(&poll, &QTimer::timeout, [&] {
        for (QWidget* w : QApplication::topLevelWidgets()) {
            auto* box = qobject_cast<QMessageBox*>(w);
            if (box && box->isVisible()) {
                format = box->textFormat();
                shown = box->text();
                box->done(QMessageBox::Ok);
                poll.stop();
            }
        }
    });
    poll.start();
    const QString text = QStringLiteral("余额不足<br><a href=\"http://x\">点此</a>");
    ShowMessage(nullptr, text, QStringLiteral("提示"), QMessageBox::Warning);
    MessageBoxHook::Enable(true);
    EXPECT_EQ(format, Qt::PlainText);
    EXPECT_EQ(shown, text);
}

} // namespace apptest
