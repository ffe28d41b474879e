/*
 * Turns amounts, rates and states into the texts shown or sent when a claim is bought. Number
 * texts are read and printed through MarketRules, so rounding and the placeholder for a missing
 * figure are the same throughout; the functions keep no state.
 */
#include "market/InvestRules.h"

#include "app/AppHelpers.h"
#include "app/Decimal.h"
#include "market/MarketRules.h"

namespace InvestRules {

QString DiscountText(const QString& discount)
{
    return MarketRules::Fixed(MarketRules::ReadNumber(discount), 4);
}

BuyFigures DatedFigures(double amount, double discountPercent)
{
    BuyFigures f { MarketRules::kNoFigure, MarketRules::kNoFigure, {} };
    // An amount of 1000 at 5 percent gives "950.00". At 100 percent the price is 0, so the text
    // stays empty.
    const double price = MarketRules::PriceAtDiscount(amount, discountPercent);
    if (price > 0)
        f.price = MarketRules::Fixed(price, 2);
    return f;
}

std::optional<BuyFigures> LongTermFigures(
    const QString& rate, double amount, double discountPercent, const QString& registered, const QDate& today)
{
    const std::optional<long long> days = MarketRules::DaysHeld(registered, today);
    if (!days)
        return std::nullopt;
    // Rate 3.65 on 10000 for 100 days gives interest 100 and total 10100; a discount of 5 then
    // gives the price 9595. The price is computed from the unrounded total, and rounding happens
    // only in the returned texts.
    const double interest = MarketRules::LongTermInterest(MarketRules::ReadNumber(rate), amount, *days);
    const double total = interest + amount;
    const double price = total - discountPercent * 0.01 * total;
    return BuyFigures { MarketRules::Fixed(interest, 2), MarketRules::Fixed(total, 2), MarketRules::Fixed(price, 2) };
}

QString WithoutCommas(const QString& text)
{
    QString t = text;
    return t.remove(QLatin1Char(',')).trimmed();
}

bool IsBuyableAmount(const QString& amount)
{
    const std::optional<Decimal> value = Decimal::Parse(WithoutCommas(amount).toStdString());
    return value && value->Sign() > 0;
}

QString UnsignedOrderText(
    const QString& seller, const QString& code, const QString& amount, const QString& price, const QDateTime& now)
{
    return seller + '#' + code + '#' + amount + '#' + price + '#' + GetLocalTimeString(now);
}

QString ListAmount(const QString& amount)
{
    // Rounded to two places first, so the grouping works on the final digits.
    return FormatAmount(TwoPlaces(amount));
}

QString TwoPlaces(const QString& amount)
{
    return MarketRules::Fixed(MarketRules::ReadNumber(amount), 2);
}

QString WaitReceiveStatusText(const QString& status)
{
    static const char* const kTexts[]
        = { "待受让人付款", "受让人已付款待确认", "已完成", "已关闭", "已取消", "退回资金" };
    bool ok = false;
    // Trimming serves only the reading: " 2 " finds the second text, while a value outside 1 to 6
    // or a non-number is returned unchanged, blanks included.
    const int value = status.trimmed().toInt(&ok);
    if (ok && value >= 1 && value <= 6)
        return QString::fromUtf8(kTexts[value - 1]);
    return status;
}

} // namespace InvestRules
