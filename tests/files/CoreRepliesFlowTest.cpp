// The core's reply cases against the loopback peer, on the business connection (1) and
// the file connection (100): files arriving and being saved, uploads, the modal replies
// on the UI thread, the cached replies, the text pushes in the news popup, the replies
// whose receivers the core knows, and the screen lock's answer.
#include "ReplyTestSupport.h"

#include "TestPeer.h"
#include "app/AppPaths.h"
#include "app/CSDIFrame.h"
#include "app/CclaimdeskApp.h"
#include "app/CommandIds.h"
#include "app/ViewRegistry.h"
#include "files/CoreReplies.h"
#include "files/FileSaving.h"
#include "files/FileWorker.h"
#include "files/UploadAttachThread.h"
#include "frame/CAppMessageFilter.h"
#include "frame/CDownLoadTipDlg.h"
#include "frame/CLockDlg.h"
#include "frame/CLockDlgChildEx.h"
#include "frame/CMainFrame.h"
#include "net/AppMessageIds.h"
#include "net/Dispatcher.h"
#include "net/NetSession.h"
#include "platform/text/TextCodec.h"
#include "security/Md5Context.h"
#include "social/MiniNewsPopup.h"
#include "social/NewsPopupInstall.h"
#include "support/FileContents.h"
#include "support/FlowSetUp.h"

#include "Common.pb.h"
#include "MessageInfo.pb.h"
#include "MyCustFavorit.pb.h"
#include "MyGoodFriend.pb.h"
#include "MyRecvAndPay.pb.h"
#include "MyTradeInfo.pb.h"
#include "MyTransferInfo.pb.h"

#include <QDialog>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>
#include <QTimer>
#include <gtest/gtest.h>

using namespace replytest;
using namespace std::chrono_literals;
namespace pb = com::quorvel::tc::common::buff;

// The frame's active view in these tests.
class ProbeView : public RecordingWidget {
    Q_OBJECT
public:
    using RecordingWidget::RecordingWidget;
};

// Stand-ins named as the feature views the core looks up by class name.
class CqvMyFriendView : public RecordingWidget {
    Q_OBJECT
public:
    using RecordingWidget::RecordingWidget;
};

// The class name matters, because the document template names it as a string. LoadAvatar is
// invokable so that it can be called by name through the meta-object, without this type being
// known to the caller. Its counter shows that the call arrived.
class CCustInfoQueryView : public RecordingWidget {
    Q_OBJECT
public:
    using RecordingWidget::RecordingWidget;
    Q_INVOKABLE void LoadAvatar() { ++avatarLoads; }
    int avatarLoads = 0;
};

// This page and the interest page below differ in nothing but their class name. Q_OBJECT gives
// each a name of its own, by which a child of the calculator dialog can be picked out.
class CCrdCashCalculatorDlg : public RecordingWidget {
    Q_OBJECT
public:
    using RecordingWidget::RecordingWidget;
};

class CCrdCashCalculatorInterestDlg : public RecordingWidget {
    Q_OBJECT
public:
    using RecordingWidget::RecordingWidget;
};

// A dialog run from a thread message: records the reply it was handed, where it ran,
// and whether another such dialog was open at the same time; closes itself.
class ReplyDialog : public QDialog {
public:
    // These three are shared by all dialogs of this class, since an overlap can be seen only
    // across objects. They outlive a test, so the test that uses them resets them first.
    static inline int open = 0;
    static inline int maxOpen = 0;
    static inline std::vector<std::string> order;
    std::string name;
    std::vector<Received> received;
    bool ranOnUiThread = false;
    // The test sets this to its own thread before a reply is pushed, and showEvent compares the
    // running thread with it.
    Qt::HANDLE uiThread = nullptr;

protected:
    // An application message is recorded and ends here, and other events go on to QDialog. Of the
    // reply just the type name is copied, so a record stays valid however long the reply itself
    // lives.
    bool event(QEvent* e) override
    {
        if (AppEvent::Is(e)) {
            auto* a = static_cast<AppEvent*>(e);
            received.push_back({ a->msg(), a->wParam(), a->lParam(), a->reply() != nullptr,
                a->reply() ? a->reply()->GetTypeName() : std::string(), a->text() });
            return true;
        }
        return QDialog::event(e);
    }
    // The dialog stays open for 30 ms, long enough for a second one to overlap if replies were not
    // held back. The count drops before accept() ends the dialog, so one that opens straight
    // afterwards is not taken for an overlap.
    void showEvent(QShowEvent* e) override
    {
        QDialog::showEvent(e);
        ranOnUiThread = QThread::currentThreadId() == uiThread;
        maxOpen = std::max(maxOpen, ++open);
        order.push_back(name);
        QTimer::singleShot(30, this, [this] {
            --open;
            accept();
        });
    }
};

namespace {

// These are filled in once for the whole suite and shared by its tests. A test that changes the
// application, the frame or a link has to put it back or rely on SetUp to do so.
QTemporaryDir* g_data = nullptr;
CclaimdeskApp* g_app = nullptr;
CSDIFrame* g_frame = nullptr;
ProbeView* g_probe = nullptr;
TestPeer* g_business = nullptr;
TestPeer* g_files = nullptr;

// A successful ConnectServer only means that the attempt has begun. The event loop has to run
// until the session reports state 1, and false covers both a refused start and a wait that ran
// out.
bool Connect(int id, TestPeer& peer)
{
    if (!ConnectServer(id, "127.0.0.1", peer.port()))
        return false;
    return PumpUntil([id] { return Net().ConnectState(id) == 1; });
}

// One application, one frame and two loopback links serve the whole suite. SetUp clears what
// earlier tests left in the recorders and hooks, and TearDown lets background work finish before
// the recorder goes away.
class CoreRepliesFlow : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        g_app = qvtest::NewTestApp(g_data);
        g_app->m_loginResponse.set_logintoken("TOKEN-XYZ");
        InstallNewsPopup(*g_app);
        CreateAppNewsPopup(*g_app);
        CAppMessageFilter::Install();
        RegisterCoreReplies();

        // The view classes are registered before the templates that name them, and the templates
        // are added before the frame creates its client. The cast further down confirms that the
        // first template, 9001, became the active view.
        RegisterView<ProbeView>();
        RegisterView<CqvMyFriendView>();
        RegisterView<CCustInfoQueryView>();
        g_app->AddDocTemplate(9001, QStringLiteral("ProbeView"));
        g_app->AddDocTemplate(9002, QStringLiteral("CqvMyFriendView"));
        g_app->AddDocTemplate(9003, QStringLiteral("CCustInfoQueryView"));
        g_frame = new CSDIFrame(g_app);
        ASSERT_TRUE(g_frame->OnCreateClient());
        g_app->m_pMainWnd = g_frame;
        g_probe = qobject_cast<ProbeView*>(g_frame->GetActiveView());
        ASSERT_TRUE(g_probe);

