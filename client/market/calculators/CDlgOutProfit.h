#pragma once
// "出让收益率计算": selling a claim bought earlier: the annual yield of a sale price (mode
// 0), or the sale price for a wanted yield (mode 1).
#include "market/calculators/CProfitPageBase.h"

class CDlgOutProfit : public CProfitPageBase {
    Q_OBJECT
public:
    explicit CDlgOutProfit(QWidget* parent = nullptr);

    void OnCalculate() override;
    // Whole days from the purchase date to the sale date.
    long long Days() const;

    CXrNumericEdit* PriceEdit() const { return price_; }
    QDateEdit* PurchasePicker() const { return purchase_; }
    QDateEdit* SalePicker() const { return sale_; }
    QLineEdit* HeldDaysEdit() const { return heldDays_; }
    QLineEdit* ProfitEdit() const { return profit_; }

protected:
    void OnInitPage() override;

private:
    CXrNumericEdit* price_ = nullptr;
    QDateEdit* purchase_ = nullptr;
    QDateEdit* sale_ = nullptr;
    QLineEdit* heldDays_ = nullptr;
    QLineEdit* profit_ = nullptr;
};
