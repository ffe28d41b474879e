#pragma once
// Page "有息" of the value calculator: an interest-bearing claim accrues simple interest
// from its initial registration date to the cash-out date, and principal plus interest is
// paid out at a reference cash rate; or backwards from a wanted cash amount ("反算").
#include "market/calculators/CCashCalculatorPage.h"

class CHyperLink2;

class CCrdCashCalculatorInterestDlg : public CCashCalculatorPage {
    Q_OBJECT
public:
    explicit CCrdCashCalculatorInterestDlg(QWidget* parent = nullptr);

    // Keeps the handed-over amount, registration date (" 00:00:00" appended to a
    // non-empty one) and annual rate and puts them into the fields. A handed-over rate
    // stays: the rate fields are read-only while one is given.
    void SetClaimInfo(const QString& amount, const QString& registrationDate, const QString& rate);
    void InitPage() override;
    void Calculate() override;
    void CalculateReverse() override;
    void OnReset() override;
    // The link "计算方法": how the interest accrues.
    void OnShowMethod();
    long long Days() const;

    CXrNumericEdit* RateEdit() const { return rate_; }
    CXrNumericEdit* CashRateEdit() const { return cashRate_; }
    QDateEdit* RegistrationPicker() const { return registered_; }
    QDateEdit* CashPicker() const { return cash_; }
    QLineEdit* InterestEdit() const { return interest_; }
    CHyperLink2* MethodLink() const { return method_; }
    bool RateGiven() const { return m_bRateGiven; }

protected:
    void OnRatesReply(const com::quorvel::tc::common::buff::CrdCashMsg_Response& reply) override;

private:
    void ApplyRateGiven();
    void SetRegistrationFromHandedDate();

    CXrNumericEdit* rate_ = nullptr;
    QDateEdit* registered_ = nullptr;
    QDateEdit* cash_ = nullptr;
    CXrNumericEdit* cashRate_ = nullptr;
    QLineEdit* interest_ = nullptr;
    CHyperLink2* method_ = nullptr;

    QString m_strAmount;
    QString m_strRegDate;
    QString m_strRate;
    bool m_bRateGiven = false;
    QString m_strKeptYearRate;
    QString m_strKeptReferenceRate;
};
