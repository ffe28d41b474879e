// The incoming-transfer list's rules without a window: the actions a transfer allows, the
// page size from the list height, the deadline column and the withdrawal state. (The
// password-free and single-receipt limits are MarketRules', tested with them.)
#include "market/IncomingTransferRules.h"

#include <gtest/gtest.h>

namespace incomingtransferrulestest {

using namespace IncomingTransferRules;

TEST(IncomingTransferRules, ActionsFollowTheCustomersSideAndTheState)
{
    const QString own = QStringLiteral("C001");
    struct Case {
        const char* in;
        const char* out;
        const char* state;
        Actions expected;
    } cases[] = {
        { "C001", "C777", "0", { false, true, false } }, // transferee confirms
        { "C777", "C001", "5", { true, false, true } }, // transferor pays or withdraws
        { "C001", "C777", "5", { false, false, false } }, // transferee waits for the fee
        { "C777", "C001", "0", { true, false, false } }, // transferor's offer still open
        { "C001", "C777", "50", { true, false, false } }, // "50" is not "5"
        { "C777", "C001", "50", { true, false, false } },
        { "C001", "C777", "", { true, false, false } }, // unknown state: the last line
        { "C777", "C888", "0", { true, false, false } }, // neither party
        { "C001", "C001", "5", { true, false, true } }, // both sides: the first line that fits
    };
    for (const Case& c : cases)
        EXPECT_EQ(ActionsFor(own, c.in, c.out, c.state), c.expected) << c.in << " " << c.out << " " << c.state;
}

TEST(IncomingTransferRules, PageSizeIsRowsOfThirtyThreeLessThreeAndAtLeastOne)
{
    const std::pair<int, int> cases[]
        = { { 330, 7 }, { 759, 20 }, { 758, 19 }, { 132, 1 }, { 131, 1 }, { 99, 1 }, { 0, 1 }, { -5, 1 } };
    for (auto [height, rows] : cases)
        EXPECT_EQ(PageSizeForListHeight(height), rows) << height;
}

TEST(IncomingTransferRules, DeadlineAndWithdrawalStateReadTheStateAsText)
{
    EXPECT_EQ(DeadlineText("5", "2026-12-20", "2026-12-18"), QStringLiteral("2026-12-20"));
    EXPECT_EQ(DeadlineText("50", "2026-12-20", "2026-12-18"), QStringLiteral("2026-12-18"));
    EXPECT_EQ(DeadlineText("0", "2026-12-20", "2026-12-18"), QStringLiteral("2026-12-18"));
    EXPECT_EQ(WithdrawState("0"), QStringLiteral("4"));
    EXPECT_EQ(WithdrawState("5"), QStringLiteral("5"));
    EXPECT_EQ(WithdrawState("50"), QStringLiteral("5"));
    EXPECT_EQ(WithdrawState(""), QStringLiteral("5"));
    EXPECT_EQ(
        LimitMessage("100.00"), QStringLiteral("单笔受让金额超限(单笔限额最高100.00)，请调整额度或通过柜台办理转让。"));
}

} // namespace incomingtransferrulestest
