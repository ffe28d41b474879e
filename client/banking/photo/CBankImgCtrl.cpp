/*
 * Places the card picture and its start frame in the control, and takes the crop area from the
 * tracker, cut to the control.
 */
#include "banking/photo/CBankImgCtrl.h"

#include "banking/photo/CBankRectTracker.h"

#include <algorithm>

CBankImgCtrl::CBankImgCtrl(QWidget* parent)
    : CImgCtrlEx(parent, std::make_unique<CBankRectTracker>())
{
    setObjectName(QStringLiteral("1159"));
    setAccessibleName(QStringLiteral("银行卡照片"));
}

CImgCtrlEx::Placement CBankImgCtrl::PlaceCard(int W, int H, int iw, int ih)
{
    using Rect = CRectTrackerEx::Rect;
    const int cx = W / 2;
    const int cy = H / 2;
    auto square = [&](int d) { return Rect { cx - d, cy - d, cx + d, cy + d }; };
    Placement out;
    // Tall pictures are scaled to the full height: 600 x 800 in 480 x 320 gives width 240 at x
    // 120, with a frame from (160, 80) to (320, 240).
    if (iw > W && ih > iw) {
        const int o = ih > 0 ? iw * H / ih : 0;
        const int x = (W - o) / 2;
        out.picture = QRect(x, 0, o, H);
        out.frame = square(o / 3);
        out.bounds = { x + 6, 6, x + o - 6, H - 6 };
        out.minSize = QSize(10, 10);
    } else if (iw > W) {
        out.picture = QRect(0, 0, W, H);
        out.frame = { W / 8, cy - 11 * H / 25, 7 * W / 8, cy + 11 * H / 25 };
        out.bounds = { 6, 6, W - 6, H - 6 };
        out.minSize = QSize(10, 10);
    } else {
        const int x = (W - iw) / 2;
        const int y = (H - ih) / 2;
        out.picture = QRect(x, y, iw, ih);
        out.frame = square(std::min(iw, ih) / 3);
        out.bounds = { x + 6, y + 6, x + iw - 6, y + ih - 6 };
        out.minSize = QSize(iw / 5, ih / 5);
    }
    return out;
}

QRect CBankImgCtrl::CropArea() const
{
    // The frame with its handles, as much of it as lies on the control.
    return Tracker().GetTrueRect().normalized().toQRect().intersected(rect());
}

#include "moc_CBankImgCtrl.cpp"