        ASSERT_TRUE(qvtest::ConnectToNewPeer(g_business, kConnBusiness));
        ASSERT_TRUE(qvtest::ConnectToNewPeer(g_files, kConnFile));
    }
    static void TearDownTestSuite()
    {
        // File workers get time to finish before the links, the frame and the application they may
        // still use are closed.
        FileWorker::WaitForAll(5000);
        qvtest::ClosePeer(g_files, kConnFile);
        qvtest::CloseFrameAndPeer(*g_app, g_frame, g_business, kConnBusiness);
    }
    void SetUp() override
    {
        boxes = std::make_unique<BoxRecorder>();
        g_business->clearFrames();
        g_files->clearFrames();
        g_probe->received.clear();
        CoreReplyHooks::Reset();
        SetSaveFileNameHook(nullptr);
        // One test shortens the pace to 10 ms, so the full second is set again before each test.
        UploadAttachThread::SetPaceMs(1000);
        // A test may have cut the file link on purpose. It is restored here, so the order of the
        // tests does not matter.
        if (Net().ConnectState(kConnFile) != 1) {
            g_files->restoreLink();
            ASSERT_TRUE(Connect(kConnFile, *g_files));
        }
    }
    void TearDown() override
    {
        // The workers are waited for while the save hook and the box recorder are still in place.
        // The short pump afterwards delivers what they posted to this thread, so that it is not
        // counted in the next test.
        EXPECT_TRUE(FileWorker::WaitForAll(5000));
        SetSaveFileNameHook(nullptr);
        Pump(10);
        boxes.reset();
    }
    static void PushBusiness(std::uint32_t code, const google::protobuf::Message& m)
    {
        // A failed assertion here leaves just this helper. The calling test goes on and usually
        // fails again at its next wait.
        ASSERT_TRUE(g_business->push(code, m.SerializeAsString()));
    }
    static void PushFile(std::uint32_t code, const google::protobuf::Message& m)
    {
        ASSERT_TRUE(g_files->push(code, m.SerializeAsString()));
    }
    // Waits until the probe view got `count` messages.
    static bool ProbeGets(std::size_t count)
    {
        // SetUp empties the probe's list, so the count covers the current test from its start.
        return PumpUntil([count] { return g_probe->received.size() >= count; });
    }
    // Answers the save-as dialog with `target` (empty: cancel), noting the proposed name.
    static void AnswerSaveAs(const QString& target, QString* proposed, int* asked = nullptr)
    {
        // The lambda copies the target and the two pointers, so it writes straight into the
        // caller's variables. The proposed name is stored even when the empty target cancels the
        // dialog.
        SetSaveFileNameHook([=](const QString& name) {
            *proposed = name;
            if (asked)
                ++*asked;
            return target;
        });
    }
    bool BoxShown(const QString& text)
    {
        // The event loop keeps running during the wait, because the box is shown from this same
        // thread.
        return PumpUntil([&] { return boxes->has(text); });
    }

    std::unique_ptr<BoxRecorder> boxes;
};

TEST_F(CoreRepliesFlow, EveryCaseIsRegistered)
{
    for (std::uint32_t code : CoreReplyCodes())
        EXPECT_TRUE(Dispatcher::Instance().HasHandler(code)) << code;
    // The fixed number catches a case that was dropped from the list itself, which the loop above
    // cannot notice. It has to change when a reply code is added or removed.
    EXPECT_EQ(CoreReplyCodes().size(), 39u);
}

// A logo without data must not leave an empty file behind, so 1043.jpg may not exist. The whole
// reply raises a single saved message, not one for each logo.
TEST_F(CoreRepliesFlow, LogosArriveAsFilesInTheCustomerFolder)
{
    // The filter counts for the whole suite, so the value is taken before the push and the test
    // waits for the increase.
    const int before = CAppMessageFilter::Instance().HandledCount(WM_APP_AVATAR_SAVED);
    pb::CustLogoMsg_Response reply;
    // The bytes follow a pattern and are not all the same, so that a fragment put together wrongly
    // shows up in the comparison.
    std::string big(3000, '\0');
    for (std::size_t i = 0; i < big.size(); ++i)
        big[i] = static_cast<char>(i * 7);
    auto* a = reply.add_logo();
    a->set_logoname("1042.jpg");
    a->set_logodata(big); // fragmented on the wire
    auto* b = reply.add_logo();
    b->set_logoname("1043.jpg");
    PushFile(13017, reply);
    const QString folder = g_data->path() + QStringLiteral("/C20190001/img");
    ASSERT_TRUE(
        PumpUntil([&] { return CAppMessageFilter::Instance().HandledCount(WM_APP_AVATAR_SAVED) == before + 1; }));
    EXPECT_EQ(qvtest::ReadAll(folder + QStringLiteral("/1042.jpg")), QByteArray::fromStdString(big));
    EXPECT_FALSE(QFile::exists(folder + QStringLiteral("/1043.jpg")));
    EXPECT_EQ(boxes->count(), 0u);
}

TEST_F(CoreRepliesFlow, AvatarSavedRefreshesTheFriendsViewAndTheOwnPicture)
{
    // Switching to both views creates them, which the lookup by class needs. The probe comes last
    // so that it is the active view again for the tests that follow.
    ASSERT_TRUE(g_frame->SwitchViewById(9002));
    ASSERT_TRUE(g_frame->SwitchViewById(9003));
    ASSERT_TRUE(g_frame->SwitchViewById(9001));
    auto* friends = g_app->GetViewOfClass<CqvMyFriendView>();
    auto* info = g_app->GetViewOfClass<CCustInfoQueryView>();
    ASSERT_TRUE(friends && info);
    friends->received.clear();
    // The view may have loaded its picture before, so the increase is checked and not the total.
    const int loads = info->avatarLoads;
    PostAppMessage(QCoreApplication::instance(), WM_APP_AVATAR_SAVED);
    ASSERT_TRUE(PumpUntil([&] { return !friends->received.empty(); }));
    EXPECT_EQ(friends->received[0].msg, WM_APP_REFRESH);
    EXPECT_EQ(info->avatarLoads, loads + 1);
}

