// Deterministic regression over random and mutated update-server streams through the
// reply cutter and joiner (the same harness as the fuzz target).
#include "ReplyHarness.h"
#include "UpdFrame.h"
#include "support/MutatedStream.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <vector>

namespace replystreamtest {

using namespace UpdFrame;

namespace {

// A reply of `total` bytes as the server may send it: pieces numbered from 0, in a
// random order, each behind its length word.
std::string Reply(std::mt19937& rng, uint32_t type, uint32_t total)
{
    const uint32_t piece = 1 + rng() % 3000;
    std::vector<std::string> frames;
    uint16_t sequence = 0;
    for (uint32_t at = 0; at < total || (total == 0 && frames.empty()); at += piece, ++sequence) {
        const uint32_t n = std::min(piece, total - at);
        QByteArray f;
        AppendU32(f, 24 + n);
        AppendU32(f, type);
        AppendU32(f, 0);
        AppendU32(f, 0);
        AppendU32(f, total);
        AppendU16(f, sequence);
        AppendU16(f, 0);
        AppendU32(f, n);
        std::string frame(f.constData(), static_cast<std::size_t>(f.size()));
        for (uint32_t i = 0; i < n; ++i)
            frame.push_back(static_cast<char>(rng()));
        frames.push_back(std::move(frame));
    }
    std::shuffle(frames.begin(), frames.end(), rng);
    std::string out;
    for (const auto& f : frames)
        out += f;
    return out;
}

} // namespace

TEST(ReplyStreams, RandomAndMutatedStreamsNeverCrash)
{
    std::mt19937 rng(20261217);
    std::size_t messages = 0, badLengths = 0;
    for (int round = 0; round < 300; ++round) {
        const std::string input = qvtest::MutatedStream(rng, round, [&] {
            std::string replies;
            for (int i = 0; i < 4; ++i)
                replies += Reply(rng, rng() % 2 ? kFileListType : kFileChunkType, rng() % 8000);
            return replies;
        });
        const auto stats = ReplyHarnessRun(reinterpret_cast<const std::uint8_t*>(input.data()), input.size());
        messages += stats.messages;
        badLengths += stats.badLengths;
    }
    // The unmutated third carries four whole replies each; mutations break some streams.
    EXPECT_GE(messages, 400u);
    EXPECT_GT(badLengths, 0u);
}

} // namespace replystreamtest
