/*
 * Reads amounts and dates from text, picks confirmation levels, checks limits and computes prices,
 * interest and yields. Thresholds are compared as Decimal, so an amount exactly on a limit is
 * decided exactly; the formulas work in double. Functions that return texts end in Fixed, which
 * rounds and replaces a non-finite result with kNoFigure, while the calculators returning numbers
 * leave rounding and such checks to their caller. Interest formulas count a year as 365 days,
 * whereas the Yield360 group and ClaimValueFor count 360.
 */
#include "market/MarketRules.h"

#include <charconv>
#include <cmath>

namespace MarketRules {

namespace {

    QString WithoutGrouping(const QString& text)
    {
        QString s = text;
        s.remove(QLatin1Char(','));
        return s;
    }

    // The digits at the start of `text` (after blanks and a sign) as a number, like atoi;
    // `ok` tells whether there was a digit at all.
    long long LeadingInt(QStringView text, bool* ok = nullptr)
    {
        int i = 0;
        while (i < text.size() && (text[i] == u' ' || text[i] == u'\t'))
            ++i;
        bool negative = false;
        if (i < text.size() && (text[i] == u'+' || text[i] == u'-'))
            negative = text[i++] == u'-';
        long long value = 0;
        bool any = false;
        for (; i < text.size() && text[i] >= u'0' && text[i] <= u'9'; ++i) {
            any = true;
            // Further digits are still consumed but no longer added, so a very long number stays
            // below 10^12 and can't overflow.
            if (value < 100000000000LL)
                value = value * 10 + (text[i].unicode() - u'0');
        }
        if (ok)
            *ok = any;
        return negative ? -value : value;
    }

    std::optional<QDate> MakeDate(long long year, long long month, long long day)
    {
        // The range check comes before the conversion to int, which could otherwise cut a huge
        // value down to a plausible one. Days that a month doesn't have are caught by isValid
        // below.
        if (year < 1900 || year > 9999 || month < 1 || month > 12 || day < 1 || day > 31)
            return std::nullopt;
        const QDate date { int(year), int(month), int(day) };
        if (!date.isValid())
            return std::nullopt;
        return date;
    }

    // A price below this counts as no price in DatedPriceFigures, which keeps the yield's division
    // away from zero.
    const Decimal& Tiny()
    {
        static const Decimal tiny = *Decimal::Parse("0.00001");
        return tiny;
    }

} // namespace

// ---------------------------------------------------------------- reading and printing

Decimal ReadAmount(const QString& text)
{
    return Decimal::Leading(WithoutGrouping(text).toStdString());
}

double ReadNumber(const QString& text)
{
    return ReadAmount(text).ToDouble();
}

long long ReadWhole(const QString& text)
{
    // Grouping commas aren't removed here, so reading stops at one: "1,234" gives 1.
    return LeadingInt(text);
}

QString Fixed(double value, int decimals)
{
    // Callers may divide by zero and pass the result straight in; infinity and NaN come out as
    // kNoFigure.
    if (!std::isfinite(value))
        return kNoFigure;
    // printf's rounding without its dependence on the process locale.
    char buffer[400];
    // The largest double has 309 digits before the point, so the buffer leaves room for the sign
    // and dozens of decimals. A result that doesn't fit ends as kNoFigure.
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed, decimals);
    if (result.ec != std::errc())
        return kNoFigure;
    return QString::fromLatin1(buffer, result.ptr - buffer);
}

bool IsLongTerm(const QString& text)
{
    return text == kLongTerm;
}

// ---------------------------------------------------------------- confirmation levels

QString LevelText(VerifyLevel level)
{
    return QString::number(static_cast<int>(level));
}

// The first matching test wins, so the password-free limit beats both thresholds. With limit 500,
// SMS from "5000" and certificate from "50000", 500 is PasswordFree, 501 Password, 5000 SmsCode
// and 50000 Certificate. A negative limit or certificate threshold switches its test off, but 0 is
// still in force.
VerifyLevel OutgoingTransferLevel(
    const Decimal& amount, int noPasswordLimit, const QString& certificateThreshold, const QString& smsThreshold)
{
    const Decimal n = Decimal::FromInt(noPasswordLimit);
    if (n.Sign() >= 0 && amount <= n)
        return VerifyLevel::PasswordFree;
    const Decimal c = ReadAmount(certificateThreshold);
    if (c.Sign() >= 0 && amount >= c)
        return VerifyLevel::Certificate;
    if (amount >= ReadAmount(smsThreshold))
        return VerifyLevel::SmsCode;
    return VerifyLevel::Password;
}

