#pragma once
// Header of a device-independent bitmap as the QR callers draw it: the field
// layout of the classic 40-byte DIB header. A negative height means the rows are
// stored top-down; with 32 bits per pixel and no compression no colour table follows.
#include <cstdint>

struct BitmapInfoHeader {
    std::uint32_t biSize = 0;
    std::int32_t biWidth = 0;
    std::int32_t biHeight = 0;
    std::uint16_t biPlanes = 0;
    std::uint16_t biBitCount = 0;
    std::uint32_t biCompression = 0;
    std::uint32_t biSizeImage = 0;
    std::int32_t biXPelsPerMeter = 0;
    std::int32_t biYPelsPerMeter = 0;
    std::uint32_t biClrUsed = 0;
    std::uint32_t biClrImportant = 0;
};
static_assert(sizeof(BitmapInfoHeader) == 40, "DIB header must keep its 40-byte layout");

constexpr std::uint32_t kBiRgb = 0; // uncompressed pixels
