/*
 * Relates the sale price of a claim to the annual yield earned since it was bought, solving for
 * whichever one the user did not enter. The holding period runs between the two date pickers, and
 * both modes measure the gain against the purchase price and also show it as profit.
 */
#include "market/calculators/CDlgOutProfit.h"

#include "market/MarketRules.h"
#include "ui/CXrNumericEdit.h"

#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>

using namespace MarketRules;

namespace {
const CProfitPageBase::ModeTexts kOutInput { QStringLiteral("出让价格"), QStringLiteral("出让收益率"),
    QStringLiteral("元"), QStringLiteral("%") };
const CProfitPageBase::ModeTexts kOutResult { QStringLiteral("该债权出让收益率为"), QStringLiteral("该债权出让价格为"),
    QStringLiteral("%"), QStringLiteral("元") };
} // namespace

CDlgOutProfit::CDlgOutProfit(QWidget* parent)
    : CProfitPageBase(parent, QStringLiteral("根据价格计算收益率"), QStringLiteral("根据收益率计算价格"))
{
    setObjectName(QStringLiteral("CDlgOutProfit"));
    AddAmountRow();
    price_ = AddNumberRow(QStringLiteral("受让价格"), QStringLiteral("元"));
    purchase_ = AddDateRow(QStringLiteral("受让日期"));
    sale_ = AddDateRow(QStringLiteral("出让日期"));
    heldDays_ = AddDaysRow(QStringLiteral("持有天数"));
    AddModeInputRow(kOutInput);
    AddCalculateRow();
    AddModeResultRow(kOutResult);
    profit_ = AddResultRow(QStringLiteral("本次收益为"), QStringLiteral("元"));
    FinishForm();
}

void CDlgOutProfit::OnInitPage()
{
    // Only the sale date is set here; purchase_ is left alone. OnCalculate does not read
    // heldDays_.
    sale_->setDate(QDate::currentDate());
    heldDays_->setText(QStringLiteral("0"));
    input_->SetDecimalPlaces(2);
}

long long CDlgOutProfit::Days() const
{
    return purchase_->date().daysTo(sale_->date());
}

void CDlgOutProfit::OnCalculate()
{
    const long long days = Days();
    // The sale must lie at least two days after the purchase; otherwise the old figures stay on
    // display.
    if (days <= 1) {
        Warn(QStringLiteral("请选择合适的日期间隔！"));
        return;
    }
    const double p = ReadNumber(Number(price_));
    const double d = static_cast<double>(days);
    if (Mode() == 0) {
        // Bought at 9500 and sold at 9700 gives 200.00; a sale below the purchase price gives a
        // negative profit.
        const double g = ReadNumber(Number(input_)) - p;
        profit_->setText(Fixed(g, 2));
        result_->setText(Fixed(Yield360(g, p, d), 4));
    } else {
        // An entered 6 is passed on as 0.06. The profit uses the unrounded sale price.
        const double s = SalePriceForYield(p, ReadNumber(Number(input_)) / 100, d);
        result_->setText(Fixed(s, 2));
        profit_->setText(Fixed(s - p, 2));
    }
}

#include "moc_CDlgOutProfit.cpp"
