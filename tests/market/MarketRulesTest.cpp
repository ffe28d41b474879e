// The market's shared rules and figures, without a window: the worked examples of the
// calculators and the transfer figures, the confirmation levels at, just under and just
// over their thresholds, and both single-transfer limit rules.
#include "market/MarketRules.h"

#include <QDate>
#include <cmath>
#include <gtest/gtest.h>
#include <limits>

namespace marketrulestest {

using namespace MarketRules;

namespace {
Decimal D(const char* text)
{
    return *Decimal::Parse(text);
}
QString F2(double v)
{
    return Fixed(v, 2);
}
QString F4(double v)
{
    return Fixed(v, 4);
}
} // namespace

TEST(MarketRules, TextsReadAsTheFormsReadThem)
{
    struct Case {
        const char* text;
        const char* amount;
        long long whole;
    } cases[] = {
        { "1,234.50", "1234.5", 1 }, // grouping removed for amounts; a day count stops at ','
        { "12abc", "12", 12 },
        { "abc", "0", 0 },
        { "", "0", 0 },
        { "  -3.5", "-3.5", -3 },
        { "90", "90", 90 },
        { ".5", "0.5", 0 },
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ReadAmount(QString::fromUtf8(c.text)), D(c.amount)) << c.text;
        EXPECT_EQ(ReadWhole(QString::fromUtf8(c.text)), c.whole) << c.text;
    }
    EXPECT_DOUBLE_EQ(ReadNumber(QStringLiteral("10,000.25")), 10000.25);
}

TEST(MarketRules, FiguresPrintLikePrintfAndUndefinedOnesAsDashes)
{
    EXPECT_EQ(F2(9800), QStringLiteral("9800.00"));
    EXPECT_EQ(F4(8.163265306), QStringLiteral("8.1633"));
    EXPECT_EQ(F2(0.125), QStringLiteral("0.12")); // the binary value just under .125 is kept
    EXPECT_EQ(F2(-1.5), QStringLiteral("-1.50"));
    EXPECT_EQ(F2(std::numeric_limits<double>::infinity()), QStringLiteral("--"));
    EXPECT_EQ(F4(-std::numeric_limits<double>::infinity()), QStringLiteral("--"));
    EXPECT_EQ(F2(std::nan("")), QStringLiteral("--"));
    EXPECT_TRUE(IsLongTerm(QStringLiteral("长期有效")));
    EXPECT_FALSE(IsLongTerm(QStringLiteral("2019-01-04")));
}

TEST(MarketRules, OutgoingTransferLevelAtUnderAndOverEachThreshold)
{
    struct Case {
        const char* amount;
        int n;
        const char* c;
        const char* s;
        VerifyLevel level;
    } cases[] = {
        // No-password limit 5000, certificate 100000, SMS 20000.
        { "5000", 5000, "100000", "20000", VerifyLevel::PasswordFree },
        { "4999.99", 5000, "100000", "20000", VerifyLevel::PasswordFree },
        { "5000.01", 5000, "100000", "20000", VerifyLevel::Password },
        { "19999.99", 5000, "100000", "20000", VerifyLevel::Password },
        { "20000", 5000, "100000", "20000", VerifyLevel::SmsCode },
        { "99999.99", 5000, "100000", "20000", VerifyLevel::SmsCode },
        { "100000", 5000, "100000", "20000", VerifyLevel::Certificate },
        { "100000.01", 5000, "100000", "20000", VerifyLevel::Certificate },
        // A negative no-password limit or certificate threshold switches its rule off.
        { "0", -1, "100000", "20000", VerifyLevel::Password },
        { "200000", 5000, "-1", "20000", VerifyLevel::SmsCode },
        // A certificate threshold of 0 (or empty) catches every amount above the limit.
        { "5000.01", 5000, "0", "20000", VerifyLevel::Certificate },
        { "5000.01", 5000, "", "20000", VerifyLevel::Certificate },
        // The SMS threshold has no switch: negative means every amount reaching it.
        { "6000", 5000, "100000", "-1", VerifyLevel::SmsCode },
        // Exact decimals: an amount of exactly 0.1 meets a threshold of "0.1".
        { "0.1", -1, "0.1", "20000", VerifyLevel::Certificate },
        { "0.09", -1, "0.1", "0.1", VerifyLevel::Password },
        { "0.1", -1, "-1", "0.1", VerifyLevel::SmsCode },
    };
    for (const Case& c : cases)
        EXPECT_EQ(OutgoingTransferLevel(D(c.amount), c.n, QString::fromUtf8(c.c), QString::fromUtf8(c.s)), c.level)
            << c.amount << " N " << c.n << " C " << c.c << " S " << c.s;
    EXPECT_EQ(LevelText(VerifyLevel::Certificate), QStringLiteral("3"));
    EXPECT_EQ(LevelText(VerifyLevel::PasswordFree), QStringLiteral("0"));
}

