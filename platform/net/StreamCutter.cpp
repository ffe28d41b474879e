#include "StreamCutter.h"

namespace {

std::uint32_t GetU32(const char* p)
{
    const auto* u = reinterpret_cast<const unsigned char*>(p);
    return std::uint32_t(u[0]) | (std::uint32_t(u[1]) << 8) | (std::uint32_t(u[2]) << 16) | (std::uint32_t(u[3]) << 24);
}

} // namespace

void StreamCutter::Reset()
{
    pending_.clear();
    pos_ = 0;
    failed_ = false;
}

bool StreamCutter::Feed(const char* data, std::size_t length, const std::function<void(std::string_view)>& onBuffer)
{
    if (failed_)
        return false;
    if (length)
        pending_.append(data, length);
    for (;;) {
        const std::size_t avail = pending_.size() - pos_;
        if (avail < 4)
            break;
        const char* p = pending_.data() + pos_;
        const std::size_t header = HeaderSize(GetU32(p));
        if (avail < header)
            break;
        const std::uint32_t n = GetU32(p + header - 4);
        if (n > maxPayload_) {
            failed_ = true;
            pending_.clear();
            pos_ = 0;
            return false;
        }
        const std::size_t total = header + n;
        if (avail < total)
            break;
        pos_ += total;
        onBuffer(std::string_view(p, total));
        if (failed_) // Reset() is not called from the callback; guard anyway
            return false;
    }
    // Compact once the consumed part dominates, so the buffer does not grow without end.
    if (pos_ == pending_.size()) {
        pending_.clear();
        pos_ = 0;
    } else if (pos_ > 65536 && pos_ * 2 > pending_.size()) {
        pending_.erase(0, pos_);
        pos_ = 0;
    }
    return true;
}
