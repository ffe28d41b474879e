#pragma once
// "受让收益率计算": buying a claim now and holding it to its due date: the annual yield of a
// purchase price (mode 0), or the purchase price for a wanted yield (mode 1).
#include "market/calculators/CProfitPageBase.h"

class CDlgCalValue : public CProfitPageBase {
    Q_OBJECT
public:
    explicit CDlgCalValue(QWidget* parent = nullptr);

    void OnCalculate() override;
    // Also empties the profit to 0.
    void OnModeChanged() override;
    // Every change of the price: in mode 0 a price above the claim amount is refused.
    void OnPriceChanged();
    // Whole days from the purchase date to the due date (negative when the due date
    // lies before it).
    long long Days() const;

    QDateEdit* DuePicker() const { return due_; }
    QDateEdit* PurchasePicker() const { return purchase_; }
    QLineEdit* RestDaysEdit() const { return restDays_; }
    QLineEdit* ProfitEdit() const { return profit_; }

protected:
    void OnInitPage() override;

private:
    QDateEdit* due_ = nullptr;
    QDateEdit* purchase_ = nullptr;
    QLineEdit* restDays_ = nullptr;
    QLineEdit* profit_ = nullptr;
};
