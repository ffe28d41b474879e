#pragma once
// One run of untrusted bytes through the updater's receive side, as the connection
// manager reads them: the reply stream cutter (at most Wanted() bytes at a time, in
// reads of a size picked by the first byte) and the receiver that joins fragments and
// routes whole messages to the handler of their type. A bad length word drops the
// connection and the rest is read as a new one. Shared by the fuzz target and the
// deterministic random-stream test.
#include <cstddef>
#include <cstdint>

struct ReplyHarnessStats {
    std::size_t frames = 0;
    std::size_t messages = 0;
    std::size_t badLengths = 0;
};

ReplyHarnessStats ReplyHarnessRun(const std::uint8_t* data, std::size_t size);