TEST(MarketRules, IncomingTransferPasswordFreeLimit)
{
    EXPECT_TRUE(IncomingTransferIsPasswordFree(D("5000"), 5000));
    EXPECT_TRUE(IncomingTransferIsPasswordFree(D("4999.99"), 5000));
    EXPECT_FALSE(IncomingTransferIsPasswordFree(D("5000.01"), 5000));
    EXPECT_FALSE(IncomingTransferIsPasswordFree(D("0"), -1)); // a negative limit always asks
    EXPECT_TRUE(IncomingTransferIsPasswordFree(D("0"), 0));
    EXPECT_FALSE(IncomingTransferIsPasswordFree(D("0.01"), 0));
}

TEST(MarketRules, BuyAndPaymentConfirmationLevels)
{
    // Buy confirmation: a positive limit only; the separator is removed before reading.
    EXPECT_EQ(BuyConfirmLevel(
                  ReadAmount(QStringLiteral("5,000.00")), 5000, QStringLiteral("100000"), QStringLiteral("20000")),
        VerifyLevel::PasswordFree);
    EXPECT_EQ(
        BuyConfirmLevel(D("5000.01"), 5000, QStringLiteral("100000"), QStringLiteral("20000")), VerifyLevel::Password);
    EXPECT_EQ(BuyConfirmLevel(D("0"), 0, QStringLiteral("100000"), QStringLiteral("20000")), VerifyLevel::Password);
    EXPECT_EQ(
        BuyConfirmLevel(D("100000"), 0, QStringLiteral("100000"), QStringLiteral("20000")), VerifyLevel::Certificate);
    EXPECT_EQ(
        BuyConfirmLevel(D("99999.99"), 0, QStringLiteral("100000"), QStringLiteral("20000")), VerifyLevel::SmsCode);
    // An empty certificate threshold never applies; a threshold of 0 neither.
    EXPECT_EQ(BuyConfirmLevel(D("900000"), 0, QString(), QStringLiteral("20000")), VerifyLevel::SmsCode);
    EXPECT_EQ(BuyConfirmLevel(D("900000"), 0, QStringLiteral("0"), QStringLiteral("20000")), VerifyLevel::SmsCode);
    // An empty SMS threshold puts every amount at the SMS level.
    EXPECT_EQ(BuyConfirmLevel(D("0"), 0, QString(), QString()), VerifyLevel::SmsCode);

    // Order payment: the SMS code below the certificate threshold, else the certificate.
    EXPECT_EQ(OrderPaymentLevel(D("9999.99"), QStringLiteral("10000")), VerifyLevel::SmsCode);
    EXPECT_EQ(OrderPaymentLevel(D("10000"), QStringLiteral("10000")), VerifyLevel::Certificate);
    EXPECT_EQ(OrderPaymentLevel(D("10000.01"), QStringLiteral("10000")), VerifyLevel::Certificate);
    EXPECT_EQ(OrderPaymentLevel(D("1"), QString()), VerifyLevel::Certificate);
}