// Status 1 is the one accepted value: 0 and 2 must both bring up the box. The marker has status 1
// and so adds no box of its own.
TEST_F(CoreRepliesFlow, AvatarUploadRefusalIsShown)
{
    for (int status : { 1, 0, 2 }) {
        // Without clearing, the box from status 0 would still be on record when status 2 is
        // checked.
        MessageBoxHook::Clear();
        pb::CustLogoMsg_Response reply;
        reply.set_status(status);
        PushFile(13016, reply);
        pb::CustLogoMsg_Response marker; // a later reply proves the first was handled
        marker.set_status(1);
        PushFile(13016, marker);
        Pump(100);
        EXPECT_EQ(boxes->has(QStringLiteral("头像更换失败！")), status != 1) << status;
    }
}

// The server sends a full path in GBK. What the user is offered is the last part of it, decoded,
// and of several entries the first is used and the second ignored.
TEST_F(CoreRepliesFlow, ClaimAttachmentIsSavedWhereTheUserChooses)
{
    const QString target = g_data->filePath(QStringLiteral("saved-attachment.pdf"));
    QString proposed;
    AnswerSaveAs(target, &proposed);
    pb::CustLogoMsg_Response reply;
    auto* e = reply.add_logo();
    e->set_logoname(Utf8ToGbk("/upload/2019/债权说明书.pdf"));
    const std::string data(2500, 'P');
    e->set_logodata(data);
    reply.add_logo()->set_logoname("/ignored/second.pdf");
    PushFile(13037, reply);
    ASSERT_TRUE(PumpUntil([&] { return QFile::exists(target); }));
    EXPECT_EQ(proposed, QStringLiteral("债权说明书.pdf"));
    EXPECT_EQ(qvtest::ReadAll(target), QByteArray::fromStdString(data));
}

// Both names lack a folder before the file name: one has no slash, the other has it at the very
// start. Neither reply may open the save dialog, while a reply without entries gets a box saying
// that no attachment exists.
TEST_F(CoreRepliesFlow, ClaimAttachmentWithoutAUsableNameOrEntryAsksNothing)
{
    int asked = 0;
    QString proposed;
    AnswerSaveAs({}, &proposed, &asked); // cancels
    for (const char* name : { "file.pdf", "/file.pdf" }) {
        pb::CustLogoMsg_Response reply;
        auto* e = reply.add_logo();
        e->set_logoname(name);
        e->set_logodata("x");
        PushFile(13037, reply);
    }
    pb::CustLogoMsg_Response empty;
    empty.set_status(1);
    PushFile(13037, empty);
    // The empty reply is pushed last on the same link, so its box shows that the link has got past
    // the two before it. The pump afterwards leaves time for a late save dialog, which would raise
    // the counter.
    ASSERT_TRUE(BoxShown(QStringLiteral("该债权未上传债权说明书附件。")));
    EXPECT_EQ(boxes->last().icon, QMessageBox::Information);
    Pump(50);
    EXPECT_EQ(asked, 0);
    EXPECT_EQ(boxes->count(), 1u);
}

// The name sent by the server, whatever.bin, plays no part here: the proposal is a fixed title
// with .doc. A reply with status 0 and no entry gives a failure box.
TEST_F(CoreRepliesFlow, WithholdingAgreementIsOfferedUnderItsOwnName)
{
    const QString target = g_data->filePath(QStringLiteral("agreement.doc"));
    QString proposed;
    AnswerSaveAs(target, &proposed);
    pb::CustLogoMsg_Response reply;
    auto* e = reply.add_logo();
    e->set_logoname("/srv/whatever.bin");
    e->set_logodata("DOC");
    PushFile(13080, reply);
    ASSERT_TRUE(PumpUntil([&] { return QFile::exists(target); }));
    EXPECT_EQ(proposed, QStringLiteral("委托扣款协议.doc"));
    EXPECT_EQ(qvtest::ReadAll(target), QByteArray("DOC"));

    pb::CustLogoMsg_Response none;
    none.set_status(0);
    PushFile(13080, none);
    ASSERT_TRUE(BoxShown(QStringLiteral("下载《委托扣款协议》失败。")));
}

// Five reply codes share one behaviour, and each is run with success and failure, ten rounds in
// all. Success closes the tip as accepted and saves the file. Failure leaves the tip open in state
// 2 and asks for no file name.
TEST_F(CoreRepliesFlow, DownloadAnswersReachTheTipAndStartTheSave)
{
    int n = 0;
    for (std::uint32_t code : { 13509u, 13529u, 13572u, 13576u, 13578u }) {
        for (std::uint32_t result : { 1u, 0u }) {
            SCOPED_TRACE(testing::Message() << code << " CODE " << result);
            auto* tip = new CDownLoadTipDlg();
            // An hour for both limits keeps the tip's own time-out from changing its state during
            // the test.
            tip->SetTimeLimit(3600 * 1000, 3600 * 1000);
            tip->show();
            g_app->m_pDownLoadTipDlg = tip;
            // Each round gets a new number, so a file saved in an earlier round cannot satisfy the
            // wait for this one.
            const QString target = g_data->filePath(QStringLiteral("download-%1.txt").arg(++n));
            QString proposed;
            int asked = 0;
            AnswerSaveAs(target, &proposed, &asked);
            pb::CustAttachDownMsg_Response reply;
            reply.set_code(result);
            // The folder parts must be dropped before the name is proposed, so "../../" cannot
            // lead the save out of the chosen folder. Just the last part, decoded from GBK,
            // remains.
            reply.set_originalname(Utf8ToGbk("../../合同-1.txt"));
            reply.set_filedata("contract");
            PushFile(code, reply);
            if (result != 0) {
                ASSERT_TRUE(PumpUntil([&] { return QFile::exists(target); }));
                EXPECT_EQ(proposed, QStringLiteral("合同-1.txt"));
                EXPECT_EQ(qvtest::ReadAll(target), QByteArray("contract"));
                EXPECT_EQ(tip->result(), QDialog::Accepted);
                EXPECT_FALSE(tip->isVisible());
            } else {
                ASSERT_TRUE(PumpUntil([&] { return tip->State() == 2; }));
                Pump(30);
                EXPECT_EQ(asked, 0);
                EXPECT_TRUE(tip->isVisible());
            }
            // A worker may still be busy with this round's file, so it is waited for before the
            // tip is detached from the application and deleted.
            ASSERT_TRUE(FileWorker::WaitForAll(5000));
            g_app->m_pDownLoadTipDlg = nullptr;
            delete tip;
        }
    }
}

