#pragma once
// The entry of the SVG library (libqvsvg_engine.so, Qt SVG), looked up by name when the
// first SVG image is drawn (ImageRes.cpp), so that the start-up does not load Qt SVG.
#include <QImage>
#include <QSize>
#include <QString>

extern "C" {
// Draws the SVG file at `path` into `out` at `size` (its own size when empty), on a
// transparent background; false (and `out` untouched) when it is not a usable SVG.
bool QvRenderSvg(const QString* path, const QSize* size, QImage* out);
}
