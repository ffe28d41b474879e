#pragma once
// "应收账款债权价值计算器": what a buyer wanting a given annual yield until the due date
// would pay today for a held claim: the reference transfer price and the reference
// discount rate (a year of 360 days). Opened modally for one holding, whose record it
// keeps; only the yield can be changed, and only "计算" recalculates.
#include <QDialog>

#include "MyHoldCredit.pb.h"

class CXrNumericEdit;
class QLabel;
class QLineEdit;
class QPushButton;

class CDlgCalc : public QDialog {
    Q_OBJECT
public:
    using Holding = com::quorvel::tc::common::buff::MyHoldCreditTransfer_HoldCreditBean;

    CDlgCalc(QWidget* parent, const Holding& holding);

    // Shows the record and calculates without messages.
    void FillFromHolding();
    // "计算": calculates; a yield that eats up the claim's value is explained.
    void OnCalculate();

    const Holding& HoldingRecord() const { return holding_; }
    QLineEdit* CodeEdit() const { return code_; }
    CXrNumericEdit* AmountEdit() const { return amount_; }
    QLineEdit* DueEdit() const { return due_; }
    QLineEdit* DaysEdit() const { return days_; }
    CXrNumericEdit* YieldEdit() const { return yield_; }
    QLineEdit* PriceEdit() const { return price_; }
    QLineEdit* DiscountEdit() const { return discount_; }
    QPushButton* CalculateButton() const { return calculate_; }
    QLabel* ExplanationText() const { return explanation_; }

private:
    // The calculation of both; true when the price is above 0.
    bool Calculate(bool explain);

    Holding holding_;
    QLineEdit* code_ = nullptr;
    CXrNumericEdit* amount_ = nullptr;
    QLineEdit* due_ = nullptr;
    QLineEdit* days_ = nullptr;
    CXrNumericEdit* yield_ = nullptr;
    QLineEdit* price_ = nullptr;
    QLineEdit* discount_ = nullptr;
    QPushButton* calculate_ = nullptr;
    QLabel* explanation_ = nullptr;
};
