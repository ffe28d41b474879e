#pragma once
// "成交记录" (template 2887): the customer's completed deals in the claim market, twelve to
// a page, filtered by deal time (two pickers, unticked meaning no date) and deal type
// ("请选择" 3, "投资" 1, "融资" 2). The dispatcher fills the list (13824).
#include "ui/CPagedListView.h"

#include "MyTradeInfo.pb.h"

class CCheckableDateEdit;
class QComboBox;
class QPushButton;

class CViewDealRecord : public CPagedListView {
    Q_OBJECT
public:
    using Reply = com::quorvel::tc::common::buff::DealRecordNewMsg_Response;

    explicit CViewDealRecord(QWidget* parent = nullptr);

    // 13824 {CUSTID, TYPE, SHOWCOUNT 12, CURRENTPAGE, DEALTIMES, DEALTIMEE}; nothing
    // after a start later than the end.
    void QueryPage() override;
    // 13824: the rows, then the pager with PAGEINFO.TOTAL.
    void FillList(const Reply& reply);

    CCheckableDateEdit* StartDate() const { return m_start; }
    CCheckableDateEdit* EndDate() const { return m_end; }
    QComboBox* TypeCombo() const { return m_type; }
    QPushButton* QueryButton() const { return m_btnQuery; }

private:
    CCheckableDateEdit* m_start = nullptr; // 1500
    CCheckableDateEdit* m_end = nullptr; // 1501
    QComboBox* m_type = nullptr; // 1545
    QPushButton* m_btnQuery = nullptr; // 1498
};