bool IncomingTransferIsPasswordFree(const Decimal& amount, int noPasswordLimit)
{
    const Decimal n = Decimal::FromInt(noPasswordLimit);
    // The same test as the first step of OutgoingTransferLevel: a limit of 0 covers an amount of
    // 0, a negative one covers nothing positive.
    return n.Sign() >= 0 && amount <= n;
}

// Same order as OutgoingTransferLevel, but 0 switches off the password-free limit and the
// certificate test here, as does an empty certificate threshold. The SMS threshold has no such
// exception: at 0, any amount of 0 or more that gets that far needs SmsCode.
VerifyLevel BuyConfirmLevel(
    const Decimal& amount, int noPasswordLimit, const QString& certificateThreshold, const QString& smsThreshold)
{
    const Decimal n = Decimal::FromInt(noPasswordLimit);
    if (n.Sign() > 0 && amount <= n)
        return VerifyLevel::PasswordFree;
    const Decimal c = ReadAmount(certificateThreshold);
    if (!certificateThreshold.isEmpty() && c.Sign() > 0 && amount >= c)
        return VerifyLevel::Certificate;
    if (amount >= ReadAmount(smsThreshold))
        return VerifyLevel::SmsCode;
    return VerifyLevel::Password;
}

VerifyLevel OrderPaymentLevel(const Decimal& payment, const QString& certificateThreshold)
{
    // A payment equal to the threshold already needs the certificate: with "50000", 49999.99 gives
    // SmsCode and 50000 gives Certificate.
    return ReadAmount(certificateThreshold) > payment ? VerifyLevel::SmsCode : VerifyLevel::Certificate;
}

// ---------------------------------------------------------------- single-transfer limits

bool RefusedByTransferLimit(const Decimal& amount, const QString& limit)
{
    const Decimal l = ReadAmount(limit);
    // A negative limit means no limit, and an amount equal to the limit passes. A limit of 0
    // refuses every positive amount, unlike in RefusedByMarketLimit.
    return l.Sign() >= 0 && amount > l;
}

bool RefusedByMarketLimit(const Decimal& amount, const QString& limit)
{
    const Decimal l = ReadAmount(limit);
    // Here 0 also means no limit; only a positive one can refuse.
    return l.Sign() > 0 && l < amount;
}

// ---------------------------------------------------------------- long-term claims, dates

std::optional<QDate> ReadRegistrationDate(const QString& text)
{
    if (text.size() < 2)
        return std::nullopt;
    const QStringView view(text);
    // Reads by position: year from the first four characters, month from the sixth on, day from
    // the last two. The separators are never looked at, but they must be there, since eight bare
    // digits would put the month one character too late. The min keeps the start inside a short
    // text.
    return MakeDate(
        LeadingInt(view.left(4)), LeadingInt(view.mid(std::min<qsizetype>(5, view.size()))), LeadingInt(view.right(2)));
}

std::optional<QDate> ReadDueDate(const QString& text)
{
    // "%d-%d-%d": three numbers, each followed by '-' but the last.
    QStringView rest(text);
    long long parts[3] = {};
    for (int k = 0; k < 3; ++k) {
        bool ok = false;
        int i = 0;
        while (i < rest.size() && (rest[i] == u' ' || rest[i] == u'\t'))
            ++i;
        if (i < rest.size() && (rest[i] == u'+' || rest[i] == u'-'))
            ++i;
        while (i < rest.size() && rest[i] >= u'0' && rest[i] <= u'9')
            ++i;
        // The scan above only measures the number, so that `rest` can move past it; LeadingInt
        // converts it. A sign without digits leaves `ok` false and rejects the text.
        parts[k] = LeadingInt(rest.left(i), &ok);
        if (!ok)
            return std::nullopt;
        rest = rest.mid(i);
        if (k < 2) {
            if (rest.isEmpty() || rest[0] != u'-')
                return std::nullopt;
            rest = rest.mid(1);
        }
    }
    // Whatever follows the third number is ignored, so a time after the date does no harm.
    return MakeDate(parts[0], parts[1], parts[2]);
}

