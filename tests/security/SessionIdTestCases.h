#pragma once
// The session ids that a request's 64-bit customer id is tried with in the flow tests, and
// the check that a request goes out only under a whole id: each id is set as the session's,
// the request is asked for under it, and the frames the loopback peer received must carry
// exactly the ids that may go out, in order.
#include "TestPeer.h"
#include "app/CclaimdeskApp.h"

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <functional>
#include <gtest/gtest.h>
#include <optional>
#include <vector>

namespace sessionidtestcases {

// A session id and the 64-bit customer id a request carries under it; nothing when no
// request may go out, as any number read from the id would name another customer.
struct SessionIdCase {
    const char* custId;
    std::optional<std::uint64_t> sent;
};
inline constexpr SessionIdCase kSessionIdCases[] = {
    { "abc", std::nullopt },
    { "12abc", std::nullopt },
    { "-77", std::nullopt },
    { "", std::nullopt },
    { "18446744073709551693", std::nullopt }, // 2^64 + 77
    { "4294967373", 4294967373u }, // 2^32 + 77: whole in 64 bits
    { " 77 ", 77u },
};

// How many of kSessionIdCases let a request go out.
inline std::size_t SentCount()
{
    return static_cast<std::size_t>(
        std::ranges::count_if(kSessionIdCases, [](const SessionIdCase& c) { return c.sent.has_value(); }));
}

// The CUSTID of a request frame of type Req.
template <class Req> std::uint64_t CustIdIn(const TestPeer::Frame& frame)
{
    Req req;
    EXPECT_TRUE(req.ParseFromString(frame.payload));
    return req.custid();
}

// Runs `ask` under each session id of kSessionIdCases, then checks that the frames of
// `code` that `peer` received from the start carry exactly the ids that may go out, in
// order (`idIn` reads the id of a frame). The session keeps the last id, " 77 ".
inline void ExpectOnlyWholeSessionIdsSent(TestPeer& peer, std::uint32_t code, const std::function<void()>& ask,
    const std::function<std::uint64_t(const TestPeer::Frame&)>& idIn)
{
    peer.clearFrames();
    std::vector<std::uint64_t> expected;
    for (const SessionIdCase& c : kSessionIdCases) {
        theApp().m_loginResponse.set_custid(c.custId);
        ask();
        if (c.sent)
            expected.push_back(*c.sent);
    }
    // One connection keeps the order: once the last request is in, every earlier one is too.
    ASSERT_TRUE(peer.waitForFrame(code, std::chrono::seconds(5), expected.size()));
    std::vector<std::uint64_t> got;
    for (const TestPeer::Frame& f : peer.frames(code))
        got.push_back(idIn(f));
    EXPECT_EQ(got, expected);
}

} // namespace sessionidtestcases
