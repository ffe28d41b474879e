#pragma once
// "到期收益率计算": buying at a price and being repaid the claim amount after the
// remaining days: the profit and the annual yield.
#include "market/calculators/CProfitPageBase.h"

class CDlgBackDayProfit : public CProfitPageBase {
    Q_OBJECT
public:
    explicit CDlgBackDayProfit(QWidget* parent = nullptr);

    void OnCalculate() override;

    CXrNumericEdit* PriceEdit() const { return price_; }
    QDateEdit* DuePicker() const { return due_; }
    QLineEdit* RestDaysEdit() const { return restDays_; }
    QLineEdit* ProfitEdit() const { return profit_; }

private:
    CXrNumericEdit* price_ = nullptr;
    QDateEdit* due_ = nullptr;
    QLineEdit* restDays_ = nullptr;
    QLineEdit* profit_ = nullptr;
};
