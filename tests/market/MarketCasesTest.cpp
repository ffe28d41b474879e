// Every reply code of the claim market has its case once the client's cases are
// registered (a few market replies, such as the order details, are cases of the ledger's
// confirmation area): a code missing here would be dropped by the dispatcher without a
// word.
#include "StartupWiring.h"
#include "net/Dispatcher.h"

#include <cstdint>
#include <gtest/gtest.h>

namespace {

// The market's codes, one a line; extend the table as windows come.
const std::uint32_t kMarketCodes[] = {
    13117,
    13125,
    13237,
    13702,
    13705,
    13708,
    13710,
    13735,
    13752,
    13754,
    13755,
    13758,
    13759,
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
    13812,
    13813,
    13814,
    13819,
    13821,
    13913,
};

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
    d.ClearHandlers();
}
