#pragma once
// Shared drawing helpers of the skinned login windows: the screen factors by which their
// layout (made for a 1440 x 900 screen) is scaled, their font, image loading by resource
// id, and the nine-grid image stretch of edit frames and list icons.
#include <QFont>
#include <QImage>
#include <QRect>
#include <QSize>

class QPainter;

// sx = primary screen width / 1440, sy = primary screen height / 900 (logical pixels).
double SkinScaleX();
double SkinScaleY();
// Test hook: computes the factors from `size` instead of the screen (empty: the screen).
void SetSkinScreenSize(const QSize& size);

// value x sx (or sy), truncated toward zero.
int SkinX(double value);
int SkinY(double value);

// The skinned windows' font "宋体" (GB2312) at `pixelHeight`, with fallbacks for systems
// that lack it.
QFont SkinFont(int pixelHeight);

// Loads image resource `id` of `type` ("PNG") into `image`; false, and a null image,
// when it is missing or unreadable.
bool LoadImageFromResource(int id, const char* type, QImage& image);

// Draws the cell (srcX, 0, srcW, srcH) of `image` over `dest` in nine pieces: the four
// corner squares of `corner` pixels unscaled, the edges stretched along their length and
// the centre stretched both ways.
void DrawImageNineGrid(
    QPainter& painter, const QRect& dest, const QImage& image, int srcX, int srcW, int srcH, int corner);

// Rectangle from Windows-style edges (right and bottom exclusive).
inline QRect RectFromEdges(int left, int top, int right, int bottom)
{
    return QRect(left, top, right - left, bottom - top);
}
