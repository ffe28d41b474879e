#include "app/ImageRes.h"

#include <QFile>
#include <QFileInfo>
#include <QImageReader>
#include <QPainter>
#include <QSvgRenderer>

namespace {
QString Candidate(const char* folder, int id, const char* ext)
{
    return QStringLiteral(":/%1/%2.%3").arg(QLatin1String(folder)).arg(id).arg(QLatin1String(ext));
}

// Reads a raster image whose format its suffix names. Qt's automatic detection would
// load and ask every image-format plugin first (SVG, GIF, ICO, JPEG and their
// libraries), even for a PNG it decodes itself; naming the format loads only the
// plugin of that format, if it needs one.
QImage ReadRasterImage(const QString& path)
{
    QImageReader reader(path, QFileInfo(path).suffix().toLower().toLatin1());
    reader.setAutoDetectImageFormat(false);
    return reader.read();
}

QImage RenderSvg(const QString& path, const QSize& size)
{
    QSvgRenderer renderer(path);
    if (!renderer.isValid())
        return {};
    QSize target = size.isEmpty() ? renderer.defaultSize() : size;
    if (target.isEmpty())
        return {};
    QImage image(target, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    renderer.render(&painter);
    return image;
}
}

QString ResImagePath(int id)
{
    for (const auto& [folder, ext] : { std::pair { "png", "png" }, { "svg", "svg" }, { "gif", "gif" } }) {
        QString path = Candidate(folder, id, ext);
        if (QFile::exists(path))
            return path;
    }
    return {};
}

QImage LoadResQImage(int id, const QSize& size)
{
    const QString path = ResImagePath(id);
    if (path.isEmpty())
        return {};
    if (path.endsWith(QLatin1String(".svg")))
        return RenderSvg(path, size);
    return ReadRasterImage(path);
}

QPixmap LoadResImage(int id, const QSize& size)
{
    QImage image = LoadResQImage(id, size);
    return image.isNull() ? QPixmap() : QPixmap::fromImage(image);
}

bool LoadImageResource(QImage& image, const QString& type, int id)
{
    image = QImage();
    const QString lower = type.toLower();
    if (!lower.isEmpty() && lower != QLatin1String("svg")) {
        const QString path = QStringLiteral(":/%1/%2.%1").arg(lower).arg(id);
        if (QFile::exists(path)) {
            image = ReadRasterImage(path);
            if (!image.isNull())
                return true;
        }
    }
    image = LoadResQImage(id);
    return !image.isNull();
}

bool LoadPngResource(int id, QImage& image)
{
    return LoadImageResource(image, QStringLiteral("PNG"), id);
}
