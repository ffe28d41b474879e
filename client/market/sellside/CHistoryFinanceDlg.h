#pragma once
// The customer's past financing orders (13760), filtered by order date and state, six to
// a page, with an order's details on a double-click (13709). The financing orders pane
// holds it and forwards its replies; no tab of the pane shows it yet.
#include "market/invest/COrderQueryPage.h"

#include "MyTradeInfo.pb.h"

class CHistoryFinanceDlg : public COrderQueryPage {
    Q_OBJECT
public:
    using Reply = com::quorvel::tc::common::buff::QueryPayOrderMsg_Response;
    static constexpr int kPageSize = 6;

    explicit CHistoryFinanceDlg(QWidget* parent = nullptr);

    // 13760 for the current page of the filter.
    bool QueryPage();
    // Page index 0, then QueryPage (查询, 首页 and the pane's tab).
    bool QueryFirstPage();
    void FillList(const Reply& reply);
    // The order details of the first selected row: its record, then 13709.
    void OnOrderDoubleClick();

    const Reply& KeptReply() const { return m_reply; }

private:
    Reply m_reply;
};
