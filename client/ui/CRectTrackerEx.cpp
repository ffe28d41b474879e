/*
 * Turns mouse points into changes of m_rect. HitTest tells which part lies under a point;
 * BeginTrack grabs that part, or BeginRubberBand starts a new frame, and TrackTo then moves the
 * edges that part controls until EndTrack. After each change TrackTo passes the previous frame to
 * OnChangedRect, which pushes the new one back into the bounds and squares it. A rubber band can
 * leave m_rect inverted while it is drawn, so drawing and hit testing work on normalized copies.
 */
#include "ui/CRectTrackerEx.h"

#include <QPainter>
#include <algorithm>

using std::min;

CRectTrackerEx::Rect CRectTrackerEx::Rect::normalized() const
{
    return { min(left, right), min(top, bottom), std::max(left, right), std::max(top, bottom) };
}

CRectTrackerEx::CRectTrackerEx(int style)
    : m_nStyle(style)
{
}

// First pushes the frame back at each bound it crosses, then makes the sides equal. The old size
// serves twice: it restores the size at a bound, and it shows whether a side grew or shrank.
void CRectTrackerEx::OnChangedRect(const Rect& o)
{
    Rect& r = m_rect;
    const Rect& b = m_rectBounds;
    // An empty or inverted frame, such as a rubber band just started, is left as it is, and so is
    // a frame without bounds.
    if (r.isEmpty() || b.isEmpty())
        return;
    // No square larger than the shorter side of the bounds can fit, so this caps the sides along
    // with kMaxSide.
    const int s = min(b.width(), b.height());
    const int ow = o.width();
    const int oh = o.height();
    // During a move the old width is also the current one, so the frame stops at the bound with
    // its size kept: 80 wide in bounds 0 to 200, moved to left -15, it becomes 0 to 80.
    if (r.left < b.left) {
        r.left = b.left;
        r.right = b.left + min(s, min(ow, kMaxSide));
    }
    if (r.bottom > b.bottom) {
        r.bottom = b.bottom;
        r.top = b.bottom - oh;
    }
    if (r.top < b.top) {
        r.top = b.top;
        r.bottom = b.top + min(s, min(oh, kMaxSide));
    }
    if (r.right > b.right) {
        r.right = b.right;
        r.left = b.right - ow;
    }
    int w = r.width();
    int h = r.height();
    // The longer side wins if it grew, otherwise the shorter one does. From 100 x 100, pulling the
    // right edge to width 140 gives 140 x 140, and pushing the bottom edge up to height 60 gives
    // 60 x 60. The square is built from the top-left corner.
    if (w > h) {
        const int side = ow < w ? min(s, min(w, kMaxSide)) : min(s, min(h, kMaxSide));
        r.right = r.left + side;
        r.bottom = r.top + min(s, min(r.width(), kMaxSide));
    }
    w = r.width();
    h = r.height();
    // The same choice for a frame that is too tall: from 100 x 100, a width cut to 80 leaves the
    // height ungrown, so both sides become 80.
    if (h > w) {
        const bool grew = oh < h;
        const int side = grew ? min(s, min(h, kMaxSide)) : min(s, min(w, kMaxSide));
        r.right = r.left + side;
        r.bottom = r.top + (grew ? min(s, min(r.height(), kMaxSide)) : min(s, min(r.width(), kMaxSide)));
    }
}

CRectTrackerEx::Rect CRectTrackerEx::GetTrueRect() const
{
    Rect r = m_rect.normalized();
    if (m_nStyle & ResizeOutside) {
        r.left -= m_nHandleSize;
        r.top -= m_nHandleSize;
        r.right += m_nHandleSize;
        r.bottom += m_nHandleSize;
    }
    return r;
}

