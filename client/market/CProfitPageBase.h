#pragma once
// What the four pages of the yield calculator share: the claim they were handed
// (SetClaim, before the page is shown), the amount field showing its AVAILABLENUMBER, the
// explanation box "说明", the large font of the edits, the mode combo "计算方式" with its
// label and unit swaps, the red input and result fields, and the page's start, which runs
// once, when the page is first shown. The year of these calculators counts 360 days.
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
    // Mode-dependent label and unit of a field.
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
    // "计算方式" changed: labels, units and decimals of the input and result; both "0".
    virtual void OnModeChanged();
    int Mode() const;

    CXrNumericEdit* AmountEdit() const { return amount_; }
    QComboBox* ModeCombo() const { return mode_; }
    QPushButton* CalculateButton() const { return calculate_; }
    QLabel* ExplanationText() const { return explanation_; }

protected:
    // With `mode0` the page has the combo "计算方式" with these two items.
    CProfitPageBase(QWidget* parent, const QString& mode0 = {}, const QString& mode1 = {});

    // Page-specific start (after the shared one).
    virtual void OnInitPage() { }

    // The form grid (label | field | unit), its rows filled by the page.
    QGridLayout* Grid() const { return grid_; }
    int NextRow() { return row_++; }
    // The amount row "债权金额" (every page has it).
    void AddAmountRow();
    // A numeric row; `red` for the input that the mode changes.
    CXrNumericEdit* AddNumberRow(const QString& label, const QString& unit, bool red = false, QLabel** labelOut = nullptr,
        QLabel** unitOut = nullptr);
    QLineEdit* AddResultRow(const QString& label, const QString& unit, QLabel** labelOut = nullptr,
        QLabel** unitOut = nullptr);
    QLineEdit* AddDaysRow(const QString& label);
    QDateEdit* AddDateRow(const QString& label);
    // The row of the button "计算".
    void AddCalculateRow();
    // The explanation box "说明" below the form.
    void FinishForm();

    static void ApplyModeTexts(QLabel* label, QWidget* field, QLabel* unit, const ModeTexts& texts, int mode);

    // A message box titled "提示" with the exclamation icon, owned by the page.
    void Warn(const QString& text);
    static QString Number(const CXrNumericEdit* edit);

    Claim claim_;
    CXrNumericEdit* amount_ = nullptr;
    QComboBox* mode_ = nullptr;
    QPushButton* calculate_ = nullptr;
    QLabel* explanation_ = nullptr;

private:
    QGridLayout* grid_ = nullptr;
    int row_ = 0;
    bool initialised_ = false;

protected:
    void showEvent(QShowEvent* event) override;
};
