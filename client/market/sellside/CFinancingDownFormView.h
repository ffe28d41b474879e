#pragma once
// The financing orders pane (template 2883, the lower pane of split group 7): one tab
// "融资订单" with the claims in transfer (CTransferingDlg). The dispatcher fills it with
// the list replies (13757, 13760) and refreshes it after a publish, a cancel and the
// server's pushes about locks, cancelled orders and expired financing. It also holds the
// orders awaiting the transferee and the financing history, which no tab shows.
//
// Messages: 1436, 1454 and 1466 complete the order-details dialog the page opened
// (OrderDetailMessages; dropped when none waits); 1427 shows a text in the HTML viewer.
#include "app/CViewBase.h"

#include "MyTradeInfo.pb.h"

class CHistoryFinanceDlg;
class CTransferingDlg;
class CWaitReceiveDlg;
class QTabWidget;

class CFinancingDownFormView : public CViewBase {
    Q_OBJECT
public:
    explicit CFinancingDownFormView(QWidget* parent = nullptr);

    // The group's query (2880, 2883): the page's current page.
    void OnViewQuery(int commandId) override;
    // The page asks again, then tab 0 is selected and shown.
    Q_INVOKABLE void Refresh();
    // 13757: the claims in transfer and their pager.
    void FillTransferingList(const com::quorvel::tc::common::buff::SalingCrdMsg_Response& reply);
    // 13760: the financing history and its pager.
    void FillHistoryList(const com::quorvel::tc::common::buff::QueryPayOrderMsg_Response& reply);
    // A tab was chosen: tab 0 asks its page again, tab 1 the history's first page.
    void OnTabChange(int index);

    CTransferingDlg* TransferingPage() const { return m_pageTransfering; }
    CHistoryFinanceDlg* HistoryPage() const { return m_pageHistory; }
    CWaitReceiveDlg* WaitReceivePage() const { return m_pageWaitReceive; }
    QTabWidget* Tabs() const { return m_tabs; }

protected:
    bool event(QEvent* e) override;

private:
    QTabWidget* m_tabs = nullptr; // 5001
    CTransferingDlg* m_pageTransfering = nullptr;
    CWaitReceiveDlg* m_pageWaitReceive = nullptr;
    CHistoryFinanceDlg* m_pageHistory = nullptr;
};
