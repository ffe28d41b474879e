// Every area's reply cases registered together, as the client does at start-up: each
// code has exactly one case, so no area takes another's replies.
#include "StartupWiring.h"
#include "net/Dispatcher.h"

#include <gtest/gtest.h>

TEST(StartupWiring, EveryCodeHasExactlyOneCase)
{
    Dispatcher& d = Dispatcher::Instance();
    d.ClearHandlers();
    const auto before = d.DuplicateRegistrations();
    RegisterAllReplies();
    EXPECT_EQ(d.DuplicateRegistrations(), before);
    // A few codes of different areas, to show the wiring reached each of them.
    for (std::uint32_t code : { 13001u, 13016u, 13039u })
        EXPECT_TRUE(d.HasHandler(code)) << code;
    d.ClearHandlers();
}

TEST(StartupWiring, ASecondCaseForACodeIsRefusedAndTheFirstStays)
{
    // Without the fatal switch a duplicate is counted and ignored.
    Dispatcher& d = Dispatcher::Instance();
    d.ClearHandlers();
    int first = 0, second = 0;
    d.Register(13004, [&](std::uint32_t, int, const std::string&) { ++first; });
    if (qEnvironmentVariableIntValue("QV_FATAL_DUPLICATE_CASE") == 1) {
        EXPECT_DEATH(d.Register(13004, [&](std::uint32_t, int, const std::string&) { ++second; }), "already has a case");
    } else {
        const auto before = d.DuplicateRegistrations();
        d.Register(13004, [&](std::uint32_t, int, const std::string&) { ++second; });
        EXPECT_EQ(d.DuplicateRegistrations(), before + 1);
    }
    d.DispatchResponse(13004, 1, "x");
    EXPECT_EQ(first, 1);
    EXPECT_EQ(second, 0);
    d.ClearHandlers();
}