// The view opens the file as soon as it gets the message, so the content must be complete on disk
// by then. That is why the file is read here without a further wait.
TEST_F(CoreRepliesFlow, ReceiptIsWrittenAndTheActiveViewAskedToOpenIt)
{
    pb::CustAttachDownMsg_Response reply;
    reply.set_code(1);
    reply.set_filename("HD20190104001.pdf");
    reply.set_filedata("%PDF-1.4 receipt");
    PushFile(13571, reply);
    ASSERT_TRUE(ProbeGets(1));
    EXPECT_EQ(g_probe->received[0].msg, WM_APP_OPEN_RECEIPT);
    EXPECT_EQ(qvtest::ReadAll(g_data->path() + QStringLiteral("/pdfTemp/HD20190104001.pdf")), QByteArray("%PDF-1.4 receipt"));

    // The name and data stay in the reply, so the code alone turns it into a failure.
    reply.set_code(0);
    PushFile(13571, reply);
    ASSERT_TRUE(BoxShown(QStringLiteral("查看回单文件失败！")));
    EXPECT_EQ(boxes->last().icon, QMessageBox::Warning);
}

// The location arrives on the business link, but the file is requested on the file link. The path
// is joined from a leading slash, the folder and the name: "upload/2019/" and "a1.pdf" give
// "/upload/2019/a1.pdf".
TEST_F(CoreRepliesFlow, AttachmentLocationAsksForTheFileOnTheFileConnection)
{
    pb::AttachMsg_Response reply;
    reply.set_filepath("upload/2019/");
    reply.set_filename("a1.pdf");
    PushBusiness(13707, reply);
    auto frame = g_files->waitForFrame(13037);
    ASSERT_TRUE(frame);
    pb::CustLogoMsg_Request request;
    ASSERT_TRUE(request.ParseFromString(frame->payload));
    EXPECT_EQ(request.logoname(), "/upload/2019/a1.pdf");
    EXPECT_EQ(g_business->frameCount(13037), 0u);
}

// Class "0" is a file on this machine, whose bytes are read and sent under its own file name.
// Class "1" is already on the server, so its path and old id go out instead.
TEST_F(CoreRepliesFlow, UploadsArePacedOnePerSecondOnTheFileConnection)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("scan.bin"));
    {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        // The byte 0xFE is there to show the signed transport: it comes back as -2.
        f.write(QByteArray("\x01\x02\xFE", 3));
    }
    auto job = std::make_unique<pb::SaveRecvAndPayMsg_Response>();
    job->set_id("REC-77");
    auto* local = job->add_attachinf();
    local->set_attclass("0");
    local->set_filepath(ToGbk(path));
    auto* remote = job->add_attachinf();
    remote->set_attclass("1");
    remote->set_filepath("/srv/old.pdf");
    remote->set_attachname("old.pdf");
    remote->set_oldid("5");

    // The job is handed over to the upload thread, so it may not be touched after this call.
    UploadAttachThread::Start(std::move(job), "1042");
    ASSERT_TRUE(g_files->waitForFrame(13082, 5s, 1));
    QElapsedTimer t;
    // The timer starts when the first frame has been seen, which may be a little after it was
    // sent. Hence the check for 900 ms against a pace of 1000.
    t.start();
    ASSERT_TRUE(g_files->waitForFrame(13082, 5s, 2));
    EXPECT_GE(t.elapsed(), 900);
    const auto frames = g_files->frames(13082);
    ASSERT_EQ(frames.size(), 2u);
    EXPECT_EQ(g_business->frameCount(13082), 0u);
    pb::CustAttachMsg_Request first, second;
    ASSERT_TRUE(first.ParseFromString(frames[0].payload));
    ASSERT_TRUE(second.ParseFromString(frames[1].payload));
    EXPECT_EQ(first.custid(), "1042");
    EXPECT_EQ(first.id(), "REC-77");
    EXPECT_EQ(first.originalname(), "scan.bin");
    ASSERT_EQ(first.filedata_size(), 3);
    EXPECT_EQ(first.filedata(2), -2);
    EXPECT_EQ(second.originalname(), "old.pdf");
    EXPECT_EQ(second.filename(), "/srv/old.pdf");
    EXPECT_EQ(second.oldid(), "5");
}

// The second of three attachments cannot be read. The first has gone out by then, and the third
// must not follow, so exactly one frame is counted.
TEST_F(CoreRepliesFlow, AnUnreadableFileStopsTheUploadWithAMessage)
{
    // With 10 ms between uploads, the 100 ms pump at the end is long enough for a wrongly sent
    // third frame to appear.
    UploadAttachThread::SetPaceMs(10);
    auto job = std::make_unique<pb::SaveRecvAndPayMsg_Response>();
    job->set_id("R");
    for (const char* p : { "/srv/one.pdf", "/no/such/local.bin", "/srv/three.pdf" }) {
        auto* e = job->add_attachinf();
        e->set_attclass(std::string(p).find("/no/") == 0 ? "0" : "1");
        e->set_filepath(p);
        e->set_attachname("n");
    }
    UploadAttachThread::Start(std::move(job), "1042");
    ASSERT_TRUE(BoxShown(QStringLiteral("上传失败")));
    Pump(100);
    EXPECT_EQ(g_files->frameCount(13082), 1u);
}

TEST_F(CoreRepliesFlow, AnUploadWithTheFileConnectionDownReportsFailure)
{
    g_files->dropLink(true);
    // The session has to notice the cut link first, or the upload could still start on a
    // connection that looks alive.
    ASSERT_TRUE(PumpUntil([] { return Net().ConnectState(kConnFile) != 1; }));
    auto job = std::make_unique<pb::SaveRecvAndPayMsg_Response>();
    job->set_id("R");
    auto* e = job->add_attachinf();
    e->set_attclass("1");
    e->set_filepath("/srv/a.pdf");
    UploadAttachThread::Start(std::move(job), "1042");
    ASSERT_TRUE(BoxShown(QStringLiteral("上传失败")));
    EXPECT_EQ(boxes->last().icon, QMessageBox::Warning);
}

