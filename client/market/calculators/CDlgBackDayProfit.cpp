/*
 * Computes the profit and annual yield of buying a claim below its amount and being repaid in
 * full, from the amount, the price and the remaining days.
 */
#include "market/calculators/CDlgBackDayProfit.h"

#include "market/MarketRules.h"
#include "ui/CXrNumericEdit.h"

#include <QLineEdit>

using namespace MarketRules;

CDlgBackDayProfit::CDlgBackDayProfit(QWidget* parent)
    : CProfitPageBase(parent)
{
    setObjectName(QStringLiteral("CDlgBackDayProfit"));
    AddAmountRow();
    price_ = AddNumberRow(QStringLiteral("受让价格"), QStringLiteral("元"));
    due_ = AddDateRow(QStringLiteral("到期日期期"));
    restDays_ = AddDaysRow(QStringLiteral("剩余天数"));
    AddCalculateRow();
    result_ = AddResultRow(QStringLiteral("该债权受让收益率为"), QStringLiteral("%"));
    profit_ = AddResultRow(QStringLiteral("本次收益为"), QStringLiteral("元"));
    FinishForm();
}

void CDlgBackDayProfit::OnCalculate()
{
    const double a = ReadNumber(Number(amount_));
    const double p = ReadNumber(Number(price_));
    // The days come from the field's text, not from due_.
    const double d = ReadNumber(restDays_->text());
    // 10000 bought at 9800 gives a profit of 200.00; the yield is measured against the price paid.
    const double g = a - p;
    profit_->setText(Fixed(g, 2));
    result_->setText(Fixed(Yield360(g, p, d), 4));
}

#include "moc_CDlgBackDayProfit.cpp"
