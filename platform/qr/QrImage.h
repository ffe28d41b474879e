#pragma once
// Qt-side helpers around the QR generator: the text a QR code carries and the
// generator's bitmap as a QImage for painting, copying or saving.
#include "platform/qr/BitmapInfoHeader.h"
#include <QImage>
#include <QString>
#include <string>
#include <string_view>

// The content text of the client's QR codes: the UTF-8 content, Base64-encoded.
std::string QrContentText(std::string_view utf8Content);

// Copies a 32-bit top-down (or bottom-up) DIB into an RGB32 image; a null image
// for a null buffer or a header it does not describe.
QImage DibToImage(const BitmapInfoHeader& header, const void* pixels);

// Encodes `text` (bytes as given: UTF-8 in this client) with the process-wide
// generator; a null image when nothing can be made.
QImage MakeQrImage(const std::string& text);
// The same for a text of the UI: converted to UTF-8 first.
QImage MakeQrImageFromText(const QString& text);
