#pragma once
// Rectangle tracker of the picture croppers: a frame the user moves and resizes
// with the mouse (or draws afresh by rubber band), kept square, inside its bounds
// and at most 225 pixels a side, drawn in green. Coordinates follow the Windows
// rectangle convention: right and bottom are exclusive (width = right - left).
// The tracker holds no widget: its owner feeds it the mouse and paints it.
#include <QColor>
#include <QCursor>
#include <QPoint>
#include <QRect>
#include <QSize>

class QPainter;

class CRectTrackerEx {
public:
    struct Rect {
        int left = 0;
        int top = 0;
        int right = 0;
        int bottom = 0;
        int width() const { return right - left; }
        int height() const { return bottom - top; }
        bool isEmpty() const { return width() <= 0 || height() <= 0; }
        Rect normalized() const;
        bool contains(QPoint p) const { return p.x() >= left && p.x() < right && p.y() >= top && p.y() < bottom; }
        QRect toQRect() const { return QRect(left, top, width(), height()); }
        static Rect fromQRect(const QRect& r)
        {
            return { r.left(), r.top(), r.left() + r.width(), r.top() + r.height() };
        }
        bool operator==(const Rect&) const = default;
    };

    enum StyleFlag {
        SolidLine = 1,
        DottedLine = 2,
        HatchedBorder = 4,
        ResizeInside = 8,
        ResizeOutside = 16,
        HatchInside = 32,
    };
    enum Hit {
        HitNothing = -1,
        HitTopLeft = 0,
        HitTopRight = 1,
        HitBottomRight = 2,
        HitBottomLeft = 3,
        HitTop = 4,
        HitRight = 5,
        HitBottom = 6,
        HitLeft = 7,
        HitMiddle = 8,
    };
    static constexpr int kMaxSide = 225;

    explicit CRectTrackerEx(int style = SolidLine | ResizeOutside);

    Rect m_rect; // the frame
    Rect m_rectBounds; // the frame must stay inside
    QSize m_sizeMin { 0, 0 };
    int m_nStyle;
    int m_nHandleSize = 6;

    // Keeps the frame square, inside the bounds and at most 225 a side after a
    // change from `old` (called at every change while tracking).
    virtual void OnChangedRect(const Rect& old);
    virtual ~CRectTrackerEx() = default;

    // The frame grown by the outside handles.
    Rect GetTrueRect() const;
    int HitTest(QPoint point) const;
    static Qt::CursorShape CursorForHit(int hit);

    // Mouse tracking. Begin returns false (and tracks nothing) for HitNothing.
    bool BeginTrack(int hit, QPoint point);
    // Starts a new frame at the point, resized by its bottom-right corner.
    void BeginRubberBand(QPoint point);
    void TrackTo(QPoint point);
    // Ends tracking; a rubber band is normalised. Returns whether the frame changed.
    bool EndTrack();
    bool IsTracking() const { return tracking_; }

    // Paints the frame in RGB(0,250,0) following the style bits.
    void Draw(QPainter& painter) const;
    static QColor Color() { return QColor(0, 250, 0); }

private:
    QRect HandleRect(int hit) const;

    bool tracking_ = false;
    bool rubberBand_ = false;
    int hit_ = HitNothing;
    QPoint diff_;
    int startWidth_ = 0;
    int startHeight_ = 0;
    Rect startRect_;
};
