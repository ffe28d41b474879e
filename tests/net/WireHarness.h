#pragma once
// One run of untrusted bytes through the receive side: the stream cutter, one framer per
// connection, and the dispatcher with parsing cases registered for a few reply types.
// Shared by the fuzz target and the deterministic random-stream regression test.
#include <cstddef>
#include <cstdint>

struct WireHarnessStats {
    std::size_t buffers = 0;
    std::size_t messages = 0;
    bool protocolError = false;
};

// Registers the harness's cases in the dispatcher (idempotent).
void WireHarnessSetUp();
// The first byte picks the read-chunk size and the connection pattern; the rest is the
// stream. Never crashes, never allocates more than the cutter's limit.
WireHarnessStats WireHarnessRun(const std::uint8_t* data, std::size_t size);
