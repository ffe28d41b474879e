#pragma once
// "融资订单": the customer's claims published for transfer (financing orders), filtered by
// order date and order state, six to a page (13757). An order still in transfer can be
// cancelled (13756); a double-click opens the order's details, which show when the
// claim's details (13752) reach the financing panes.
#include "market/invest/COrderQueryPage.h"

#include "MyTradeInfo.pb.h"
#include "TradeBean.pb.h"

class CTransferingDlg : public COrderQueryPage {
    Q_OBJECT
public:
    using Reply = com::quorvel::tc::common::buff::SalingCrdMsg_Response;
    using Sale = com::quorvel::tc::common::buff::SaleCrdBean;
    static constexpr int kPageSize = 6;

    explicit CTransferingDlg(QWidget* parent = nullptr);

    // 13757 for the current page of the filter; false when the dates are refused or the
    // request could not be sent.
    bool QueryPage();
    // The reply's rows (kept for the actions), then the pager with its total.
    void FillList(const Reply& reply);

    // 取消: asks, then 13756 {CUSTID, [SALEID], CLIENTTYPE 3}.
    void OnCancelOrder();
    // The order details of the first selected row (13752).
    void OnOrderDoubleClick();
    // The order of the kept reply with this SALEID, or null.
    const Sale* FindOrder(std::uint64_t saleId) const;

    QPushButton* CancelButton() const { return m_btnCancel; }
    const Reply& KeptReply() const { return m_reply; }

private:
    QPushButton* m_btnCancel = nullptr;
    Reply m_reply;
};