TEST(MarketRules, SingleTransferLimits)
{
    struct Case {
        const char* amount;
        const char* limit;
        bool transferRefuses; // L >= 0 and A > L
        bool marketRefuses; // 0 < L < A
    } cases[] = {
        { "1000", "1000", false, false },
        { "1000.01", "1000", true, true },
        { "999.99", "1000", false, false },
        { "1000000", "-1", false, false },
        { "0.01", "", true, false },
        { "0.01", "0", true, false },
        { "0", "0", false, false },
        { "5", "-5", false, false },
        { "1000.01", "1,000", true, true },
    };
    for (const Case& c : cases) {
        EXPECT_EQ(RefusedByTransferLimit(D(c.amount), QString::fromUtf8(c.limit)), c.transferRefuses)
            << c.amount << " / " << c.limit;
        EXPECT_EQ(RefusedByMarketLimit(D(c.amount), QString::fromUtf8(c.limit)), c.marketRefuses)
            << c.amount << " / " << c.limit;
    }
}

TEST(MarketRules, DatesOfClaims)
{
    EXPECT_EQ(ReadRegistrationDate(QStringLiteral("2019-01-04")), QDate(2019, 1, 4));
    for (const char* bad : { "", "2019-13-01", "1899-12-31", "2019-02-30", "abcd-ef-gh", "2019-01-4" })
        EXPECT_FALSE(ReadRegistrationDate(QString::fromUtf8(bad))) << bad;
    EXPECT_EQ(ReadDueDate(QStringLiteral("2019-3-5")), QDate(2019, 3, 5));
    EXPECT_EQ(ReadDueDate(QStringLiteral("2019-03-05 23:59:59")), QDate(2019, 3, 5));
    for (const char* bad : { "", "长期有效", "2019-02-30", "2019/03/05", "2019-03" })
        EXPECT_FALSE(ReadDueDate(QString::fromUtf8(bad))) << bad;

    const QDate today(2020, 6, 1);
    EXPECT_EQ(DaysHeld(today.addDays(-100).toString(QStringLiteral("yyyy-MM-dd")), today), 100);
    EXPECT_EQ(DaysHeld(QStringLiteral("2020-06-03"), today), -2);
    EXPECT_FALSE(DaysHeld(QStringLiteral("长期有效"), today));
    EXPECT_EQ(CashOutDays(today, today.addDays(73)), 73);
    EXPECT_EQ(CashOutDays(today, today), 0);
    EXPECT_EQ(CashOutDays(today, today.addDays(-5)), 0); // cash-out after the due date
}

TEST(MarketRules, LongTermInterestDiscountAndPrice)
{
    // Rate 7.30, 100 days held, 10,000: interest 200.00, total 10200.00.
    const double interest = LongTermInterest(7.30, 10000, 100);
    EXPECT_EQ(F2(interest), QStringLiteral("200.00"));
    // Buying at a discount of 1: price 10098.00; publishing at 10,000.00: discount 1.9608.
    EXPECT_EQ(F2(PriceAtDiscount(10000 + interest, 1)), QStringLiteral("10098.00"));
    EXPECT_EQ(F4(DiscountRate(10000 + interest, 10000)), QStringLiteral("1.9608"));
    // A dated claim: 10,000.00 at 9,500.00 is 5.0000; a discount of 3 prices it at 9700.00.
    EXPECT_EQ(F4(DiscountRate(10000, 9500)), QStringLiteral("5.0000"));
    EXPECT_EQ(F2(PriceAtDiscount(10000, 3)), QStringLiteral("9700.00"));
    EXPECT_EQ(F2(PriceAtDiscount(50000, 2)), QStringLiteral("49000.00"));
    EXPECT_EQ(RateDaysInterest(QStringLiteral("7.30"), QStringLiteral("10000"), QStringLiteral("100")),
        QStringLiteral("200.00"));
}

