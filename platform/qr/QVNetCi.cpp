/*
 * Draws a text as a QR code into a 32-bit bitmap and fills in the matching header. The pixels come
 * from malloc, so the caller owns them and releases them with free(). The free functions work on
 * one QVNetCi made at first use; its null mutex does no locking, so that first use must not happen
 * on two threads at once.
 */
#include "platform/qr/QVNetCi.h"

#include <ace/Null_Mutex.h>
#include <ace/Singleton.h>
#include <cstdlib>
#include <cstring>
#include <qrencode.h>

namespace {

constexpr std::uint32_t kBlack = 0x00000000; // B, G, R, unused
constexpr std::uint32_t kWhite = 0x00FFFFFF;

} // namespace

void* QVNetCi::GenQrCode(const char* text, BitmapInfoHeader* header)
{
    if (!header)
        return nullptr;
    *header = BitmapInfoHeader {};
    // The header is already zeroed, and stays so on every failure below.
    if (!text || !*text)
        return nullptr;

    // Level M, smallest version that holds the text, byte mode, case kept.
    QRcode* code = QRcode_encodeString(text, 0, QR_ECLEVEL_M, QR_MODE_8, 1);
    if (!code)
        return nullptr;

    const int modules = code->width + 2 * kQuietModules;
    const int side = modules * kModulePixels;
    const std::size_t pixels = static_cast<std::size_t>(side) * side;
    auto* out = static_cast<std::uint32_t*>(std::malloc(pixels * sizeof(std::uint32_t)));
    if (!out) {
        QRcode_free(code);
        return nullptr;
    }
    for (int y = 0; y < side; ++y) {
        // Negative in the leading quiet zone, which the range check below leaves white.
        const int my = y / kModulePixels - kQuietModules;
        std::uint32_t* row = out + static_cast<std::size_t>(y) * side;
        for (int x = 0; x < side; ++x) {
            const int mx = x / kModulePixels - kQuietModules;
            bool dark = false;
            // libqrencode keeps the colour in bit 0 of each module's byte; the other bits are
            // flags.
            if (mx >= 0 && my >= 0 && mx < code->width && my < code->width)
                dark = code->data[my * code->width + mx] & 1;
            row[x] = dark ? kBlack : kWhite;
        }
    }
    QRcode_free(code);

    header->biSize = sizeof(BitmapInfoHeader);
    header->biWidth = side;
    header->biHeight = -side; // top-down
    header->biPlanes = 1;
    header->biBitCount = 32;
    header->biCompression = kBiRgb;
    header->biSizeImage = static_cast<std::uint32_t>(pixels * sizeof(std::uint32_t));
    // 96 / 0.0254 is 3779.5 pixels per metre, rounded up.
    header->biXPelsPerMeter = 3780; // 96 dpi
    header->biYPelsPerMeter = 3780;
    return out;
}

QVNetCi* QrGenerator()
{
    return ACE_Singleton<QVNetCi, ACE_Null_Mutex>::instance();
}

void* QvGenQrCode(const char* text, BitmapInfoHeader* header)
{
    if (QVNetCi* gen = QrGenerator())
        return gen->GenQrCode(text, header);
    if (header)
        *header = BitmapInfoHeader {};
    return nullptr;
}
