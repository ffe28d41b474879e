#include "StreamCutter.h"

namespace {

// A kept buffer larger than this is let go once handed out, so one big reply does not
// hold its memory for the life of the link.
constexpr std::size_t kKeptCapacity = 64 * 1024;

} // namespace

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
