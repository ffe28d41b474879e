#pragma once
// Framing of the wire protocol.
//
// Sent frame (little-endian words): [rest length = n + 16][0x3000][type][CRC-32 of
// payload][n][payload].
// Received buffer: type 13001 has a 20-byte header [type][-][message length][fragment
// number:16][last flag:16][n][payload]; every other type a 24-byte header
// [type][-][-][message length][fragment number:16][last flag:16][n][payload].
// A message longer than 1024 bytes arrives in fragments of at most 1024 bytes.
//
// One PacketFramer per connection: its fragment store belongs to the stream of that
// connection only, so a fragment of one connection never spoils a message of the other.
// The store holds the fragments of one message: a fragment of another type or message
// length empties it first, so a straggler of a broken message is never spliced into the
// next one. Not thread-safe: use it from the thread that receives the connection's buffers.
#include <cstddef>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>

// CRC-32 (ISO-HDLC / IEEE 802.3, as zlib's crc32). Empty input gives 0.
std::uint32_t Crc32(const void* data, std::size_t length);
inline std::uint32_t Crc32(std::string_view bytes)
{
    return Crc32(bytes.data(), bytes.size());
}

class PacketFramer {
public:
    static constexpr std::uint32_t kMarker = 0x3000;
    static constexpr std::size_t kSentHeaderSize = 20;
    static constexpr std::size_t kMaxFragment = 1024;
    // A whole message of at most this many bytes is never fragmented.
    static constexpr std::uint32_t kFragmentThreshold = 1024;

    struct Message {
        std::uint32_t type = 0;
        std::string payload;
    };

    struct FragmentChunk {
        std::uint32_t length = 0;
        std::string data; // at most kMaxFragment bytes
    };

    // The sent frame for a payload: payload length + 20 bytes.
    static std::string BuildFrame(const char* payload, std::size_t length, std::uint32_t type);
    static std::string BuildFrame(std::string_view payload, std::uint32_t type)
    {
        return BuildFrame(payload.data(), payload.size(), type);
    }

    // A buffer in the received layout (20-byte header for 13001, 24 otherwise). Used by
    // the network layer for its connection events and by tests.
    static std::string BuildReceived(std::uint32_t type, std::uint32_t messageLength, std::uint16_t fragment,
        std::uint16_t last, std::string_view payload);

    // One received buffer in; a whole message out, or nothing (dropped buffer, or a
    // fragment waiting for the rest).
    std::optional<Message> ParseReceived(const char* buffer, std::size_t length);
    std::optional<Message> ParseReceived(std::string_view buffer)
    {
        return ParseReceived(buffer.data(), buffer.size());
    }

    // Joins the stored fragments in ascending fragment number when their lengths add up
    // to `messageLength`; empties the store either way.
    std::optional<std::string> JoinFragments(std::uint32_t messageLength);

    std::size_t StoredFragments() const { return store_.size(); }
    // Diagnostics: buffers dropped (short, wrong length word, oversized fragment) and
    // fragment sets that did not add up.
    std::uint64_t DroppedBuffers() const { return droppedBuffers_; }
    std::uint64_t FailedJoins() const { return failedJoins_; }
    void ClearFragments() { store_.clear(); }

private:
    std::map<std::uint16_t, FragmentChunk> store_;
    std::uint32_t storeType_ = 0; // type and message length of the fragments in the store
    std::uint32_t storeLength_ = 0;
    std::uint64_t droppedBuffers_ = 0;
    std::uint64_t failedJoins_ = 0;
};
