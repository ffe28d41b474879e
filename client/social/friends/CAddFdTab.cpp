/*
 * Hosts the search page and a manual form in one tab sheet. Both are built up front, but the
 * manual form joins the tabs only on request, and changing pages moves the focus to that page's
 * main input.
 */
#include "social/friends/CAddFdTab.h"

#include "social/friends/CDlgAddGoodFriends.h"
#include "social/friends/CSearchDlg.h"
#include "social/friends/SocialCommon.h"
#include "ui/CTabSheet.h"

#include <QLineEdit>
#include <QVBoxLayout>

CAddFdTab::CAddFdTab(QWidget* parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("CAddFdTab"));
    setWindowTitle(QStringLiteral("添加好友"));
    social::StyleDialog(this);
    m_tabs = new CTabSheet(this);
    m_tabs->setObjectName(QStringLiteral("tab1020"));
    m_search = new CSearchDlg(this);
    m_addPage = new CDlgAddGoodFriends(this);
    // Not a page yet, so it is kept out of sight until AddManualPage.
    m_addPage->hide();
    m_tabs->AddPage(m_search, 304, QStringLiteral("搜索添加"));
    m_tabs->Show();
    auto* v = new QVBoxLayout(this);
    v->setContentsMargins(6, 6, 6, 6);
    v->addWidget(m_tabs);
    resize(620, 420);
    connect(m_tabs, &CTabSheet::pageChanged, this, [this](int index) {
        // Indexes follow the order of the AddPage calls: search is 0, the manual form 1.
        if (index == 0)
            m_search->SearchEdit()->setFocus();
        else if (index == 1)
            m_addPage->NameEdit()->setFocus();
    });
}

void CAddFdTab::AddManualPage()
{
    if (m_manualShown)
        return;
    m_tabs->AddPage(m_addPage, 130, QStringLiteral("手动添加"));
    m_tabs->Show();
    m_manualShown = true;
}

#include "moc_CAddFdTab.cpp"
