// libFuzzer entry: untrusted received bytes through the cutter, reassembly and parse.
#include "WireHarness.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static const bool ready = [] {
        WireHarnessSetUp();
        return true;
    }();
    (void)ready;
    WireHarnessRun(data, size);
    return 0;
}