TEST(MarketRules, TransferPriceFiguresWithAnAnnualisedYield)
{
    struct Case {
        const char *amount, *price, *days, *rate;
        bool zeroPair;
        const char *reference, *discount, *yield;
    } cases[] = {
        { "10000", "9800", "73", "10", false, "9800.00", "2.00", "10.2041" },
        { "50000", "48000", "180", "10", false, "47534.25", "4.00", "8.4491" },
        { "10000", "", "73", "10", false, "9800.00", "100.00", "超过100" },
        { "0.00", "0.00", "73", "10", true, "0.00", "--", "0.00" },
        { "0.00", "0.00", "73", "10", false, "0.00", "--", "超过100" },
        { "10000", "9800", "0", "10", false, "10000.00", "2.00", "--" },
        { "10000", "9800", "-3", "10", false, "10008.22", "2.00", "--" },
    };
    for (const Case& c : cases) {
        const PriceFigures f = DatedPriceFigures(QString::fromUtf8(c.amount), QString::fromUtf8(c.price),
            QString::fromUtf8(c.days), QString::fromUtf8(c.rate), c.zeroPair);
        EXPECT_EQ(f.referencePrice, QString::fromUtf8(c.reference)) << c.amount << "/" << c.price;
        EXPECT_EQ(f.discountRate, QString::fromUtf8(c.discount)) << c.amount << "/" << c.price;
        EXPECT_EQ(f.yield, QString::fromUtf8(c.yield)) << c.amount << "/" << c.price;
    }

    // Without a due date: 10,000 at 7.30 over 100 rate days, reference rate 90.
    PriceFigures f = LongTermPriceFigures(QStringLiteral("10000"), QStringLiteral("9180"), QStringLiteral("7.30"),
        QStringLiteral("100"), QStringLiteral("90"));
    EXPECT_EQ(f.referencePrice, QStringLiteral("9180.00"));
    EXPECT_EQ(f.discountRate, QStringLiteral("10.00"));
    EXPECT_EQ(f.yield, QStringLiteral("--"));
    f = LongTermPriceFigures(QStringLiteral("0.00"), QStringLiteral("10"), QStringLiteral("7.30"),
        QStringLiteral("100"), QStringLiteral("90"));
    EXPECT_EQ(f.discountRate, QStringLiteral("--"));
}

TEST(MarketRules, BackComputations)
{
    EXPECT_EQ(CashToClaimAmount(QStringLiteral("9800"), QStringLiteral("73"), QStringLiteral("10")),
        QStringLiteral("10000.00"));
    EXPECT_EQ(
        CashToPrincipal(QStringLiteral("9180"), QStringLiteral("100"), QStringLiteral("7.30"), QStringLiteral("90")),
        QStringLiteral("10000.00"));
    // No denominator: 100 % over a whole year, or a cash rate of 0.
    EXPECT_EQ(
        CashToClaimAmount(QStringLiteral("100"), QStringLiteral("365"), QStringLiteral("100")), QStringLiteral("--"));
    EXPECT_EQ(CashToPrincipal(QStringLiteral("100"), QStringLiteral("10"), QStringLiteral("5"), QStringLiteral("0")),
        QStringLiteral("--"));
    // Letters and blanks read as 0.
    EXPECT_EQ(CashToClaimAmount(QStringLiteral("abc"), QString(), QStringLiteral(" ")), QStringLiteral("0.00"));
}

TEST(MarketRules, CashOutCalculators)
{
    CashOut plain = DiscountedCash(10000, 10, 73);
    EXPECT_EQ(F2(plain.discount), QStringLiteral("200.00"));
    EXPECT_EQ(F2(plain.amount), QStringLiteral("9800.00"));
    plain = DiscountedCash(10000, 10, 0); // cash-out after the due date
    EXPECT_EQ(F2(plain.discount), QStringLiteral("0.00"));
    EXPECT_EQ(F2(plain.amount), QStringLiteral("10000.00"));
    plain = ClaimForCash(9800, 10, 73);
    EXPECT_EQ(F2(plain.amount), QStringLiteral("10000.00"));
    EXPECT_EQ(F2(plain.discount), QStringLiteral("200.00"));
    plain = ClaimForCash(9800, 100, 365);
    EXPECT_EQ(F2(plain.amount), QStringLiteral("--"));
    EXPECT_EQ(F2(plain.discount), QStringLiteral("--"));

    InterestCashOut interest = InterestCash(10000, 3.65, 90, 100);
    EXPECT_EQ(F2(interest.interest), QStringLiteral("100.00"));
    EXPECT_EQ(F2(interest.amount), QStringLiteral("9090.00"));
    EXPECT_EQ(F2(interest.discount), QStringLiteral("1010.00"));
    interest = PrincipalForCash(9090, 3.65, 90, 100);
    EXPECT_EQ(F2(interest.amount), QStringLiteral("10000.00"));
    EXPECT_EQ(F2(interest.interest), QStringLiteral("100.00"));
    EXPECT_EQ(F2(interest.discount), QStringLiteral("1010.00"));
    EXPECT_EQ(F2(PrincipalForCash(9090, 3.65, 0, 100).amount), QStringLiteral("--"));
}

