#pragma once
// "持有期间收益率计算": a holding period: the annual yield of a profit earned over given
// days (mode 0), or the profit for a wanted yield (mode 1).
#include "market/calculators/CProfitPageBase.h"

class CDlgHoldProfit : public CProfitPageBase {
    Q_OBJECT
public:
    explicit CDlgHoldProfit(QWidget* parent = nullptr);

    void OnCalculate() override;

    CXrNumericEdit* PriceEdit() const { return price_; }
    QLineEdit* HeldDaysEdit() const { return heldDays_; }

protected:
    void OnInitPage() override;

private:
    CXrNumericEdit* price_ = nullptr;
    QLineEdit* heldDays_ = nullptr;
};
