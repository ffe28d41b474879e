#pragma once
// "成交记录": the deals made on a sell order (buyer, amount, price, state, time), run
// modally with the deal-record reply (13710) that its owner sets before the run. It
// belongs to the order-details dialog (COrderInfoDlg::DealRecords); the view that
// receives WM_APP_REPLY_RECORDS (1466) runs it with RunWith().
#include <QDialog>

#include "MyTradeInfo.pb.h"

class CMyListCtrl;

class CDlgDealRecord : public QDialog {
    Q_OBJECT
public:
    using Reply = com::quorvel::tc::common::buff::DealRecordMsg_Response;

    explicit CDlgDealRecord(QWidget* parent = nullptr);

    // The reply shown by the next run (not owned; the caller keeps it alive).
    const Reply* m_pReply = nullptr;

    // Columns, then FillList with the held reply.
    void OnInitDialog();
    // No record: the list keeps what it had; otherwise one row per record.
    void FillList(const Reply& reply);
    int DoModal();
    // Sets the reply, runs the dialog and forgets the reply again.
    int RunWith(const Reply& reply);

    CMyListCtrl* List() const { return m_list; }

private:
    CMyListCtrl* m_list = nullptr;
    bool m_bColumns = false;
};
