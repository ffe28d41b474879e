/*
 * Drives the updater's window without a real worker: the tests post the worker's UpdEvent
 * messages, click the real buttons and watch quitRequested. Window and worker share an UpdateGate.
 * Closing during a run pauses the gate and asks; cancel resumes it through the callback given to
 * AttachWorker, while OK quits with the gate still paused. During installation no question is
 * asked and a quit request is put off until the run is done. After the run, closing or the
 * relaunch message starts the client and quits.
 */
#include "CMainFrameWnd.h"
#include "MessageBoxWnd.h"
#include "UpdEvent.h"
#include "UpdateGate.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QScreen>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

namespace mainframewndtest {

namespace {

// The default client name is the one WriteClientScript uses, so a window given that script's
// folder finds it.
UpdaterArgs Args(const QString& client = QStringLiteral("client.sh"))
{
    return UpdaterArgs { QStringLiteral("127.0.0.1"), QStringLiteral("1"), client, QStringLiteral("1002") };
}

void Deliver(QWidget& window, int message, const QString& first = {}, const QString& second = {}, int flag = 0)
{
    // postEvent takes ownership of the event, so it has to be allocated with new and must not be
    // deleted here.
    QCoreApplication::postEvent(&window, new UpdEvent(message, first, second, flag));
    // Delivers the event at once, so the caller can check the window on the next line without
    // running an event loop.
    QCoreApplication::sendPostedEvents(&window);
}

// A stand-in client in `dir` whose `command` output goes to launched.txt.
void WriteClientScript(const QTemporaryDir& dir, const char* command)
{
    QFile script(dir.filePath("client.sh"));
    ASSERT_TRUE(script.open(QIODevice::WriteOnly));
    // The output path is built from the script's own location, so the result does not depend on
    // the folder the client is started in.
    script.write(QByteArray("#!/bin/sh\n") + command + " > \"$(dirname \"$0\")/launched.txt\"\n");
    // The file has to be closed before it is started: Linux refuses to execute a file that is
    // still open for writing.
    script.close();
    script.setPermissions(script.permissions() | QFile::ExeOwner);
}

// Controls are looked up by object name, so renaming one in the window breaks these tests even if
// nothing visible changes.
template <typename T> T* Child(QWidget& window, const char* name)
{
    T* child = window.findChild<T*>(QLatin1String(name));
    EXPECT_NE(child, nullptr) << name;
    return child;
}

// A window attached to a gate, counting questions and resumes.
struct Fixture {
    explicit Fixture(const QString& folder = QString())
        : window(Args(), folder)
    {
        window.AttachWorker(&gate, [this] {
            ++resumes;
            gate.Resume();
        });
        // Replaces the real modal question, which would block the test until someone answered it.
        window.AskExitQuestion = [this] {
            ++questions;
            EXPECT_TRUE(gate.IsPaused()); // the worker is held while asking
            return answer;
        };
    }
    void ClickClose() { QTest::mouseClick(Child<QPushButton>(window, "closebtn"), Qt::LeftButton); }