// These pushes carry plain GBK text and no protobuf message. The code decides the title, and the
// text goes into the popup's body unchanged, with no link.
TEST_F(CoreRepliesFlow, TextPushesShowTheNewsPopupWithTheirTitles)
{
    const struct {
        std::uint32_t code;
        const char* title;
    } cases[] = { { 13119, "债权转让提醒" }, { 13228, "系统提醒" }, { 13233, "系统提醒" }, { 13236, "系统提醒" } };
    MiniNewsPopup& popup = AppNewsPopup();
    for (const auto& c : cases) {
        // The popup is one shared window. Hidden first, it cannot satisfy the wait with the push
        // before.
        popup.Hide();
        const QString text = QStringLiteral("您有一条新的提醒 %1").arg(c.code);
        ASSERT_TRUE(g_business->push(c.code, ToGbk(text)));
        ASSERT_TRUE(PumpUntil([&] { return popup.Window() && popup.Window()->isVisible(); })) << c.code;
        EXPECT_EQ(popup.Title(), QString::fromUtf8(c.title));
        EXPECT_EQ(popup.Items()[MiniNewsPopup::kBody].text, text);
        EXPECT_TRUE(popup.Link().isEmpty());
        EXPECT_EQ(popup.HideAfterClick(), 0);
    }
    EXPECT_EQ(g_app->m_newsPopup.data(), popup.Window());
    EXPECT_TRUE(CorePushTitle(13237).isEmpty()); // not a push of the core
}

// All four replies are pushed without waiting for a dialog to close. Each runs a modal dialog,
// whose event loop could let the next reply in, so the replies have to queue up and open in the
// order of arrival.
TEST_F(CoreRepliesFlow, ModalRepliesOpenTheirDialogsOnTheUiThreadOneAtATime)
{
    ReplyDialog service, record, stock;
    service.name = "service";
    record.name = "record";
    stock.name = "stock";
    for (ReplyDialog* d : { &service, &record, &stock })
        d->uiThread = QThread::currentThreadId();
    // The counters are static and may hold values from an earlier run, so they start from zero
    // here.
    ReplyDialog::open = ReplyDialog::maxOpen = 0;
    ReplyDialog::order.clear();
    g_app->m_dlgOpenService = &service;
    g_app->m_dlgCrdRecordInfo = &record;
    g_app->m_dlgCrdCustStockInfo = &stock;

    pb::MyRecvAndPayMsg_Response rec; // an empty payload would be dropped by the dispatcher
    rec.mutable_responsemsg()->set_rescode(0);
    PushBusiness(13540, rec);
    PushBusiness(13541, rec);
    PushBusiness(13542, rec);
    pb::CrdCloseProtocolMsg_Response protocol;
    protocol.set_servicehtml("<p>x</p>");
    PushBusiness(13535, protocol);
    // Four names show that each dialog was opened, and zero open ones that the last has closed as
    // well. Both are needed before the dialogs are examined.
    ASSERT_TRUE(PumpUntil([] { return ReplyDialog::order.size() == 4 && ReplyDialog::open == 0; }));
    EXPECT_EQ(ReplyDialog::maxOpen, 1);
    EXPECT_EQ(ReplyDialog::order, (std::vector<std::string> { "record", "stock", "stock", "service" }));
    for (ReplyDialog* d : { &service, &record, &stock })
        EXPECT_TRUE(d->ranOnUiThread) << d->name;
    ASSERT_EQ(record.received.size(), 1u);
    EXPECT_EQ(record.received[0].msg, WM_APP_SHOW_RECORD_INFO);
    EXPECT_EQ(record.received[0].replyType, "com.quorvel.tc.common.buff.MyRecvAndPayMsg.Response");
    // Codes 13541 and 13542 lead to the same dialog object, which is therefore run twice and
    // records two messages.
    ASSERT_EQ(stock.received.size(), 2u);
    EXPECT_EQ(stock.received[1].msg, WM_APP_SHOW_STOCK_INFO);
    ASSERT_EQ(service.received.size(), 1u);
    EXPECT_EQ(service.received[0].replyType, "com.quorvel.tc.common.buff.CrdCloseProtocolMsg.Response");
    // The dialogs live on this test's stack, so the application's pointers to them are cleared
    // before the test ends.
    g_app->m_dlgOpenService = nullptr;
    g_app->m_dlgCrdRecordInfo = nullptr;
    g_app->m_dlgCrdCustStockInfo = nullptr;

    // Without its dialog the reply is simply released.
    PushBusiness(13540, rec);
    Pump(50);
    EXPECT_EQ(ReplyDialog::order.size(), 4u);
}

TEST_F(CoreRepliesFlow, CommitmentTextOpensTheHtmlViewer)
{
    QString shownHtml, shownTitle;
    Qt::HANDLE thread = nullptr;
    // The viewer is replaced by a recorder that refers to local variables, so the saved function
    // has to be put back before the test returns.
    auto saved = g_app->Ui().showHtmlDocument;
    g_app->Ui().showHtmlDocument = [&](const QString& html, const QString& title) {
        shownHtml = html;
        shownTitle = title;
        thread = QThread::currentThreadId();
    };
    pb::CancelSaleCrdMsg_Response reply;
    reply.set_errormsg(Utf8ToGbk("<html><body>本人承诺……</body></html>"));
    PushBusiness(13536, reply);
    ASSERT_TRUE(PumpUntil([&] { return !shownTitle.isEmpty(); }));
    EXPECT_EQ(shownTitle, QStringLiteral("客户承诺书"));
    EXPECT_EQ(shownHtml, QStringLiteral("<html><body>本人承诺……</body></html>"));
    EXPECT_EQ(thread, QThread::currentThreadId());
    g_app->Ui().showHtmlDocument = saved;
}

// The reply sets the friend and system counts but not the group count. Two labels get a number in
// brackets, and the group label stays without one.
TEST_F(CoreRepliesFlow, MessageCountsReachTheTabLabels)
{
    pb::MessageCountMsg_Response reply;
    reply.mutable_messagecountlist()->set_contactsmsgcount("3");
    reply.mutable_messagecountlist()->set_sysmsgcount("2");
    const int before = CAppMessageFilter::Instance().HandledCount(WM_APP_MESSAGE_COUNTS);
    PushBusiness(13980, reply);
    ASSERT_TRUE(PumpUntil([&] { return CAppMessageFilter::Instance().HandledCount(WM_APP_MESSAGE_COUNTS) > before; }));
    EXPECT_EQ(g_app->m_strFriendMsgTab, QStringLiteral("好友消息(3)"));
    EXPECT_EQ(g_app->m_strSysMsgTab, QStringLiteral("系统消息(2)"));
    EXPECT_EQ(g_app->m_strGroupMsgTab, QStringLiteral("群消息"));
}

