/*
 * Runs the two calculator pages in one tab dialog. SetPreset stores the claim data, showing the
 * dialog starts a run through OnInitDialog, and a tab change goes through OnTabChanged; both hand
 * the stored data to the page and calculate. m_nPage and the target for rate replies are changed
 * together in SetPage.
 */
#include "market/calculators/CCalculatorTabDlg.h"

#include "files/CoreReplies.h"
#include "market/EnterMovesFocus.h"
#include "market/MarketForm.h"
#include "market/calculators/CCrdCashCalculatorDlg.h"
#include "market/calculators/CCrdCashCalculatorInterestDlg.h"
#include "ui/CTabSheet.h"

#include <QShowEvent>
#include <QTabBar>
#include <QVBoxLayout>

CCalculatorTabDlg::CCalculatorTabDlg(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint)
    , tabs_(new CTabSheet(this))
    , plain_(new CCrdCashCalculatorDlg())
    , interest_(new CCrdCashCalculatorInterestDlg())
{
    setObjectName(QStringLiteral("CCalculatorTabDlg"));
    setWindowTitle(QStringLiteral("价值计算器"));
    MarketForm::PaintSkin(this);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(10, 10, 10, 10);
    layout->addWidget(tabs_);
    tabs_->AddPage(plain_, 680, QStringLiteral("   无   息   "));
    tabs_->AddPage(interest_, 682, QStringLiteral("   有   息   "));
    tabs_->Show();
    tabs_->TabBar()->setAccessibleName(QStringLiteral("价值计算器"));
    resize(760, 420);
    // Connected after the pages are added, so building the tabs cannot start a calculation.
    connect(tabs_, &CTabSheet::pageChanged, this, [this](int index) {
        if (!selecting_)
            OnTabChanged(index);
    });
    EnterMovesFocus::Install(this);
}

void CCalculatorTabDlg::SetPreset(
    int page, const QString& amount, const QString& dueDate, const QString& regDate, const QString& yearRate)
{
    SetPage(page);
    m_strAmount = amount;
    m_strDueDate = dueDate;
    m_strRegDate = regDate;
    m_strYearRate = yearRate;
}

void CCalculatorTabDlg::SetPage(int page)
{
    m_nPage = page;
    CoreReplyHooks::SetCashCalcTarget(page);
}

void CCalculatorTabDlg::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // Spontaneous show events come from the window system, for example on restoring a minimized
    // window; they must not reset what the customer typed.
    if (!event->spontaneous())
        OnInitDialog();
}

void CCalculatorTabDlg::OnInitDialog()
{
    // The rate replies of this run go to the page the caller chose.
    SetPage(m_nPage);
    // Both pages are reset, also the hidden one, before the chosen one gets its claim data.
    plain_->InitPage();
    interest_->InitPage();
    if (m_nPage == 0) {
        plain_->SetClaimInfo(m_strAmount, m_strDueDate);
        plain_->OnCalculate();
    } else if (m_nPage == 1) {
        CCrdCashCalculatorDlg::RequestRates();
        interest_->SetClaimInfo(m_strAmount, m_strRegDate, m_strYearRate);
        interest_->OnCalculate();
    }
    if (m_nPage >= 0) {
        // Selecting the tab can emit pageChanged; the flag keeps OnTabChanged from handing over
        // the data, requesting rates and calculating a second time. A negative page selects no
        // tab.
        selecting_ = true;
        tabs_->SetCurSel(m_nPage);
        selecting_ = false;
    }
}

void CCalculatorTabDlg::OnTabChanged(int index)
{
    // Set before the rates are requested, so that the reply finds the new page as its target.
    SetPage(index);
    if (index == 0) {
        plain_->SetClaimInfo(m_strAmount, m_strDueDate);
        CCrdCashCalculatorDlg::RequestRates();
        plain_->OnCalculate();
    } else if (index == 1) {
        interest_->SetClaimInfo(m_strAmount, m_strRegDate, m_strYearRate);
        CCrdCashCalculatorDlg::RequestRates();
        interest_->OnCalculate();
    }
}

#include "moc_CCalculatorTabDlg.cpp"
