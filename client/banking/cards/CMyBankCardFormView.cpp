/*
 * Joins the bank-card pages into one view and routes answers to the dialogs that wait for them.
 * OnViewQuery starts the queries, and the replies handled here arrive as application events in
 * event(), which passes them to the upload tip or to a letter window. The lookups for open dialogs
 * hold no state of their own; they ask the two child pages each time.
 */
#include "banking/cards/CMyBankCardFormView.h"

#include "app/ImageRes.h"
#include "banking/cards/BankCardRequests.h"
#include "banking/cards/CAddBankCardDlg.h"
#include "banking/cards/CBindWithholdAccDlg.h"
#include "banking/cards/CLookWithHoldAuthorDlg.h"
#include "banking/cards/CSettlementAccDlg.h"
#include "banking/cards/CWithHoldingDlg.h"
#include "banking/photo/BankingModal.h"
#include "banking/photo/CSendCardImgTip.h"
#include "net/AppMessage.h"
#include "net/AppMessageIds.h"

#include "MyGoodFriend.pb.h"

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
    // Its parent is the view, not the tab widget, and it joins no layout; hide() keeps it from
    // appearing with the view.
    m_withholding = new CWithHoldingDlg(this);
    m_withholding->hide();
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_tabs);
}

void CMyBankCardFormView::OnViewQuery(int)
{
    QuerySettlementAccounts();
    // Customers other than corporations also have withholding cards; the page asks for
    // them only while it is shown.
    if (!BankingIsCorporate())
        m_withholding->QueryCards();
}

void CMyBankCardFormView::SelectTab(int index)
{
    if (index >= 0 && index < m_tabs->count())
        m_tabs->setCurrentIndex(index);
}

// An open add-card dialog wins; the binding dialog is asked only when there is none.
RegionCombos* CMyBankCardFormView::OpenRegionCombos() const
{
    if (CAddBankCardDlg* add = m_settlement->OpenAddCardDlg())
        return add->Regions();
    CBindWithholdAccDlg* bind = OpenBindDlg();
    return bind ? bind->Regions() : nullptr;
}

CBindWithholdAccDlg* CMyBankCardFormView::OpenBindDlg() const
{
    return m_withholding->OpenBindDlg();
}

// Only status 1 counts as success; 0, 2 or another value gives the failure text.
QString CMyBankCardFormView::PhotoUploadText(int status)
{
    return status == 1 ? QStringLiteral("银行卡照片上传成功，请耐心等待后台客服审核")
                       : QStringLiteral("银行卡照片上传失败");
}

// The dialog lives on the stack, so it is gone as soon as Run returns.
void CMyBankCardFormView::OnShowLetter(const QString& html)
{
    CLookWithHoldAuthorDlg dlg(html, this);
    BankingModal::Run(dlg);
}

bool CMyBankCardFormView::event(QEvent* e)
{
    // Both messages end here with true, so the base class does not see them. A ready reply of
    // another type makes replyAs give null and is dropped without a tip; other application
    // messages go on to CViewBase.
    if (AppEvent::Is(e)) {
        auto* app = static_cast<AppEvent*>(e);
        if (app->msg() == WM_APP_REPLY_READY) {
            if (auto* r = app->replyAs<com::quorvel::tc::common::buff::CustLogoMsg_Response>())
                CSendCardImgTip::DeliverAnswer(PhotoUploadText(r->status()));
            return true;
        }
        if (app->msg() == WM_APP_REPLY_TEXT) {
            OnShowLetter(QString::fromStdString(app->text()));
            return true;
        }
    }
    return CViewBase::event(e);
}

#include "moc_CMyBankCardFormView.cpp"
