#pragma once
// The investment orders pane (template 2884, the lower pane of split group 8): one tab
// "投资订单" with the unpaid-orders page. As the active view it runs the order details
// when their data comes (1454), shows agreement and disclosure texts (1427), and hands
// password verdicts to the order pane's transfer-password dialog (1438, 1439).
// It also holds the order history page, which nothing shows.
#include "app/CViewBase.h"

#include "MyTradeInfo.pb.h"

class CHistoryInvestmentDlg;
class CInCompleteOrderDlg;
class QTabWidget;

class CInvestmentDownFormView : public CViewBase {
    Q_OBJECT
public:
    explicit CInvestmentDownFormView(QWidget* parent = nullptr);

    // 2881 and 2884 both ask for the orders.
    void OnViewQuery(int commandId) override;
    // 13702: tab 0 shown, its page filled.
    void FillIncompleteList(const com::quorvel::tc::common::buff::QueryPayOrderMsg_Response& reply);

    CInCompleteOrderDlg* IncompletePage() const { return m_pageIncomplete; }
    CHistoryInvestmentDlg* HistoryPage() const { return m_pageHistory; }
    QTabWidget* Tabs() const { return m_tabs; }

protected:
    bool event(QEvent* e) override;

private:
    QTabWidget* m_tabs = nullptr;
    CInCompleteOrderDlg* m_pageIncomplete = nullptr;
    CHistoryInvestmentDlg* m_pageHistory = nullptr;
};
