/*
 * Turns text into a QImage of a QR code through a generator looked up in a library loaded at run
 * time. UI text becomes UTF-8 bytes, the generator returns a malloc'ed bitmap with its header, and
 * the pixels are copied into the image before that buffer is freed. A missing generator or a
 * failed encoding ends as a null image.
 */
#include "platform/qr/QrImage.h"

#include "platform/module/ProgramModule.h"
#include "platform/qr/QVNetCi.h"
#include <QByteArray>
#include <QtGlobal>
#include <cstdlib>
#include <cstring>

namespace {

// The generator, with ACE and libqrencode, is loaded with the first QR code.
using GenerateFn = decltype(&QvGenQrCode);

GenerateFn Generator()
{
    // Looked up once per process; a null result is kept too, so a failed load is not tried again.
    static const GenerateFn generate
        = ProgramModuleEntry<GenerateFn>(QStringLiteral("libqvqr_gen.so"), "QvGenQrCode", "QR codes cannot be made");
    return generate;
}

} // namespace

std::string QrContentText(std::string_view utf8Content)
{
    const QByteArray b64 = QByteArray(utf8Content.data(), static_cast<qsizetype>(utf8Content.size())).toBase64();
    return b64.toStdString();
}

QImage DibToImage(const BitmapInfoHeader& header, const void* pixels)
{
    if (!pixels || header.biBitCount != 32 || header.biCompression != kBiRgb || header.biWidth <= 0
        || header.biHeight == 0)
        return {};
    const int w = header.biWidth;
    const bool topDown = header.biHeight < 0;
    const int h = topDown ? -header.biHeight : header.biHeight;
    QImage img(w, h, QImage::Format_RGB32);
    if (img.isNull())
        return {};
    const auto* src = static_cast<const std::uint32_t*>(pixels);
    for (int y = 0; y < h; ++y) {
        // A bottom-up picture stores its last row first: with h = 3, y = 0 reads row 2.
        const int srcRow = topDown ? y : h - 1 - y;
        // BGRX in memory is what Format_RGB32 holds on little-endian machines; copy
        // by value so the layout never depends on the byte order.
        auto* dst = reinterpret_cast<QRgb*>(img.scanLine(y));
        // At four bytes a pixel the source rows need no padding, so row n starts at n * w; the
        // image's own stride is left to scanLine.
        const std::uint32_t* row = src + static_cast<std::size_t>(srcRow) * w;
        for (int x = 0; x < w; ++x)
            dst[x] = 0xFF000000u | (row[x] & 0x00FFFFFFu);
    }
    return img;
}

QImage MakeQrImage(const std::string& text)
{
    const GenerateFn generate = Generator();
    if (!generate)
        return {};
    BitmapInfoHeader header;
    void* pixels = generate(text.c_str(), &header);
    QImage img = DibToImage(header, pixels);
    // The image holds its own copy by now; free accepts the null of a failed encoding.
    std::free(pixels);
    return img;
}

QImage MakeQrImageFromText(const QString& text)
{
    return MakeQrImage(text.toUtf8().toStdString());
}
