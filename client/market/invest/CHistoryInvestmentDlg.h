#pragma once
// The investment order history: the customer's orders over a date range and by status,
// five to a page (13703), with the order details on a double-click. The orders pane
// holds it, but nothing shows it, and the server's answer to its request is dropped, so
// its list stays empty: it is here for the pane that will show it.
#include "market/invest/COrderQueryPage.h"

#include "MyTradeInfo.pb.h"

class CHistoryInvestmentDlg : public COrderQueryPage {
    Q_OBJECT
public:
    using Reply = com::quorvel::tc::common::buff::QueryPayOrderMsg_Response;
    static constexpr int kPageSize = 5;

    explicit CHistoryInvestmentDlg(QWidget* parent = nullptr);

    // The current page of the filter (13703).
    bool QueryPage();
    void OnOrderDoubleClick(int row);

    // The reply the double-click reads (nothing fills it yet).
    Reply m_reply;
};
