// The rules of the security services without a window: the row texts and session values
// for reported and confirmed amounts, the row amounts handed to the dialogs, and the
// claim-code ranges exempt from confirmation.
#include "security/NoConfirmRanges.h"
#include "security/ServiceStatus.h"

#include <gtest/gtest.h>

namespace servicerulestest {

namespace {

// Each row pushes one service code and parameter through all three ServiceStatus functions, so the
// texts and the session value are pinned side by side. In these rows a closed service shows 已关闭
// and has session value "-1", except the "0.0" row of 108.
TEST(ServiceStatus, ReportedAndConfirmedTexts)
{
    struct Case {
        int code;
        const char* param;
        const char* reported;
        const char* confirmed;
        const char* session;
    };
    // The same parameter can mean different things by code: "0" closes 106 and 111 but means any
    // amount for 108. For 108 the spelling counts too: "0.0" is reported as closed, yet confirmed
    // as any amount and kept as "0.0". Amounts are not normalised alike either: 107 cuts "500.9"
    // to "500" for the session while its text keeps the decimals, and 109 keeps "0.50" whole.
    const Case cases[] = {
        { 106, "1000", "1000元/笔", "1000元/笔", "1000" },
        { 106, "0", "已关闭", "已关闭", "-1" },
        { 106, "-1", "已关闭", "已关闭", "-1" },
        { 107, "500.9", "500.9元/笔", "500.9元/笔", "500" },
        { 108, "0", "任意金额", "任意金额", "0" },
        { 108, "-1", "已关闭", "已关闭", "-1" },
        { 108, "0.0", "已关闭", "任意金额", "0.0" },
        { 108, "50000", "50000元/笔", "50000元/笔", "50000" },
        { 109, "0.50", "0.50元/笔", "0.50元/笔", "0.50" },
        { 110, "5000", "5000元/日", "5000元/日", "5000" },
        { 111, "0", "已关闭", "已关闭", "-1" },
        { 112, "", "已关闭", "已关闭", "-1" },
        { 112, "abc", "已关闭", "已关闭", "-1" },
        { 112, "1,000", "1,000元/日", "1,000元/日", "1,000" },
        { 113, "0.00001", "已关闭", "已关闭", "-1" },
        { 113, "50", "50元/笔", "50元/笔", "50" },
    };
    for (const Case& c : cases) {
        const QString param = QString::fromUtf8(c.param);
        EXPECT_EQ(ServiceStatus::Reported(c.code, param), QString::fromUtf8(c.reported)) << c.code << " " << c.param;
        EXPECT_EQ(ServiceStatus::Confirmed(c.code, param), QString::fromUtf8(c.confirmed)) << c.code << " " << c.param;
        EXPECT_EQ(ServiceStatus::SessionValue(c.code, param), c.session) << c.code << " " << c.param;
    }
}

// RowAmount goes the other way, from the text of a row back to a plain amount, by dropping the
// unit: "5000.00元/日" gives "5000.00" with its decimals kept. A closed 106 gives an empty string,
// but a closed 108 must give "-1", because "0" there already stands for any amount.
TEST(ServiceStatus, RowAmounts)
{
    EXPECT_EQ(ServiceStatus::RowAmount(106, QStringLiteral("已关闭")), QString());
    EXPECT_EQ(ServiceStatus::RowAmount(108, QStringLiteral("已关闭")), QStringLiteral("-1"));
    EXPECT_EQ(ServiceStatus::RowAmount(108, QStringLiteral("任意金额")), QStringLiteral("0"));
    EXPECT_EQ(ServiceStatus::RowAmount(108, QStringLiteral("20000元/笔")), QStringLiteral("20000"));
    EXPECT_EQ(ServiceStatus::RowAmount(110, QStringLiteral("5000.00元/日")), QStringLiteral("5000.00"));
}

// A code is eight digits, a hyphen and a number of at least three digits; the result tests false
// for anything else. The eleven-digit number does not fit in 32 bits, so the value must stay
// 64-bit.
TEST(NoConfirmRanges, CodeForm)
{
    EXPECT_EQ(NoConfirmRanges::CodeNumber(QStringLiteral("12345678-001")), 1);
    EXPECT_EQ(NoConfirmRanges::CodeNumber(QStringLiteral("12345678-99999999999")), 99999999999LL);
    for (const char* bad :
        { "12345678-01", "1234567-0001", "123456789-001", "12345678-00-1", "12345678-00a1", "1234567a-0001", "" })
        EXPECT_FALSE(NoConfirmRanges::CodeNumber(QString::fromLatin1(bad))) << bad;
}

TEST(NoConfirmRanges, NewRangeChecks)
{
    // Both edges of a listed range belong to it: with 0010 to 0020 listed, a new range may end at
    // 0009 or start at 0021, but one ending at 0010 already clashes.
    const std::vector<NoConfirmRanges::Range> listed
        = { { "12345678-0010", "12345678-0020" }, { "87654321-0001", "87654321-0005" } };
    struct Case {
        const char *start, *end, *message;
    };
    const QString invalid = QStringLiteral("无效的债权代码!");
    // The rows follow the checks from coarse to fine: nothing entered, malformed code, different
    // main codes, reversed edges, then overlap with a listed range. The last row passes because
    // its blanks are dropped and 0006 lies just past the listed 0005.
    const Case cases[] = {
        { "", "", "请输入债权代码!" },
        { "12345678-01", "", "无效的债权代码!" },
        { "12345678-0001", "1234567X-0002", "无效的债权代码!" },
        { "12345678-0001", "87654321-0009", "请输入相同的债权主代码!" },
        { "12345678-0009", "12345678-0001", "起始债权代码不能大于终止债权代码!" },
        { "12345678-0015", "12345678-0030", "免确认债权代码已存在，不能重复增加。" }, // start inside
        { "12345678-0001", "12345678-0010", "免确认债权代码已存在，不能重复增加。" }, // end on the start
        { "12345678-0001", "12345678-0099", "免确认债权代码已存在，不能重复增加。" }, // encloses
        { "12345678-0012", "", "免确认债权代码已存在，不能重复增加。" }, // one code inside
        { "12345678-0021", "12345678-0030", "" },
        { "12345678-0001", "12345678-0009", "" },
        { "11111111-0010", "11111111-0020", "" }, // another main code
        { " 87654321-0006 ", "", "" },
    };
    for (const Case& c : cases) {
        const auto check = NoConfirmRanges::CheckNewRange(QString::fromUtf8(c.start), QString::fromUtf8(c.end), listed);
        EXPECT_EQ(check.message, QString::fromUtf8(c.message)) << c.start << " " << c.end;
    }
    // One code given: the other edge is the same code; blanks are dropped.
    auto single = NoConfirmRanges::CheckNewRange(QString(), QStringLiteral(" 12345678-0030 "), listed);
    EXPECT_TRUE(single.ok());
    EXPECT_EQ(single.start, QStringLiteral("12345678-0030"));
    EXPECT_EQ(single.end, QStringLiteral("12345678-0030"));
    EXPECT_TRUE(NoConfirmRanges::CheckNewRange({}, {}, listed).focusStart);
}

} // namespace

} // namespace servicerulestest
