#include "StreamCutter.h"

namespace {

std::uint32_t GetU32(const char* p)
{
    const auto* u = reinterpret_cast<const unsigned char*>(p);
    return std::uint32_t(u[0]) | (std::uint32_t(u[1]) << 8) | (std::uint32_t(u[2]) << 16) | (std::uint32_t(u[3]) << 24);
}

// A kept buffer larger than this is let go once handed out, so one big reply does not
// hold its memory for the life of the link.
constexpr std::size_t kKeptCapacity = 64 * 1024;

} // namespace

std::size_t StreamCutter::Needed(const char* p, std::size_t avail) const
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

bool StreamCutter::Fail()
{
    failed_ = true;
    pending_ = std::string();
    return false;
}

void StreamCutter::ReleasePending()
{
    if (pending_.capacity() > kKeptCapacity)
        pending_ = std::string();
    else
        pending_.clear();
}

void StreamCutter::Reset()
{
    pending_ = std::string();
    failed_ = false;
}
