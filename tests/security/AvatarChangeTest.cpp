// The avatar dialog: choosing, turning and cropping a picture, the upload request on the
// file connection, and the avatar file, which changes only after the server accepted it.
#include "SettingsTestSupport.h"

#include "app/CclaimdeskApp.h"
#include "login/LoginReplies.h"
#include "net/Dispatcher.h"
#include "net/MsgTypes.h"
#include "net/NetSession.h"
#include "security/AvatarUpload.h"
#include "security/CCustInfoQueryView.h"
#include "security/CMyQQChangePic.h"
#include "ui/CImgCtrl.h"
#include "ui/CImgCtrlEx.h"

#include "MyGoodFriend.pb.h"

#include <QDir>
#include <QFile>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QTemporaryDir>

#include "support/FileContents.h"
#include "support/PushAndWait.h"

namespace avatarchangetest {

using namespace settingstest;
using namespace std::chrono_literals;
namespace pb = com::quorvel::tc::common::buff;

namespace {

bool WriteAll(const QString& path, const QByteArray& data)
{
    QDir().mkpath(QFileInfo(path).path());
    QFile f(path);
    return f.open(QIODevice::WriteOnly) && f.write(data) == data.size();
}

// A picture whose four quarters differ, so every turn gives another crop.
QString MakePicture(const QString& folder)
{
    QImage img(400, 300, QImage::Format_RGB32);
    QPainter p(&img);
    p.fillRect(0, 0, 200, 150, Qt::red);
    p.fillRect(200, 0, 200, 150, Qt::green);
    p.fillRect(0, 150, 200, 150, Qt::blue);
    p.fillRect(200, 150, 200, 150, Qt::yellow);
    p.fillRect(150, 110, 60, 40, Qt::black);
    p.end();
    const QString path = QDir(folder).filePath(QStringLiteral("picture.png"));
    img.save(path);
    return path;
}

class AvatarChange : public ::testing::Test {
protected:
    void SetUp() override
    {
        ResetSession();
        E().files->clearFrames();
        E().files->clearReplies();
        AvatarUpload::Reset();
        boxes = std::make_unique<BoxRecorder>();
        picture = MakePicture(dir.path());
        CMyQQChangePic::SetOpenFileHook([this] { return picture; });
    }
    void TearDown() override
    {
        CMyQQChangePic::SetOpenFileHook(nullptr);
        boxes.reset();
    }
    // Chooses the picture and waits for the first crop to be written.
    static void Choose(CMyQQChangePic& dlg)
    {
        dlg.show();
        dlg.ChooseButton()->click();
        ASSERT_TRUE(PumpUntil([&] { return QFile::exists(dlg.WorkingFile()); }));
    }
    // The reply the file peer gives to the next upload.
    static void AnswerUpload(int status)
    {
        pb::CustLogoMsg_Response reply;
        reply.set_status(status);
        E().files->addReplyOnce(13016, { { 13016, reply.SerializeAsString() } });
    }