// Four replies go out on one link, and the test waits for the last. When that has been handled,
// the three before it must have left their values too.
TEST_F(CoreRepliesFlow, SessionWideRepliesAreCached)
{
    pb::SysMessageCountMsg_Response counts;
    auto* f = counts.add_custfriendlist();
    f->set_invitecount(4);
    f->set_groupcount(5);
    f->set_custsendmessagecount(6);
    PushBusiness(13104, counts);

    pb::CrdCashMsg_Response rates;
    rates.set_crd2cashyearrate("4.35");
    rates.set_crd2cashreferencerate("3.10");
    PushBusiness(13132, rates);

    pb::DictionMsg_Response dict;
    dict.mutable_rsp()->set_paramvalue(Utf8ToGbk("服务费按转让金额的0.1%收取"));
    PushBusiness(13734, dict);

    pb::CustMessageType_Response types;
    types.add_dicttypelist();
    types.add_dicttypelist();
    // One old entry is put in beforehand. Ending with two and not three shows that the new list
    // replaces the old one and is not added to it.
    g_app->m_messageTypes.add_dicttypelist();
    PushBusiness(13933, types);

    ASSERT_TRUE(PumpUntil([] { return g_app->m_messageTypes.dicttypelist_size() == 2; }));
    EXPECT_EQ(g_app->m_strInviteCount, QStringLiteral("4"));
    EXPECT_EQ(g_app->m_strGroupInviteCount, QStringLiteral("5"));
    EXPECT_EQ(g_app->m_strCustMessageCount, QStringLiteral("6"));
    EXPECT_EQ(g_app->m_crdCashRates.crd2cashyearrate(), "4.35");
    EXPECT_EQ(g_app->m_crdCashRates.crd2cashreferencerate(), "3.10");
    EXPECT_EQ(g_app->m_strFeeDescription, QStringLiteral("服务费按转让金额的0.1%收取"));
}

// The reply does not say which page asked, so a target set beforehand decides: 1 is the interest
// page and 0 the plain one. A number without a page drops the reply.
TEST_F(CoreRepliesFlow, CashRatesGoToTheAskingCalculatorPageOnly)
{
    QDialog calculator;
    auto* plain = new CCrdCashCalculatorDlg(&calculator);
    auto* interest = new CCrdCashCalculatorInterestDlg(&calculator);
    g_app->m_dlgCalculator = &calculator;
    pb::CrdCashMsg_Response rates;
    rates.set_crd2cashyearrate("4.35");

    CoreReplyHooks::SetCashCalcTarget(1);
    PushBusiness(13131, rates);
    ASSERT_TRUE(PumpUntil([&] { return !interest->received.empty(); }));
    EXPECT_EQ(interest->received[0].msg, WM_APP_REPLY_VALUE);
    EXPECT_TRUE(interest->received[0].hadReply);
    CoreReplyHooks::SetCashCalcTarget(0);
    PushBusiness(13131, rates);
    ASSERT_TRUE(PumpUntil([&] { return !plain->received.empty(); }));
    // The second reply went to the plain page, so the interest page must still have just the
    // first.
    EXPECT_EQ(interest->received.size(), 1u);
    CoreReplyHooks::SetCashCalcTarget(5); // no such page: dropped
    PushBusiness(13131, rates);
    Pump(50);
    EXPECT_EQ(plain->received.size() + interest->received.size(), 2u);
    // The calculator is a local object, so the application may not keep its address.
    g_app->m_dlgCalculator = nullptr;
}

// The number in errormsg picks the icon and the text comes from resmsg. "1" and "12" give an
// information box, while "0", an empty text and "x" give a warning.
TEST_F(CoreRepliesFlow, OffsetServiceAnswerShowsTheServerText)
{
    const struct {
        const char* errormsg;
        QMessageBox::Icon icon;
    } cases[] = { { "1", QMessageBox::Information }, { "12", QMessageBox::Information }, { "0", QMessageBox::Warning },
        { "", QMessageBox::Warning }, { "x", QMessageBox::Warning } };
    for (const auto& c : cases) {
        MessageBoxHook::Clear();
        pb::CancelSaleCrdMsg_Response reply;
        reply.set_errormsg(c.errormsg);
        reply.mutable_responsemsg()->set_resmsg(Utf8ToGbk("服务状态"));
        PushBusiness(13531, reply);
        ASSERT_TRUE(BoxShown(QStringLiteral("服务状态"))) << c.errormsg;
        EXPECT_EQ(boxes->last().icon, c.icon) << c.errormsg;
    }
}

// The dropped reply is sent first. When the detail sent after it has arrived and the view still
// holds one message, the first one really went nowhere.
TEST_F(CoreRepliesFlow, OrderDetailGoesToTheActiveViewAndPayOrderQueriesAreDropped)
{
    pb::QueryPayOrderMsg_Response dropped;
    dropped.add_myunpayorderlist();
    PushBusiness(13703, dropped);
    pb::GetOrderDetailMsg_Response detail;
    detail.mutable_mypayorder();
    PushBusiness(13709, detail);
    ASSERT_TRUE(ProbeGets(1));
    Pump(30);
    ASSERT_EQ(g_probe->received.size(), 1u);
    EXPECT_EQ(g_probe->received[0].msg, WM_APP_REPLY_RECORD);
    EXPECT_EQ(g_probe->received[0].replyType, "com.quorvel.tc.common.buff.GetOrderDetailMsg.Response");
    EXPECT_EQ(boxes->count(), 0u);
}

// Result 0 passes the contract on, with the operation choosing the message: 2 sends the whole
// reply and 1 just the HTML text. Result 7 sends the error text to the view, and result 12 shows
// it in a box without telling the view.
TEST_F(CoreRepliesFlow, CreditContractRepliesByResultAndOperation)
{
    // Each reply carries both the error text and the HTML, so what arrives depends on the two
    // arguments and not on which fields are filled.
    auto make = [](std::uint32_t rescode, int opertype) {
        pb::CreditContractMsg_Response r;
        r.mutable_responsemsg()->set_rescode(rescode);
        r.mutable_responsemsg()->set_resmsg(Utf8ToGbk("合同生成失败"));
        r.set_opertype(opertype);
        r.set_myhtml(Utf8ToGbk("<p>合同</p>"));
        return r;
    };
    PushBusiness(13762, make(0, 2));
    ASSERT_TRUE(ProbeGets(1));
    EXPECT_EQ(g_probe->received[0].msg, WM_APP_REPLY_TEXT2);
    EXPECT_TRUE(g_probe->received[0].hadReply);

    PushBusiness(13762, make(0, 1));
    ASSERT_TRUE(ProbeGets(2));
    EXPECT_EQ(g_probe->received[1].msg, WM_APP_REPLY_TEXT);
    EXPECT_EQ(g_probe->received[1].text, "<p>合同</p>");

    PushBusiness(13762, make(7, 1));
    ASSERT_TRUE(ProbeGets(3));
    EXPECT_EQ(g_probe->received[2].msg, WM_APP_REPLY_ERROR_TEXT);
    EXPECT_EQ(g_probe->received[2].text, "合同生成失败");

    PushBusiness(13762, make(12, 1));
    ASSERT_TRUE(BoxShown(QStringLiteral("合同生成失败")));
    EXPECT_EQ(boxes->last().icon, QMessageBox::Warning);
    // The box replaces the message to the view, so the count stays at three.
    EXPECT_EQ(g_probe->received.size(), 3u);
}

