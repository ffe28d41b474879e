// The card photo without a server: the crop frame's limit, the three placements of a
// picture, the crop dialog's turns and crop, the upload's name and bytes, and the
// upload tip's countdown on an injected clock.
#include "banking/photo/CBankImgCtrl.h"
#include "banking/photo/CBankImgDlg.h"
#include "banking/photo/CBankRectTracker.h"
#include "banking/photo/CSendCardImgTip.h"
#include "net/LinkWatch.h"
#include "net/MsgTypes.h"
#include "banking/photo/CardPhotoUpload.h"
#include "support/AccessibleNames.h"
#include "support/Screenshots.h"

#include "MyGoodFriend.pb.h"

#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace cardphototest {

namespace {

using Rect = CRectTrackerEx::Rect;

// The edges behave differently on purpose. A frame past the right or bottom limit is moved back
// whole: 180..220 against a limit of 200 becomes 160..200, still 40 wide. One past the left or top
// limit keeps its far edge and loses size: 0..40 against 10 becomes 10..40, now 30 wide.
TEST(CardPhotoTracker, LeftAndTopCrossingsShrinkRightAndBottomOnesShiftBack)
{
    const Rect limit { 10, 10, 200, 200 };
    const Rect previous { 20, 20, 60, 60 };
    struct Case {
        Rect moved;
        Rect expected;
    } cases[] = {
        { { 180, 20, 220, 60 }, { 160, 20, 200, 60 } }, // right: shifted back, same size
        { { 0, 20, 40, 60 }, { 10, 20, 40, 60 } }, // left: cut at the limit
        { { 20, 180, 60, 220 }, { 20, 160, 60, 200 } }, // bottom: shifted back
        { { 20, 0, 60, 40 }, { 20, 10, 60, 40 } }, // top: cut
        { { 0, 0, 40, 40 }, { 10, 10, 40, 40 } }, // both cut
        { { 50, 50, 90, 90 }, { 50, 50, 90, 90 } }, // inside: untouched
    };
    for (const Case& c : cases) {
        // A new tracker for each case keeps the limit and frame of the last one from leaking in,
        // since OnChangedRect works on the tracker's own m_rect.
        CBankRectTracker t;
        t.m_rectBounds = limit;
        t.m_rect = c.moved;
        t.OnChangedRect(previous);
        EXPECT_EQ(t.m_rect, c.expected) << c.moved.left << "," << c.moved.top;
    }
    // An empty limit disables the rule; no square or 225-pixel rule applies.
    CBankRectTracker free;
    // m_rectBounds stays as constructed here. The frame is 450 wide, 30 high and starts left of
    // zero, so a limit, a fixed shape or a minimum size would have changed it.
    free.m_rect = { -50, 0, 400, 30 };
    free.OnChangedRect(previous);
    EXPECT_EQ(free.m_rect, (Rect { -50, 0, 400, 30 }));
}

// The control is 400 by 300 in every case, and each expected frame is centred on its middle point
// (200, 150). Divisions drop the fraction: a picture 166 wide starts at (400 - 166) / 2 = 117, and
// one 301 wide at 99 / 2 = 49.
TEST(CardPhotoPlacement, ThreePlacementsWithIntegerArithmetic)
{
    struct Case {
        int iw, ih;
        // This type holds a position and a size, while Rect holds four edges. QRect(117, 0, 166,
        // 300) therefore ends at 283, and the frame { 145, 95, 255, 205 } is 110 by 110.
        QRect picture;
        Rect frame;
        // The limit is the placed picture drawn in by 6 pixels on each side: a picture from 117 to
        // 283 gives 123 to 277. It follows the picture even outside the control, so a top of -50
        // gives -44.
        Rect limit;
        // A picture fitted to the control has a minimum of 10 by 10. One shown at its own size has
        // a fifth of each side: 301 by 200 gives 60 by 40, with 60.2 cut to 60.
        QSize min;
    } cases[] = {
        // Wider than the control and taller than wide: full height, o = 500*300/900 = 166.
        { 500, 900, QRect(117, 0, 166, 300), { 145, 95, 255, 205 }, { 123, 6, 277, 294 }, QSize(10, 10) },
        // Wider than the control otherwise: stretched over the whole control.
        { 800, 500, QRect(0, 0, 400, 300), { 50, 18, 350, 282 }, { 6, 6, 394, 294 }, QSize(10, 10) },
        // Not wider: own size, centred, also when taller than the control.
        { 301, 200, QRect(49, 50, 301, 200), { 134, 84, 266, 216 }, { 55, 56, 344, 244 }, QSize(60, 40) },
        { 100, 400, QRect(150, -50, 100, 400), { 167, 117, 233, 183 }, { 156, -44, 244, 344 }, QSize(20, 80) },
    };
    for (const Case& c : cases) {
        const auto p = CBankImgCtrl::PlaceCard(400, 300, c.iw, c.ih);
        EXPECT_EQ(p.picture, c.picture) << c.iw << "x" << c.ih;
        EXPECT_EQ(p.frame, c.frame) << c.iw << "x" << c.ih;
        EXPECT_EQ(p.bounds, c.limit) << c.iw << "x" << c.ih;
        EXPECT_EQ(p.minSize, c.min) << c.iw << "x" << c.ih;
    }
}

TEST(CardPhotoCrop, TurnsAnticlockwiseAndCropsThePictureNotTheScreen)
{
    // The folder holds the source picture alone, so the listing at the end of the test can show
    // that cropping left no file behind.
    QTemporaryDir dir;
    QImage img(240, 120, QImage::Format_RGB32);
    img.fill(Qt::red);
    // The band marks one side so that the direction of a turn can be seen. Turning anticlockwise
    // sends column x to row 239 - x, so columns 0 to 19 become rows 220 to 239, and the pixel read
    // at (60, 235) comes from column 4. PNG is lossless, which allows an exact colour comparison.
    for (int y = 0; y < 120; ++y)
        for (int x = 0; x < 20; ++x)
            img.setPixel(x, y, qRgb(0, 0, 255)); // a blue band on the left
    const QString path = dir.filePath("card.png");
    ASSERT_TRUE(img.save(path));

    CBankImgDlg dlg;
    EXPECT_EQ(dlg.windowTitle(), QStringLiteral("截图"));
    EXPECT_TRUE(qvtest::UnnamedControls(&dlg).isEmpty()) << qvtest::UnnamedControls(&dlg).join(",").toStdString();
    dlg.SetPicturePath(path);
    ASSERT_TRUE(dlg.PictureLoaded());
    dlg.show();
    // grab() paints the widget. The frame is read after a paint both here and after the turns, so
    // the two values compared later are taken in the same state.
    dlg.Picture()->grab();
    const Rect first = dlg.Picture()->Tracker().m_rect;
    // One turn anticlockwise: the left band goes to the bottom.
    dlg.OnRotate();
    QImage turned = dlg.Picture()->TurnedPicture();
    ASSERT_EQ(turned.size(), QSize(120, 240));
    EXPECT_EQ(QColor(turned.pixel(60, 235)), QColor(Qt::blue));
    // Three more quarter turns complete the circle: the angle is back at 0 and the size at 240 by
    // 120. The frame must return to its first place too, not keep one fitted to the upright
    // picture.
    for (int i = 0; i < 3; ++i)
        dlg.OnRotate();
    EXPECT_EQ(dlg.Picture()->GetRotation(), 0);
    EXPECT_EQ(dlg.Picture()->TurnedPicture().size(), QSize(240, 120));
    dlg.Picture()->grab();
    EXPECT_EQ(dlg.Picture()->Tracker().m_rect, first) << "the default frame again";
    qvtest::SaveShot(&dlg, "bank_crop_dialog");

    dlg.accept();
    // The crop is decoded from the bytes the dialog keeps after accept(). The null check has to
    // come before the pixel is read.
    const QImage crop = QImage::fromData(dlg.CropJpeg(), "JPG");
    ASSERT_FALSE(crop.isNull());
    // The frame with its outside handles.
    EXPECT_EQ(crop.size(), dlg.Picture()->Tracker().GetTrueRect().toQRect().size());
    // JPEG changes colours slightly, so the centre is checked against thresholds and not for pure
    // red.
    const QColor centre = crop.pixelColor(crop.width() / 2, crop.height() / 2);
    EXPECT_GT(centre.red(), 200);
    EXPECT_LT(centre.green(), 60);
    EXPECT_TRUE(QDir(dir.path()).entryList(QDir::Files) == QStringList { "card.png" }) << "nothing written";
}

// The bytes are no picture in any format, but their number, 2048, lies within the upload's size
// limits. Accepting the dialog anyway must leave the crop empty.
TEST(CardPhotoCrop, APictureThatDoesNotLoadIsNotCropped)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("broken.jpg");
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(QByteArray(2048, 'x'));
    // Closing flushes the buffered bytes to disk before the dialog opens the same path.
    f.close();
    CBankImgDlg dlg;
    dlg.SetPicturePath(path);
    EXPECT_FALSE(dlg.PictureLoaded());
    dlg.accept();
    EXPECT_TRUE(dlg.CropJpeg().isEmpty());
}

