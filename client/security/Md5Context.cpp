/*
 * Computes an MD5 digest incrementally. Update counts the message bits, collects input in a
 * 64-byte buffer and hands full blocks to Transform, which mixes them into four state words.
 * HexDigest pads the message through Finalize when that is still due, then prints the digest.
 * Padding stays in the state, so a context needs Init before it takes a new message; the
 * constructor does this for the first one.
 */
#include "security/Md5Context.h"

#include <cctype>
#include <cstring>

namespace {
constexpr std::uint32_t kSine[64] = {
    0xd76aa478,
    0xe8c7b756,
    0x242070db,
    0xc1bdceee,
    0xf57c0faf,
    0x4787c62a,
    0xa8304613,
    0xfd469501,
    0x698098d8,
    0x8b44f7af,
    0xffff5bb1,
    0x895cd7be,
    0x6b901122,
    0xfd987193,
    0xa679438e,
    0x49b40821,
    0xf61e2562,
    0xc040b340,
    0x265e5a51,
    0xe9b6c7aa,
    0xd62f105d,
    0x02441453,
    0xd8a1e681,
    0xe7d3fbc8,
    0x21e1cde6,
    0xc33707d6,
    0xf4d50d87,
    0x455a14ed,
    0xa9e3e905,
    0xfcefa3f8,
    0x676f02d9,
    0x8d2a4c8a,
    0xfffa3942,
    0x8771f681,
    0x6d9d6122,
    0xfde5380c,
    0xa4beea44,
    0x4bdecfa9,
    0xf6bb4b60,
    0xbebfbc70,
    0x289b7ec6,
    0xeaa127fa,
    0xd4ef3085,
    0x04881d05,
    0xd9d4d039,
    0xe6db99e5,
    0x1fa27cf8,
    0xc4ac5665,
    0xf4292244,
    0x432aff97,
    0xab9423a7,
    0xfc93a039,
    0x655b59c3,
    0x8f0ccc92,
    0xffeff47d,
    0x85845dd1,
    0x6fa87e4f,
    0xfe2ce6e0,
    0xa3014314,
    0x4e0811a1,
    0xf7537e82,
    0xbd3af235,
    0x2ad7d2bb,
    0xeb86d391,
};
// The row is the round and the column the step modulo 4: step 17 is round 1, column 1, a rotation
// by 9.
constexpr int kShift[4][4] = { { 7, 12, 17, 22 }, { 5, 9, 14, 20 }, { 4, 11, 16, 23 }, { 6, 10, 15, 21 } };

// Valid for n from 1 to 31, since n = 0 would shift a 32-bit value by 32, which is undefined.
inline std::uint32_t Rotl(std::uint32_t x, int n)
{
    return (x << n) | (x >> (32 - n));
}
} // namespace

Md5Context& Md5Context::Init()
{
    state_[0] = 0x67452301;
    state_[1] = 0xefcdab89;
    state_[2] = 0x98badcfe;
    state_[3] = 0x10325476;
    count_[0] = count_[1] = 0;
    finalized_ = false;
    return *this;
}

void Md5Context::Update(const void* data, std::uint32_t length)
{
    const auto* input = static_cast<const std::uint8_t*>(data);
    // Bytes already waiting in the buffer, read before the count changes: 640 bits are 80 bytes,
    // so 16 are waiting.
    std::uint32_t index = (count_[0] >> 3) & 0x3f;
    const std::uint32_t low = count_[0] + (length << 3);
    // A sum smaller than before means the low word wrapped: 0xfffffff8 plus one byte (8 bits)
    // gives 0, and the carry goes to the high word.
    if (low < count_[0])
        ++count_[1];
    count_[0] = low;
    count_[1] += length >> 29;
    finalized_ = false;

    std::uint32_t i = 0;
    const std::uint32_t partLen = 64 - index;
    if (length >= partLen) {
        std::memcpy(&buffer_[index], input, partLen);
        Transform(buffer_);
        // With 16 bytes waiting and a length of 200, 48 bytes complete the buffer, blocks at 48
        // and 112 are taken straight from the input, and the 24 bytes from 176 remain.
        for (i = partLen; i + 63 < length; i += 64)
            Transform(&input[i]);
        index = 0;
    }
    // A zero length copies nothing, so the data pointer is not read then.
    if (length > i)
        std::memcpy(&buffer_[index], &input[i], length - i);
}

void Md5Context::Transform(const std::uint8_t block[64])
{
    std::uint32_t x[16];
    // Words are assembled low byte first by shifts, so the result does not depend on the machine's
    // byte order.
    for (int i = 0; i < 16; ++i)
        x[i] = std::uint32_t(block[i * 4]) | (std::uint32_t(block[i * 4 + 1]) << 8)
            | (std::uint32_t(block[i * 4 + 2]) << 16) | (std::uint32_t(block[i * 4 + 3]) << 24);
    std::uint32_t a = state_[0], b = state_[1], c = state_[2], d = state_[3];
    for (int i = 0; i < 64; ++i) {
        const int round = i / 16;
        std::uint32_t f;
        int g;
        switch (round) {
        case 0:
            f = (b & c) | (~b & d);
            g = i;
            break;
        case 1:
            f = (b & d) | (c & ~d);
            g = (5 * i + 1) % 16;
            break;
        case 2:
            f = b ^ c ^ d;
            g = (3 * i + 5) % 16;
            break;
        default:
            f = c ^ (b | ~d);
            g = (7 * i) % 16;
            break;
        }
        const std::uint32_t next = b + Rotl(a + f + kSine[i] + x[g], kShift[round][i % 4]);
        a = d;
        d = c;
        c = b;
        b = next;
    }
    state_[0] += a;
    state_[1] += b;
    state_[2] += c;
    state_[3] += d;
}

void Md5Context::Finalize()
{
    // The length is saved before padding, because the Update calls below also advance the count.
    std::uint8_t bits[8];
    for (int i = 0; i < 4; ++i) {
        bits[i] = std::uint8_t(count_[0] >> (8 * i));
        bits[i + 4] = std::uint8_t(count_[1] >> (8 * i));
    }
    static const std::uint8_t kPadding[64] = { 0x80 };
    const std::uint32_t index = (count_[0] >> 3) & 0x3f;
    // Pads with at least one byte to 56 modulo 64, leaving room for the 8 length bytes: index 3
    // adds 53, index 60 adds 60 and ends in the next block.
    Update(kPadding, index < 56 ? 56 - index : 120 - index);
    Update(bits, 8);
    for (int i = 0; i < 4; ++i)
        for (int j = 0; j < 4; ++j)
            digest_[i * 4 + j] = std::uint8_t(state_[i] >> (8 * j));
    // Set last, since Update clears it; a repeated HexDigest then skips the padding and returns
    // the same digest.
    finalized_ = true;
}

std::string Md5Context::HexDigest()
{
    if (!finalized_)
        Finalize();
    static const char kHex[] = "0123456789abcdef";
    std::string out(32, '0');
    for (int i = 0; i < 16; ++i) {
        out[i * 2] = kHex[digest_[i] >> 4];
        out[i * 2 + 1] = kHex[digest_[i] & 0x0f];
    }
    return out;
}

std::string Md5Context::UpperHexOf(std::string_view bytes)
{
    Md5Context ctx;
    ctx.Update(bytes);
    std::string hex = ctx.HexDigest();
    for (char& ch : hex)
        ch = static_cast<char>(std::toupper(static_cast<unsigned char>(ch)));
    return hex;
}
