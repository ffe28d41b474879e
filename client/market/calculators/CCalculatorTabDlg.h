#pragma once
// The value calculator "价值计算器": a tab dialog with the no-interest page
// (CCrdCashCalculatorDlg) and the interest page (CCrdCashCalculatorInterestDlg). The
// application keeps one (CclaimdeskApp::m_dlgCalculator); each caller sets the page and
// the claim data with SetPreset and runs it modally. Every run starts the pages afresh
// from the data handed over and asks the server for its current rates (13131); the
// rate reply goes to the page shown (CoreReplyHooks::CashCalcTarget follows m_nPage).
#include <QDialog>
#include <QString>

class CCrdCashCalculatorDlg;
class CCrdCashCalculatorInterestDlg;
class CTabSheet;

class CCalculatorTabDlg : public QDialog {
    Q_OBJECT
public:
    explicit CCalculatorTabDlg(QWidget* parent = nullptr);

    // The caller's data for the next run: the page (0 no interest, 1 interest), the
    // claim amount, the due date (page 0), the initial registration date and the annual
    // rate in % (page 1). The main frame passes page 0 and empty texts.
    Q_INVOKABLE void SetPreset(
        int page, const QString& amount, const QString& dueDate, const QString& regDate, const QString& yearRate);

    // The start of a run (called when the dialog is shown).
    void OnInitDialog();
    // The customer picked a tab: the page gets the claim data again, asks for the rates
    // and calculates.
    void OnTabChanged(int index);

    CTabSheet* Tabs() const { return tabs_; }
    CCrdCashCalculatorDlg* PlainPage() const { return plain_; }
    CCrdCashCalculatorInterestDlg* InterestPage() const { return interest_; }

    int m_nPage = 0;
    QString m_strAmount;
    QString m_strDueDate;
    QString m_strRegDate;
    QString m_strYearRate;

protected:
    void showEvent(QShowEvent* event) override;

private:
    void SetPage(int page);

    CTabSheet* tabs_;
    CCrdCashCalculatorDlg* plain_;
    CCrdCashCalculatorInterestDlg* interest_;
    bool selecting_ = false;
};
