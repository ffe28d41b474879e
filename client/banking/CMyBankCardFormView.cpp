#include "banking/CMyBankCardFormView.h"

#include "app/ImageRes.h"
#include "banking/BankCardRequests.h"
#include "banking/CAddBankCardDlg.h"
#include "banking/CSettlementAccDlg.h"

#include <QIcon>
#include <QTabWidget>
#include <QVBoxLayout>

namespace {
// Our own bank-card image, the one of the navigation button "我的银行卡".
constexpr int kTabIconId = 534;
}

CMyBankCardFormView::CMyBankCardFormView(QWidget* parent)
    : CViewBase(parent)
{
    setObjectName(QStringLiteral("2885"));
    m_tabs = new QTabWidget(this);
    m_tabs->setObjectName(QStringLiteral("1027"));
    m_tabs->setTabPosition(QTabWidget::North);
    m_tabs->setTabsClosable(false);
    m_tabs->setDocumentMode(false);
    m_tabs->setStyleSheet(QStringLiteral("QTabBar::tab:selected { font-weight: bold; }"));
    m_settlement = new CSettlementAccDlg(m_tabs);
    m_tabs->addTab(m_settlement, QIcon(LoadResImage(kTabIconId, QSize(16, 16))), QStringLiteral("收款账户"));
    m_tabs->setTabToolTip(0, QStringLiteral("收款账户"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_tabs);
}

void CMyBankCardFormView::OnViewQuery(int)
{
    QuerySettlementAccounts();
    // Customers other than corporations also have withholding cards; their page has no
    // tab here, so nothing is asked for them.
}

void CMyBankCardFormView::SelectTab(int index)
{
    if (index >= 0 && index < m_tabs->count())
        m_tabs->setCurrentIndex(index);
}

RegionCombos* CMyBankCardFormView::OpenRegionCombos() const
{
    CAddBankCardDlg* add = m_settlement->OpenAddCardDlg();
    return add ? add->Regions() : nullptr;
}
