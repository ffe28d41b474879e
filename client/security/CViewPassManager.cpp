/*
 * Shows the login password and transfer password pages as two tabs that fill the view. The
 * constructor picks the transfer page, OnViewQuery focuses the current page's first edit, and
 * PageForCode finds a page by its request code.
 */
#include "security/CViewPassManager.h"

#include "app/CclaimdeskApp.h"
#include "security/CDlgUpdateLoginPass.h"
#include "security/CDlgUpdateTradePass.h"
#include "security/CSetTradePwdDlg.h"
#include "ui/CTabSheet.h"

#include <QTabBar>

CViewPassManager::CViewPassManager(QWidget* parent)
    : CViewBase(parent)
{
    m_tabs = new CTabSheet(this);
    m_tabs->setObjectName(QStringLiteral("12320"));
    m_tabs->TabBar()->setStyleSheet(QStringLiteral("QTabBar::tab:selected { font-weight: bold; }"));
    m_login = new CDlgUpdateLoginPass(m_tabs);
    // Decided once: a transfer password set later shows its change page at the next login.
    const CclaimdeskApp* app = theAppPtr();
    // A missing application object counts as no transfer password.
    if (app && !app->Session().tradepwd().empty())
        m_trade = new CDlgUpdateTradePass(m_tabs);
    else
        m_trade = new CSetTradePwdDlg(m_tabs);
    m_tabs->AddPage(m_login, 336, m_login->Title());
    // The template number must match the class chosen above: 111 for the first password, 372 for a
    // change.
    m_tabs->AddPage(m_trade, m_trade->PageKind() == CPasswordPage::TradeSet ? 111 : 372, m_trade->Title());
    m_tabs->Show();
}

void CViewPassManager::OnViewQuery(int)
{
    if (auto* page = qobject_cast<CPasswordPage*>(m_tabs->GetPage(m_tabs->GetCurSel())))
        page->FocusFirstEdit();
}

// Null when neither page uses the code, so callers must check.
CPasswordPage* CViewPassManager::PageForCode(unsigned code) const
{
    for (CPasswordPage* page : { static_cast<CPasswordPage*>(m_login), m_trade })
        if (page && page->RequestCode() == code)
            return page;
    return nullptr;
}

void CViewPassManager::resizeEvent(QResizeEvent* event)
{
    CViewBase::resizeEvent(event);
    m_tabs->setGeometry(rect());
}

#include "moc_CViewPassManager.cpp"
