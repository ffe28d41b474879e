// libFuzzer entry: untrusted update-server bytes through the reply cutter and joiner.
#include "ReplyHarness.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    ReplyHarnessRun(data, size);
    return 0;
}
