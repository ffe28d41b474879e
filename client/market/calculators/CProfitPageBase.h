#pragma once
// What the four pages of the yield calculator share: the claim they were handed
// (SetClaim, before the page is shown), the amount field showing its AVAILABLENUMBER, the
// explanation box "说明", the large font of the edits, the mode combo "计算方式" with the
// input and the result whose labels, units and decimals follow it, the red input and
// result fields, and the page's start, which runs once, when the page is first shown.
// The year of these calculators counts 360 days.
#include <QString>
#include <QWidget>

#include "TradeBean.pb.h"

class CXrNumericEdit;
class QComboBox;
class QDateEdit;
class QGridLayout;
class QLabel;
class QLineEdit;
class QPushButton;

class CProfitPageBase : public QWidget {
    Q_OBJECT
public:
    using Claim = com::quorvel::tc::common::buff::CanSaleCrdBean;
    // Label and unit of a field in mode 0 and mode 1.
    struct ModeTexts {
        QString label0, label1, unit0, unit1;
    };

    // Replaces the page's copy of the claim (called before the page is shown).
    void SetClaim(const Claim& claim);
    const Claim& ClaimRecord() const { return claim_; }
    bool HasClaim() const { return claim_.crdid() != 0; }

    // The page's start (once; the first show runs it when nobody did).
    void OnInitDialog();
    // "计算".
    virtual void OnCalculate() = 0;
    // "计算方式" changed: the labels and units of the input and the result follow the
    // mode, the input gets 2 (mode 0) or 4 decimals and the result the other, both show
    // 0. Nothing is recalculated.
    virtual void OnModeChanged();
    int Mode() const;

    CXrNumericEdit* AmountEdit() const { return amount_; }
    QComboBox* ModeCombo() const { return mode_; }
    QPushButton* CalculateButton() const { return calculate_; }
    QLabel* ExplanationText() const { return explanation_; }
    // The input and the result that the mode switches (pages with a mode).
    CXrNumericEdit* InputEdit() const { return input_; }
    QLineEdit* ResultEdit() const { return result_; }
    QLabel* InputLabel() const { return inputLabel_; }
    QLabel* ResultLabel() const { return resultLabel_; }

protected:
    // With `mode0` the page has the combo "计算方式" with these two items.
    CProfitPageBase(QWidget* parent, const QString& mode0 = {}, const QString& mode1 = {});

    // Page-specific start (after the shared one).
    virtual void OnInitPage() { }

    // Rows of the form (label | field | unit), in the order they are added.
    void AddAmountRow();
    CXrNumericEdit* AddNumberRow(const QString& label, const QString& unit);
    QLineEdit* AddResultRow(const QString& label, const QString& unit);
    QLineEdit* AddDaysRow(const QString& label);
    QDateEdit* AddDateRow(const QString& label);
    // The red input and the result that follow the mode.
    void AddModeInputRow(const ModeTexts& texts);
    void AddModeResultRow(const ModeTexts& texts);
    // The row of the button "计算".
    void AddCalculateRow();
    // The explanation box "说明" below the form.
    void FinishForm();

    // A message box titled "提示" with the exclamation icon, owned by the page.
    void Warn(const QString& text);
    static QString Number(const CXrNumericEdit* edit);

    Claim claim_;
    CXrNumericEdit* amount_ = nullptr;
    QComboBox* mode_ = nullptr;
    QPushButton* calculate_ = nullptr;
    QLabel* explanation_ = nullptr;
    CXrNumericEdit* input_ = nullptr;
    QLineEdit* result_ = nullptr;

    void showEvent(QShowEvent* event) override;

private:
    int NextRow() { return row_++; }
    void AddLabelled(const QString& label, QWidget* field, const QString& unit, bool red, QLabel** labelOut = nullptr,
        QLabel** unitOut = nullptr);

    QGridLayout* grid_ = nullptr;
    int row_ = 0;
    bool initialised_ = false;
    QLabel* inputLabel_ = nullptr;
    QLabel* inputUnit_ = nullptr;
    QLabel* resultLabel_ = nullptr;
    QLabel* resultUnit_ = nullptr;
    ModeTexts inputTexts_;
    ModeTexts resultTexts_;
};