    QTemporaryDir dir;
    QString picture;
    std::unique_ptr<BoxRecorder> boxes;
};

TEST_F(AvatarChange, StartsWithThePlaceholderAndNoTurnButton)
{
    CMyQQChangePic dlg;
    dlg.show();
    EXPECT_EQ(dlg.windowTitle(), QStringLiteral("更换头像"));
    EXPECT_TRUE(dlg.Placeholder()->isVisible());
    EXPECT_EQ(dlg.Placeholder()->GetMode(), CImgCtrl::ModeBitmap104);
    EXPECT_TRUE(dlg.Hint()->isVisible());
    EXPECT_FALSE(dlg.RotateButton()->isVisible());
    // 确定 without a picture only closes.
    dlg.OkButton()->click();
    EXPECT_FALSE(dlg.isVisible());
    Pump(30);
    EXPECT_EQ(E().files->frameCount(13016), 0u);
}

TEST_F(AvatarChange, UploadCarriesTheJpegAsSignedBytes)
{
    CMyQQChangePic dlg;
    Choose(dlg);
    EXPECT_FALSE(dlg.Hint()->isVisible());
    EXPECT_TRUE(dlg.RotateButton()->isVisible());
    EXPECT_EQ(dlg.Preview()->GetSource(), dlg.WorkingFile());
    SaveShot(&dlg, QStringLiteral("security_avatar"));
    const QByteArray jpeg = qvtest::ReadAll(dlg.WorkingFile());
    ASSERT_GT(jpeg.size(), 2);
    AnswerUpload(1);
    dlg.OkButton()->click();
    auto frame = E().files->waitForFrame(13016);
    ASSERT_TRUE(frame);
    pb::CustLogoMsg_Request r;
    ASSERT_TRUE(r.ParseFromString(frame->payload));
    EXPECT_EQ(r.custid(), 1042u);
    EXPECT_EQ(r.logoname(), "77_1042.jpg");
    EXPECT_EQ(r.logintoken(), "TOKEN-XYZ");
    ASSERT_EQ(r.logodata_size(), jpeg.size());
    EXPECT_EQ(r.logodata(0), -1);
    EXPECT_EQ(r.logodata(1), -40);
    for (int i = 0; i < jpeg.size(); ++i)
        ASSERT_EQ(r.logodata(i), static_cast<std::int8_t>(jpeg[i])) << i;
    EXPECT_FALSE(r.has_cmdid() || r.has_connid() || r.has_orgid() || r.has_seqid());
    ASSERT_TRUE(PumpUntil([&] { return AvatarUpload::Pending() == 0; }));
}

TEST_F(AvatarChange, FourTurnsGiveTheStartingCrop)
{
    CMyQQChangePic dlg;
    Choose(dlg);
    CImgCtrlEx* crop = dlg.CropControl();
    crop->repaint();
    const QImage start = crop->LastCrop();
    ASSERT_FALSE(start.isNull());
    dlg.RotateButton()->click();
    crop->repaint();
    EXPECT_NE(crop->LastCrop(), start);
    EXPECT_EQ(crop->GetRotation(), 1);
    for (int i = 0; i < 3; ++i) {
        dlg.RotateButton()->click();
        crop->repaint();
    }
    EXPECT_EQ(crop->GetRotation(), 0);
    EXPECT_EQ(crop->LastCrop(), start);
}

TEST_F(AvatarChange, AUserFileNamedTempJpgIsNeverTouched)
{
    // One beside the picture and one in the current folder.
    const QString besides = dir.filePath(QStringLiteral("temp.jpg"));
    ASSERT_TRUE(WriteAll(besides, "the user's own temp.jpg"));
    const QString oldCurrent = QDir::currentPath();
    QDir::setCurrent(dir.path());
    {
        CMyQQChangePic dlg;
        Choose(dlg);
        EXPECT_NE(QFileInfo(dlg.WorkingFile()).absolutePath(), QFileInfo(besides).absolutePath());
        dlg.RotateButton()->click();
        dlg.CropControl()->repaint();
        AnswerUpload(1);
        dlg.OkButton()->click();
        ASSERT_TRUE(E().files->waitForFrame(13016));
    }
    QDir::setCurrent(oldCurrent);
    EXPECT_EQ(qvtest::ReadAll(besides), QByteArray("the user's own temp.jpg"));
    ASSERT_TRUE(PumpUntil([&] { return AvatarUpload::Pending() == 0; }));
}

TEST_F(AvatarChange, TheAvatarChangesOnlyWhenTheServerAcceptsIt)
{
    const QString avatar = CCustInfoQueryView::AvatarPath();
    ASSERT_FALSE(avatar.isEmpty());
    ASSERT_TRUE(WriteAll(avatar, "OLD AVATAR"));

    CMyQQChangePic refused;
    Choose(refused);
    AnswerUpload(0);
    refused.OkButton()->click();
    // Until the answer the old avatar stays; the refusal keeps it.
    EXPECT_EQ(qvtest::ReadAll(avatar), QByteArray("OLD AVATAR"));
    ASSERT_TRUE(PumpUntil([&] { return boxes->has(QStringLiteral("头像更换失败！")); }));
    EXPECT_EQ(AvatarUpload::Pending(), 0);
    EXPECT_EQ(qvtest::ReadAll(avatar), QByteArray("OLD AVATAR"));

    CMyQQChangePic accepted;
    Choose(accepted);
    const QByteArray jpeg = qvtest::ReadAll(accepted.WorkingFile());
    AnswerUpload(1);
    accepted.OkButton()->click();
    ASSERT_TRUE(PumpUntil([&] { return AvatarUpload::Pending() == 0; }));
    EXPECT_EQ(qvtest::ReadAll(avatar), jpeg);
    EXPECT_EQ(boxes->count(), 1u);
    QFile::remove(avatar);
}

TEST_F(AvatarChange, AnUploadThatIsNotSentKeepsTheOldAvatar)
{
    const QString avatar = CCustInfoQueryView::AvatarPath();
    ASSERT_TRUE(WriteAll(avatar, "OLD AVATAR"));
    EXPECT_FALSE(AvatarUpload::Send(QByteArray(), avatar)); // an empty picture is never sent
    EXPECT_EQ(AvatarUpload::Pending(), 0);
    AvatarUpload::OnOutcome(true); // an answer nobody waits for changes nothing
    EXPECT_EQ(qvtest::ReadAll(avatar), QByteArray("OLD AVATAR"));

    // The file connection is down: the dialog closes, nothing waits, the avatar stays.
    Net().DisConnect(kConnFile);
    ASSERT_TRUE(PumpUntil([] { return Net().ConnectState(kConnFile) != 1; }));
    {
        CMyQQChangePic dlg;
        Choose(dlg);
        dlg.OkButton()->click();
        EXPECT_FALSE(dlg.isVisible());
    }
    EXPECT_EQ(AvatarUpload::Pending(), 0);
    EXPECT_EQ(qvtest::ReadAll(avatar), QByteArray("OLD AVATAR"));
    QFile::remove(avatar);
    ASSERT_TRUE(ConnectServer(kConnFile, "127.0.0.1", E().files->port()));
    ASSERT_TRUE(PumpUntil([] { return Net().ConnectState(kConnFile) == 1; }));
}

TEST_F(AvatarChange, AnswersAfterALostLinkAreNotTakenForOlderUploads)
{
    // The link cases: their loss reaches the client through the business link's offline
    // event; the file link's loss only shows when it comes back.
    if (!Dispatcher::Instance().HasHandler(NETEVT_OFFLINE))
        RegisterLoginReplies();
    Net().SetReconnectDelay(10ms, 40ms);
    const QString avatar = CCustInfoQueryView::AvatarPath();
    pb::CustLogoMsg_Response accepted;
    accepted.set_status(1);

    struct Case {
        const char* link;
        TestPeer* peer;
        int connection;
    };
    const Case cases[] = { { "file link", E().files, kConnFile }, { "business link", E().business, kConnBusiness } };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.link);
        ASSERT_TRUE(WriteAll(avatar, "OLD AVATAR"));
        // An upload whose answer the lost link takes with it.
        ASSERT_TRUE(AvatarUpload::Send(QByteArray("STALE PICTURE"), avatar));
        ASSERT_TRUE(E().files->waitForFrame(13016));
        ASSERT_EQ(AvatarUpload::Pending(), 1);