TEST(MarketRules, YieldCalculatorExamples)
{
    // To the due date: 10,000 bought at 9,800 with 90 days left.
    EXPECT_EQ(F2(10000.0 - 9800), QStringLiteral("200.00"));
    EXPECT_EQ(F4(Yield360(10000.0 - 9800, 9800, 90)), QStringLiteral("8.1633"));
    // Amounts keep their cents.
    const double a = ReadNumber(QStringLiteral("150000.01"));
    EXPECT_EQ(F2(a - 100000), QStringLiteral("50000.01"));
    EXPECT_EQ(F4(Yield360(a - 100000, 100000, 90)), QStringLiteral("200.0000"));
    // Purchase price for 8 % over 90 days: 9803.92, profit 196.08.
    const double p = PurchasePriceForYield(10000, 0.08, 90);
    EXPECT_EQ(F2(p), QStringLiteral("9803.92"));
    EXPECT_EQ(F2(10000 - p), QStringLiteral("196.08"));
    // Holding 10,000 for 90 days: profit 200 is 8.0000; 8 % is 200.00.
    EXPECT_EQ(F4(Yield360(200, 10000, 90)), QStringLiteral("8.0000"));
    EXPECT_EQ(F2(ProfitForYield(10000, 0.08, 90)), QStringLiteral("200.00"));
    // Selling after 90 days: 10,300 is 12.0000; 8 % is 10200.00.
    EXPECT_EQ(F4(Yield360(300, 10000, 90)), QStringLiteral("12.0000"));
    EXPECT_EQ(F2(SalePriceForYield(10000, 0.08, 90)), QStringLiteral("10200.00"));
    // No days or no price: no yield.
    EXPECT_EQ(F4(Yield360(200, 9800, 0)), QStringLiteral("--"));
    EXPECT_EQ(F4(Yield360(0, 0, 90)), QStringLiteral("--"));
    // A due date before the purchase date: negative days, a negative yield.
    EXPECT_EQ(F4(Yield360(200, 9800, -90)), QStringLiteral("-8.1633"));
}

TEST(MarketRules, ClaimValueCalculator)
{
    ClaimValue v = ClaimValueFor(10000, 8, 90);
    EXPECT_EQ(F2(v.yieldAmount), QStringLiteral("200.00"));
    EXPECT_EQ(F4(v.price), QStringLiteral("9800.0000"));
    EXPECT_EQ(F4(v.discountRate), QStringLiteral("2.0000"));
    v = ClaimValueFor(1000, 100, 360);
    EXPECT_LE(v.price, 0.0);
    EXPECT_EQ(F2(v.yieldAmount), QStringLiteral("1000.00"));
    v = ClaimValueFor(10000, 8, -90); // negative days: above the amount, negative discount
    EXPECT_EQ(F4(v.price), QStringLiteral("10200.0000"));
    EXPECT_EQ(F4(v.discountRate), QStringLiteral("-2.0000"));
    v = ClaimValueFor(10000, 0, 90);
    EXPECT_EQ(F4(v.price), QStringLiteral("10000.0000"));
    EXPECT_EQ(F4(v.discountRate), QStringLiteral("0.0000"));
}

} // namespace marketrulestest
