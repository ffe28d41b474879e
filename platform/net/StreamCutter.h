#pragma once
// Cuts a received TCP byte stream into buffers by their own header: the type code at
// offset 0 decides the header size (20 bytes for the login reply 13001, 24 otherwise)
// and the payload length is read at offset 16 (20-byte header) or 20 (24-byte header).
//
// Whole buffers are handed out straight from the bytes of the read; only a buffer cut by
// the end of a read is kept (its bytes so far), and completed from the next read.
#include <cstddef>
#include <cstdint>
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

    // Feeds received bytes; calls `onBuffer(std::string_view)` with every complete buffer
    // (header and payload) in stream order. The view is valid during the call only.
    // Returns false on a protocol error: the stream is then unusable and the caller must
    // drop the link (Reset() before reusing the cutter). Do not Reset() from `onBuffer`.
    template <class OnBuffer> bool Feed(const char* data, std::size_t length, OnBuffer&& onBuffer)
    {
        if (failed_)
            return false;
        // First complete the buffer that the previous read cut.
        while (!pending_.empty()) {
            const std::size_t want = Needed(pending_.data(), pending_.size());
            if (want == 0)
                return Fail();
            if (pending_.size() < want) {
                if (length == 0)
                    return true;
                const std::size_t take = want - pending_.size() < length ? want - pending_.size() : length;
                if (want > pending_.capacity())
                    pending_.reserve(want);
                pending_.append(data, take);
                data += take;
                length -= take;
                continue; // the header may now tell a larger size
            }
            onBuffer(std::string_view(pending_.data(), pending_.size()));
            ReleasePending();
            if (failed_)
                return false;
        }
        // Then every whole buffer straight from the read.
        for (;;) {
            const std::size_t want = Needed(data, length);
            if (want == 0)
                return Fail();
            if (length < want)
                break;
            onBuffer(std::string_view(data, want));
            if (failed_)
                return false;
            data += want;
            length -= want;
        }
        // Keep the cut tail.
        if (length)
            pending_.assign(data, length);
        return true;
    }

    void Reset();
    // Bytes held back waiting for the rest of a buffer.
    std::size_t Pending() const { return pending_.size(); }
    bool Failed() const { return failed_; }

private:
    static std::uint32_t GetU32(const char* p)
    {
        const auto* u = reinterpret_cast<const unsigned char*>(p);
        return std::uint32_t(u[0]) | (std::uint32_t(u[1]) << 8) | (std::uint32_t(u[2]) << 16)
            | (std::uint32_t(u[3]) << 24);
    }
    // Bytes the buffer starting at `p` needs in all, as far as the `avail` bytes tell:
    // 4 (the type) until they are there, then the header, then header + payload.
    // 0 when the announced payload is over the limit. Called for every buffer: inline.
    std::size_t Needed(const char* p, std::size_t avail) const
    {
        if (avail < 4)
            return 4;
        const std::size_t header = HeaderSize(GetU32(p));
        if (avail < header)
            return header;
        const std::uint32_t n = GetU32(p + header - 4);
        if (n > maxPayload_)
            return 0;
        return header + n;
    }
    bool Fail();
    void ReleasePending();

    std::uint32_t maxPayload_;
    std::string pending_;
    bool failed_ = false;
};
