#pragma once
// The unpaid-orders page "投资订单" of the investment orders pane: the customer's orders
// from purchases by order date and status (13702; the server's first page of ten), the
// order pane at the right with 付款 and 取消订单, and the order details on a
// double-click (13708). Rows are known by their order number.
#include "market/invest/COrderQueryPage.h"

#include "MyTradeInfo.pb.h"

class CBuyinOrderInfoDlg;

class CInCompleteOrderDlg : public COrderQueryPage {
    Q_OBJECT
public:
    using Reply = com::quorvel::tc::common::buff::QueryPayOrderMsg_Response;

    explicit CInCompleteOrderDlg(QWidget* parent = nullptr);

    // Asks for the orders of the filter (dates always present, ORDERSTATUS only above 0).
    bool QueryOrders();
    // Fills the list; the order pane keeps its order while the order is still listed.
    void FillList(const Reply& reply);
    void OnOrderClick(int row);
    void OnOrderDoubleClick(int row);
    void OnPay();
    void OnCancelOrder();

    CBuyinOrderInfoDlg* OrderPane() const { return m_orderPane; }
    QPushButton* PayButton() const { return m_btnPay; } // 1084
    QPushButton* CancelButton() const { return m_btnCancel; } // 1008
    const Reply& KeptReply() const { return m_reply; }

protected:
    void resizeEvent(QResizeEvent* e) override;

private:
    const Order* FindOrder(int row) const;

    CBuyinOrderInfoDlg* m_orderPane = nullptr;
    QPushButton* m_btnPay = nullptr;
    QPushButton* m_btnCancel = nullptr;
    std::string m_selectedId;
    Reply m_reply;
};