    // Declared before the window so that it is built first and destroyed last; the window is given
    // a pointer to it.
    UpdateGate gate;
    CMainFrameWnd window;
    // The codes are those of MessageBoxWnd: 1 for OK, 2 for cancel.
    int answer = 2;
    int questions = 0;
    int resumes = 0;
};

TEST(CMainFrameWnd, HasTheSkinsSizeControlsAndTexts)
{
    CMainFrameWnd window(Args(), QString());
    EXPECT_EQ(window.size(), QSize(420, 300));
    EXPECT_EQ(Child<QPushButton>(window, "minbtn")->geometry(), QRect(364, 0, 27, 22));
    EXPECT_EQ(Child<QPushButton>(window, "closebtn")->geometry(), QRect(391, 0, 27, 22));
    QLabel* fileName = Child<QLabel>(window, "filename");
    EXPECT_EQ(fileName->geometry(), QRect(26, 221, 369, 20));
    EXPECT_TRUE(fileName->text().isEmpty());
    QProgressBar* progress = Child<QProgressBar>(window, "progress");
    EXPECT_EQ(progress->geometry(), QRect(26, 242, 369, 8));
    EXPECT_EQ(progress->minimum(), 0);
    EXPECT_EQ(progress->maximum(), 100);
    EXPECT_EQ(progress->value(), 0);
    QLabel* waiting = Child<QLabel>(window, "waittext");
    EXPECT_EQ(waiting->text(), QString::fromUtf8("正在更新，请稍候..."));
    EXPECT_EQ(waiting->geometry(), QRect(127, 256, 166, 25));
    // Our own artwork is compiled in.
    EXPECT_FALSE(window.grab().isNull());
    EXPECT_FALSE(QPixmap(":/updater/102.png").isNull());
    EXPECT_EQ(QPixmap(":/updater/102.png").size(), QSize(420, 300));
}

TEST(CMainFrameWnd, SitsInTheLowerRightCornerOfTheAvailableArea)
{
    CMainFrameWnd window(Args(), QString());
    window.PlaceBottomRight();
    const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
    // QRect::right() is the last column inside the area, hence the + 1. For an area 1920 wide
    // starting at 0, right() is 1919 and the window's x becomes 1500.
    EXPECT_EQ(window.pos(), QPoint(area.right() + 1 - 420, area.bottom() + 1 - 300));
}

TEST(CMainFrameWnd, ShowsFileProgressAndErrors)
{
    CMainFrameWnd window(Args(), QString());
    QLabel* label = Child<QLabel>(window, "filename");
    QProgressBar* progress = Child<QProgressBar>(window, "progress");

    Deliver(window, WM_UPD_FILE, "a.dll");
    EXPECT_EQ(window.CurrentFileName(), "a.dll");
    EXPECT_EQ(label->text(), "a.dll");
    Deliver(window, WM_UPD_PROGRESS, "0", "1");
    EXPECT_EQ(progress->value(), 0);
    EXPECT_EQ(label->text(), "a.dll"); // sizes only from 1 % on
    // 100000 of 300000 is 33.3 %, shown as 33. The sizes are divided by 1024: 97.66 and 292.97.
    Deliver(window, WM_UPD_PROGRESS, "100000", "300000");
    EXPECT_EQ(progress->value(), 33);
    EXPECT_EQ(progress->text(), "33%");
    EXPECT_EQ(label->text(), "a.dll (97.66KB / 292.97KB)");
    // An empty file has a total of 0 and counts as complete; a plain division would fail here.
    Deliver(window, WM_UPD_PROGRESS, "0", "0");
    EXPECT_EQ(progress->value(), 100);

    Deliver(window, WM_UPD_STATUS, QString::fromUtf8("下载文件数据出现异常！(004)"));
    EXPECT_EQ(label->text(), QString::fromUtf8("下载文件数据出现异常！(004)"));
    // A failed run keeps its error text ...
    Deliver(window, WM_UPD_DONE, {}, {}, 0);
    // The flag tells success (1) from failure (0), but the run counts as finished either way.
    EXPECT_TRUE(window.IsFinished());
    EXPECT_EQ(label->text(), QString::fromUtf8("下载文件数据出现异常！(004)"));
    // ... a completed one says so.
    Deliver(window, WM_UPD_DONE, {}, {}, 1);
    EXPECT_EQ(label->text(), QString::fromUtf8("下载完成"));
}

TEST(CMainFrameWnd, CloseWhileRunningAsksAndCancelGoesOn)
{
    Fixture f;
    QSignalSpy quit(&f.window, &CMainFrameWnd::quitRequested);
    f.answer = 2;
    f.ClickClose();
    EXPECT_EQ(f.questions, 1);
    EXPECT_EQ(f.resumes, 1);
    EXPECT_EQ(f.gate.Get(), UpdateGate::Running);
    EXPECT_EQ(quit.count(), 0);
    // The window's own close request behaves the same.
    EXPECT_FALSE(f.window.close());
    // QWidget::close returns false when the close event is ignored. The second question shows that
    // this way of closing asks too.
    EXPECT_EQ(f.questions, 2);
    EXPECT_EQ(quit.count(), 0);
}

TEST(CMainFrameWnd, CloseWhileRunningAnsweredOkQuitsWithTheWorkerHeld)
{
    Fixture f;
    QSignalSpy quit(&f.window, &CMainFrameWnd::quitRequested);
    f.answer = 1;
    f.ClickClose();
    EXPECT_EQ(f.questions, 1);
    // The worker is not let go after OK, so it stays held while the application quits.
    EXPECT_EQ(f.resumes, 0);
    EXPECT_TRUE(f.gate.IsPaused());
    EXPECT_EQ(quit.count(), 1);
    // Leaving in the middle of a run must not start the client.
    EXPECT_FALSE(f.window.Relaunched());
}

TEST(CMainFrameWnd, QuittingIsNotOfferedWhileFilesAreMoved)
{
    Fixture f;
    QSignalSpy quit(&f.window, &CMainFrameWnd::quitRequested);
    // The test plays the worker here and moves the gate from running to installing.
    ASSERT_TRUE(f.gate.TryBeginInstall());
    f.ClickClose();
    EXPECT_FALSE(f.window.close());
    EXPECT_EQ(f.questions, 0);
    EXPECT_EQ(quit.count(), 0);
    EXPECT_EQ(f.gate.Get(), UpdateGate::Installing);

    // A termination request waits for the end of the run.
    f.window.RequestQuit();
    // The request is remembered, not refused: the signal comes once the DONE message has been
    // handled.
    EXPECT_EQ(quit.count(), 0);
    // The gate must leave the installing state before the DONE message is delivered, or the window
    // would still find files being moved.
    f.gate.SetFinished();
    Deliver(f.window, WM_UPD_DONE, {}, {}, 1);
    EXPECT_EQ(quit.count(), 1);
}

TEST(CMainFrameWnd, AfterTheRunCloseNeedsNoQuestionAndStartsTheClient)
{
    QTemporaryDir dir;
    WriteClientScript(dir, "echo started");

    Fixture f(dir.path());
    QSignalSpy quit(&f.window, &CMainFrameWnd::quitRequested);
    f.gate.SetFinished();
    Deliver(f.window, WM_UPD_DONE, {}, {}, 1);
    f.ClickClose();
    EXPECT_EQ(f.questions, 0);
    EXPECT_EQ(quit.count(), 1);
    EXPECT_TRUE(f.window.Relaunched());
    // The client is a separate process, so its output file appears some time after the click and
    // has to be waited for.
    EXPECT_TRUE(QTest::qWaitFor([&] { return QFile::exists(dir.filePath("launched.txt")); }, 30000));
    // The later relaunch message does not start it twice.
    Deliver(f.window, WM_UPD_RELAUNCH);
    EXPECT_EQ(quit.count(), 1);
}

TEST(CMainFrameWnd, RelaunchMessageStartsTheClientFromTheOwnFolderAndQuits)
{
    QTemporaryDir dir;
    // $# is the number of arguments the shell script was given.
    WriteClientScript(dir, "echo \"args:$#\"");

    Fixture f(dir.path());
    QSignalSpy quit(&f.window, &CMainFrameWnd::quitRequested);
    Deliver(f.window, WM_UPD_RELAUNCH);
    EXPECT_EQ(quit.count(), 1);
    // Waits for content, not just for the file: the shell creates it for the redirection before
    // echo has written anything.
    ASSERT_TRUE(QTest::qWaitFor([&] { return QFile(dir.filePath("launched.txt")).size() > 0; }, 30000));
    QFile launched(dir.filePath("launched.txt"));
    ASSERT_TRUE(launched.open(QIODevice::ReadOnly));
    EXPECT_EQ(launched.readAll(), "args:0\n"); // no parameters
}

TEST(CMainFrameWnd, RealExitQuestionAnswersWithItsButtons)
{
    for (const char* button : { "cancelbtn", "okbtn" }) {
        UpdateGate gate;
        CMainFrameWnd window(Args(), QString());
        int resumes = 0;
        window.AttachWorker(&gate, [&] {
            ++resumes;
            gate.Resume();
        });
        window.show();
        QSignalSpy quit(&window, &CMainFrameWnd::quitRequested);
        bool checked = false;
        // The timer has to be set before the click. The click returns only when the dialog is
        // closed, and the timer fires in the dialog's own event loop.
        QTimer::singleShot(0, [&] {
            auto* question = qobject_cast<MessageBoxWnd*>(QApplication::activeModalWidget());
            ASSERT_NE(question, nullptr);
            checked = true;
            EXPECT_EQ(question->size(), QSize(320, 155));
            EXPECT_EQ(question->findChild<QLabel*>("message")->text(), QString::fromUtf8("正在下载更新，确定退出？"));
            EXPECT_EQ(question->findChild<QPushButton*>("okbtn")->text(), QString::fromUtf8("确定"));
            EXPECT_EQ(question->findChild<QPushButton*>("okbtn")->geometry(), QRect(166, 120, 68, 27));
            EXPECT_EQ(question->findChild<QPushButton*>("cancelbtn")->text(), QString::fromUtf8("取消"));
            EXPECT_EQ(question->findChild<QPushButton*>("cancelbtn")->geometry(), QRect(239, 120, 68, 27));
            QTest::mouseClick(question->findChild<QPushButton*>(button), Qt::LeftButton);
        });
        QTest::mouseClick(window.findChild<QPushButton*>("closebtn"), Qt::LeftButton);
        // A failed ASSERT in the lambda leaves only the lambda; this flag shows that the dialog
        // really was open and got inspected.
        EXPECT_TRUE(checked);
        const bool ok = QByteArray(button) == "okbtn";
        // The two outcomes exclude each other: OK gives one quit and no resume, cancel one resume
        // and no quit.
        EXPECT_EQ(quit.count(), ok ? 1 : 0) << button;
        EXPECT_EQ(resumes, ok ? 0 : 1) << button;
    }
}

TEST(MessageBoxWnd, ResultsAreOneForOkAndTwoForCancel)
{
    for (const auto& [button, result] : { std::pair { "okbtn", 1 }, std::pair { "cancelbtn", 2 } }) {
        MessageBoxWnd box;
        box.SetMessage("?");
        // Queued before exec(), which blocks until a button ends it. The name is captured as a
        // copy because C++17 lambdas cannot capture a structured binding directly.
        QTimer::singleShot(
            0, [&, name = button] { QTest::mouseClick(box.findChild<QPushButton*>(name), Qt::LeftButton); });
        EXPECT_EQ(box.exec(), result);
    }
}

} // namespace

} // namespace mainframewndtest