// The name is prefix, customer number, underscore, time as year to second, and then the file name
// from its last dot on. So "a.b.JPEG" adds ".JPEG" with its case kept, and a name without a dot is
// added whole, with nothing in between.
TEST(CardPhotoUploadRequest, NameAndSignedBytes)
{
    // Each part below ten shows that the time is padded with zeros: 5:06:07 becomes 050607.
    const QDateTime at(QDate(2026, 3, 4), QTime(5, 6, 7));
    struct Case {
        const char* prefix;
        const char* file;
        const char* expected;
    } cases[] = {
        { "RecvBankCard_", "card.png", "RecvBankCard_1042_20260304050607.png" },
        { "RecvBankCard_", "a.b.JPEG", "RecvBankCard_1042_20260304050607.JPEG" },
        { "RecvBankCard_", "noext", "RecvBankCard_1042_20260304050607noext" },
        { "PayBankCard_", ".jpg", "PayBankCard_1042_20260304050607.jpg" },
    };
    for (const Case& c : cases)
        EXPECT_EQ(CardPhotoUpload::PhotoName(c.prefix, "1042", at, c.file), QString::fromUtf8(c.expected));

    // The length is given because the first byte is zero, where a C string would end. The message
    // carries each byte as a signed number, so 0x80 reads back as -128 and 0xff as -1.
    const QByteArray bytes("\x00\x7f\x80\xff", 4);
    com::quorvel::tc::common::buff::CustLogoMsg_Request req;
    ASSERT_TRUE(req.ParseFromString(CardPhotoUpload::BuildRequest("n.png", bytes, "77")));
    ASSERT_EQ(req.logodata_size(), 4);
    EXPECT_EQ(req.logodata(0), 0);
    EXPECT_EQ(req.logodata(1), 127);
    EXPECT_EQ(req.logodata(2), -128);
    EXPECT_EQ(req.logodata(3), -1);
    EXPECT_EQ(req.seqid(), "77");
    EXPECT_EQ(req.logoname(), "n.png");
    EXPECT_FALSE(req.has_cmdid());
    EXPECT_FALSE(req.has_connid());
}