std::optional<long long> DaysHeld(const QString& registrationDate, const QDate& today)
{
    const std::optional<QDate> registered = ReadRegistrationDate(registrationDate);
    if (!registered || !today.isValid())
        return std::nullopt;
    // The registration day itself counts as 0 days, and a registration after `today` gives a
    // negative number.
    return registered->daysTo(today);
}

double LongTermInterest(double ratePercent, double amount, long long days)
{
    // The rate is a yearly percentage: 3.65 on 20000 for 50 days gives 100.
    return ratePercent / 365 * amount * static_cast<double>(days) / 100;
}

// ---------------------------------------------------------------- discount and price

double DiscountRate(double base, double price)
{
    // Base 1000 and price 950 give 5. PriceAtDiscount is the inverse and turns 1000 at 5 back into
    // 950. A base of 0 gives no finite result, so callers check it first or print through Fixed.
    return (base - price) / base * 100;
}

double PriceAtDiscount(double base, double discountPercent)
{
    return base * (1 - discountPercent / 100);
}

// ---------------------------------------------------------------- transfer price figures

PriceFigures DatedPriceFigures(const QString& amount, const QString& price, const QString& remainingDays,
    const QString& cashYearRate, bool zeroPairIsZero)
{
    const double a = ReadNumber(amount.trimmed());
    const Decimal exactPrice = ReadAmount(price.trimmed());
    const double p = exactPrice.ToDouble();
    const double d = ReadNumber(remainingDays);
    const double y = ReadNumber(cashYearRate);

    PriceFigures out;
    // Amount 10000, price 9900, 365 days and a cash rate of 2 give the reference price 9800.00,
    // the discount 1.00 and the yield 1.0101.
    out.referencePrice = Fixed(a * (1 - y * (d / 365) / 100), 2);
    out.discountRate = ReadAmount(amount.trimmed()).Sign() > 0 ? Fixed(DiscountRate(a, p), 2) : kNoFigure;
    // The order matters: the zero pair must come before the small-price test, which would
    // otherwise claim it, and that test must come before the division by p. The pair is compared
    // as text, so "0" doesn't count as "0.00". Zero or negative days leave the yield without a
    // figure.
    if (zeroPairIsZero && amount.trimmed() == QLatin1String("0.00") && price.trimmed() == QLatin1String("0.00"))
        out.yield = QStringLiteral("0.00");
    else if (exactPrice < Tiny())
        out.yield = QStringLiteral("超过100");
    else if (!(d > 0))
        out.yield = kNoFigure;
    else
        out.yield = Fixed((a - p) / p * 365 / d * 100, 4);
    return out;
}

PriceFigures LongTermPriceFigures(const QString& amount, const QString& price, const QString& annualRate,
    const QString& rateDays, const QString& referenceRate)
{
    const double a = ReadNumber(amount.trimmed());
    const double p = ReadNumber(price.trimmed());
    const double r = ReadNumber(annualRate);
    const double t = ReadNumber(rateDays);
    const double f = ReadNumber(referenceRate);
    // Interest is added to the amount before both figures are taken. Amount 10000, rate 3.65 and
    // 100 days give 100; a reference rate of 95 then gives 9595.00, and a price of 9090 is a
    // discount of 10.00.
    const double interest = (r / 365) * a * t / 100;

    PriceFigures out;
    out.referencePrice = Fixed((a + interest) * f / 100, 2);
    out.discountRate = ReadAmount(amount.trimmed()).Sign() > 0 ? Fixed(DiscountRate(a + interest, p), 2) : kNoFigure;
    out.yield = kNoFigure;
    return out;
}

QString RateDaysInterest(const QString& annualRate, const QString& amount, const QString& rateDays)
{
    const double r = ReadNumber(annualRate);
    return Fixed((r / 365) * ReadNumber(amount) * ReadNumber(rateDays) / 100, 2);
}

QString CashToClaimAmount(const QString& cash, const QString& days, const QString& ratePercent)
{
    const double c = ReadNumber(cash);
    const double d = static_cast<double>(ReadWhole(days));
    const double r = ReadNumber(ratePercent);
    // Solves cash = claim x (1 - days / 365 x rate / 100) for the claim: 9800 over 365 days at 2
    // gives 10000.00. When the bracket is 0, Fixed returns kNoFigure.
    return Fixed(c / (1 - d / 365 * r / 100), 2);
}

