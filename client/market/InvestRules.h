#pragma once
// The figures and texts of buying a published claim and of the order lists, without a
// window: the buy pane's price (and the interest of a claim without a due date), the
// check of a typed amount, the order text the buy request carries, and the texts of
// order states and amounts in the lists.
#include <QDate>
#include <QDateTime>
#include <QString>
#include <optional>

namespace InvestRules {

// What the buy pane shows for an amount.
struct BuyFigures {
    QString interest; // 受让利息, "%.2f" (claims without a due date), else "--"
    QString total; // 本息合计, likewise
    QString price; // 受让价, "%.2f"; empty when the pane keeps its price text
};

// The discount text the pane shows ("%.4f" of DISCOUNT) and its value.
QString DiscountText(const QString& discount);

// Claim with a due date: price = amount x (1 - discount / 100), shown only when above 0.
BuyFigures DatedFigures(double amount, double discountPercent);

// Claim without a due date, registered on `registered` (the market forms' reading of a
// date): days held up to `today`, interest = rate / 365 x amount x days / 100, total =
// interest + amount, price = total - discount x 0.01 x total. nullopt when the
// registration date is no date (the pane then keeps its figures).
std::optional<BuyFigures> LongTermFigures(
    const QString& rate, double amount, double discountPercent, const QString& registered, const QDate& today);

// The amount text without ','.
QString WithoutCommas(const QString& text);
// True when the typed amount (',' removed) is a number above 0.
bool IsBuyableAmount(const QString& amount);

// The text the buy order carries in UNSIGNEDDATA: seller # code # amount # price #
// the local time as "%d-%02d-%02d %d:%d:%d".
QString UnsignedOrderText(
    const QString& seller, const QString& code, const QString& amount, const QString& price, const QDateTime& now);

// An amount in the lists: the number as "%.2f" with thousands separators ("" reads 0).
QString ListAmount(const QString& amount);
// The 13735 CRDNUMBER of an amount text: "%.2f" ("1234.5" is "1234.50", "" is "0.00").
QString TwoPlaces(const QString& amount);

// The state of an order awaiting the transferee: 1 "待受让人付款", 2 "受让人已付款待确认",
// 3 "已完成", 4 "已关闭", 5 "已取消", 6 "退回资金"; any other value as it came.
QString WaitReceiveStatusText(const QString& status);

} // namespace InvestRules