// Both limits are inclusive: 1024 bytes and 4 MiB pass, and one byte less or more is refused. A
// missing file gets an answer of its own, apart from a wrong size.
TEST(CardPhotoUploadRequest, FileSizeLimits)
{
    QTemporaryDir dir;
    struct Case {
        qint64 size;
        CardPhotoUpload::FileCheck expected;
    } cases[] = {
        { 1023, CardPhotoUpload::FileCheck::BadSize },
        { 1024, CardPhotoUpload::FileCheck::Ok },
        { 4 * 1024 * 1024, CardPhotoUpload::FileCheck::Ok },
        { 4 * 1024 * 1024 + 1, CardPhotoUpload::FileCheck::BadSize },
    };
    for (const Case& c : cases) {
        const QString path = dir.filePath(QString::number(c.size));
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(QByteArray(c.size, '\xff'));
        f.close();
        QByteArray bytes;
        EXPECT_EQ(CardPhotoUpload::ReadFile(path, &bytes), c.expected) << c.size;
        if (c.expected == CardPhotoUpload::FileCheck::Ok) {
            EXPECT_EQ(bytes.size(), c.size);
        }
    }
    QByteArray none;
    EXPECT_EQ(CardPhotoUpload::ReadFile(dir.filePath("missing"), &none), CardPhotoUpload::FileCheck::Unreadable);
    // 4 MiB still fits one frame: ten bytes a varint at most.
    EXPECT_LT(CardPhotoUpload::BuildRequest("n", QByteArray(4 * 1024 * 1024, '\xff'), "1").size(), 100u * 1024 * 1024);
}

