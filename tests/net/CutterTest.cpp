// The network layer's stream cutter: buffers cut by their own header.
#include "net/PacketFramer.h"
#include "platform/net/StreamCutter.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace cuttertest {

namespace {

// Feeds the stream in slices of at most step bytes and stops at the first Feed that returns false.
// The cutter belongs to the caller, so bytes it still holds carry over into the next Cut on it.
std::vector<std::string> Cut(StreamCutter& cutter, const std::string& stream, std::size_t step, bool* ok = nullptr)
{
    std::vector<std::string> out;
    bool good = true;
    for (std::size_t i = 0; i < stream.size() && good; i += step)
        good = cutter.Feed(
            stream.data() + i, std::min(step, stream.size() - i), [&](std::string_view b) { out.emplace_back(b); });
    if (ok)
        *ok = good;
    return out;
}

} // namespace

TEST(StreamCutter, CutsMixedHeadersWhateverTheReadSizes)
{
    // The third buffer announces 2500 in its second field but carries 1024 bytes, so a cut by that
    // field would swallow the buffers after it.
    const std::vector<std::string> buffers = {
        PacketFramer::BuildReceived(13001, 5, 1, 1, "login"),
        PacketFramer::BuildReceived(13004, 0, 1, 1, ""),
        PacketFramer::BuildReceived(13014, 2500, 1, 0, std::string(1024, 'a')),
        PacketFramer::BuildReceived(33028, 4, 1, 1, std::string("\1\0\0\0", 4)),
        PacketFramer::BuildReceived(13001, 0, 1, 1, ""),
    };
    std::string stream;
    for (const auto& b : buffers)
        stream += b;
    // Step 1 splits every header and payload; 4096 puts several buffers into one Feed.
    for (std::size_t step : { std::size_t(1), std::size_t(3), std::size_t(23), std::size_t(4096) }) {
        StreamCutter cutter;
        bool ok = false;
        EXPECT_EQ(Cut(cutter, stream, step, &ok), buffers) << step;
        EXPECT_TRUE(ok);
        EXPECT_EQ(cutter.Pending(), 0u);
    }
}

TEST(StreamCutter, HoldsBackAPartialBuffer)
{
    StreamCutter cutter;
    const std::string b = PacketFramer::BuildReceived(13004, 10, 1, 1, "0123456789");
    EXPECT_TRUE(Cut(cutter, b.substr(0, 30), 30).empty());
    EXPECT_EQ(cutter.Pending(), 30u);
    // The result is the whole buffer, so the 30 held bytes must be joined with the rest.
    EXPECT_EQ(Cut(cutter, b.substr(30), 100), std::vector<std::string> { b });
}

TEST(StreamCutter, AnOverLimitLengthIsAProtocolErrorNotAnAllocation)
{
    StreamCutter cutter(1000);
    std::string huge = PacketFramer::BuildReceived(13004, 0, 1, 1, "");
    // Bytes 20 to 23 hold the payload length, lowest byte first: 0x7fffffff is 2147483647, against
    // a limit of 1000.
    huge[20] = '\xff';
    huge[21] = '\xff';
    huge[22] = '\xff';
    huge[23] = '\x7f';
    bool ok = true;
    auto got = Cut(cutter, PacketFramer::BuildReceived(13004, 1, 1, 1, "x") + huge, 4096, &ok);
    EXPECT_FALSE(ok);
    EXPECT_EQ(got.size(), 1u); // what came before still went out
    EXPECT_TRUE(cutter.Failed());
    EXPECT_EQ(cutter.Pending(), 0u);
    // The same cutter takes new input after Reset.
    cutter.Reset();
    EXPECT_EQ(Cut(cutter, PacketFramer::BuildReceived(13004, 1, 1, 1, "y"), 4096).size(), 1u);

    // The limit is inclusive: a payload of exactly 1000 bytes passes, even in reads of 7.
    StreamCutter exact(1000);
    EXPECT_EQ(Cut(exact, PacketFramer::BuildReceived(13004, 1000, 1, 1, std::string(1000, 'z')), 7).size(), 1u);
}

} // namespace cuttertest