TEST_F(CoreRepliesFlow, TransferConfirmationAnswerGoesToItsDialog)
{
    RecordingWidget dialog;
    // The lookup returns a local dialog by reference. It is replaced by one that returns null
    // further down, before the dialog goes away.
    CoreReplyHooks::SetTransferConfirmLookup([&] { return &dialog; });
    pb::MyOutTransfer_Response ok;
    ok.mutable_responsemsg()->set_rescode(0);
    PushBusiness(13818, ok);
    ASSERT_TRUE(PumpUntil([&] { return !dialog.received.empty(); }));
    // Success uses the error-text message as well, and a wParam of 0 is what marks it as good.
    EXPECT_EQ(dialog.received[0].msg, WM_APP_REPLY_ERROR_TEXT);
    EXPECT_EQ(dialog.received[0].wParam, 0);

    pb::MyOutTransfer_Response refused;
    refused.mutable_responsemsg()->set_rescode(3);
    refused.mutable_responsemsg()->set_resmsg(Utf8ToGbk("受让人不存在"));
    PushBusiness(13818, refused);
    ASSERT_TRUE(BoxShown(QStringLiteral("受让人不存在")));
    // After the box the dialog learns that its chain has stopped (it may confirm again).
    ASSERT_TRUE(PumpUntil([&] { return dialog.received.size() == 2; }));
    EXPECT_EQ(dialog.received[1].msg, WM_APP_REPLY_FAILED);
    Pump(50);
    EXPECT_EQ(dialog.received.size(), 2u);

    // Without the dialog nothing happens.
    CoreReplyHooks::SetTransferConfirmLookup([] { return nullptr; });
    // The refusal box from before has to be cleared, so that the zero below counts this last push
    // alone.
    MessageBoxHook::Clear();
    PushBusiness(13818, refused);
    Pump(50);
    EXPECT_EQ(boxes->count(), 0u);
}

// Neither reply carries a text from the server. Both messages are fixed in the client, and the
// result code picks one.
TEST_F(CoreRepliesFlow, FavoriteCustomerAnswerIsShown)
{
    pb::MyCustFavoritBuf_Response ok;
    ok.mutable_responsemsg()->set_rescode(0);
    PushBusiness(13912, ok);
    ASSERT_TRUE(BoxShown(QStringLiteral("已成功添加为常用客户。")));
    EXPECT_EQ(boxes->last().icon, QMessageBox::Information);
    pb::MyCustFavoritBuf_Response bad;
    bad.mutable_responsemsg()->set_rescode(1);
    PushBusiness(13912, bad);
    ASSERT_TRUE(BoxShown(QStringLiteral("您输入的受让人信息有误，请重新输入！")));
    EXPECT_EQ(boxes->last().icon, QMessageBox::Warning);
}

// The lock runs its own modal loop, so the test drives it from inside: a timer makes the first
// attempt, and each refusal box starts the next. Three attempts give two boxes, since the accepted
// one shows none.
TEST_F(CoreRepliesFlow, ARefusedUnlockKeepsTheScreenLockedUntilTheServerAccepts)
{
    // First answer: wrong password; second: a result code that refuses; third: accepted.
    std::vector<pb::ModifyPassWordMsg_Response> answers(3);
    answers[0].set_errormsg(Utf8ToGbk("密码错误"));
    answers[1].set_errormsg("");
    answers[1].mutable_responsemsg()->set_rescode(9);
    answers[1].mutable_responsemsg()->set_resmsg(Utf8ToGbk("账户已冻结"));
    answers[2].set_errormsg("0");
    // Each answer is used once, so the three requests get them in the order added here.
    for (const auto& a : answers)
        g_business->addReplyOnce(13915, { { 13915, a.SerializeAsString() } });

    std::vector<QString> typed = { QStringLiteral("wrong-one"), QStringLiteral("frozen"), QStringLiteral("abc") };
    // This index is shared by the attempts and the observer. It moves on with each attempt, and no
    // further one starts when the typed list is used up.
    std::size_t step = 0;
    std::vector<bool> lockedAfterBox;
    bool editClearedAfterBox = true;
    auto typeAndUnlock = [&] {
        CLockDlgChildEx* panel = CLockDlgChildEx::Current();
        ASSERT_TRUE(panel);
        panel->PasswordEdit()->setText(typed[step++]);
        panel->UnlockButton()->click();
    };
    MessageBoxHook::SetObserver([&](const MessageRecord&) {
        // The box is shown before the field is emptied; check the lock right after it.
        QTimer::singleShot(0, [&] {
            CLockDlgChildEx* panel = CLockDlgChildEx::Current();
            lockedAfterBox.push_back(
                panel && panel->isVisible() && CLockDlg::Current() && CLockDlg::Current()->isVisible());
            // The flag stays true only if the field was empty after each box, so one refusal that
            // leaves the password standing is enough to fail.
            editClearedAfterBox = editClearedAfterBox && panel && panel->PasswordEdit()->text().isEmpty();
            if (step < typed.size())
                typeAndUnlock();
        });
    });
    // Safety net: never leave the test hanging in the modal loop.
    QTimer::singleShot(8000, [] {
        if (CLockDlgChildEx* panel = CLockDlgChildEx::Current()) {
            // An empty reply counts as accepted, because it has neither an error text nor a result
            // code. That is what ends the loop.
            pb::ModifyPassWordMsg_Response ok;
            panel->OnUnlockReply(ok);
        }
    });
    // LockScreen blocks until the lock ends, so the first attempt has to be queued before the
    // call.
    QTimer::singleShot(0, typeAndUnlock);
    CLockDlg::LockScreen(g_frame); // returns when the lock has ended

    EXPECT_EQ(step, 3u);
    ASSERT_EQ(boxes->count(), 2u);
    // For a wrong password the client shows its own wording and not the server's. When there is a
    // result code, as in the second answer, the server's text is shown.
    EXPECT_EQ(MessageBoxHook::Records()[0].text, QStringLiteral("密码输入错误！"));
    EXPECT_EQ(MessageBoxHook::Records()[1].text, QStringLiteral("账户已冻结"));
    EXPECT_EQ(lockedAfterBox, (std::vector<bool> { true, true }));
    EXPECT_TRUE(editClearedAfterBox);
    EXPECT_EQ(CLockDlgChildEx::Current(), nullptr);
    EXPECT_EQ(CLockDlg::Current(), nullptr);

    const auto frames = g_business->frames(13915);
    ASSERT_EQ(frames.size(), 3u);
    pb::ModifyPassWordMsg_Request request;
    ASSERT_TRUE(request.ParseFromString(frames[2].payload));
    EXPECT_EQ(request.custno(), "C20190001");
    EXPECT_EQ(request.oldloginpwd(), "900150983CD24FB0D6963F7D28E17F72"); // MD5("abc"), upper case
    std::vector<const google::protobuf::FieldDescriptor*> fields;
    // ListFields returns the fields that are set, so the count shows that nothing else goes out
    // with the customer number and the hashed password.
    request.GetReflection()->ListFields(request, &fields);
    EXPECT_EQ(fields.size(), 2u); // only CUSTNO and OLDLOGINPWD
}

