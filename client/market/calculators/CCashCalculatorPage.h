#pragma once
// What the two pages of the value calculator share: the "反算" check box with its hint,
// the input amount whose label swaps with the result's, the "计算" and "重置" buttons,
// the explanation, and the rate reply (WM_APP_REPLY_VALUE with a CrdCashMsg response)
// that the dispatcher posts to the page that asked.
#include <QString>
#include <QWidget>

class CXrNumericEdit;
class QCheckBox;
class QDate;
class QDateEdit;
class QGridLayout;
class QLabel;
class QLineEdit;
class QPushButton;

namespace com::quorvel::tc::common::buff {
class CrdCashMsg_Response;
}

class CCashCalculatorPage : public QWidget {
    Q_OBJECT
public:
    // The page's start for one run of the calculator: its fields as when the page is
    // made, then the handed-over claim, then a rate request and a first calculation.
    virtual void InitPage() = 0;
    // "计算": the calculation the check box selects.
    void OnCalculate();
    virtual void Calculate() = 0;
    virtual void CalculateReverse() = 0;
    // "重置".
    virtual void OnReset() = 0;
    // "反算" toggled: the input and result labels swap; nothing is recalculated.
    void OnReverseToggled();

    CXrNumericEdit* AmountEdit() const { return amount_; }
    QLineEdit* ResultEdit() const { return result_; }
    QLineEdit* DiscountEdit() const { return discount_; }
    QCheckBox* ReverseCheck() const { return reverse_; }
    QLabel* AmountLabel() const { return amountLabel_; }
    QLabel* ResultLabel() const { return resultLabel_; }
    QPushButton* CalculateButton() const { return calculate_; }
    QPushButton* ResetButton() const { return reset_; }
    QLabel* ExplanationText() const { return explanation_; }

    // A calculator date handed over as text ("2019-01-04", "2019/01/04", with or without
    // a time); null when it is no date (for example "长期有效").
    static QDate ReadHandedDate(const QString& text);

protected:
    explicit CCashCalculatorPage(QWidget* parent);

    // The form grid (label | field | unit) left of the explanation.
    QGridLayout* BeginForm();
    // Builds the shared controls into `grid` from row `row` on: check box, amount,
    // buttons; returns the next free row. The discount and result rows are added by
    // AddResultRows, where each page wants them.
    int AddInputRows(QGridLayout* grid, int row);
    int AddResultRows(QGridLayout* grid, int row);
    // The explanation beside the form.
    void FinishForm(const QString& explanation);
    // Puts the check box off and the labels back ("债权金额" / "变现金额").
    void ResetReverse();
    // Amount, discount and result show "0.00".
    void ZeroFigures();
    // Empties the results (a page as it is made).
    void ClearFigures();
    // Both pickers to today.
    static void PickersToToday(QDateEdit* a, QDateEdit* b);
    virtual void OnRatesReply(const com::quorvel::tc::common::buff::CrdCashMsg_Response& reply) = 0;

    bool event(QEvent* e) override;

    QCheckBox* reverse_ = nullptr;
    QLabel* hint_ = nullptr;
    QLabel* amountLabel_ = nullptr;
    CXrNumericEdit* amount_ = nullptr;
    QPushButton* calculate_ = nullptr;
    QPushButton* reset_ = nullptr;
    QLineEdit* discount_ = nullptr;
    QLabel* resultLabel_ = nullptr;
    QLineEdit* result_ = nullptr;
    QLabel* explanation_ = nullptr;
};
