/*
 * Scales a layout made for 1440 x 900 to the current screen and supplies its font, images and
 * stretched frames. Both factors come from ScreenSize, which is asked anew on each call, so a size
 * set by SetSkinScreenSize affects only values computed afterwards.
 */
#include "ui/SkinDraw.h"

#include "app/ImageRes.h"

#include <QGuiApplication>
#include <QPainter>
#include <QScreen>
#include <QStringList>

namespace {
QSize g_screenOverride;

QSize ScreenSize()
{
    // A default QSize() is invalid, so setting one returns to the real screen.
    if (g_screenOverride.isValid())
        return g_screenOverride;
    if (const QScreen* s = QGuiApplication::primaryScreen())
        return s->geometry().size();
    return QSize(1440, 900);
}
} // namespace

double SkinScaleX()
{
    return ScreenSize().width() / 1440.0;
}

double SkinScaleY()
{
    return ScreenSize().height() / 900.0;
}

void SetSkinScreenSize(const QSize& size)
{
    g_screenOverride = size;
}

int SkinX(double value)
{
    // On a screen 1920 wide the factor is 1.333, so 100 becomes 133.
    return static_cast<int>(value * SkinScaleX());
}

int SkinY(double value)
{
    return static_cast<int>(value * SkinScaleY());
}

QFont SkinFont(int pixelHeight)
{
    QFont font;
    font.setFamilies(QStringList { QStringLiteral("宋体"), QStringLiteral("SimSun"), QStringLiteral("Noto Sans CJK SC"),
        QStringLiteral("WenQuanYi Micro Hei") });
    font.setPixelSize(pixelHeight > 0 ? pixelHeight : 1);
    return font;
}

bool LoadImageFromResource(int id, const char* type, QImage& image)
{
    return LoadImageResource(image, QString::fromLatin1(type), id) && !image.isNull();
}

void DrawImageNineGrid(
    QPainter& painter, const QRect& dest, const QImage& image, int srcX, int srcW, int srcH, int corner)
{
    if (image.isNull() || dest.isEmpty() || srcW <= 0 || srcH <= 0)
        return;
    const int c = corner;
    // A cell 30 wide at srcX 0 with corner 5 is cut at 0, 5, 25 and 30; over a dest 100 wide at 0,
    // its middle 20 pixels stretch to 90.
    const int sx[4] = { srcX, srcX + c, srcX + srcW - c, srcX + srcW };
    const int sy[4] = { 0, c, srcH - c, srcH };
    const int dx[4] = { dest.left(), dest.left() + c, dest.left() + dest.width() - c, dest.left() + dest.width() };
    const int dy[4] = { dest.top(), dest.top() + c, dest.top() + dest.height() - c, dest.top() + dest.height() };
    for (int row = 0; row < 3; ++row) {
        for (int col = 0; col < 3; ++col) {
            const QRect s(sx[col], sy[row], sx[col + 1] - sx[col], sy[row + 1] - sy[row]);
            const QRect d(dx[col], dy[row], dx[col + 1] - dx[col], dy[row + 1] - dy[row]);
            // A dest narrower than two corners gives a negative middle width, and that piece is
            // skipped.
            if (s.width() > 0 && s.height() > 0 && d.width() > 0 && d.height() > 0)
                painter.drawImage(d, image, s);
        }
    }
}