QString CashToPrincipal(
    const QString& cash, const QString& days, const QString& ratePercent, const QString& cashRatePercent)
{
    const double c = ReadNumber(cash);
    const double d = static_cast<double>(ReadWhole(days));
    const double r = ReadNumber(ratePercent);
    const double k = ReadNumber(cashRatePercent);
    // Divides out both the interest and the cash rate: 9595 for 100 days at 3.65 with a cash rate
    // of 95 is 9595 / 0.9595, or 10000.00.
    return Fixed(c / ((1 + d * (r / 100) / 365) * k / 100), 2);
}

// ---------------------------------------------------------------- cash-out calculators

long long CashOutDays(const QDate& from, const QDate& to)
{
    if (!from.isValid() || !to.isValid())
        return 0;
    const long long days = from.daysTo(to);
    // The same day or a reversed range counts as 0 days, so the calculators never get a negative
    // term from here.
    return days < 1 ? 0 : days;
}

CashOut DiscountedCash(double claimAmount, double ratePercent, long long days)
{
    const double r = ratePercent / 100;
    CashOut out;
    // A claim of 10000 at 2 percent for 365 days loses 200 and pays 9800.
    out.discount = static_cast<double>(days) / 365 * (r * claimAmount);
    out.amount = claimAmount - out.discount;
    return out;
}

CashOut ClaimForCash(double cash, double ratePercent, long long days)
{
    const double r = ratePercent / 100;
    CashOut out;
    // Inverse of DiscountedCash, so `amount` is the claim here and not the cash: 9800 gives 10000
    // and a discount of 200. Days / 365 x r must stay below 1; at 1 the division is by zero, and
    // above it the claim turns negative.
    out.amount = cash / (1 - static_cast<double>(days) / 365 * r);
    out.discount = out.amount - cash;
    return out;
}

InterestCashOut InterestCash(double principal, double ratePercent, double cashRatePercent, long long days)
{
    const double r = ratePercent / 100;
    const double k = cashRatePercent / 100;
    InterestCashOut out;
    // Principal 10000 at 3.65 for 100 days earns 100; a cash rate of 95 pays 9595 of the 10100,
    // and the discount is 505.
    out.interest = static_cast<double>(days) / 365 * (r * principal);
    out.amount = (principal + out.interest) * k;
    out.discount = principal + out.interest - out.amount;
    return out;
}

InterestCashOut PrincipalForCash(double cash, double ratePercent, double cashRatePercent, long long days)
{
    const double r = ratePercent / 100;
    const double k = cashRatePercent / 100;
    const double d = static_cast<double>(days);
    InterestCashOut out;
    // Inverse of InterestCash, with `amount` holding the principal: cash 9595 gives back 10000,
    // interest 100 and discount 505. A cash rate of 0 would divide by zero.
    out.amount = cash / ((d * (r / 365) + 1) * k);
    out.interest = d * (r * out.amount / 365);
    out.discount = out.amount + out.interest - cash;
    return out;
}

// ---------------------------------------------------------------- yield calculators

double Yield360(double profit, double price, double days)
{
    // Returns a percentage: a profit of 100 on a price of 10000 over 90 days gives 4. Price and
    // days must not be 0.
    return profit * 360 / (price * days) * 100;
}

double PurchasePriceForYield(double amount, double yield, double days)
{
    // The yield is a fraction here and in the next two functions, not a percentage: 10100 at 0.04
    // over 90 days gives 10000. SalePriceForYield leads back from 10000 to 10100, and
    // ProfitForYield gives the 100 between them.
    return amount * 360 / (360 + days * yield);
}

double SalePriceForYield(double price, double yield, double days)
{
    return (days * yield * price + price * 360) / 360;
}

double ProfitForYield(double price, double yield, double days)
{
    return price * yield * days / 360;
}

// ---------------------------------------------------------------- claim value calculator

ClaimValue ClaimValueFor(double amount, double yieldPercent, long long days)
{
    const double y = yieldPercent / 100;
    ClaimValue out;
    // An amount of 10000 at 3.6 percent for 100 days yields 100, so the price is 9900 and the
    // discount rate 1. An amount of 0 makes that rate NaN.
    out.yieldAmount = y / 360 * static_cast<double>(days) * amount;
    out.price = amount - out.yieldAmount;
    out.discountRate = (amount - out.price) / amount * 100;
    return out;
}

} // namespace MarketRules
