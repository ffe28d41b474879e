// The figures and texts of buying and of the order lists, without a window.
#include "market/InvestRules.h"

#include <gtest/gtest.h>

namespace investrulestest {

using namespace InvestRules;

// The price is the amount less the discount in percent: 50000 at 2 gives 50000 × 0.98 = 49000.00.
// A result of zero, from a full discount or a zero amount, comes back as an empty text, not as
// "0.00".
TEST(InvestRules, DatedPricesFollowTheDiscount)
{
    struct Case {
        double amount, discount;
        const char* price; // "" keeps the pane's price
    } cases[] = {
        { 50000, 2, "49000.00" },
        { 20000, 2, "19600.00" },
        { 1000, 0, "1000.00" },
        { 1000, 100, "" }, // nothing left: the price stays as it was
        { 0, 2, "" },
    };
    for (const Case& c : cases) {
        const BuyFigures f = DatedFigures(c.amount, c.discount);
        EXPECT_EQ(f.price, QString::fromLatin1(c.price)) << c.amount << " " << c.discount;
        // Dated claims show dashes for interest and total in each case, also when the price is
        // empty.
        EXPECT_EQ(f.interest, QStringLiteral("--"));
        EXPECT_EQ(f.total, QStringLiteral("--"));
    }
}

TEST(InvestRules, LongTermClaimsAddTheInterestOfTheDaysHeld)
{
    const QDate today(2024, 5, 20);
    // The day is passed in, so the figures don't depend on the clock. 10000 × 7.30 % × 100/365 =
    // 200.00 interest, and the discount of 1 then applies to the total, not to the bare amount:
    // 10200 × 0.99 = 10098.00.
    const auto f = LongTermFigures(QStringLiteral("7.30"), 10000, 1, today.addDays(-100).toString(Qt::ISODate), today);
    ASSERT_TRUE(f);
    EXPECT_EQ(f->interest, QStringLiteral("200.00"));
    EXPECT_EQ(f->total, QStringLiteral("10200.00"));
    EXPECT_EQ(f->price, QStringLiteral("10098.00"));
    // Registered today: no interest yet.
    const auto fresh = LongTermFigures(QStringLiteral("7.30"), 10000, 1, QStringLiteral("2024-05-20"), today);
    // The result is an optional, so it has to be asserted before it is dereferenced.
    ASSERT_TRUE(fresh);
    EXPECT_EQ(fresh->interest, QStringLiteral("0.00"));
    EXPECT_EQ(fresh->price, QStringLiteral("9900.00"));
    // A registration date that is no date leaves the figures alone (no error).
    for (const char* bad : { "", "长期有效", "2024-13-01", "2023-02-30" })
        EXPECT_FALSE(LongTermFigures(QStringLiteral("7.30"), 10000, 1, QString::fromUtf8(bad), today)) << bad;
}

TEST(InvestRules, OnlyAnAmountAboveZeroCanBeBought)
{
    // Grouping commas are accepted, but what remains has to be a number as a whole: "1.2.3" is
    // refused although it begins like one, and a lone comma leaves nothing to read.
    struct Case {
        const char* text;
        bool ok;
    } cases[] = { { "1,000.00", true }, { "0.01", true }, { "50000", true }, { "", false }, { "0", false },
        { "0.00", false }, { "abc", false }, { "-5", false }, { "1.2.3", false }, { ",", false } };
    for (const Case& c : cases)
        EXPECT_EQ(IsBuyableAmount(QString::fromLatin1(c.text)), c.ok) << c.text;
    EXPECT_EQ(WithoutCommas(QStringLiteral("1,234,567.80")), QStringLiteral("1234567.80"));
}

TEST(InvestRules, ListTextsOfAmountsAndStates)
{
    // Both functions accept grouped input and read an empty text as zero; they differ only in the
    // output, where the list form groups the thousands and the other doesn't.
    struct Amount {
        const char* in;
        const char* list;
        const char* two;
    } amounts[] = {
        { "1234567.5", "1,234,567.50", "1234567.50" },
        { "", "0.00", "0.00" },
        { "1234.5", "1,234.50", "1234.50" },
        { "1,000", "1,000.00", "1000.00" },
    };
    for (const Amount& a : amounts) {
        EXPECT_EQ(ListAmount(QString::fromLatin1(a.in)), QString::fromLatin1(a.list)) << a.in;
        EXPECT_EQ(TwoPlaces(QString::fromLatin1(a.in)), QString::fromLatin1(a.two)) << a.in;
    }
    // Codes 1 to 6 have a text; anything else, including an empty state or one that is already
    // words, is passed through unchanged.
    const char* states[][2]
        = { { "1", "待受让人付款" }, { "2", "受让人已付款待确认" }, { "3", "已完成" }, { "4", "已关闭" },
              { "5", "已取消" }, { "6", "退回资金" }, { "7", "7" }, { "0", "0" }, { "", "" }, { "处理中", "处理中" } };
    for (const auto& s : states)
        EXPECT_EQ(WaitReceiveStatusText(QString::fromUtf8(s[0])), QString::fromUtf8(s[1])) << s[0];
    EXPECT_EQ(DiscountText(QStringLiteral("2")), QStringLiteral("2.0000"));
}

TEST(InvestRules, TheOrderTextNamesSellerClaimAmountsAndTime)
{
    // The date is padded with zeros but the time isn't, so 09:07:03 appears as 9:7:3. The amounts
    // go in as the texts given, joined by '#' in this order.
    EXPECT_EQ(UnsignedOrderText(QStringLiteral("卖方"), QStringLiteral("C1"), QStringLiteral("5000.00"),
                  QStringLiteral("4900.00"), QDateTime(QDate(2024, 3, 5), QTime(9, 7, 3))),
        QStringLiteral("卖方#C1#5000.00#4900.00#2024-03-05 9:7:3"));
}

} // namespace investrulestest
