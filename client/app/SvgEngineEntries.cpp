// The SVG library's entry (SvgEngineApi.h).
#include "app/SvgEngineApi.h"

#include <QPainter>
#include <QSvgRenderer>

bool QvRenderSvg(const QString* path, const QSize* size, QImage* out)
{
    if (!path || !size || !out)
        return false;
    QSvgRenderer renderer(*path);
    if (!renderer.isValid())
        return false;
    // QSize counts as empty when either side is zero or less, so a request of 0x40 also falls back
    // to the file's own size.
    const QSize target = size->isEmpty() ? renderer.defaultSize() : *size;
    if (target.isEmpty())
        return false;
    QImage image(target, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    renderer.render(&painter);
    // Painting ends before the image is handed over.
    painter.end();
    *out = image;
    return true;
}
