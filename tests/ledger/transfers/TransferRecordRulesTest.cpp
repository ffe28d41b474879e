// The rules of the transfer registration records without a window: the sign of an amount
// for the customer (ids compared as 64-bit numbers), the list and export amount texts,
// what the contract button does for each source, and the receipt type filter.
#include "ledger/transfers/TransferRecordRules.h"

#include "platform/text/TextCodec.h"

#include <gtest/gtest.h>

namespace transferrecordrulestest {

namespace {

namespace pb = com::quorvel::tc::common::buff;

pb::MyTransferReg_TransferRegBean Record(const char* out, const char* in, const char* amount)
{
    pb::MyTransferReg_TransferRegBean r;
    r.set_outcustid(out);
    r.set_incustid(in);
    r.set_transferamount(amount);
    return r;
}

TEST(TransferRecordRulesTest, SignFollowsTheCustomersSideComparedAsSixtyFourBitNumbers)
{
    const struct {
        const char *self, *out, *in, *sign;
    } cases[] = {
        { "1001", "1001", "2002", "-" }, // transferred away
        { "1001", "2002", "1001", "+" }, // received
        { "1001", "1001", "1001", "-" }, // both sides: the transfer away wins
        { "1001", "2002", "3003", "" }, // neither
        { "1001", "01001", "2002", "-" }, // the same number written with a leading zero
        { "1001", "", "", "" }, // ids missing from the record
        { "9000000000", "9000000000", "1", "-" },
        { "9000000000", "1", "9000000000", "+" },
        // 9000000000 cut to 32 bits is 410065408: a different customer.
        { "9000000000", "410065408", "410065408", "" },
        { "9000000000", "9000000001", "8999999999", "" },
    };
    for (const auto& c : cases)
        EXPECT_EQ(TransferAmountSign(c.out, c.in, c.self), QString::fromUtf8(c.sign))
            << c.self << " out " << c.out << " in " << c.in;
}

TEST(TransferRecordRulesTest, ListAndExportAmountsCarryTheSign)
{
    const struct {
        const char *out, *in, *amount, *list, *exported;
    } cases[] = {
        { "1001", "2", "1234.5", "-1,234.5", "-1234.50" },
        { "2", "1001", "1234567", "+1,234,567.00", "+1234567.00" },
        { "2", "3", "1,000.005", "1,000.005", "1000.01" }, // grouped by the server
        { "1001", "2", "", "-0.00", "-0.00" },
        { "2", "1001", " 12.3 ", "+12.3", "+12.30" },
    };
    for (const auto& c : cases) {
        const auto r = Record(c.out, c.in, c.amount);
        EXPECT_EQ(TransferListAmount(r, "1001"), QString::fromUtf8(c.list)) << c.amount;
        EXPECT_EQ(TransferExportAmount(r, "1001"), QString::fromUtf8(c.exported)) << c.amount;
    }
}

TEST(TransferRecordRulesTest, ContractSourceAndReceiptTypeFilter)
{
    const struct {
        const char* type;
        ContractSource source;
    } sources[] = { { "", ContractSource::None }, { "1", ContractSource::Paper }, { "3", ContractSource::Paper },
        { "2", ContractSource::Electronic }, { "0", ContractSource::Electronic }, { " 1", ContractSource::Electronic },
        { "13", ContractSource::Electronic } };
    for (const auto& s : sources)
        EXPECT_EQ(ContractSourceOf(QString::fromUtf8(s.type)), s.source) << s.type;

    EXPECT_EQ(ReceiptTypeFilter(-1), QString());
    EXPECT_EQ(ReceiptTypeFilter(1), QStringLiteral("1"));
    EXPECT_EQ(ReceiptTypeFilter(2), QStringLiteral("2"));
}

} // namespace

} // namespace transferrecordrulestest
