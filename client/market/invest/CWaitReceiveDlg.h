#pragma once
// The seller's orders awaiting the transferee (payment, or confirmation of a payment
// made): buyer, order number, time, state, claim code, due date, sold amount and price,
// with the order details on a double-click. The financing orders pane holds it; the
// dispatcher fills it with the answer to its query (13758) when that pane exists.
#include "market/invest/COrderQueryPage.h"

#include "MyTradeInfo.pb.h"

class CWaitReceiveDlg : public COrderQueryPage {
    Q_OBJECT
public:
    using Reply = com::quorvel::tc::common::buff::QueryPayOrderMsg_Response;

    explicit CWaitReceiveDlg(QWidget* parent = nullptr);

    // 查询: 13758 with the filter (ORDERSTATUS always), page 1 of 10000 rows.
    bool OnQuery();
    void FillList(const Reply& reply);
    void OnOrderDoubleClick();

    const Reply& KeptReply() const { return m_reply; }

private:
    Reply m_reply;
};
