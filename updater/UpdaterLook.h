#pragma once

#include <QFont>
#include <QString>

// Fonts and image paths shared by the updater's two windows.
namespace UpdaterLook {

// A font of the named family (with CJK fallbacks) at `pixelSize`.
QFont Font(const QString& family, int pixelSize);

// The resource path of an image by its id (":/updater/<id>.png").
QString ImagePath(int id);

} // namespace UpdaterLook
