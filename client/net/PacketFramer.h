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
//
// Reassembly keeps one message at a time in one buffer: the first fragment reserves the
// announced length, every fragment k is placed at offset (k - 1) * 1024, and a bitmap
// records the fragments seen. The message is handed on, without a join, when its last
// fragment arrives and every fragment has been seen. So the bytes handed on are always
// exactly one message's:
// - a fragment of another type or message length, or a fragment number already seen,
//   starts a new message (the old one is dropped and counted as abandoned);
// - a fragment whose size or number does not fit its message is dropped;
// - a buffer that is a whole message by its header must carry exactly its announced
//   length.
// Not thread-safe: use it from the thread that receives the connection's buffers.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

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
    // Longest message that is reassembled (the send limit of the protocol).
    static constexpr std::uint32_t kDefaultMaxMessage = 104857600u;

    struct Message {
        std::uint32_t type = 0;
        std::string payload;
    };

    explicit PacketFramer(std::uint32_t maxMessage = kDefaultMaxMessage)
        : maxMessage_(maxMessage)
    {
    }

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

    // Takes the message in the store when it is `messageLength` bytes long and every
    // fragment of it has arrived; empties the store either way.
    std::optional<std::string> JoinFragments(std::uint32_t messageLength);

    // Fragments of the message in progress.
    std::size_t StoredFragments() const { return seen_; }
    // Diagnostics: buffers dropped (short, wrong length word, a whole message that does
    // not carry its length, a fragment that does not fit its message), fragment sets
    // whose last fragment came before the rest, and messages abandoned for a new one.
    std::uint64_t DroppedBuffers() const { return droppedBuffers_; }
    std::uint64_t FailedJoins() const { return failedJoins_; }
    std::uint64_t AbandonedMessages() const { return abandoned_; }
    void ClearFragments();

private:
    void Start(std::uint32_t type, std::uint32_t messageLength, std::uint32_t count);
    void Place(std::uint32_t index, const char* payload, std::size_t n);
    bool Seen(std::uint32_t index) const { return (bits_[index / 64] >> (index % 64)) & 1u; }

    const std::uint32_t maxMessage_;
    // The message in progress (none while count_ is 0): its type, length, number of
    // fragments, the fragments seen (bit k - 1 for fragment k) and its bytes. `data_`
    // is written up to the end of the highest fragment placed so far.
    std::uint32_t type_ = 0;
    std::uint32_t length_ = 0;
    std::uint32_t count_ = 0;
    std::uint32_t seen_ = 0;
    std::vector<std::uint64_t> bits_;
    std::string data_;
    std::uint64_t droppedBuffers_ = 0;
    std::uint64_t failedJoins_ = 0;
    std::uint64_t abandoned_ = 0;
};
