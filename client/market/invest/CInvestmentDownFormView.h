#pragma once
// The investment orders pane (template 2884, the lower pane of split group 8): one tab
// "投资订单" with the unpaid-orders page. As the active view it runs the order details
// when their data comes (1454), shows agreement and disclosure texts (1427), and hands
// password verdicts to the order pane's transfer-password dialog (1438, 1439).
// It also holds the order history page, which nothing shows.
//
// A payment handed to it (1452 with the payment request) is sent (13701) and waited for
// in the payment wait dialog, which stays until the next payment replaces it; 1446
// asks for the unpaid orders again; 1451 reports a refused payment.
#include "app/CViewBase.h"
#include "market/invest/CPayInfoDlg.h"

#include "MyTradeInfo.pb.h"

#include <QPointer>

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

    // Sends the payment as 13701, replaces the last payment wait dialog with a new one and
    // runs it (a failed send shows its failure at once).
    void OnPayOrder(const com::quorvel::tc::common::buff::PayOrderMsg_Request& request);
    // A refused payment (1451): the error, when there is one, in a box over the order
    // pane's payment confirmation; then its password (edit 1002) is emptied and focused.
    void OnPayError(const QString& errorMsg);

    // The payment wait dialog of the last payment, or null.
    CPayInfoDlg* PayInfoDialog() const { return m_pPayInfoDlg.data(); }

    CInCompleteOrderDlg* IncompletePage() const { return m_pageIncomplete; }
    CHistoryInvestmentDlg* HistoryPage() const { return m_pageHistory; }
    QTabWidget* Tabs() const { return m_tabs; }

protected:
    bool event(QEvent* e) override;

private:
    QTabWidget* m_tabs = nullptr;
    CInCompleteOrderDlg* m_pageIncomplete = nullptr;
    CHistoryInvestmentDlg* m_pageHistory = nullptr;
    QPointer<CPayInfoDlg> m_pPayInfoDlg;

signals:
    // The payment wait dialog has been built and is about to run (tests drive it).
    void payInfoDialogOpened(CPayInfoDlg* dialog);
};
