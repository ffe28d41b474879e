// Deterministic regression over random and mutated received streams, and the bad inputs
// that must be dropped without disturbing the next message.
#include "WireHarness.h"
#include "WireTestSupport.h"
#include "net/CClientMessage.h"
#include "net/Dispatcher.h"
#include "net/PacketFramer.h"
#include "peer/TestPeer.h"
#include "support/MutatedStream.h"

#include "CustLogin.pb.h"

#include <gtest/gtest.h>

#include <random>

namespace randomstreamtest {

using com::quorvel::tc::common::buff::CustLoginMsg;

namespace {

// Lengths up to 5000 give messages of one to five pieces. About a third are logins, a third are
// 13980, and the rest spread over 13000 to 13999, so codes without a handler occur too. Payloads
// are random bytes, not serialized messages, so the parsers also meet malformed input.
std::string ValidStream(std::mt19937& rng)
{
    TestPeer encoder;
    std::string stream;
    std::uniform_int_distribution<int> len(0, 5000);
    for (int i = 0; i < 6; ++i) {
        std::string payload(len(rng), '\0');
        for (auto& ch : payload)
            ch = static_cast<char>(rng());
        const std::uint32_t type = (rng() % 3 == 0) ? 13001 : (rng() % 2 ? 13980 : 13000 + rng() % 1000);
        for (const auto& b : encoder.encode(type, payload))
            stream += b;
    }
    return stream;
}

} // namespace

TEST(RandomStreams, RandomAndMutatedStreamsNeverCrash)
{
    WireHarnessSetUp();
    // The fixed seed makes each run repeat the same inputs, as long as the standard library stays
    // the same: the results of uniform_int_distribution may differ between libraries.
    std::mt19937 rng(20261217);
    std::size_t messages = 0, errors = 0;
    for (int round = 0; round < 300; ++round) {
        const std::string input = qvtest::MutatedStream(rng, round, [&] { return ValidStream(rng); });
        const auto stats = WireHarnessRun(reinterpret_cast<const std::uint8_t*>(input.data()), input.size());
        messages += stats.messages;
        errors += stats.protocolError;
    }
    // The unmutated third of the rounds carries whole messages; some mutations break the stream.
    EXPECT_GT(messages, 300u);
    EXPECT_GT(errors, 0u);
    // The dispatcher is shared by the whole process, so the harness's handlers would otherwise
    // still be registered in later tests.
    Dispatcher::Instance().ClearHandlers();
}

TEST(RandomStreams, BadInputIsDroppedWithoutDisturbingTheNextMessage)
{
    auto& d = Dispatcher::Instance();
    d.ClearHandlers();
    std::vector<std::string> sentinels;
    int logins = 0;
    d.Register(13004, [&](std::uint32_t, int, const std::string& p) { sentinels.push_back(p); });
    d.RegisterReply<CustLoginMsg::Response>(
        13001, [&](std::unique_ptr<CustLoginMsg::Response>, std::uint32_t) { ++logins; });

    const std::string big(3000, 'f');
    auto buf = [](std::uint32_t t, std::uint32_t m, std::uint16_t f, std::uint16_t l, const std::string& p) {
        return TestPeer::encodeBuffer(t, m, f, l, p);
    };
    struct Case {
        const char* name;
        std::vector<std::string> buffers;
    };
    // The empty 13004 message is one the framer does return, so it has to be stopped after
    // framing. It shares its type with the sentinel, and the exact count below shows that it never
    // reached the handler.
    const std::vector<Case> cases = {
        { "short buffer", { std::string(15, '\x01') } },
        { "wrong length word", { buf(13002, 1, 1, 1, "") + "x" } },
        { "fragment over 1024 bytes", { buf(13014, 3000, 1, 0, std::string(1500, 'x')) } },
        { "missing fragment",
            { buf(13014, 3000, 1, 0, big.substr(0, 1024)), buf(13014, 3000, 3, 1, big.substr(2048)) } },
        { "duplicate last fragment",
            { buf(13014, 2048, 2, 1, big.substr(0, 1024)), buf(13014, 2048, 2, 1, big.substr(0, 1024)) } },
        { "unknown code", { buf(13999, 3, 1, 1, "abc") } },
        { "empty payload", { buf(13004, 0, 1, 1, "") } },
        { "corrupt protobuf", { buf(13001, 3, 1, 1, std::string("\x0a\x7f\x01", 3)) } },
    };
    // One receiver serves all cases, so anything a bad case leaves behind is still there when the
    // next case starts.
    CClientMessage receiver;
    int expected = 0;
    for (const auto& c : cases) {
        for (const auto& b : c.buffers)
            receiver.OnNetData(1, b.data(), b.size());
        const std::string good = buf(13004, 4, 1, 1, "next");
        receiver.OnNetData(1, good.data(), good.size());
        ++expected;
        ASSERT_TRUE(PumpUntil([&] { return int(sentinels.size()) == expected; })) << c.name;
        EXPECT_EQ(sentinels.back(), "next") << c.name;
    }
    // PumpUntil can succeed as soon as the count matches. A surplus message delivered later shows
    // only in this second count.
    Flush();
    EXPECT_EQ(int(sentinels.size()), expected);
    EXPECT_EQ(logins, 0);
    // The handlers hold references to sentinels and logins, so they must be gone before those
    // locals are.
    d.ClearHandlers();
}

} // namespace randomstreamtest
