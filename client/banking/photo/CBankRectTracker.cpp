/*
 * Keeps the crop frame inside its limit after each change: left and top are cut, right and bottom
 * are shifted back.
 */
#include "banking/photo/CBankRectTracker.h"

CBankRectTracker::CBankRectTracker()
    : CRectTrackerEx(SolidLine | ResizeOutside)
{
}

void CBankRectTracker::OnChangedRect(const Rect& previous)
{
    Rect& r = m_rect;
    const Rect& limit = m_rectBounds;
    if (r.isEmpty() || limit.isEmpty())
        return;
    if (r.left < limit.left)
        r.left = limit.left;
    // With limit.bottom 200 and a previous height of 50, a bottom of 230 becomes 200 and top 150.
    if (r.bottom > limit.bottom) {
        r.bottom = limit.bottom;
        r.top = limit.bottom - previous.height();
    }
    if (r.top < limit.top)
        r.top = limit.top;
    if (r.right > limit.right) {
        r.right = limit.right;
        r.left = limit.right - previous.width();
    }
}
