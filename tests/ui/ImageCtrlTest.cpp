// Picture controls and the crop tracker.
#include "TestWidgets.h"
#include "ui/CImgCtrl.h"
#include "ui/CImgCtrlEx.h"
#include "ui/CRectTrackerEx.h"

#include <QBuffer>
#include <QFile>
#include <QPainter>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

namespace imagectrltest {

using R = CRectTrackerEx::Rect;

// QRect holds x, y, width and height, while R holds left, top, right and bottom, so equal regions
// are written with different numbers in the two.
struct PlaceCase {
    int W, H, iw, ih;
    QRect picture;
    R frame;
    R bounds;
    QSize minSize;
};

TEST(CImgCtrlEx, PlacementTable)
{
    // In the second case 400x600 is halved to 200x300 to fit the height and centred at x = (300 -
    // 200) / 2 = 50. Its bounds lie 4 pixels inside the picture, 54 to 246 across and 4 to 296
    // down. For the unscaled 100x100 picture that inset is 6, from 100 to 106, and the smallest
    // frame is 20x20 instead of 10x10. The starting frame is a centred square in each case, for
    // example 183 - 117 = 66 on a side in the first.
    const PlaceCase cases[] = {
        // natural size, centred
        { 300, 300, 100, 100, QRect(100, 100, 100, 100), { 117, 117, 183, 183 }, { 106, 106, 194, 194 }, { 20, 20 } },
        // tall picture scaled to the full height
        { 300, 300, 400, 600, QRect(50, 0, 200, 300), { 84, 84, 216, 216 }, { 54, 4, 246, 296 }, { 10, 10 } },
        // wide picture stretched over the control
        { 300, 200, 600, 400, QRect(0, 0, 300, 200), { 62, 12, 238, 188 }, { 4, 4, 296, 196 }, { 10, 10 } },
    };
    for (const auto& c : cases) {
        const auto p = CImgCtrlEx::Place(c.W, c.H, c.iw, c.ih);
        EXPECT_EQ(p.picture, c.picture) << c.iw << "x" << c.ih;
        EXPECT_EQ(p.frame, c.frame) << c.iw << "x" << c.ih;
        EXPECT_EQ(p.bounds, c.bounds) << c.iw << "x" << c.ih;
        EXPECT_EQ(p.minSize, c.minSize) << c.iw << "x" << c.ih;
    }
}

// The tracker's rectangle already holds the changed value when OnChangedRect is called; the old
// one is passed in so that it can tell which side moved.
struct TrackCase {
    const char* name;
    R bounds;
    R old;
    R changed;
    R expected;
};

TEST(CRectTrackerEx, ChangedRectTable)
{
    // The side that changed sets the square: narrowing 100x100 to 80x100 gives 80x80, while
    // growing it to 100x140 gives 140x140. The side is limited to 225, so 10 + 225 = 235 in the
    // first case, and to the smaller side of the bounds, 80 in the 120x80 case. A frame pushed
    // over an edge is set against that edge with its old size: a bottom of 210 in bounds of 200
    // with height 50 becomes 150 to 200.
    const TrackCase cases[] = {
        { "grown to 240x230 is capped square at 225", { 0, 0, 300, 300 }, { 10, 10, 110, 110 }, { 10, 10, 250, 240 },
            { 10, 10, 235, 235 } },
        { "moved past the left edge keeps its old width", { 20, 20, 280, 280 }, { 30, 30, 130, 130 },
            { 10, 30, 110, 130 }, { 20, 30, 120, 130 } },
        { "old width over 225 is capped when pinned left", { 20, 20, 280, 280 }, { 30, 30, 270, 270 },
            { 10, 30, 250, 270 }, { 20, 30, 245, 255 } },
        { "moved past the bottom keeps its height", { 0, 0, 200, 200 }, { 50, 100, 100, 150 }, { 50, 160, 100, 210 },
            { 50, 150, 100, 200 } },
        { "moved past the right edge keeps its width", { 0, 0, 200, 200 }, { 100, 50, 150, 100 }, { 160, 50, 210, 100 },
            { 150, 50, 200, 100 } },
        { "taller than wide after shrinking the width", { 0, 0, 300, 300 }, { 10, 10, 110, 110 }, { 10, 10, 90, 110 },
            { 10, 10, 90, 90 } },
        { "taller after growing the height", { 0, 0, 300, 300 }, { 10, 10, 110, 110 }, { 10, 10, 110, 150 },
            { 10, 10, 150, 150 } },
        { "small bounds cap the side", { 0, 0, 120, 80 }, { 0, 0, 40, 40 }, { 0, 0, 100, 70 }, { 0, 0, 80, 80 } },
        { "empty frame is left alone", { 0, 0, 300, 300 }, { 10, 10, 10, 10 }, { 10, 10, 10, 40 }, { 10, 10, 10, 40 } },
    };
    for (const auto& c : cases) {
        // A fresh tracker for each case, so that no size or drag state carries over from the one
        // before.
        CRectTrackerEx t;
        t.m_rectBounds = c.bounds;
        t.m_rect = c.changed;
        t.OnChangedRect(c.old);
        EXPECT_EQ(t.m_rect, c.expected) << c.name;
    }
}

TEST(CRectTrackerEx, HandleDragAndRubberBand)
{
    CRectTrackerEx t;
    t.m_rectBounds = { 0, 0, 300, 300 };
    t.m_rect = { 50, 50, 100, 100 };
    t.m_sizeMin = { 10, 10 };
    // The bottom-right handle lies outside the frame.
    const int hit = t.HitTest(QPoint(102, 102));
    EXPECT_EQ(hit, CRectTrackerEx::HitBottomRight);
    ASSERT_TRUE(t.BeginTrack(hit, QPoint(102, 102)));
    // The pointer moves by 40 and 20, which would make the frame 90x70; the wider side wins and
    // gives 90x90.
    t.TrackTo(QPoint(142, 122));
    EXPECT_EQ(t.m_rect.width(), t.m_rect.height());
    EXPECT_EQ(t.m_rect.width(), 90);
    t.EndTrack();

    // Rubber band down and right: square inside the bounds.
    t.BeginRubberBand(QPoint(200, 200));
    t.TrackTo(QPoint(260, 230));
    // This point lies outside the bounds on both axes, so the band has to be limited and stay
    // square at the same time.
    t.TrackTo(QPoint(320, 330));
    EXPECT_LE(t.m_rect.right, 300);
    EXPECT_LE(t.m_rect.bottom, 300);
    EXPECT_EQ(t.m_rect.width(), t.m_rect.height());
    t.EndTrack();
    // Up and left: only normalised.
    t.BeginRubberBand(QPoint(200, 200));
    t.TrackTo(QPoint(150, 120));
    t.EndTrack();
    // The band measures 50x80, so a drag in this direction is not made square; its corners are
    // just swapped so that left and top are the smaller values.
    EXPECT_EQ(t.m_rect, R({ 150, 120, 200, 200 }));
}

TEST(CRectTrackerEx, DrawsGreenFrameAndHandles)
{
    CRectTrackerEx t;
    t.m_rect = { 20, 20, 60, 60 };
    QImage img(100, 100, QImage::Format_RGB32);
    img.fill(Qt::white);
    QPainter p(&img);
    t.Draw(p);
    // The painter has to finish with the image before its pixels are read.
    p.end();
    EXPECT_TRUE(SameColor(img.pixel(19, 40), QColor(0, 250, 0), 0)); // frame one pixel outside
    EXPECT_TRUE(SameColor(img.pixel(40, 40), Qt::white, 0)); // inside untouched
    EXPECT_TRUE(SameColor(img.pixel(62, 62), QColor(0, 250, 0), 0)); // outside handle
}

namespace {
// The file name is built from the size alone, so a second picture of the same size in one folder
// replaces the first. PNG is lossless, which lets tests compare colours exactly.
QString WritePicture(const QTemporaryDir& dir, int w, int h, const QColor& color)
{
    QImage img(w, h, QImage::Format_RGB32);
    img.fill(color);
    const QString path = dir.filePath(QStringLiteral("%1x%2.png").arg(w).arg(h));
    img.save(path);
    return path;
}
} // namespace

TEST(CImgCtrlEx, EveryPaintSendsTheCropFromThePicture)
{
    QTemporaryDir dir;
    MessageSink parent;
    // The parent widget owns the cropper and deletes it, so the test does not.
    auto* cropper = new CImgCtrlEx(&parent);
    cropper->resize(300, 300);
    QSignalSpy spy(cropper, &CImgCtrlEx::imageCropped);
    cropper->SetPicturePath(WritePicture(dir, 100, 100, QColor(200, 30, 30)));
    // Grabbing paints the control without showing it. This first paint places the frame and clears
    // the initialise flag, so the tracker's values are read only afterwards.
    cropper->grab();
    EXPECT_FALSE(cropper->GetInitialise());
    EXPECT_EQ(cropper->Tracker().m_rect, R({ 117, 117, 183, 183 }));
    EXPECT_EQ(cropper->Tracker().m_rectBounds, R({ 106, 106, 194, 194 }));
    ASSERT_EQ(parent.records.size(), 1u);
    EXPECT_EQ(parent.records[0].msg, 1442);
    ASSERT_EQ(parent.images.size(), 1u);
    const QImage crop = parent.images[0];
    EXPECT_EQ(crop.size(), QSize(66, 66));
    // Pixels of the picture only: no frame, handles or other windows.
    for (QPoint pt : { QPoint(0, 0), QPoint(65, 65), QPoint(33, 33) })
        EXPECT_TRUE(SameColor(crop.pixel(pt), QColor(200, 30, 30), 0));
    // Nothing changed in between, yet the second paint reports the crop again, by the message and
    // by the signal.
    cropper->grab();
    EXPECT_EQ(parent.records.size(), 2u);
    EXPECT_EQ(spy.count(), 2);
}

TEST(CImgCtrlEx, PressesOutsideTheBoundsDoNothingInsideStartARubberBand)
{
    QTemporaryDir dir;
    CImgCtrlEx cropper;
    cropper.resize(300, 300);
    cropper.SetPicturePath(WritePicture(dir, 400, 600, Qt::darkCyan));
    cropper.show();
    // A paint has to come first, because it sets the frame and bounds that the presses are tested
    // against.
    cropper.grab();
    const R start = cropper.Tracker().m_rect;
    // With this 400x600 picture the bounds begin at x = 54, so x = 20 lies on the control but
    // outside them.
    QTest::mousePress(&cropper, Qt::LeftButton, {}, QPoint(20, 150));
    QTest::mouseRelease(&cropper, Qt::LeftButton, {}, QPoint(20, 150));
    EXPECT_EQ(cropper.Tracker().m_rect, start);

    // This point is inside the bounds but outside the starting frame, which begins at 84, so the
    // press starts a new band there. The 40x30 drag then ends up square.
    QTest::mousePress(&cropper, Qt::LeftButton, {}, QPoint(60, 20));
    QTest::mouseMove(&cropper, QPoint(100, 50));
    QTest::mouseRelease(&cropper, Qt::LeftButton, {}, QPoint(100, 50));
    EXPECT_EQ(cropper.Tracker().m_rect.left, 60);
    EXPECT_EQ(cropper.Tracker().m_rect.top, 20);
    EXPECT_EQ(cropper.Tracker().m_rect.width(), cropper.Tracker().m_rect.height());
}

TEST(CImgCtrlEx, RotationTurnsThePicture)
{
    QTemporaryDir dir;
    CImgCtrlEx cropper;
    cropper.SetPicturePath(WritePicture(dir, 40, 10, Qt::gray));
    EXPECT_EQ(cropper.TurnedPicture().size(), QSize(40, 10));
    cropper.Rotate();
    // One step is a quarter turn, which swaps width and height.
    EXPECT_EQ(cropper.TurnedPicture().size(), QSize(10, 40));
    EXPECT_TRUE(cropper.GetInitialise());
    // From 3 the next step wraps round to 0, the unturned picture.
    cropper.SetRotation(3);
    cropper.Rotate();
    EXPECT_EQ(cropper.GetRotation(), 0);
}

TEST(CImgCtrl, ModesPaintTheirPictures)
{
    QTemporaryDir dir;
    CImgCtrl ctrl;
    ctrl.resize(60, 60);
    // One-shot bitmap modes fall back to the file mode after one paint.
    ctrl.SetImage(CImgCtrl::ModeBitmap1005, QString());
    EXPECT_FALSE(ctrl.CurrentImage().isNull());
    ctrl.grab();
    EXPECT_EQ(ctrl.GetMode(), CImgCtrl::ModeFile);

    // A missing file shows bitmap 103 and, with the save flag, writes temp.jpg once.
    CImgCtrl::SetSaveFolder(dir.path());
    ctrl.SetSaveFlag(true);
    ctrl.SetImage(CImgCtrl::ModeFile, dir.filePath(QStringLiteral("none.jpg")));
    ctrl.grab();
    EXPECT_TRUE(QFile::exists(CImgCtrl::SavedImagePath()));
    // The save folder is static and would otherwise still point to the temporary folder after this
    // test has removed it.
    CImgCtrl::SetSaveFolder(QString());

    // Picture bytes.
    QImage jpeg(8, 8, QImage::Format_RGB32);
    jpeg.fill(Qt::blue);
    QByteArray bytes;
    QBuffer buf(&bytes);
    buf.open(QIODevice::WriteOnly);
    // The variable is called jpeg, but the bytes are PNG, encoded in memory through the buffer.
    jpeg.save(&buf, "PNG");
    ctrl.SetPictureBytes(bytes);
    ctrl.SetImage(CImgCtrl::ModeBytes, QString());
    EXPECT_TRUE(SameColor(ctrl.grab().toImage().pixel(30, 30), Qt::blue));
    ctrl.SetPictureBytes(QByteArray("not a picture"));
    // The control is still in bytes mode, so unreadable bytes give a null image rather than
    // leaving the blue one in place.
    EXPECT_TRUE(ctrl.CurrentImage().isNull());

    // QR mode asks the installed generator for the text.
    QString asked;
    CImgCtrl::SetQrGenerator([&](const QString& text) {
        asked = text;
        QImage qr(21, 21, QImage::Format_RGB32);
        qr.fill(Qt::black);
        return qr;
    });
    ctrl.SetImage(CImgCtrl::ModeQr, QStringLiteral("aGVsbG8="));
    EXPECT_TRUE(SameColor(ctrl.grab().toImage().pixel(30, 30), Qt::black));
    // The generator gets the text exactly as it was set, with no decoding on the way.
    EXPECT_EQ(asked, QStringLiteral("aGVsbG8="));
    // The generator is static and its lambda refers to the local string, so it must be removed
    // before this test returns. Without one, QR mode has a null image.
    CImgCtrl::SetQrGenerator(nullptr);
    ctrl.SetImage(CImgCtrl::ModeQr, QStringLiteral("other"));
    EXPECT_TRUE(ctrl.CurrentImage().isNull());
}

} // namespace imagectrltest
