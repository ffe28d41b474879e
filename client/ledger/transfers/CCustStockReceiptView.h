#pragma once
// "电子回单" (template 2852): the electronic receipts the platform issued to the customer
// for claim transfers, twelve to a page, filtered by settlement date, business type and
// counterparty; each row with a check box. The selected receipt is downloaded alone
// (下载电子回单文件, 13572), the ticked ones together in one file (批量下载电子回单, 13576);
// every download is logged (13573). The files come on the file connection and are saved
// where the customer chooses.
//
// The dispatcher fills the list (13570) directly.
#include "ui/CPagedListView.h"

#include "CustStockReceipt.pb.h"

class CCheckableDateEdit;
class QCheckBox;
class QComboBox;
class QLineEdit;
class QPushButton;

class CCustStockReceiptView : public CPagedListView {
    Q_OBJECT
public:
    using Reply = com::quorvel::tc::common::buff::CustStockReceiptMsg_Response;
    using Receipt = com::quorvel::tc::common::buff::CustStockReceiptBean;

    explicit CCustStockReceiptView(QWidget* parent = nullptr);
    ~CCustStockReceiptView() override;

    // 13570 {TIMESTART, TIMEEND, RECEIPTTYPE, OTHERCUSTNO, OTHERCUSTNAME (as typed), CUSTID,
    // CURRENTPAGE, SHOWCOUNT 12}; nothing after a start date later than the end date.
    void QueryPage() override;
    // "清空": the filter back to its defaults; nothing is sent.
    void OnClear();
    // "全选": ticks or unticks every row as the check box now stands.
    void OnSelectAll();
    // "下载电子回单文件": the selected row's receipt.
    void OnDownload();
    // "批量下载电子回单": every ticked row's receipt, in list order.
    void OnBatchDownload();

    // 13570: the rows (check boxes cleared) and the pager (PAGEINFO.TOTAL).
    void FillList(const Reply& reply);

    // Rows whose check box is ticked, in list order; and ticking one (tests, keyboard).
    QList<int> TickedRows() const;
    void SetRowTicked(int row, bool ticked);
    // The receipt last chosen for a single download.
    const Receipt& LastReceipt() const { return m_receipt; }

    CCheckableDateEdit* StartDate() const { return m_start; }
    CCheckableDateEdit* EndDate() const { return m_end; }
    QComboBox* TypeCombo() const { return m_comboType; }
    QLineEdit* CustNoEdit() const { return m_editCustNo; }
    QLineEdit* CustNameEdit() const { return m_editCustName; }
    QPushButton* QueryButton() const { return m_btnQuery; }
    QPushButton* ClearButton() const { return m_btnClear; }
    QPushButton* DownloadButton() const { return m_btnDownload; }
    QPushButton* BatchButton() const { return m_btnBatch; }
    QPushButton* ViewButton() const { return m_btnView; }
    QCheckBox* SelectAllBox() const { return m_checkAll; }

private:
    // The receipt a row stands for, found by its id text in the kept reply.
    const Receipt* ReceiptOfRow(int row) const;

    Receipt m_receipt;

    CCheckableDateEdit* m_start = nullptr; // 1147
    CCheckableDateEdit* m_end = nullptr; // 1148
    QComboBox* m_comboType = nullptr; // 1149
    QLineEdit* m_editCustNo = nullptr; // 1006
    QLineEdit* m_editCustName = nullptr; // 1137
    QPushButton* m_btnQuery = nullptr; // 1048
    QPushButton* m_btnClear = nullptr; // 1160
    QPushButton* m_btnDownload = nullptr; // 1103
    QPushButton* m_btnBatch = nullptr; // 1159
    QPushButton* m_btnView = nullptr; // 1049, never shown
    QCheckBox* m_checkAll = nullptr; // 1158
};
