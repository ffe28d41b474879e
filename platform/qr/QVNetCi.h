#pragma once
// The QR-code generator. One process-wide object, reached through QrGenerator()
// (an ACE singleton: made on first use, deleted by ACE's object manager at exit).
#include "platform/qr/BitmapInfoHeader.h"

class QVNetCi {
public:
    // Pixel size of one QR module and the width of the white border, in modules.
    static constexpr int kModulePixels = 4;
    static constexpr int kQuietModules = 4;

    // Encodes `text` (a zero-terminated byte string, UTF-8 in this client) and returns
    // a 32-bit top-down picture of it: `header` gets the width and a negative height.
    // The buffer is allocated with malloc and belongs to the caller, who releases it
    // with free(). Returns null (header zeroed) for a null, empty or too long text.
    void* GenQrCode(const char* text, BitmapInfoHeader* header);
};

// The one generator object; null when it cannot be made.
QVNetCi* QrGenerator();

// The generator library's entry, looked up by name where the library is loaded on first
// use: the one generator's GenQrCode (null, header zeroed, when there is no generator).
extern "C" void* QvGenQrCode(const char* text, BitmapInfoHeader* header);
