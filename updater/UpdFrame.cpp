/*
 * Encodes requests and decodes reply headers byte by byte, so the result does not depend on the
 * host's byte order or on alignment. The read helpers check no lengths: the caller must know that
 * 2 or 4 bytes are there, as ParseReplyFrame() does before it reads.
 */
#include "UpdFrame.h"

namespace UpdFrame {

uint32_t ReadU32(const char* p)
{
    // As plain char, a byte such as 0x9C could be negative and would set all the higher bits. The
    // bytes 9C 2F 00 00 read as 0x2F9C.
    const auto* b = reinterpret_cast<const unsigned char*>(p);
    return uint32_t(b[0]) | uint32_t(b[1]) << 8 | uint32_t(b[2]) << 16 | uint32_t(b[3]) << 24;
}

uint16_t ReadU16(const char* p)
{
    const auto* b = reinterpret_cast<const unsigned char*>(p);
    return static_cast<uint16_t>(b[0] | b[1] << 8);
}

void AppendU32(QByteArray& out, uint32_t value)
{
    for (int i = 0; i < 4; ++i)
        out.append(static_cast<char>((value >> (8 * i)) & 0xFF));
}

void AppendU16(QByteArray& out, uint16_t value)
{
    out.append(static_cast<char>(value & 0xFF));
    out.append(static_cast<char>(value >> 8));
}

std::optional<QByteArray> BuildRequestFrame(uint32_t type, const QByteArray& payload)
{
    if (payload.size() > kMaxRequestPayload)
        return std::nullopt;
    QByteArray frame;
    frame.reserve(kRequestHeaderBytes + payload.size());
    // Counts what follows this first word: four more words and the payload. A payload of 30 bytes
    // gives 46 here and a frame of 50.
    AppendU32(frame, static_cast<uint32_t>(payload.size() + 16));
    AppendU32(frame, kMarker);
    AppendU32(frame, type);
    AppendU32(frame, 0);
    AppendU32(frame, static_cast<uint32_t>(payload.size()));
    frame.append(payload);
    return frame;
}

bool ParseReplyFrame(const char* frame, int length, ReplyHeader& header, const char*& data)
{
    if (length < kReplyHeaderBytes)
        return false;
    header.type = ReadU32(frame);
    header.total = ReadU32(frame + 12);
    header.sequence = ReadU16(frame + 16);
    header.fragmentLength = ReadU32(frame + 20);
    // The length check above keeps the subtraction from going negative. A frame of 30 bytes may
    // announce at most 6 bytes of data; bytes beyond the announced data are accepted.
    if (header.fragmentLength > static_cast<uint32_t>(length - kReplyHeaderBytes))
        return false;
    data = frame + kReplyHeaderBytes;
    return true;
}

} // namespace UpdFrame
