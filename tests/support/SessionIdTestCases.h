#pragma once
// The session ids that a request's customer id is tried with in the flow tests, and the
// check that a request goes out only under a whole id that its field can hold: each id is
// set as the session's, the request is asked for under it, and the frames the loopback
// peer received must carry exactly the ids that may go out, in order.
#include "TestPeer.h"
#include "app/CclaimdeskApp.h"

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <functional>
#include <gtest/gtest.h>
#include <limits>
#include <optional>
#include <type_traits>
#include <vector>

namespace sessionidtestcases {

// A session id and the customer id a request with a 64-bit field carries under it; nothing
// when no request may go out, as any number read from the id would name another customer.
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

// The id a request field of type T carries under `c`: nothing when no request may go out
// (T cannot hold the id: cut down, it would name another customer).
template <class T> std::optional<T> SentAs(const SessionIdCase& c)
{
    if (!c.sent || *c.sent > static_cast<std::uint64_t>(std::numeric_limits<T>::max()))
        return std::nullopt;
    return static_cast<T>(*c.sent);
}

// How many of kSessionIdCases let a request with a field of type T go out.
template <class T = std::uint64_t> std::size_t SentCount()
{
    return static_cast<std::size_t>(
        std::ranges::count_if(kSessionIdCases, [](const SessionIdCase& c) { return SentAs<T>(c).has_value(); }));
}

// The CUSTID of a request frame of type Req.
template <class Req> std::uint64_t CustIdIn(const TestPeer::Frame& frame)
{
    Req req;
    EXPECT_TRUE(req.ParseFromString(frame.payload));
    return req.custid();
}

// Runs `ask` under each session id of kSessionIdCases, then checks that the frames of
// `code` that `peer` received from the start carry exactly the ids that a field of type T
// may carry, in order (`idIn` reads the id of a frame). Where `ask` returns whether its
// request went out, that is checked too. The session keeps the last id, " 77 ".
template <class T = std::uint64_t, class Ask>
void ExpectOnlyWholeSessionIdsSent(TestPeer& peer, std::uint32_t code, const Ask& ask,
    const std::function<std::uint64_t(const TestPeer::Frame&)>& idIn)
{
    peer.clearFrames();
    std::vector<std::uint64_t> expected;
    for (const SessionIdCase& c : kSessionIdCases) {
        theApp().m_loginResponse.set_custid(c.custId);
        const std::optional<T> sent = SentAs<T>(c);
        if constexpr (std::is_same_v<std::invoke_result_t<const Ask&>, bool>)
            EXPECT_EQ(ask(), sent.has_value()) << c.custId;
        else
            ask();
        if (sent)
            expected.push_back(static_cast<std::uint64_t>(*sent));
    }
    // One connection keeps the order: once the last request is in, every earlier one is too.
    ASSERT_TRUE(peer.waitForFrame(code, std::chrono::seconds(5), expected.size()));
    std::vector<std::uint64_t> got;
    for (const TestPeer::Frame& f : peer.frames(code))
        got.push_back(idIn(f));
    EXPECT_EQ(got, expected);
}

} // namespace sessionidtestcases
