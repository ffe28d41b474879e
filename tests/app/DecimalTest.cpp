// Exact decimals: strict and loose readings, comparisons at tolerances floats miss,
// arithmetic and printing.
#include "app/Decimal.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace decimaltest {

namespace {
// Turns a refused text into "invalid", so one table can hold both outcomes.
std::string P(std::string_view text)
{
    const std::optional<Decimal> d = Decimal::Parse(text);
    return d ? d->ToString() : "invalid";
}
} // namespace

TEST(Decimal, StrictReadingTable)
{
    // Commas are dropped wherever they stand, so "1,2,3" reads as 123, but a space between digits
    // is refused. Ten decimals are kept: the eleventh digit of 0.12345678905 is a 5 and rounds the
    // tenth up from 0 to 1.
    const struct {
        const char* text;
        const char* value;
    } cases[] = {
        { "0", "0" }, { "12", "12" }, { "  1,234,567.80 ", "1234567.8" }, { "-0.5", "-0.5" }, { "+3", "3" },
        { ".5", "0.5" }, { "5.", "5" }, { "0.00001", "0.00001" }, { "007.10", "7.1" }, { "1,2,3", "123" },
        { "", "invalid" }, { "   ", "invalid" }, { ".", "invalid" }, { "-", "invalid" }, { "1.2.3", "invalid" },
        { "12abc", "invalid" }, { "abc", "invalid" }, { "--1", "invalid" }, { "1 000", "invalid" },
        { "1e3", "invalid" }, { "0.12345678905", "0.1234567891" },
        { "1234567890123456789012345678", "invalid" }, // beyond the range
    };
    for (const auto& c : cases)
        EXPECT_EQ(P(c.text), c.value) << "'" << c.text << "'";
}

TEST(Decimal, LooseReadingIsAtof)
{
    // Reading stops at the first character that cannot continue the number, and no digits give 0.
    // A comma ends it here, so "1,234" is 1 where Parse gives 1234.
    const struct {
        const char* text;
        const char* value;
    } cases[] = {
        { "12abc", "12" }, { "abc", "0" }, { "", "0" }, { "  -7.25元", "-7.25" }, { "1,234", "1" }, { "-1", "-1" },
        { ".5x", "0.5" }, { "-", "0" }, { "0050000", "50000" },
    };
    for (const auto& c : cases)
        EXPECT_EQ(Decimal::Leading(c.text).ToString(), c.value) << "'" << c.text << "'";
    EXPECT_EQ(Decimal::Leading("-1").Sign(), -1);
    EXPECT_EQ(Decimal::Leading("99.99").ToInt64(), 99);
    // The conversion cuts towards zero; rounding down would give -100.
    EXPECT_EQ(Decimal::Leading("-99.99").ToInt64(), -99);
}

TEST(Decimal, ComparesExactlyWhereFloatsDoNot)
{
    // As doubles, 0.1 + 0.2 comes out slightly above 0.3, and both the sum and the difference
    // checks would fail.
    const Decimal a = *Decimal::Parse("0.1"), b = *Decimal::Parse("0.2"), c = *Decimal::Parse("0.3");
    EXPECT_EQ(a + b, c);
    EXPECT_GT(*Decimal::Parse("50000.00001"), *Decimal::Parse("50000"));
    EXPECT_LT(*Decimal::Parse("-0.00001"), Decimal());
    EXPECT_EQ(*Decimal::Parse("0.50"), *Decimal::Parse(".5"));
    EXPECT_EQ(*Decimal::Parse("1,000"), Decimal::FromInt(1000));
    EXPECT_TRUE((*Decimal::Parse("-0.000")).IsZero());
    // A limit test at the tolerance: 0.1 meets a threshold of 0.1.
    EXPECT_GE(*Decimal::Parse("0.1"), *Decimal::Parse("0.10000"));
    EXPECT_EQ((c - a - b).Sign(), 0);
}

TEST(Decimal, FormatsRoundedHalfAwayFromZero)
{
    // A result that rounds to zero loses its minus sign, as "-0.001" shows. Rounding comes before
    // grouping: 999.995 carries to 1000.00 and then gets its comma.
    const struct {
        const char* text;
        int decimals;
        bool grouped;
        const char* out;
    } cases[] = {
        { "1234567.8", 2, true, "1,234,567.80" }, { "1234567.891", 2, true, "1,234,567.89" },
        { "2.345", 2, false, "2.35" }, { "-2.345", 2, false, "-2.35" }, { "-0.001", 2, false, "0.00" },
        { "999.995", 2, true, "1,000.00" }, { "12", 0, false, "12" }, { "12.5", 0, false, "13" },
        { "0", 4, false, "0.0000" }, { "-1234", 2, true, "-1,234.00" }, { "123", 2, true, "123.00" },
    };
    for (const auto& c : cases)
        EXPECT_EQ(Decimal::Parse(c.text)->Format(c.decimals, c.grouped), c.out) << c.text << " " << c.decimals;
}

TEST(Decimal, MultipliesAndDividesWithRounding)
{
    // The second argument is the number of decimals kept: 10000 * 0.073 = 730.00, and 2 / 3 at two
    // decimals rounds up to 0.67.
    const Decimal amount = *Decimal::Parse("10000"), rate = *Decimal::Parse("0.073");
    EXPECT_EQ(amount.Multiply(rate, 2)->Format(2), "730.00");
    EXPECT_EQ(Decimal::Parse("-1.5")->Multiply(*Decimal::Parse("1.5"), 2)->Format(2), "-2.25");
    EXPECT_EQ(Decimal::FromInt(1).Divide(Decimal::FromInt(3), 4)->Format(4), "0.3333");
    EXPECT_EQ(Decimal::FromInt(2).Divide(Decimal::FromInt(3), 2)->Format(2), "0.67");
    // Dividing by zero gives an empty result, so callers must check before they dereference.
    EXPECT_FALSE(Decimal::FromInt(1).Divide(Decimal(), 2).has_value());
    const Decimal big = *Decimal::Parse("999999999999999999999999999");
    // The product needs about twice as many digits as the range allows and comes back empty, not
    // wrapped or cut.
    EXPECT_FALSE(big.Multiply(big).has_value());
}

} // namespace decimaltest