// Outside handles touch the frame from without, inside ones lie within its corners and edges. With
// a frame from 10 to 110 and handles of 6, the left handle starts at 4 and the right one at 110
// when outside, at 10 and 104 when inside; the middle ones start at 57 either way.
QRect CRectTrackerEx::HandleRect(int hit) const
{
    const Rect r = m_rect.normalized();
    const int n = m_nHandleSize;
    const bool outside = m_nStyle & ResizeOutside;
    const int l = outside ? r.left - n : r.left;
    const int t = outside ? r.top - n : r.top;
    const int rr = outside ? r.right : r.right - n;
    const int bb = outside ? r.bottom : r.bottom - n;
    const int cx = (r.left + r.right - n) / 2;
    const int cy = (r.top + r.bottom - n) / 2;
    switch (hit) {
    case HitTopLeft:
        return QRect(l, t, n, n);
    case HitTopRight:
        return QRect(rr, t, n, n);
    case HitBottomRight:
        return QRect(rr, bb, n, n);
    case HitBottomLeft:
        return QRect(l, bb, n, n);
    case HitTop:
        return QRect(cx, t, n, n);
    case HitRight:
        return QRect(rr, cy, n, n);
    case HitBottom:
        return QRect(cx, bb, n, n);
    case HitLeft:
        return QRect(l, cy, n, n);
    default:
        return QRect();
    }
}

int CRectTrackerEx::HitTest(QPoint point) const
{
    // Handles are tested before the body because inside handles overlap it. Corners come before
    // edge handles, so a corner wins where a small frame makes them overlap.
    if (m_nStyle & (ResizeInside | ResizeOutside)) {
        for (int h = HitTopLeft; h <= HitLeft; ++h)
            if (HandleRect(h).contains(point))
                return h;
    }
    return m_rect.normalized().contains(point) ? HitMiddle : HitNothing;
}

Qt::CursorShape CRectTrackerEx::CursorForHit(int hit)
{
    switch (hit) {
    case HitTopLeft:
    case HitBottomRight:
        return Qt::SizeFDiagCursor;
    case HitTopRight:
    case HitBottomLeft:
        return Qt::SizeBDiagCursor;
    case HitTop:
    case HitBottom:
        return Qt::SizeVerCursor;
    case HitLeft:
    case HitRight:
        return Qt::SizeHorCursor;
    case HitMiddle:
        return Qt::SizeAllCursor;
    default:
        return Qt::ArrowCursor;
    }
}

// A hit outside the handles and the body is refused before any state changes. The frame is
// normalized first, so that left and top really are the edges the left and top handles move.
bool CRectTrackerEx::BeginTrack(int hit, QPoint point)
{
    if (hit < HitTopLeft || hit > HitMiddle)
        return false;
    m_rect = m_rect.normalized();
    tracking_ = true;
    rubberBand_ = false;
    hit_ = hit;
    startRect_ = m_rect;
    startWidth_ = m_rect.width();
    startHeight_ = m_rect.height();
    // Offset between the point and the edges the handle moves.
    const bool movesLeft = hit == HitTopLeft || hit == HitBottomLeft || hit == HitLeft || hit == HitMiddle;
    const bool movesTop = hit == HitTopLeft || hit == HitTopRight || hit == HitTop || hit == HitMiddle;
    // TrackTo subtracts this offset so the edge does not jump to the pointer: a right edge at 100
    // grabbed at 103 gives 3, and a later point at 120 puts the edge at 117.
    diff_ = QPoint(
        point.x() - (movesLeft ? m_rect.left : m_rect.right), point.y() - (movesTop ? m_rect.top : m_rect.bottom));
    return true;
}

void CRectTrackerEx::BeginRubberBand(QPoint point)
{
    m_rect = { point.x(), point.y(), point.x(), point.y() };
    tracking_ = true;
    rubberBand_ = true;
    // The start point stays as the top-left corner and the opposite one follows the mouse with no
    // offset.
    hit_ = HitBottomRight;
    startRect_ = m_rect;
    startWidth_ = startHeight_ = 0;
    diff_ = QPoint(0, 0);
}

