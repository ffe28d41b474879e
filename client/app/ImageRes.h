#pragma once
// The one lookup of our own images by resource id. Images are compiled into the Qt
// resource as :/png/<id>.png, :/svg/<id>.svg or :/gif/<id>.gif (client/res).
#include <QImage>
#include <QPixmap>
#include <QSize>
#include <QString>
#include <vector>

// Resource path of image `id` (":/png/<id>.png", then svg, then gif); empty when none.
QString ResImagePath(int id);

// The image `id` as a pixmap / image. SVG images are rendered at `size` (their own
// size when `size` is empty); raster images are returned as they are. Null when missing.
QPixmap LoadResImage(int id, const QSize& size = {});
QImage LoadResQImage(int id, const QSize& size = {});

// By resource type and id, as the dialogs name them ("PNG", "JPG", "BMP", "GIF"):
// looks under :/<type in lower case>/<id>.<type> first, then falls back to
// LoadResQImage(id). `image` is cleared first; false (and a null image) when missing.
bool LoadImageResource(QImage& image, const QString& type, int id);
// PNG resource `id` into `image`; false when missing.
bool LoadPngResource(int id, QImage& image);

// Decodes the raster images `ids` on a thread of their own, in this order, ahead of a
// window that is about to read them: each is then taken once from there (waiting for it
// if it is not ready yet) instead of being decoded on the UI thread. Images read again
// later are decoded as usual.
void PrefetchResImages(const std::vector<int>& ids);
