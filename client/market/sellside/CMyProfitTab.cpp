/*
 * Builds the tabbed yield calculator and gives its four pages the same claim. Run hands the claim
 * over before the dialog is shown, then blocks until the customer closes it.
 */
#include "market/sellside/CMyProfitTab.h"

#include "market/calculators/CDlgBackDayProfit.h"
#include "market/calculators/CDlgCalValue.h"
#include "market/calculators/CDlgHoldProfit.h"
#include "market/calculators/CDlgOutProfit.h"
#include "ui/CTabSheet.h"

#include <QTabBar>
#include <QVBoxLayout>

CMyProfitTab::CMyProfitTab(QWidget* parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("CMyProfitTab"));
    setWindowTitle(QStringLiteral("收益计算器"));
    m_tabs = new CTabSheet(this);
    m_tabs->setObjectName(QStringLiteral("tab1028"));
    // A page's position in m_pages matches the order of the AddPage calls, so Page(2) is the page
    // on the third tab. Keep both sequences in step.
    m_pages[0] = new CDlgCalValue();
    m_pages[1] = new CDlgOutProfit();
    m_pages[2] = new CDlgHoldProfit();
    m_pages[3] = new CDlgBackDayProfit();
    m_tabs->AddPage(m_pages[0], 1111, QStringLiteral("受让收益率计算"));
    m_tabs->AddPage(m_pages[1], 1114, QStringLiteral("出让收益率计算"));
    m_tabs->AddPage(m_pages[2], 1115, QStringLiteral("持有期间收益率计算"));
    m_tabs->AddPage(m_pages[3], 1116, QStringLiteral("到期收益率计算"));
    m_tabs->Show();
    m_tabs->TabBar()->setAccessibleName(QStringLiteral("收益计算器"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(8, 8, 8, 8);
    layout->addWidget(m_tabs);
    resize(760, 520);
}

CProfitPageBase* CMyProfitTab::Page(int index) const
{
    // An index outside 0 to 3 gives null, which the caller has to expect.
    return index >= 0 && index < 4 ? m_pages[index] : nullptr;
}

void CMyProfitTab::SetClaim(const Claim& claim)
{
    for (CProfitPageBase* page : m_pages)
        page->SetClaim(claim);
    m_claim = claim;
}

void CMyProfitTab::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    // Every opening starts on the first page.
    if (m_tabs->GetCurSel() != 0)
        m_tabs->SetCurSel(0);
}

void CMyProfitTab::Run(QWidget* owner, const Claim& claim)
{
    // The dialog lives on the stack, so nothing of one run carries over to the next.
    CMyProfitTab dlg(owner);
    dlg.SetClaim(claim);
    dlg.exec();
}

#include "moc_CMyProfitTab.cpp"
