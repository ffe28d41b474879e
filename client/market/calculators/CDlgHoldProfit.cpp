/*
 * Converts between the profit of a holding period and its annual yield, based on the purchase
 * price and the days held. The days are typed as a number, as there are no date pickers here.
 */
#include "market/calculators/CDlgHoldProfit.h"

#include "market/MarketRules.h"
#include "ui/CXrNumericEdit.h"

#include <QLineEdit>

using namespace MarketRules;

namespace {
// Labels for modes 0 and 1, then their units in the same order.
const CProfitPageBase::ModeTexts kHoldInput { QStringLiteral("持有收益"), QStringLiteral("持有期间收益率"),
    QStringLiteral("元"), QStringLiteral("%") };
const CProfitPageBase::ModeTexts kHoldResult { QStringLiteral("该债权持有期间收益率为"),
    QStringLiteral("该债权持有期间收益为"), QStringLiteral("%"), QStringLiteral("元") };
} // namespace

CDlgHoldProfit::CDlgHoldProfit(QWidget* parent)
    : CProfitPageBase(parent, QStringLiteral("根据收益计算收益率"), QStringLiteral("根据收益率计算收益"))
{
    setObjectName(QStringLiteral("CDlgHoldProfit"));
    AddAmountRow();
    price_ = AddNumberRow(QStringLiteral("受让价格"), QStringLiteral("元"));
    heldDays_ = AddDaysRow(QStringLiteral("持有天数"));
    AddModeInputRow(kHoldInput);
    AddCalculateRow();
    AddModeResultRow(kHoldResult);
    FinishForm();
}

void CDlgHoldProfit::OnInitPage()
{
    input_->SetDecimalPlaces(2);
}

void CDlgHoldProfit::OnCalculate()
{
    const long long days = ReadWhole(heldDays_->text());
    // 2 is the smallest count accepted. The early return leaves the previous result on display.
    if (days <= 1) {
        Warn(QStringLiteral("请填写债权持有天数！"));
        return;
    }
    const double p = ReadNumber(Number(price_));
    const double d = static_cast<double>(days);
    // Yield360 already delivers percent, while ProfitForYield takes a fraction, hence the division
    // by 100 in the other branch.
    if (Mode() == 0)
        result_->setText(Fixed(Yield360(ReadNumber(Number(input_)), p, d), 4));
    else
        result_->setText(Fixed(ProfitForYield(p, ReadNumber(Number(input_)) / 100, d), 2));
}

#include "moc_CDlgHoldProfit.cpp"
