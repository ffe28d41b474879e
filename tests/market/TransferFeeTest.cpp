// The service fee of an outgoing transfer without a window: the four cases of a fee
// reply, the payment methods and the largest amount they leave.
#include "market/TransferFee.h"

#include <gtest/gtest.h>

namespace transferfeetest {

namespace {

// The braced return fills the bean by position, so the arguments must stay in the order of its
// fields. The defaults belong to a whole claim of 10000 with a highest claim fee of 15: 10000 - 15
// = 9985 is the most that can still be transferred. The values 4 and 14 differ so that a test can
// tell the fee for part of the claim from the one for the whole.
TransferFee::Bean Bean(const char* type, const char* fee, const char* crdFee, const char* maxCrdFee,
    const char* maxAmount = "9985", const char* noInterest = "4", const char* maxNoInterest = "14")
{
    return { QString::fromUtf8(type), QString::fromUtf8(fee), QString::fromUtf8(crdFee), QString::fromUtf8(maxCrdFee),
        QString::fromUtf8(maxAmount), QString::fromUtf8(noInterest), QString::fromUtf8(maxNoInterest) };
}

using Radios = TransferFee::Radios;

// Compares all four flags, so a radio that is enabled but wrongly checked also counts as a
// difference.
bool Same(const Radios& a, const Radios& b)
{
    return a.onlineEnabled == b.onlineEnabled && a.onlineChecked == b.onlineChecked && a.claimEnabled == b.claimEnabled
        && a.claimChecked == b.claimChecked;
}

} // namespace

// Runs one table through Apply, with a fresh TransferFee for each row so that no payment method
// carries over from the row before.
TEST(TransferFee, EachCaseOfAFeeReplySetsTheFeeTheMethodAndTheRadios)
{
    // Passed to Apply both as the whole amount and as its last argument, so each row starts from
    // an uncapped 10000.00.
    const QString whole = QStringLiteral("10000.00");
    struct Case {
        const char* name;
        TransferFee::Bean bean;
        const char* amount;
        const char* method;
        const char* settle;
        // The text kept in m_strFee. It is compared as a string, so "0" in rows A and B and "0.00"
        // in row C are different results.
        const char* fee;
        const char* shownFee;
        Radios radios;
        const char* shownTransferable; // nullptr: unchanged
        const char* shownAmount; // nullptr: unchanged
        // Expected m_strCrdFeeNoInterest: empty where the claim cannot pay, 4 for part of the
        // claim, 14 for the whole of it.
        const char* noInterest;
    };
    // A zero fee decides before the type's own method does: rows A to C end with method -1 and
    // default radios, although their types are 2, 1 and 3. In the D rows both fees are nonzero,
    // and the type picks online (1), the claim (2) or a choice that starts at online (3). Row D/3
    // already holds the claim's 4, ready for a switch to method 2.
    const Case cases[] = {
        { "A: nothing from the claim", Bean("2", "8", "0", "15"), "5000.00", "-1", "2", "0", "0", {}, "10000.00",
            nullptr, "" },
        { "B: nothing online", Bean("1", "0", "9", "15"), "5000.00", "-1", "1", "0", "0", {}, "10000.00", nullptr, "" },
        { "C: the customer's choice, one fee zero", Bean("3", "8", "0", "15"), "5000.00", "-1", "1", "0.00", "0.00", {},
            "10000.00", nullptr, "" },
        { "D/1: online only", Bean("1", "8", "9", "15"), "5000.00", "1", "1", "8", "8", { true, true, false, false },
            nullptr, nullptr, "" },
        { "D/2: from the claim, part", Bean("2", "8", "9", "15"), "5000.00", "2", "2", "9", "9",
            { false, false, true, true }, "9985", nullptr, "4" },
        // The whole amount, written without cents: the maximum fee, capped amount.
        { "D/2: from the claim, whole", Bean("2", "8", "9", "15"), "10000", "2", "2", "15", "15",
            { false, false, true, true }, "9985", "9985", "14" },
        { "D/3: online chosen first", Bean("3", "8", "9", "15"), "5000.00", "1", "1", "8", "8",
            { true, true, true, false }, nullptr, nullptr, "4" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TransferFee fee;
        // The amount "10000" of the whole-claim row must match "10000.00" by value. Compared as
        // text it would count as a part, with fee 9 instead of 15 and no capped amount.
        const TransferFee::Shown shown = fee.Apply(c.bean, QString::fromUtf8(c.amount), whole, whole);
        EXPECT_EQ(fee.m_strPayMethod, QString::fromUtf8(c.method));
        EXPECT_EQ(fee.m_strSettleType, QString::fromUtf8(c.settle));
        EXPECT_EQ(fee.m_strFee, QString::fromUtf8(c.fee));
        EXPECT_EQ(fee.m_strCrdFeeNoInterest, QString::fromUtf8(c.noInterest));
        // The optional is dereferenced on the next line, so an empty one has to end the test here.
        ASSERT_TRUE(shown.feeText);
        EXPECT_EQ(*shown.feeText, QString::fromUtf8(c.shownFee));
        ASSERT_TRUE(shown.radios);
        EXPECT_TRUE(Same(*shown.radios, c.radios));
        EXPECT_EQ(shown.transferable.has_value(), c.shownTransferable != nullptr);
        // EXPECT_EQ above lets the test run on after a mismatch, so both sides are checked before
        // the optional is read.
        if (c.shownTransferable && shown.transferable) {
            EXPECT_EQ(*shown.transferable, QString::fromUtf8(c.shownTransferable));
        }
        EXPECT_EQ(shown.amount.has_value(), c.shownAmount != nullptr);
        if (c.shownAmount && shown.amount) {
            EXPECT_EQ(*shown.amount, QString::fromUtf8(c.shownAmount));
        }
        EXPECT_FALSE(shown.badMethod);
    }
}

// A type 3 reply starts at online only when nothing was chosen before. Here method 2 is already
// set when the second reply comes, and it has to stay.
TEST(TransferFee, AChoiceOfTheClaimSurvivesALaterReplyOfTheCustomersChoice)
{
    TransferFee fee;
    const QString whole = QStringLiteral("10000.00");
    fee.Apply(Bean("3", "8", "9", "15"), QStringLiteral("5000.00"), whole, whole);
    fee.m_strPayMethod = QStringLiteral("2"); // 债权抵付 clicked
    fee.UpdatePaymentMethod(QStringLiteral("5000.00"), whole);
    // The last argument is now 9985, the amount left once the claim pays the fee. As 5000.00 is
    // only part of the claim, the fee is 9 and not the maximum of 15.
    const auto shown = fee.Apply(Bean("3", "8", "9", "15"), QStringLiteral("5000.00"), whole, QStringLiteral("9985"));
    EXPECT_EQ(fee.m_strPayMethod, QStringLiteral("2"));
    EXPECT_EQ(fee.m_strSettleType, QStringLiteral("2"));
    EXPECT_EQ(fee.m_strFee, QStringLiteral("9"));
    ASSERT_TRUE(shown.radios);
    EXPECT_TRUE(Same(*shown.radios, { true, false, true, true }));
    EXPECT_TRUE(fee.FeeTakenFromClaim());
}

// Switches the whole claim from online to the claim and back. The cap must go in both directions,
// or the customer would be left with 9985 after returning to online payment.
TEST(TransferFee, SwitchingBackToOnlineRestoresTheWholeAmount)
{
    TransferFee fee;
    const QString whole = QStringLiteral("10000.00");
    fee.Apply(Bean("3", "8", "9", "15"), whole, whole, whole);
    EXPECT_EQ(fee.m_strFeeForWhole, QStringLiteral("8"));
    fee.m_strPayMethod = QStringLiteral("2");
    // The caller sets m_strPayMethod first; UpdatePaymentMethod then works out fee, settle type
    // and amounts from it. For the whole 10000.00 the claim pays 15, which leaves 9985.
    auto shown = fee.UpdatePaymentMethod(whole, whole);
    ASSERT_TRUE(shown.amount);
    EXPECT_EQ(*shown.amount, QStringLiteral("9985")); // capped
    EXPECT_EQ(*shown.transferable, QStringLiteral("9985"));
    EXPECT_EQ(fee.m_strFee, QStringLiteral("15"));

    fee.m_strPayMethod = QStringLiteral("1");
    // The field now holds the capped amount, written with cents. It still has to be recognised as
    // the cap 9985, so that the amount goes back to 10000.00 and the fee to 8.
    shown = fee.UpdatePaymentMethod(QStringLiteral("9985.00"), whole);
    EXPECT_EQ(*shown.transferable, whole);
    ASSERT_TRUE(shown.amount);
    EXPECT_EQ(*shown.amount, whole);
    EXPECT_EQ(fee.m_strSettleType, QStringLiteral("1"));
    EXPECT_EQ(fee.m_strFee, QStringLiteral("8"));
    EXPECT_FALSE(fee.FeeTakenFromClaim());

    // Any other method: the box, then as online banking.
    fee.m_strPayMethod = QStringLiteral("7");
    // The unknown method is replaced by -1 while the settle type becomes 1, so no later step sees
    // the 7.
    shown = fee.UpdatePaymentMethod(QStringLiteral("100.00"), whole);
    EXPECT_TRUE(shown.badMethod);
    EXPECT_EQ(fee.m_strPayMethod, QStringLiteral("-1"));
    EXPECT_EQ(fee.m_strSettleType, QStringLiteral("1"));
}

// Covers the two ways to end without a fee: a type outside 1 to 3, and a refusal after a good
// reply, which must wipe what that reply had set.
TEST(TransferFee, AnUnknownTypeOrARefusalLeavesNoFeeToSend)
{
    TransferFee fee;
    const QString whole = QStringLiteral("10000.00");
    const auto shown = fee.Apply(Bean("9", "8", "9", "15"), QStringLiteral("100"), whole, whole);
    EXPECT_FALSE(shown.radios);
    EXPECT_FALSE(shown.feeText);
    EXPECT_TRUE(fee.m_strSettleType.isEmpty());
    // The maximum is stored even though the type is unknown; only the fee and the radios stay
    // unset.
    EXPECT_EQ(fee.m_strMaxTransferAmount, QStringLiteral("9985"));

    fee.Apply(Bean("1", "8", "9", "15"), QStringLiteral("100"), whole, whole);
    fee.Refuse();
    EXPECT_EQ(fee.m_bFeeInfoOk, 0);
    EXPECT_TRUE(fee.m_strSettleType.isEmpty());
    EXPECT_TRUE(fee.m_strFee.isEmpty());
}

// The limit is inclusive: 9986 + 14 = 10000 still fits, while 9986.01 + 14 = 10000.01 is one cent
// too much.
TEST(TransferFee, TheClaimFeeMustFitInTheTransferableAmount)
{
    TransferFee fee;
    fee.m_strCrdFeeNoInterest = QStringLiteral("14");
    EXPECT_FALSE(fee.ClaimFeeDoesNotFit(QStringLiteral("9986"), QStringLiteral("10000")));
    EXPECT_TRUE(fee.ClaimFeeDoesNotFit(QStringLiteral("9986.01"), QStringLiteral("10000")));
    // Amounts are compared by value, so missing cents and thousands separators make no difference,
    // but a single cent does.
    EXPECT_TRUE(TransferFee::SameAmount(QStringLiteral("10000"), QStringLiteral("10000.00")));
    EXPECT_TRUE(TransferFee::SameAmount(QStringLiteral("1,000.5"), QStringLiteral("1000.50")));
    EXPECT_FALSE(TransferFee::SameAmount(QStringLiteral("10000.01"), QStringLiteral("10000")));
}

} // namespace transferfeetest
