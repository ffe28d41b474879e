#pragma once
// The claim market's shared amount rules and figures: one function per rule, used by
// every market window (calculators, transfers, buying, publishing, payment). No widgets.
//
// Two kinds of arithmetic live here, each where the market has always used it:
// - Rules that decide (confirmation levels, single-transfer limits, thresholds) compare
//   exact decimals (Decimal): a threshold of "0.1" is met by an amount of exactly 0.1.
// - Figures that are shown (yields, prices, interest, the calculators) are computed in
//   double arithmetic in the order the market defines them, and printed like "%.2f" /
//   "%.4f". A result that is infinite or undefined (a zero price, zero days, a zero
//   cash rate, 100 % over a whole year) prints as "--".
//
// Texts are read the forms' way: ',' removed, then the leading number ("12abc" is 12,
// "abc" and "" are 0). Dates that depend on the current day take `today` as an argument.
#include "app/Decimal.h"

#include <QDate>
#include <QString>
#include <optional>

namespace MarketRules {

// ---------------------------------------------------------------- reading and printing

// The text a claim without a due date carries in place of its due date or remaining days.
inline const QString kLongTerm = QStringLiteral("长期有效");
// The text shown for a figure that cannot be computed.
inline const QString kNoFigure = QStringLiteral("--");

// Amount, rate or limit text: ',' removed, then the leading number; 0 when there is none.
Decimal ReadAmount(const QString& text);
// The same as a double, for the figures computed in double arithmetic.
double ReadNumber(const QString& text);
// Whole number at the start of the text (atoi's reading of a day count): "90" is 90,
// "12.9" is 12, "" and "abc" are 0.
long long ReadWhole(const QString& text);
// printf's fixed notation with `decimals` places ("%.2f" for 2); "--" when the value is
// infinite or undefined.
QString Fixed(double value, int decimals);
// True when a due-date or remaining-days text marks a claim without a due date.
bool IsLongTerm(const QString& text);

// ---------------------------------------------------------------- confirmation levels

// How a protected operation is confirmed. The numbers are the outgoing transfer's level
// texts "0" to "3".
enum class VerifyLevel {
    PasswordFree = 0, // nothing (a small amount)
    SmsCode = 1, // transfer password and an SMS code
    Password = 2, // transfer password only
    Certificate = 3, // transfer password and a certificate signature
};
// "0", "1", "2" or "3".
QString LevelText(VerifyLevel level);

// Outgoing point-to-point transfer. N = the session's NOPWDOUTAMOUNT, C = its
// TRADENEEDCAAMOUNT, S = its TRADENEEDSMSAMOUNT. In this order: N >= 0 and A <= N is
// password-free; C >= 0 and A >= C needs the certificate; A >= S needs the SMS code;
// else the password. A negative N or C switches its rule off; S has no such switch.
VerifyLevel OutgoingTransferLevel(
    const Decimal& amount, int noPasswordLimit, const QString& certificateThreshold, const QString& smsThreshold);

// Incoming transfer: no password when N = NOPWDINAMOUNT >= 0 and A <= N.
bool IncomingTransferIsPasswordFree(const Decimal& amount, int noPasswordLimit);

// Buy and publish confirmation. N = NOPWDINAMOUNT (buying) or NOPWDOUTAMOUNT
// (publishing). In this order: N > 0 and A <= N is password-free; a non-empty C with
// C > 0 and A >= C needs the certificate (the password is asked too); A >= S needs the
// SMS code; else the password. An empty S reads as 0: every amount needs the SMS code.
VerifyLevel BuyConfirmLevel(
    const Decimal& amount, int noPasswordLimit, const QString& certificateThreshold, const QString& smsThreshold);

// Order payment: the SMS code when C = TRADENEEDCAAMOUNT exceeds the payment, else the
// certificate (also when C is empty). Never password-free.
VerifyLevel OrderPaymentLevel(const Decimal& payment, const QString& certificateThreshold);

// ---------------------------------------------------------------- single-transfer limits

// Point-to-point transfers out and in (NETOUTSINGLE, NETINTSINGLE): refused when
// L >= 0 and A > L. A negative L means no limit; an empty or "0" L refuses every amount
// above 0.
bool RefusedByTransferLimit(const Decimal& amount, const QString& limit);

// Publishing and buying (NETOUTSINGLE, NETINTSINGLE): refused only when 0 < L < A; an
// empty, zero or negative L means no limit.
bool RefusedByMarketLimit(const Decimal& amount, const QString& limit);

// ---------------------------------------------------------------- long-term claims, dates

// A registration date as the market forms read it: the year from the first four
// characters, the month from position 5 on and the day from the last two, each up to
// its first non-digit ("2019-01-04"). nullopt when they form no date (year before 1900,
// month outside 1-12, an impossible day).
std::optional<QDate> ReadRegistrationDate(const QString& text);
// A due date read as "%d-%d-%d" (year, month, day); nullopt when that is no date
// (for example "长期有效").
std::optional<QDate> ReadDueDate(const QString& text);
// Whole calendar days from the registration date to `today` (negative before it);
// nullopt when the registration date is no date.
std::optional<long long> DaysHeld(const QString& registrationDate, const QDate& today);
// Simple interest of a long-term claim: rate / 365 x amount x days / 100 (rate in %).
double LongTermInterest(double ratePercent, double amount, long long days);

// ---------------------------------------------------------------- discount and price

// Discount rate in % of a price against a base (the amount, or amount plus interest for
// a long-term claim): (base - price) / base x 100.
double DiscountRate(double base, double price);
// The price that a discount rate in % leaves of a base: base x (1 - discount / 100).
double PriceAtDiscount(double base, double discountPercent);

// ---------------------------------------------------------------- transfer price figures

// The three figures a transfer dialog shows for an amount and a price.
struct PriceFigures {
    QString referencePrice; // 今日参考价, "%.2f"
    QString discountRate; // 折价率, "%.2f" or "--"
    QString yield; // 预期年化收益率, "%.4f", "超过100" or "--"
};

// Claim with a due date. D = remaining days, Y = the cash year rate (CRD2CASHYEARRATE, %):
// reference price A x (1 - Y x (D / 365) / 100); discount (A - P) / A x 100 when A > 0,
// else "--"; annualised yield (A - P) / P x 365 / D x 100, "超过100" when P < 0.00001
// and "--" when D <= 0. With `zeroPairIsZero` (the outgoing dialog) an amount and a price
// that both read exactly "0.00" show the yield "0.00".
PriceFigures DatedPriceFigures(const QString& amount, const QString& price, const QString& remainingDays,
    const QString& cashYearRate, bool zeroPairIsZero);

// Claim without a due date. R = its annual rate (%), T = its rate days, F = the
// reference cash rate (CRD2CASHREFERENCERATE, %): interest I = (R / 365) x A x T / 100;
// reference price (A + I) x F / 100; discount ((A + I) - P) / (A + I) x 100 when A > 0,
// else "--"; the yield is always "--".
PriceFigures LongTermPriceFigures(const QString& amount, const QString& price, const QString& annualRate,
    const QString& rateDays, const QString& referenceRate);

// Interest of an amount of a long-term claim over its rate days: (R / 365) x amount x T
// / 100, "%.2f" (应计利息, 转让利息).
QString RateDaysInterest(const QString& annualRate, const QString& amount, const QString& rateDays);

// The claim amount whose discounted value is the cash amount C, for a claim with a due
// date: C / (1 - d / 365 x r / 100), "%.2f"; d is read as a whole number. "--" when it
// cannot be computed (the caller then keeps its amount).
QString CashToClaimAmount(const QString& cash, const QString& days, const QString& ratePercent);
// The principal whose principal plus interest over d days at r %, paid out at k %, gives
// C: C / ((1 + d x (r / 100) / 365) x k / 100), "%.2f"; "--" when it cannot be computed.
QString CashToPrincipal(
    const QString& cash, const QString& days, const QString& ratePercent, const QString& cashRatePercent);

// ---------------------------------------------------------------- cash-out calculators

// Days between two calculator dates: whole calendar days from `from` to `to`, 0 when
// that is below 1.
long long CashOutDays(const QDate& from, const QDate& to);

struct CashOut {
    double discount = 0; // 折让金额
    double amount = 0; // the result: the cash amount, or the claim amount when reversed
};
// Claim without interest, discounted at r % a year for d days: discount d / 365 x (r x A)
// (r / 100), cash A - discount.
CashOut DiscountedCash(double claimAmount, double ratePercent, long long days);
// Backwards: the claim C / (1 - d / 365 x r) whose cash is C; discount claim - C.
CashOut ClaimForCash(double cash, double ratePercent, long long days);

struct InterestCashOut {
    double interest = 0; // 应计利息
    double discount = 0; // 折让金额
    double amount = 0; // the cash amount, or the principal when reversed
};
// Interest-bearing claim: interest d / 365 x (r x A), cash (A + interest) x k, discount
// A + interest - cash (r, k in %).
InterestCashOut InterestCash(double principal, double ratePercent, double cashRatePercent, long long days);
// Backwards: principal C / ((d x (r / 365) + 1) x k), interest d x (r x principal / 365),
// discount principal + interest - C.
InterestCashOut PrincipalForCash(double cash, double ratePercent, double cashRatePercent, long long days);

// ---------------------------------------------------------------- yield calculators

// The year of the yield calculators counts 360 days.
// Annual yield in % of a profit G on a price P over d days: G x 360 / (P x d) x 100.
double Yield360(double profit, double price, double days);
// Purchase price for a wanted yield y (a fraction) over d days to repayment of A:
// A x 360 / (360 + d x y).
double PurchasePriceForYield(double amount, double yield, double days);
// Sale price for a wanted yield y over d days on a purchase price P:
// (d x y x P + P x 360) / 360.
double SalePriceForYield(double price, double yield, double days);
// Profit of a holding at a wanted yield y over d days on a price P: P x y x d / 360.
double ProfitForYield(double price, double yield, double days);

// ---------------------------------------------------------------- claim value calculator

struct ClaimValue {
    double yieldAmount = 0; // b = y / 360 x d x A
    double price = 0; // 转让参考价 A - b
    double discountRate = 0; // 参考折价率 (A - price) / A x 100
};
// What a buyer wanting y % a year (360 days) until the due date in d days pays for A.
ClaimValue ClaimValueFor(double amount, double yieldPercent, long long days);

} // namespace MarketRules