TEST(CardPhotoTip, CountsDownAcrossMidnightAndTimesOutAfterThreeMinutes)
{
    // The clock counts seconds and does not wrap at midnight. From 86 370, the step at 31 seconds
    // lands on 86 401, already the next day, and must still show 180 - 31 = 149 seconds, or 02:29.
    qint64 now = 23 * 3600 + 59 * 60 + 30; // 23:59:30
    CSendCardImgTip::SetClock([&now] { return now; });
    {
        // The inner scope ends the tip's life before FirstRunning() is expected to be null.
        CSendCardImgTip tip(nullptr);
        EXPECT_EQ(CSendCardImgTip::FirstRunning(), &tip);
        EXPECT_TRUE(qvtest::UnnamedControls(&tip).isEmpty());
        struct Step {
            qint64 after;
            const char* text;
            CSendCardImgTip::Phase phase;
        } steps[] = {
            { 0, "正在上传银行卡照片文件，请稍候... 03:00", CSendCardImgTip::Uploading },
            { 31, "正在上传银行卡照片文件，请稍候... 02:29", CSendCardImgTip::Uploading },
            { 179, "正在上传银行卡照片文件，请稍候... 00:01", CSendCardImgTip::Uploading },
            { 180, "文件上传失败", CSendCardImgTip::TimedOut },
        };
        const qint64 start = now;
        for (const Step& s : steps) {
            // Each step counts from the start and not from the step before, so the texts depend on
            // the total time passed.
            now = start + s.after;
            tip.OnTick();
            EXPECT_EQ(tip.Text(), QString::fromUtf8(s.text)) << s.after;
            EXPECT_EQ(tip.CurrentPhase(), s.phase) << s.after;
        }
        qvtest::SaveShot(&tip, "bank_upload_tip_failed");
        // An answer after the time-out still replaces the text.
        tip.ShowResult(QStringLiteral("银行卡照片上传成功，请耐心等待后台客服审核"));
        EXPECT_EQ(tip.CurrentPhase(), CSendCardImgTip::Answered);
        EXPECT_EQ(tip.Text(), QStringLiteral("银行卡照片上传成功，请耐心等待后台客服审核"));
    }
    EXPECT_EQ(CSendCardImgTip::FirstRunning(), nullptr);
    {
        CSendCardImgTip tip(nullptr, QStringLiteral("绑定成功"));
        now += 5;
        tip.OnTick();
        qvtest::SaveShot(&tip, "bank_upload_tip_running");
        tip.ShowResult(QStringLiteral("银行卡照片上传失败"));
        EXPECT_EQ(tip.Text(), QStringLiteral("绑定成功")) << "the pending text wins";
        qvtest::SaveShot(&tip, "bank_upload_tip_answered");
    }
    // The clock refers to a local variable of this test, so it has to be taken out before the test
    // returns.
    CSendCardImgTip::SetClock(nullptr);
}

// DeliverAnswer carries no upload number, so order alone matches answers to tips. A tip is owed an
// answer once AwaitAnswer was called on it, and the oldest one owed is served first.
TEST(CardPhotoTip, EachAnswerGoesToItsOwnUploadOrNowhere)
{
    qint64 now = 0;
    CSendCardImgTip::SetClock([&now] { return now; });
    const QString success = QStringLiteral("银行卡照片上传成功，请耐心等待后台客服审核");
    const QString failure = QStringLiteral("银行卡照片上传失败");

    // An answer no upload is owed is dropped.
    EXPECT_FALSE(CSendCardImgTip::DeliverAnswer(success));
    {
        // An upload that did not go out is owed nothing: the answer finds no tip.
        CSendCardImgTip unsent(nullptr);
        EXPECT_FALSE(CSendCardImgTip::DeliverAnswer(success));
        EXPECT_EQ(unsent.CurrentPhase(), CSendCardImgTip::Uploading);
    }
    {
        // Two uploads in flight: the answers come in their order.
        CSendCardImgTip first(nullptr);
        first.AwaitAnswer();
        CSendCardImgTip second(nullptr);
        second.AwaitAnswer();
        EXPECT_TRUE(CSendCardImgTip::DeliverAnswer(failure));
        EXPECT_EQ(first.Text(), failure);
        EXPECT_EQ(second.CurrentPhase(), CSendCardImgTip::Uploading);
        EXPECT_TRUE(CSendCardImgTip::DeliverAnswer(success));
        EXPECT_EQ(second.Text(), success);
    }
    {
        // A tip that timed out keeps its failure when its answer comes late.
        CSendCardImgTip late(nullptr);
        late.AwaitAnswer();
        // The time-out is reached at exactly kTimeoutSeconds, not one second later.
        now += CSendCardImgTip::kTimeoutSeconds;
        late.OnTick();
        EXPECT_FALSE(CSendCardImgTip::DeliverAnswer(success));
        EXPECT_EQ(late.Text(), QStringLiteral("文件上传失败"));
    }
    {
        // A new file link carries no answer to an upload sent on the old one.
        auto* lost = new CSendCardImgTip(nullptr);
        lost->AwaitAnswer();
        delete lost;
        emit LinkWatch::Instance().LinkUp(kConnFile);
        CSendCardImgTip next(nullptr);
        next.AwaitAnswer();
        EXPECT_TRUE(CSendCardImgTip::DeliverAnswer(success));
        EXPECT_EQ(next.Text(), success);
    }
    // Nothing may still be owed after the blocks above, or a later upload would get the wrong
    // answer.
    EXPECT_FALSE(CSendCardImgTip::DeliverAnswer(success));
    CSendCardImgTip::SetClock(nullptr);
}

} // namespace

} // namespace cardphototest
