#include "security/Base64.h"

#include <cstring>

namespace {
constexpr char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

void EncodeGroup(const unsigned char* in, char* out)
{
    out[0] = kAlphabet[in[0] >> 2];
    out[1] = kAlphabet[((in[0] & 0x03) << 4) | (in[1] >> 4)];
    out[2] = kAlphabet[((in[1] & 0x0f) << 2) | (in[2] >> 6)];
    out[3] = kAlphabet[in[2] & 0x3f];
}
} // namespace

std::size_t Base64Encode(const unsigned char* src, char* dest, std::size_t length)
{
    const std::size_t n = length ? length : std::strlen(reinterpret_cast<const char*>(src));
    if (n == 0) {
        dest[0] = '\0';
        return 0;
    }
    const std::size_t groups = (n + 2) / 3;
    char* out = dest;
    // Every group but the last is read straight from the input.
    for (std::size_t g = 0; g + 1 < groups; ++g, out += 4)
        EncodeGroup(src + g * 3, out);
    // The last group (1 to 3 bytes) goes through a zeroed scratch word, so no byte
    // beyond the input is read.
    const std::size_t rest = n - (groups - 1) * 3;
    unsigned char scratch[4] = { 0, 0, 0, 0 };
    std::memcpy(scratch, src + (groups - 1) * 3, rest);
    EncodeGroup(scratch, out);
    if (rest < 3)
        out[3] = '=';
    if (rest < 2)
        out[2] = '=';
    out[4] = '\0';
    return groups * 4;
}

std::string Base64Encode(std::string_view bytes)
{
    if (bytes.empty())
        return {};
    std::string out((bytes.size() + 2) / 3 * 4 + 1, '\0');
    const std::size_t written
        = Base64Encode(reinterpret_cast<const unsigned char*>(bytes.data()), out.data(), bytes.size());
    out.resize(written);
    return out;
}
