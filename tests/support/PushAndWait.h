#pragma once
// Pushing a reply from the loopback peer and waiting until the client has dispatched it.
#include "TestPeer.h"
#include "net/Dispatcher.h"
#include "support/EventPump.h"

#include <cstdint>
#include <string>

namespace qvtest {

// Pushes `payload` as `code` and returns once the client's dispatcher has handled it (true),
// or false after `timeoutMs`. A marker pushed behind it on the same connection is
// dispatched after it (the receive path and the dispatcher keep order), so other traffic
// in between cannot be taken for it, and a reply that is meant to be dropped is known to
// be gone.
inline bool PushAndWait(TestPeer& peer, std::uint32_t code, std::string payload, int timeoutMs = 5000)
{
    constexpr std::uint32_t kMarker = 13999; // no case of the client uses it
    int seen = 0;
    Dispatcher::Instance().Replace(kMarker, [&seen](std::uint32_t, int, const std::string&) { ++seen; });
    const bool arrived = peer.push(code, std::move(payload)) && peer.push(kMarker, "marker")
        && PumpUntil([&] { return seen > 0; }, timeoutMs);
    Dispatcher::Instance().Unregister(kMarker);
    return arrived;
}

} // namespace qvtest
