#pragma once
// Page "无息" of the value calculator: a claim without interest discounted at an annual
// discount rate for the days from the cash-out date to the due date, or backwards from
// a wanted cash amount to the claim amount ("反算").
#include "market/calculators/CCashCalculatorPage.h"

class CCrdCashCalculatorDlg : public CCashCalculatorPage {
    Q_OBJECT
public:
    explicit CCrdCashCalculatorDlg(QWidget* parent = nullptr);

    // Asks for the platform's cash rates (13131 {ID "no data"}, busy indicator on); the
    // reply comes to the page that CoreReplyHooks::CashCalcTarget names.
    static bool RequestRates();

    // Keeps the handed-over amount and due date (" 23:59:59" appended to a non-empty
    // date) and puts them into the fields; a due date that is no date leaves the picker.
    void SetClaimInfo(const QString& amount, const QString& dueDate);
    void InitPage() override;
    void Calculate() override;
    void CalculateReverse() override;
    void OnReset() override;
    // Shows the days between the pickers.
    void UpdateDays();
    long long Days() const;

    CXrNumericEdit* RateEdit() const { return rate_; }
    QDateEdit* DuePicker() const { return due_; }
    QDateEdit* CashPicker() const { return cash_; }
    QLineEdit* DaysEdit() const { return days_; }
    // The rate text of the last rate reply, put back by "重置".
    const QString& KeptYearRate() const { return m_strKeptYearRate; }

protected:
    void OnRatesReply(const com::quorvel::tc::common::buff::CrdCashMsg_Response& reply) override;

private:
    CXrNumericEdit* rate_ = nullptr;
    QDateEdit* due_ = nullptr;
    QDateEdit* cash_ = nullptr;
    QLineEdit* days_ = nullptr;

    QString m_strAmount;
    QString m_strDueDate;
    QString m_strKeptYearRate;
};