void CRectTrackerEx::TrackTo(QPoint point)
{
    if (!tracking_)
        return;
    const Rect old = m_rect;
    const int x = point.x() - diff_.x();
    const int y = point.y() - diff_.y();
    switch (hit_) {
    case HitTopLeft:
        m_rect.left = x;
        m_rect.top = y;
        break;
    case HitTopRight:
        m_rect.right = x;
        m_rect.top = y;
        break;
    case HitBottomRight:
        m_rect.right = x;
        m_rect.bottom = y;
        break;
    case HitBottomLeft:
        m_rect.left = x;
        m_rect.bottom = y;
        break;
    case HitTop:
        m_rect.top = y;
        break;
    case HitRight:
        m_rect.right = x;
        break;
    case HitBottom:
        m_rect.bottom = y;
        break;
    case HitLeft:
        m_rect.left = x;
        break;
    case HitMiddle:
        m_rect.left = x;
        m_rect.top = y;
        // The size comes from the start of the drag, so a move does not build on sizes changed
        // along the way.
        m_rect.right = x + startWidth_;
        m_rect.bottom = y + startHeight_;
        break;
    default:
        return;
    }
    if (!rubberBand_ && hit_ != HitMiddle) {
        // The frame never shrinks below its minimum size; the fixed edges stay put.
        const bool movesLeft = hit_ == HitTopLeft || hit_ == HitBottomLeft || hit_ == HitLeft;
        const bool movesTop = hit_ == HitTopLeft || hit_ == HitTopRight || hit_ == HitTop;
        // An edge pulled past the opposite one gives a negative width, which is caught here too.
        // With a minimum of 40 and the right edge at 100, a left edge dragged to 90 goes back to
        // 60.
        if (m_rect.width() < m_sizeMin.width()) {
            if (movesLeft)
                m_rect.left = m_rect.right - m_sizeMin.width();
            else
                m_rect.right = m_rect.left + m_sizeMin.width();
        }
        if (m_rect.height() < m_sizeMin.height()) {
            if (movesTop)
                m_rect.top = m_rect.bottom - m_sizeMin.height();
            else
                m_rect.bottom = m_rect.top + m_sizeMin.height();
        }
    }
    if (!(old == m_rect))
        OnChangedRect(old);
}

bool CRectTrackerEx::EndTrack()
{
    if (!tracking_)
        return false;
    tracking_ = false;
    // A band drawn up or to the left is still inverted here; it is put in order before the
    // comparison with the start.
    if (rubberBand_)
        m_rect = m_rect.normalized();
    return !(m_rect == startRect_);
}

void CRectTrackerEx::Draw(QPainter& painter) const
{
    painter.save();
    // The frame is painted in untransformed coordinates; save and restore give the caller its
    // transform, pen and brush back.
    painter.resetTransform();
    const Rect r = m_rect.normalized();
    const QColor green = Color();
    QPen pen(green, 1, Qt::SolidLine);
    pen.setJoinStyle(Qt::MiterJoin);
    if (m_nStyle & (SolidLine | DottedLine)) {
        if (m_nStyle & DottedLine)
            pen.setStyle(Qt::DotLine);
        painter.setPen(pen);
        painter.setBrush(Qt::NoBrush);
        // One pixel outside the frame on every side.
        painter.drawRect(QRect(r.left - 1, r.top - 1, r.width() + 1, r.height() + 1));
    }
    if (m_nStyle & HatchInside) {
        painter.setPen(Qt::NoPen);
        painter.setBrush(QBrush(green, Qt::BDiagPattern));
        painter.drawRect(QRect(r.left + 1, r.top + 1, r.width() - 1, r.height() - 1));
    }
    // The top and bottom strips include the corners and the side strips span just the frame's
    // height, so none overlap. Without ResizeOutside both rectangles are equal and the strips are
    // empty.
    if (m_nStyle & HatchedBorder) {
        const Rect t = GetTrueRect();
        const QBrush hatch(green, Qt::Dense4Pattern);
        painter.fillRect(QRect(t.left, t.top, t.width(), r.top - t.top), hatch);
        painter.fillRect(QRect(t.left, r.bottom, t.width(), t.bottom - r.bottom), hatch);
        painter.fillRect(QRect(t.left, r.top, r.left - t.left, r.height()), hatch);
        painter.fillRect(QRect(r.right, r.top, t.right - r.right, r.height()), hatch);
    }
    if (m_nStyle & (ResizeInside | ResizeOutside)) {
        for (int h = HitTopLeft; h <= HitLeft; ++h)
            painter.fillRect(HandleRect(h), green);
    }
    painter.restore();
}
