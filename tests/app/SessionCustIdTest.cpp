// The session's customer id as the numeric CUSTID fields of requests take it: the whole
// number or nothing, never a number cut down to the field's width.
#include "app/SessionCustId.h"
#include "app/AppPaths.h"
#include "app/CclaimdeskApp.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <memory>

namespace sessioncustidtest {

using Id = std::optional<std::uint64_t>;
constexpr Id kNone = std::nullopt;

// SessionCustIdAs<T>() widened, so that every width compares alike.
template <class T> Id Read()
{
    const std::optional<T> id = SessionCustIdAs<T>();
    // The cast would turn a negative 32-bit value into one near 2^64, so a wrongly accepted
    // negative id fails the comparison instead of passing for a small number.
    return id ? Id(static_cast<std::uint64_t>(*id)) : kNone;
}

TEST(SessionCustId, NothingWithoutASession)
{
    // An application object left over from another test would make the checks below meaningless,
    // so this one stops the test.
    ASSERT_EQ(theAppPtr(), nullptr);
    EXPECT_EQ(Read<std::uint32_t>(), kNone);
    EXPECT_EQ(Read<std::uint64_t>(), kNone);
    EXPECT_EQ(Read<std::int32_t>(), kNone);
}

TEST(SessionCustId, TheWholeIdOnlyWhereTheFieldHoldsIt)
{
    // The override is set before the application object is built, so paths it asks for lead to the
    // temporary folder. The folder is declared first and therefore outlives the object.
    QTemporaryDir dir;
    AppPaths::SetOverride(dir.path());
    auto app = std::make_unique<CclaimdeskApp>();
    // Expected results for each field type. Near 2^64 the rows cover both ways a digit-by-digit
    // reader can overflow: 18446744073709551616 when the last digit is added,
    // 184467440737095516150 already when multiplying by ten.
    struct Case {
        const char* text;
        Id u32, u64, s32;
    } cases[] = {
        { "", kNone, kNone, kNone },
        { " \t", kNone, kNone, kNone },
        { "abc", kNone, kNone, kNone },
        { "12abc", kNone, kNone, kNone }, // atoi would read 12
        { "1 2", kNone, kNone, kNone },
        { "1.0", kNone, kNone, kNone },
        { "-1", kNone, kNone, kNone },
        { "+77", kNone, kNone, kNone },
        { " 77 ", 77, 77, 77 },
        { "\t1042\r\n", 1042, 1042, 1042 },
        { "0", 0, 0, 0 },
        { "0077", 77, 77, 77 },
        { "2147483647", 2147483647, 2147483647, 2147483647 },
        { "2147483648", 2147483648, 2147483648, kNone },
        { "4294967295", 4294967295, 4294967295, kNone },
        { "4294967296", kNone, 4294967296, kNone },
        { "4294967373", kNone, 4294967373, kNone }, // 2^32 + 77: cut to 32 bits it names customer 77
        { "18446744073709551615", kNone, 18446744073709551615u, kNone },
        { "18446744073709551616", kNone, kNone, kNone },
        { "18446744073709551693", kNone, kNone, kNone }, // 2^64 + 77
        { "184467440737095516150", kNone, kNone, kNone },
        { "99999999999999999999999", kNone, kNone, kNone },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        // The same application object serves every row, so an id remembered from an earlier row
        // would show up as a wrong result.
        app->m_loginResponse.set_custid(c.text);
        EXPECT_EQ(Read<std::uint32_t>(), c.u32);
        EXPECT_EQ(Read<std::uint64_t>(), c.u64);
        EXPECT_EQ(Read<std::int32_t>(), c.s32);
    }
    // Destroyed while the override still holds, so that closing the application doesn't meet the
    // real folders.
    app.reset();
    AppPaths::SetOverride(QString());
}

// The maximum itself is accepted and the next number is not: "10" passes up to 10 and fails up to
// 9. "5" up to 3 is a single digit above the limit, and with a maximum of 0 just "0" remains.
TEST(SessionCustId, TheLimitIsInclusiveForAnyMaximum)
{
    struct Case {
        const char* text;
        std::uint64_t max;
        Id expected;
    } cases[] = {
        { "9", 9, 9 },
        { "10", 9, kNone },
        { "10", 10, 10 },
        { "11", 10, kNone },
        { "5", 3, kNone },
        { "0", 0, 0 },
        { "1", 0, kNone },
        { "255", 255, 255 },
        { "256", 255, kNone },
    };
    for (const Case& c : cases)
        EXPECT_EQ(CustIdWithin(c.text, c.max), c.expected) << c.text << " up to " << c.max;
}

} // namespace sessioncustidtest
