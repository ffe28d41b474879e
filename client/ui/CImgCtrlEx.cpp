/*
 * Shows a picture with a crop frame and hands out the part under the frame. Loading turns the file
 * and keeps the result; paintEvent composes it on an off-screen canvas, cuts the crop from there,
 * sends it and draws the frame last. The mouse handlers only drive the tracker and request a
 * repaint, so each drag step delivers a new crop. init_ links the setters to the paint: while it
 * is set, the paint resets the frame, its bounds and its minimum size.
 */
#include "ui/CImgCtrlEx.h"

#include "net/AppMessage.h"

#include <google/protobuf/message.h>

#include <QMouseEvent>
#include <QPainter>
#include <QTransform>

CImgCtrlEx::CImgCtrlEx(QWidget* parent)
    : CImgCtrlEx(parent, std::make_unique<CRectTrackerEx>(CRectTrackerEx::SolidLine | CRectTrackerEx::ResizeOutside))
{
}

CImgCtrlEx::CImgCtrlEx(QWidget* parent, std::unique_ptr<CRectTrackerEx> tracker)
    : QWidget(parent)
    , tracker_(std::move(tracker))
{
    setAttribute(Qt::WA_OpaquePaintEvent);
    // Without tracking, Qt sends moves only while a button is down, and the cursor could not
    // follow the frame's handles.
    setMouseTracking(true);
}

void CImgCtrlEx::SetPicturePath(const QString& path)
{
    path_ = path;
    init_ = true;
    LoadPicture();
    update();
}

void CImgCtrlEx::SetRotation(int quarterTurns)
{
    // The second step brings negative turns into 0-3: -1 gives -1 + 4 = 3.
    rotation_ = ((quarterTurns % 4) + 4) % 4;
    init_ = true;
    LoadPicture();
    update();
}

void CImgCtrlEx::LoadPicture()
{
    picture_ = QImage();
    if (path_.size() <= 1)
        return;
    QImage img;
    if (!img.load(path_))
        return;
    static const int degrees[4] = { 0, 270, 180, 90 };
    if (rotation_ != 0)
        img = img.transformed(QTransform().rotate(degrees[rotation_]));
    picture_ = img.convertToFormat(QImage::Format_RGB32);
}

// Three cases: a picture no wider than the control keeps its size, a wider upright one is scaled
// to the control's height, and any other wider one fills the control. For 200 x 100 in 300 x 300
// the picture starts at (50, 100) and the frame half-side is 100 / 3 = 33, so the frame runs from
// 117 to 183 both ways.
CImgCtrlEx::Placement CImgCtrlEx::Place(int W, int H, int iw, int ih)
{
    Placement out;
    auto square = [&](int d) { return CRectTrackerEx::Rect { W / 2 - d, H / 2 - d, W / 2 + d, H / 2 + d }; };
    if (iw <= W) {
        out.picture = QRect((W - iw) / 2, (H - ih) / 2, iw, ih);
        out.frame = square(std::min(iw, ih) / 3);
        out.bounds = CRectTrackerEx::Rect::fromQRect(out.picture);
        out.bounds = { out.bounds.left + 6, out.bounds.top + 6, out.bounds.right - 6, out.bounds.bottom - 6 };
        out.minSize = QSize(std::min(iw, ih) / 5, std::min(iw, ih) / 5);
    } else if (ih > iw) {
        // Keeps the proportions at full height: 400 x 600 in 300 x 300 gives w2 = 200, drawn from
        // x = 50.
        const int w2 = ih > 0 ? H * iw / ih : 0;
        out.picture = QRect((W - w2) / 2, 0, w2, H);
        out.frame = square(w2 / 3);
        out.bounds = { (W - w2) / 2 + 4, 4, (W - w2) / 2 + w2 - 4, H - 4 };
        out.minSize = QSize(10, 10);
    } else {
        out.picture = QRect(0, 0, W, H);
        out.frame = square(H * 11 / 25);
        out.bounds = { 4, 4, W - 4, H - 4 };
        out.minSize = QSize(10, 10);
    }
    return out;
}

void CImgCtrlEx::paintEvent(QPaintEvent*)
{
    if (path_.size() <= 1)
        return;
    QPainter p(this);
    const int W = width();
    const int H = height();
    // The picture as the user sees it, composed off screen: the crop is taken from
    // it, never from the screen (other windows or the frame itself would show).
    QImage canvas(W, H, QImage::Format_RGB32);
    canvas.fill(Qt::white);
    const Placement place = PlaceFor(W, H, picture_.width(), picture_.height());
    // Placement waits for the paint because it depends on the current widget size; otherwise the
    // user's frame is left alone.
    if (init_) {
        tracker_->m_rect = place.frame;
        tracker_->m_rectBounds = place.bounds;
        tracker_->m_sizeMin = place.minSize;
    }
    drawn_ = place.picture;
    if (!picture_.isNull()) {
        QPainter cp(&canvas);
        cp.setRenderHint(QPainter::SmoothPixmapTransform);
        cp.drawImage(drawn_, picture_);
    }
    p.drawImage(0, 0, canvas);

    const QRect crop = CropArea();
    lastCrop_ = crop.isValid() ? canvas.copy(crop) : QImage();
    emit imageCropped(lastCrop_);
    if (QWidget* parent = parentWidget())
        SendAppMessage(parent, kMsgImageCropped, reinterpret_cast<std::intptr_t>(&lastCrop_), 0);

    init_ = false;
    // The frame goes onto the widget, not the canvas, so it never appears in the crop.
    tracker_->Draw(p);
}

void CImgCtrlEx::mousePressEvent(QMouseEvent* event)
{
    const QPoint pt = event->position().toPoint();
    if (event->button() != Qt::LeftButton || !tracker_->m_rectBounds.contains(pt)) {
        QWidget::mousePressEvent(event);
        return;
    }
    const int hit = tracker_->HitTest(pt);
    // A press inside the bounds but off the frame starts a fresh frame; a press on it moves or
    // resizes.
    if (hit == CRectTrackerEx::HitNothing)
        tracker_->BeginRubberBand(pt);
    else
        tracker_->BeginTrack(hit, pt);
    update();
}

void CImgCtrlEx::mouseMoveEvent(QMouseEvent* event)
{
    const QPoint pt = event->position().toPoint();
    if (tracker_->IsTracking()) {
        tracker_->TrackTo(pt);
        update();
    } else {
        setCursor(CRectTrackerEx::CursorForHit(tracker_->HitTest(pt)));
    }
}

void CImgCtrlEx::mouseReleaseEvent(QMouseEvent* event)
{
    if (tracker_->IsTracking()) {
        // Applies the release position first, so the frame ends where the button was let go.
        tracker_->TrackTo(event->position().toPoint());
        tracker_->EndTrack();
        update();
    }
}

#include "moc_CImgCtrlEx.cpp"