        const int links = c.peer->acceptedCount();
        c.peer->dropLink(false);
        ASSERT_TRUE(c.peer->waitForClient(5s, links + 1));
        ASSERT_TRUE(PumpUntil([&] { return Net().ConnectState(c.connection) == 1; }));

        // An answer now belongs to no upload of this client: nothing is replaced.
        ASSERT_TRUE(qvtest::PushAndWait(*E().files, 13016, accepted.SerializeAsString()));
        EXPECT_EQ(qvtest::ReadAll(avatar), QByteArray("OLD AVATAR"));
        EXPECT_EQ(AvatarUpload::Pending(), 0);

        // The next upload gets its own answer, not the lost one's.
        E().files->clearFrames();
        AnswerUpload(1);
        ASSERT_TRUE(AvatarUpload::Send(QByteArray("NEW PICTURE"), avatar));
        ASSERT_TRUE(PumpUntil([&] { return AvatarUpload::Pending() == 0; }));
        EXPECT_EQ(qvtest::ReadAll(avatar), QByteArray("NEW PICTURE"));
        E().files->clearFrames();
    }
    QFile::remove(avatar);
    EXPECT_TRUE(boxes->records().empty());
}

TEST_F(AvatarChange, AnIdWiderThanThirtyTwoBitsUploadsNothing)
{
    const QString target = dir.filePath(QStringLiteral("avatar.jpg"));
    // Cut to the field's 32 bits, 2^32 + 1042 would be the test customer 1042.
    E().app->m_loginResponse.set_custid("4294968338");
    EXPECT_FALSE(AvatarUpload::Send(QByteArray("PICTURE"), target));
    EXPECT_EQ(AvatarUpload::Pending(), 0);

    ResetSession();
    ASSERT_TRUE(AvatarUpload::Send(QByteArray("PICTURE"), target));
    // One connection keeps the order: once this upload is in, an earlier one is too.
    ASSERT_TRUE(E().files->waitForFrame(13016));
    const auto frames = E().files->frames(13016);
    ASSERT_EQ(frames.size(), 1u);
    pb::CustLogoMsg_Request r;
    ASSERT_TRUE(r.ParseFromString(frames[0].payload));
    EXPECT_EQ(r.custid(), 1042u);
}

} // namespace

} // namespace avatarchangetest
