/*
 * Passes the queries of the financing orders pane to its pages and hands the list replies back to
 * them. Filling a page takes two steps, first the rows and then the pager, which gets the total
 * from the reply's page info. Application events complete a waiting order-details dialog, carry a
 * claim up to the financing form view or open a text; other events go on to CViewBase.
 */
#include "market/sellside/CFinancingDownFormView.h"

#include "app/CclaimdeskApp.h"
#include "market/financing/CFinancingFormView.h"
#include "market/invest/CWaitReceiveDlg.h"
#include "market/invest/OrderDetailMessages.h"
#include "market/sellside/CHistoryFinanceDlg.h"
#include "market/sellside/CTransferingDlg.h"
#include "net/AppMessage.h"
#include "net/AppMessageIds.h"

#include <QTabWidget>
#include <QVBoxLayout>

namespace qvpb = com::quorvel::tc::common::buff;

CFinancingDownFormView::CFinancingDownFormView(QWidget* parent)
    : CViewBase(parent)
{
    setObjectName(QStringLiteral("CFinancingDownFormView"));
    m_tabs = new QTabWidget(this);
    m_tabs->setObjectName(QStringLiteral("tab5001"));
    m_pageTransfering = new CTransferingDlg(m_tabs);
    m_tabs->addTab(m_pageTransfering, QStringLiteral("融资订单"));
    m_tabs->setAccessibleName(QStringLiteral("融资订单"));
    // Held, never shown: no tab of the pane shows them.
    m_pageWaitReceive = new CWaitReceiveDlg(this);
    m_pageWaitReceive->hide();
    m_pageHistory = new CHistoryFinanceDlg(this);
    m_pageHistory->hide();
    auto* main = new QVBoxLayout(this);
    main->setContentsMargins(0, 10, 8, 0);
    main->addWidget(m_tabs);
    // QTabWidget emits currentChanged when its first tab is added, so the connection comes after
    // addTab. Made earlier, it would send a query while the pane is still being built.
    connect(m_tabs, &QTabWidget::currentChanged, this, &CFinancingDownFormView::OnTabChange);
}

void CFinancingDownFormView::OnViewQuery(int commandId)
{
    // Other command ids are ignored and send no query.
    if (commandId == 2880 || commandId == 2883)
        m_pageTransfering->QueryPage();
}

void CFinancingDownFormView::Refresh()
{
    m_pageTransfering->QueryPage();
    const QSignalBlocker quiet(m_tabs); // selecting the tab here must not ask again
    m_tabs->setCurrentIndex(0);
}

void CFinancingDownFormView::FillTransferingList(const qvpb::SalingCrdMsg_Response& reply)
{
    m_pageTransfering->FillList(reply);
    m_pageTransfering->UpdatePager(reply.pageinfo().total());
}

void CFinancingDownFormView::FillHistoryList(const qvpb::QueryPayOrderMsg_Response& reply)
{
    m_pageHistory->FillList(reply);
    m_pageHistory->UpdatePager(reply.pageinfo().total());
}

void CFinancingDownFormView::OnTabChange(int index)
{
    if (index == 0)
        m_pageTransfering->QueryPage();
    else if (index == 1)
        m_pageHistory->QueryFirstPage();
}

bool CFinancingDownFormView::event(QEvent* e)
{
    if (!AppEvent::Is(e))
        return CViewBase::event(e);
    // The cast is valid only because AppEvent::Is has already let this event through.
    auto* a = static_cast<AppEvent*>(e);
    switch (a->msg()) {
    case WM_APP_REPLY_DETAIL:
        // A waiting order-details dialog takes the claim; else it is the claim the customer
        // asked for in the financing view above, which shows it.
        if (!RunOrderDetailMessage(*a)) {
            // Without an application object or a financing form view the claim goes nowhere, yet
            // the event still counts as handled and the base class does not see it.
            if (CclaimdeskApp* app = theAppPtr())
                if (auto* upper = app->GetViewOfClass<CFinancingFormView>())
                    SendAppEvent(upper, *a);
        }
        return true;
    case WM_APP_REPLY_RECORD:
    case WM_APP_REPLY_RECORDS:
        // Without an order-details dialog waiting the reply is dropped.
        RunOrderDetailMessage(*a);
        return true;
    case WM_APP_REPLY_TEXT:
        ShowHtmlDocument(QString::fromStdString(a->text()), QString());
        return true;
    default:
        return CViewBase::event(e);
    }
}

#include "moc_CFinancingDownFormView.cpp"
