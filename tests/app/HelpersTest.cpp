/*
 * Checks the text helpers, the address and host name lookups and the pager by comparing results
 * with fixed expected values. Most helper tests walk a table of inputs and expected outputs, and
 * print the input when a row fails. The pager tests drive one object through a sequence, so each
 * check there depends on the calls before it: the total must be set before page count, page text
 * and moves mean anything.
 */
#include <QDateTime>
#include <gtest/gtest.h>

#include "app/AppHelpers.h"
#include "ui/CPager.h"

namespace helperstest {

namespace {
struct TextCase {
    const char* in;
    const char* out;
};
}

// Groups the whole part in threes and leaves existing decimals as they are: "-1234.5" keeps its
// one decimal, while "1234" and "1234." both gain ".00". Empty input stays empty, unlike in
// FormatAmount.
TEST(Helpers, InsertThousandsSeparators)
{
    const TextCase cases[] = {
        { "1234567.89", "1,234,567.89" },
        { "123456", "123,456.00" },
        { "1234", "1,234.00" },
        { "100", "100.00" },
        { "1000", "1,000.00" },
        { "1234.", "1,234.00" },
        { "", "" },
        { "-123.45", "-123.45" }, // sign stays in front of the digits
        { "-1234.5", "-1,234.5" },
    };
    // EXPECT lets the remaining rows run after a failure, and the streamed input tells which row
    // it was.
    for (const auto& c : cases)
        EXPECT_EQ(InsertThousandsSeparators(QString::fromUtf8(c.in)), QString::fromUtf8(c.out)) << c.in;
}

// Differs from InsertThousandsSeparators in two ways: surrounding spaces are dropped, and empty or
// blank text gives "0.00".
TEST(Helpers, FormatAmount)
{
    const TextCase cases[] = {
        { "", "0.00" },
        { "   ", "0.00" },
        { "0", "0.00" },
        { "-0.01", "-0.01" },
        { "123", "123.00" },
        { "-1234.5", "-1,234.5" },
        { "1000000", "1,000,000.00" },
        { " 98765.4321 ", "98,765.4321" },
        { "-123.45", "-123.45" }, // never "-,123.45"
        { "-123456", "-123,456.00" },
    };
    for (const auto& c : cases)
        EXPECT_EQ(FormatAmount(QString::fromUtf8(c.in)), QString::fromUtf8(c.out)) << c.in;
}

// Brings the decimals to the requested count by cutting or by adding zeros: "0.5" with 4 gives
// "0.5000", "0.999" with 2 gives "0.99". Empty text becomes "--", so a missing value stays
// distinct from zero, and a count of -1 acts like 0 for "123".
TEST(Helpers, FormatDecimal)
{
    struct Case {
        const char* in;
        int decimals;
        const char* out;
    };
    const Case cases[] = {
        { "1234567.891", 2, "1,234,567.89" },
        { "1234", 2, "1,234.00" },
        { "0.5", 4, "0.5000" },
        { "", 2, "--" },
        { "1234.5", 4, "1,234.5000" },
        { "1234.5", 1, "1,234.5" },
        { "123", 0, "123" },
        { "12.5", 0, "12" }, // no bare '.' at the end
        { "123", -1, "123" },
        { "0.999", 2, "0.99" }, // cut, never rounded
        { ".5", 2, "0.50" }, // a leading '.' reads as 0.
        { "12.", 2, "12.00" },
        { "-1234.5", 2, "-1,234.50" },
        { "-123.4", 1, "-123.4" },
    };
    for (const auto& c : cases)
        EXPECT_EQ(FormatDecimal(QString::fromUtf8(c.in), c.decimals), QString::fromUtf8(c.out))
            << c.in << " " << c.decimals;
}

TEST(Helpers, LocalTimeHasNoLeadingZeroOnTheClock)
{
    // The date is padded to two digits but the clock is not: 9:05:07 reads "9:5:7".
    const QDateTime at(QDate(2019, 1, 4), QTime(9, 5, 7));
    EXPECT_EQ(GetLocalTimeString(at), QStringLiteral("2019-01-04 9:5:7"));
    EXPECT_EQ(
        GetLocalTimeString(QDateTime(QDate(2020, 12, 31), QTime(23, 59, 58))), QStringLiteral("2020-12-31 23:59:58"));
}

// Takes a date with or without a time; a bare date means midnight. The seconds are turned back
// with fromSecsSinceEpoch(), which uses local time, so the checks don't depend on the machine's
// time zone.
TEST(Helpers, ParseDateTime)
{
    std::int64_t t = 0;
    ASSERT_TRUE(ParseDateTime(QStringLiteral("2019-01-04 09:05:07"), t));
    EXPECT_EQ(QDateTime::fromSecsSinceEpoch(t).toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")),
        QStringLiteral("2019-01-04 09:05:07"));
    ASSERT_TRUE(ParseDateTime(QStringLiteral("2019-01-04"), t));
    EXPECT_EQ(QDateTime::fromSecsSinceEpoch(t).time(), QTime(0, 0, 0));
    ASSERT_TRUE(ParseDateTime(QStringLiteral("1969-12-31 00:00:00"), t));
    // The year 1969 comes back as 1970 with month and day unchanged.
    EXPECT_EQ(QDateTime::fromSecsSinceEpoch(t).date(), QDate(1970, 12, 31));
    EXPECT_FALSE(ParseDateTime(QString(), t));
    // A failed parse overwrites the output with -1, so a caller can't go on using the value of an
    // earlier success.
    EXPECT_EQ(t, -1);
    EXPECT_FALSE(ParseDateTime(QStringLiteral("abc"), t));
}

TEST(Helpers, SplitString)
{
    // Empty parts are kept, so "a,b," yields three. The extra parentheses are needed because the
    // preprocessor would otherwise take the commas inside the braces as macro argument separators.
    EXPECT_EQ(SplitString(QStringLiteral("a,b,"), QStringLiteral(",")),
        (QStringList { QStringLiteral("a"), QStringLiteral("b"), QString() }));
    EXPECT_EQ(SplitString(QString(), QStringLiteral(",")), QStringList { QString() });
    EXPECT_EQ(SplitString(QStringLiteral("abc"), QStringLiteral(",")), QStringList { QStringLiteral("abc") });
    EXPECT_EQ(SplitString(QStringLiteral("10.0.0.1:9000"), QStringLiteral(":")).size(), 2);
    // An empty separator returns the text whole as a single part.
    EXPECT_EQ(SplitString(QStringLiteral("abc"), QString()), QStringList { QStringLiteral("abc") });
}

// Passes when at least two of letters, digits and symbols occur. "密码12" fails because just its
// digits count, while "密码a1" has a letter and a digit.
TEST(Helpers, PasswordRule)
{
    struct Case {
        const char* pw;
        bool ok;
    };
    const Case cases[] = {
        { "abc123", true },
        { "abc!", true },
        { "123#", true },
        { "abcdef", false },
        { "123456", false },
        { "!@#$", false },
        { "密码12", false }, // double-byte characters count as nothing
        { "密码a1", true },
        { "ab cd", false },
        { "", false },
    };
    for (const auto& c : cases)
        EXPECT_EQ(IsPasswordRuleMet(QString::fromUtf8(c.pw)), c.ok) << c.pw;
}

// The rule is eleven characters starting with '1'.
TEST(Helpers, MobileRule)
{
    EXPECT_TRUE(IsMobileNumber(QStringLiteral("13800138000")));
    EXPECT_TRUE(IsMobileNumber(QStringLiteral("1abcdefghij"))); // only length and first character
    EXPECT_FALSE(IsMobileNumber(QStringLiteral("138001380001"))); // a 12-character customer number
    EXPECT_FALSE(IsMobileNumber(QStringLiteral("23800138000")));
    EXPECT_FALSE(IsMobileNumber(QString()));
}

TEST(Helpers, LocalAddressIsDottedIpv4)
{
    // The address depends on the machine, so the check is limited to its having four dotted parts.
    const QString ip = GetLocalIpAddress();
    EXPECT_EQ(ip.split(QLatin1Char('.')).size(), 4) << ip.toStdString();
    EXPECT_FALSE(GetLocalHostName().isEmpty());
}

TEST(Pager, PagesEnablingAndTexts)
{
    CPager pager(12);
    pager.SetTotal(25);
    // 25 rows at 12 a page fill two pages and leave one row for a third.
    EXPECT_EQ(pager.PageCount(), 3);
    EXPECT_EQ(pager.PageText(), QStringLiteral("第 1 页  总页数:3  总条数:25"));
    EXPECT_FALSE(pager.CanFirst());
    EXPECT_FALSE(pager.CanPrevious());
    EXPECT_TRUE(pager.CanNext());
    EXPECT_TRUE(pager.Last());
    EXPECT_EQ(pager.PageIndex(), 2);
    // PageIndex() counts from 0 and RequestPage() from 1, so the last of three pages is 2 in one
    // and 3 in the other.
    EXPECT_EQ(pager.RequestPage(), 3);
    EXPECT_FALSE(pager.CanNext());
    EXPECT_FALSE(pager.CanLast());
    EXPECT_TRUE(pager.CanPrevious());
    EXPECT_TRUE(pager.CanFirst());

    pager.SetPageIndex(0);
    pager.SetTotal(0);
    // Without rows the text shows page 0, although the index 0 otherwise reads as page 1.
    EXPECT_EQ(pager.PageText(), QStringLiteral("第 0 页  总页数:0  总条数:0"));
    pager.SetTotal(-1, false);
    EXPECT_FALSE(pager.CanNext());
    EXPECT_FALSE(pager.CanPrevious());
}

// The formats differ in the number of spaces, and Summary puts its text and a blank line in front,
// so the spacing in these strings is what is being checked.
TEST(Pager, FourFormats)
{
    EXPECT_EQ(
        CPager::FormatPageText(CPager::Format::Wide, 1, 2, 15), QStringLiteral("第 1 页   总页数:2    总条数:15 "));
    EXPECT_EQ(CPager::FormatPageText(CPager::Format::Summary, 1, 2, 15, QStringLiteral("合计")),
        QStringLiteral("合计\r\n\r\n第 1 页  总页数:2  总条数:15"));
    EXPECT_EQ(
        CPager::FormatPageText(CPager::Format::Holdings, 1, 2, 15), QStringLiteral("第 1 页   总页数:2   总条数:15"));
}

// Jump() returns the message to show, and an empty string on success. 35 rows at 10 a page make 4
// pages: "5" is refused and the index stays 0, while " 4 " is trimmed and gives index 3.
TEST(Pager, Jump)
{
    CPager pager(10);
    pager.SetTotal(35);
    EXPECT_EQ(pager.Jump(QStringLiteral("abc")), CPager::kJumpInvalid);
    EXPECT_EQ(pager.Jump(QStringLiteral("0")), CPager::kJumpInvalid);
    EXPECT_EQ(pager.Jump(QStringLiteral("5")), CPager::kJumpTooLarge);
    EXPECT_EQ(pager.PageIndex(), 0);
    EXPECT_TRUE(pager.Jump(QStringLiteral(" 4 ")).isEmpty());
    EXPECT_EQ(pager.PageIndex(), 3);
}

} // namespace helperstest