// Two conditions must hold together. The error text may have at most one character, so an empty
// text, "0" and "1" pass while "ab" does not. The result code must be zero, and a missing one
// counts as zero.
TEST(CLockDlgChildEx, OnlyAShortErrorTextWithResultCodeZeroUnlocks)
{
    const struct {
        const char* errormsg;
        bool hasCode;
        std::uint32_t code;
        bool accepted;
    } cases[] = { { "", false, 0, true }, { "1", false, 0, true }, { "0", true, 0, true }, { "ab", false, 0, false },
        { "ab", true, 0, false }, { "", true, 7, false }, { "1", true, 1, false } };
    for (const auto& c : cases) {
        pb::ModifyPassWordMsg_Response r;
        r.set_errormsg(c.errormsg);
        // The code is left out and not set to zero, so that a reply without a responsemsg part is
        // covered as well.
        if (c.hasCode)
            r.mutable_responsemsg()->set_rescode(c.code);
        EXPECT_EQ(CLockDlgChildEx::IsAccepted(r), c.accepted) << c.errormsg << " " << c.code;
    }
}

TEST_F(CoreRepliesFlow, TheLockPanelRefusesEscapeEmptyPasswordsAndOverlongInput)
{
    // These steps run inside the loop that LockScreen starts below. An assertion that fails in
    // here leaves just this lambda.
    QTimer::singleShot(0, [&] {
        CLockDlgChildEx* panel = CLockDlgChildEx::Current();
        ASSERT_TRUE(panel);
        QTest::keyClick(panel, Qt::Key_Escape);
        panel->close();
        EXPECT_TRUE(panel->isVisible());
        CLockDlg* backdrop = CLockDlg::Current();
        ASSERT_TRUE(backdrop);
        backdrop->close();
        EXPECT_TRUE(backdrop->isVisible());
        // The backdrop covers the full width of the screen but stops 30 pixels above its lower
        // edge.
        EXPECT_EQ(backdrop->geometry().height(), backdrop->screen()->geometry().height() - 30);
        EXPECT_EQ(backdrop->geometry().width(), backdrop->screen()->geometry().width());

        // The field is still empty, so the click must end in a box. That nothing was sent to the
        // server is checked after the lock has ended.
        panel->UnlockButton()->click();
        EXPECT_TRUE(boxes->has(QStringLiteral("请输入您的解锁密码！")));
        // Fifteen keys are typed and fourteen characters stay, so the last digit is refused and
        // the earlier ones are kept.
        QTest::keyClicks(panel->PasswordEdit(), QStringLiteral("123456789012345"));
        EXPECT_EQ(panel->PasswordEdit()->text(), QStringLiteral("12345678901234"));
        pb::ModifyPassWordMsg_Response ok;
        ok.set_errormsg("1");
        // This accepted reply ends the lock, and without it LockScreen would not return.
        panel->OnUnlockReply(ok);
    });
    CLockDlg::LockScreen(g_frame);
    EXPECT_EQ(g_business->frameCount(13915), 0u);
    EXPECT_EQ(CLockDlgChildEx::Current(), nullptr);
}

// The command returns after the lock has ended, so the result of the queued check can be read
// straight after it. The default reply unlocks the screen, as it has no error text and no result
// code.
TEST_F(CoreRepliesFlow, TheFramesLockCommandOpensTheLock)
{
    auto* main = new CMainFrame(g_app);
    bool opened = false;
    QTimer::singleShot(0, [&] {
        CLockDlgChildEx* panel = CLockDlgChildEx::Current();
        opened = panel && panel->isVisible();
        if (panel)
            panel->OnUnlockReply(pb::ModifyPassWordMsg_Response());
    });
    main->OnCommand(ID_LOCK_SCREEN);
    EXPECT_TRUE(opened);
    EXPECT_EQ(CLockDlg::Current(), nullptr);
    delete main;
}

TEST_F(CoreRepliesFlow, ReloginMessageRunsTheFramesReloginOnce)
{
    FrameTimings quiet;
    // Each timer is set to an hour, so that no poll, heartbeat or idle check of the new frame
    // starts during the test. It has to be done before the frame is created.
    quiet.watchMs = quiet.watchFastMs = quiet.heartbeatMs = quiet.idleCheckMs = quiet.firstPollMs = quiet.pollMs
        = 3600 * 1000;
    CMainFrame::SetTimings(quiet);
    int restarts = 0;
    CMainFrame::SetRestartHook([&](const QString&) { ++restarts; });
    auto* main = new CMainFrame(g_app);
    // The new frame takes the place of the main window for this test, and the shared one is put
    // back at the end for the tests that follow.
    g_app->m_pMainWnd = main;
    PostAppMessage(QCoreApplication::instance(), WM_APP_RELOGIN);
    PostAppMessage(QCoreApplication::instance(), WM_APP_RELOGIN);
    ASSERT_TRUE(PumpUntil([&] { return restarts > 0; }));
    // The wait above ends with the first restart. The pump gives the second message time to be
    // handled, so a second restart would be counted.
    Pump(30);
    EXPECT_EQ(restarts, 1);
    EXPECT_TRUE(g_business->waitForFrame(13003));
    // The hook counts in a local variable, so it has to be removed before the test returns.
    CMainFrame::SetRestartHook(nullptr);
    g_app->m_pMainWnd = g_frame;
}

} // namespace

#include "CoreRepliesFlowTest.moc"
