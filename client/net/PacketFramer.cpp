#include "net/PacketFramer.h"

#include <array>
#include <cstring>

namespace {

// The 256-entry table of the reflected polynomial 0xEDB88320 (tables[0]), and seven
// derived tables that let the loop take eight bytes per step (same result).
using CrcTables = std::array<std::array<std::uint32_t, 256>, 8>;

CrcTables MakeCrcTables()
{
    CrcTables t {};
    for (std::uint32_t i = 0; i < 256; ++i) {
        std::uint32_t c = i;
        for (int k = 0; k < 8; ++k)
            c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
        t[0][i] = c;
    }
    for (std::size_t k = 1; k < 8; ++k)
        for (std::size_t i = 0; i < 256; ++i)
            t[k][i] = (t[k - 1][i] >> 8) ^ t[0][t[k - 1][i] & 0xFF];
    return t;
}

const CrcTables& Tables()
{
    static const CrcTables tables = MakeCrcTables();
    return tables;
}

void PutU32(char* p, std::uint32_t v)
{
    p[0] = static_cast<char>(v & 0xFF);
    p[1] = static_cast<char>((v >> 8) & 0xFF);
    p[2] = static_cast<char>((v >> 16) & 0xFF);
    p[3] = static_cast<char>((v >> 24) & 0xFF);
}

void PutU16(char* p, std::uint16_t v)
{
    p[0] = static_cast<char>(v & 0xFF);
    p[1] = static_cast<char>((v >> 8) & 0xFF);
}

std::uint32_t GetU32(const char* p)
{
    const auto* u = reinterpret_cast<const unsigned char*>(p);
    return std::uint32_t(u[0]) | (std::uint32_t(u[1]) << 8) | (std::uint32_t(u[2]) << 16) | (std::uint32_t(u[3]) << 24);
}

std::uint16_t GetU16(const char* p)
{
    const auto* u = reinterpret_cast<const unsigned char*>(p);
    return static_cast<std::uint16_t>(u[0] | (u[1] << 8));
}

} // namespace

std::uint32_t Crc32(const void* data, std::size_t length)
{
    const auto& t = Tables();
    const auto* p = static_cast<const unsigned char*>(data);
    std::uint32_t crc = 0xFFFFFFFFu;
    for (; length >= 8; p += 8, length -= 8) {
        const std::uint32_t one = GetU32(reinterpret_cast<const char*>(p)) ^ crc;
        const std::uint32_t two = GetU32(reinterpret_cast<const char*>(p + 4));
        crc = t[7][one & 0xFF] ^ t[6][(one >> 8) & 0xFF] ^ t[5][(one >> 16) & 0xFF] ^ t[4][one >> 24] ^ t[3][two & 0xFF]
            ^ t[2][(two >> 8) & 0xFF] ^ t[1][(two >> 16) & 0xFF] ^ t[0][two >> 24];
    }
    for (; length; ++p, --length)
        crc = t[0][(crc ^ *p) & 0xFF] ^ (crc >> 8);
    return crc ^ 0xFFFFFFFFu;
}

std::string PacketFramer::BuildFrame(const char* payload, std::size_t length, std::uint32_t type)
{
    std::string frame(kSentHeaderSize + length, '\0');
    char* p = frame.data();
    PutU32(p, static_cast<std::uint32_t>(length + 16));
    PutU32(p + 4, kMarker);
    PutU32(p + 8, type);
    PutU32(p + 12, Crc32(payload, length));
    PutU32(p + 16, static_cast<std::uint32_t>(length));
    if (length)
        std::memcpy(p + kSentHeaderSize, payload, length);
    return frame;
}

std::string PacketFramer::BuildReceived(std::uint32_t type, std::uint32_t messageLength, std::uint16_t fragment,
    std::uint16_t last, std::string_view payload)
{
    const bool login = type == 13001u;
    const std::size_t header = login ? 20 : 24;
    std::string buf(header + payload.size(), '\0');
    char* p = buf.data();
    PutU32(p, type);
    const std::size_t m = login ? 8 : 12;
    PutU32(p + m, messageLength);
    PutU16(p + m + 4, fragment);
    PutU16(p + m + 6, last);
    PutU32(p + m + 8, static_cast<std::uint32_t>(payload.size()));
    if (!payload.empty())
        std::memcpy(p + header, payload.data(), payload.size());
    return buf;
}

