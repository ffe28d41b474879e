// Every reply code of the claim market has its case once the client's cases are
// registered (a few market replies, such as the order details, are cases of the ledger's
// confirmation area): a code missing here would be dropped by the dispatcher without a
// word.
#include "StartupWiring.h"
#include "net/Dispatcher.h"

#include <cstdint>
#include <gtest/gtest.h>

namespace marketcasestest {

namespace {

// The market's codes, one a line: every reply and push whose receivers are windows of
// the claim market.
const std::uint32_t kMarketCodes[] = {
    13117,
    13118,
    13121,
    13122,
    13123,
    13124,
    13125,
    13126,
    13237,
    13701,
    13702,
    13705,
    13751,
    13753,
    13754,
    13755,
    13756,
    13757,
    13758,
    13759,
    13760,
    13761,
    13763,
    13781,
    13782,
    13803,
    13804,
    13805,
    13807,
    13808,
    13809,
    13810,
    13811,
    13812,
    13813,
    13814,
    13815,
    13819,
    13821,
    13824,
    13825,
    13826,
    13913,
};

// Replies the market's windows receive through the confirmations' cases (posted to the
// active view).
const std::uint32_t kThroughConfirmations[] = { 13708, 13710, 13735, 13752 };

} // namespace

TEST(MarketCases, EveryMarketCodeHasACase)
{
    Dispatcher& d = Dispatcher::Instance();
    d.ClearHandlers();
    const auto before = d.DuplicateRegistrations();
    RegisterAllReplies();
    EXPECT_EQ(d.DuplicateRegistrations(), before);
    for (std::uint32_t code : kMarketCodes)
        EXPECT_TRUE(d.HasHandler(code)) << code;
    for (std::uint32_t code : kThroughConfirmations)
        EXPECT_TRUE(d.HasHandler(code)) << code;
    d.ClearHandlers();
}

} // namespace marketcasestest
