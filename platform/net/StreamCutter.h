#pragma once
// Cuts a received TCP byte stream into buffers by their own header: the type code at
// offset 0 decides the header size (20 bytes for the login reply 13001, 24 otherwise)
// and the payload length is read at offset 16 (20-byte header) or 20 (24-byte header).
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

class StreamCutter {
public:
    // Largest payload length a buffer may announce. Anything beyond is a protocol error
    // (the stream cannot be trusted any more), never an allocation.
    static constexpr std::uint32_t kDefaultMaxPayload = 104857600u - 24u;

    static std::size_t HeaderSize(std::uint32_t type) { return type == 13001u ? 20u : 24u; }

    explicit StreamCutter(std::uint32_t maxPayload = kDefaultMaxPayload)
        : maxPayload_(maxPayload)
    {
    }

    // Feeds received bytes; calls `onBuffer` with every complete buffer (header and
    // payload) in stream order. Returns false on a protocol error: the stream is then
    // unusable and the caller must drop the link (Reset() before reusing the cutter).
    bool Feed(const char* data, std::size_t length, const std::function<void(std::string_view)>& onBuffer);

    void Reset();
    // Bytes held back waiting for the rest of a buffer.
    std::size_t Pending() const { return pending_.size() - pos_; }
    bool Failed() const { return failed_; }

private:
    std::uint32_t maxPayload_;
    std::string pending_;
    std::size_t pos_ = 0;
    bool failed_ = false;
};
