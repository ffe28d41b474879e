#include "frame/CViewStartPage.h"

#include "app/ImageRes.h"

#include <QPainter>

CViewStartPage::CViewStartPage(QWidget* parent)
    : CViewBase(parent)
{
    setObjectName(QStringLiteral("CViewStartPage"));
}

QRect CViewStartPage::PictureRect(const QSize& image, const QSize& view)
{
    const int w = image.width(), h = image.height();
    const int W = view.width(), H = view.height();
    int x = 0, y = 0, dw = W, dh = H;
    if (w < W) {
        x = (W - w) / 2;
        dw = w;
    }
    if (h < H) {
        y = (H - h) / 2;
        dh = h;
    }
    return QRect(x, y, dw, dh);
}

void CViewStartPage::paintEvent(QPaintEvent* e)
{
    CViewBase::paintEvent(e); // the background first, as the picture may not cover it
    // Decoded on every paint, as the picture may be replaced between paints.
    QImage img;
    if (!LoadImageResource(img, QStringLiteral("JPG"), kPictureId) || img.isNull())
        return;
    QPainter p(this);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    p.drawImage(PictureRect(img.size(), size()), img);
}

#include "moc_CViewStartPage.cpp"