std::optional<PacketFramer::Message> PacketFramer::ParseReceived(const char* buffer, std::size_t length)
{
    if (buffer == nullptr || length < 16) {
        ++droppedBuffers_;
        return std::nullopt;
    }
    const std::uint32_t type = GetU32(buffer);
    const bool login = type == 13001u;
    const std::size_t header = login ? 20 : 24;
    // A 16..23-byte buffer cannot hold its header: it is shorter than header + n.
    if (length < header) {
        ++droppedBuffers_;
        return std::nullopt;
    }
    const std::size_t m = login ? 8 : 12;
    const std::uint32_t messageLength = GetU32(buffer + m);
    const std::uint16_t fragment = GetU16(buffer + m + 4);
    const std::uint16_t last = GetU16(buffer + m + 6);
    const std::uint32_t n = GetU32(buffer + m + 8);
    if (length - header != n) {
        ++droppedBuffers_;
        return std::nullopt;
    }
    const char* payload = buffer + header;

    // A whole message in one buffer; it must carry the length it announces.
    if (messageLength <= kFragmentThreshold || (fragment == 1 && last == 1)) {
        if (n != messageLength) {
            ++droppedBuffers_;
            return std::nullopt;
        }
        return Message { type, std::string(payload, n) };
    }

    // A fragment: every one but the last carries 1024 bytes, the last one the rest, and
    // only the last one has the flag. Anything else cannot be placed: dropped, and the
    // message in progress stays as it was.
    const std::uint32_t count = (messageLength - 1) / kMaxFragment + 1;
    const std::uint32_t index = fragment - 1u; // fragment 0 wraps past count
    const bool isLast = index == count - 1;
    const std::size_t expected = isLast ? messageLength - (count - 1) * kMaxFragment : kMaxFragment;
    if (messageLength > maxMessage_ || fragment == 0 || fragment > count || n != expected || (last == 1) != isLast) {
        ++droppedBuffers_;
        return std::nullopt;
    }
    if (count_ != 0 && (type != type_ || messageLength != length_ || Seen(index))) {
        // The message in progress never got its last fragment: never splice it.
        ++abandoned_;
        count_ = 0;
    }
    if (count_ == 0)
        Start(type, messageLength, count);
    Place(index, payload, n);
    if (!isLast)
        return std::nullopt;
    if (auto joined = JoinFragments(messageLength))
        return Message { type, std::move(*joined) };
    ++failedJoins_;
    return std::nullopt;
}

void PacketFramer::Start(std::uint32_t type, std::uint32_t messageLength, std::uint32_t count)
{
    type_ = type;
    length_ = messageLength;
    count_ = count;
    seen_ = 0;
    bits_.assign((count + 63) / 64, 0);
    data_.clear();
    data_.reserve(messageLength);
}

void PacketFramer::Place(std::uint32_t index, const char* payload, std::size_t n)
{
    const std::size_t offset = std::size_t(index) * kMaxFragment;
    if (offset >= data_.size()) {
        // In order (the usual case) this only appends; a fragment ahead of its turn
        // leaves a gap that the ones before it fill later.
        data_.resize(offset);
        data_.append(payload, n);
    } else {
        std::memcpy(data_.data() + offset, payload, n);
    }
    bits_[index / 64] |= std::uint64_t(1) << (index % 64);
    ++seen_;
}

std::optional<std::string> PacketFramer::JoinFragments(std::uint32_t messageLength)
{
    std::optional<std::string> joined;
    if (count_ != 0 && seen_ == count_ && messageLength == length_ && data_.size() == messageLength)
        joined = std::move(data_);
    ClearFragments();
    return joined;
}

void PacketFramer::ClearFragments()
{
    count_ = 0;
    seen_ = 0;
    data_.clear();
    // A message buffer far larger than usual is not kept for the next one.
    if (data_.capacity() > (std::size_t(1) << 20))
        data_ = std::string();
}
