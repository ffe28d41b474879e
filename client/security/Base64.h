#pragma once
// Base64 of RFC 4648 (standard alphabet, '=' padding, no line breaks), used to turn the
// UTF-8 text of a QR code into the ASCII text the QR generator draws.
#include <cstddef>
#include <string>
#include <string_view>

// Writes the encoding of `length` bytes of `src` and a terminating NUL into `dest`, which
// must hold 4 * ceil(length / 3) + 1 characters. A length of 0 takes `src` as a
// NUL-terminated text. Returns the number of characters written, NUL not counted.
std::size_t Base64Encode(const unsigned char* src, char* dest, std::size_t length);

// The same into a string (the usual form for callers that do not manage buffers).
std::string Base64Encode(std::string_view bytes);
