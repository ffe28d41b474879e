#pragma once
// "转让登记记录" (template 2846): the registrations of claim transfers in which the
// customer was transferor or transferee, twelve to a page, filtered by registration date
// and claim code. The amount carries "-" when the customer gave the claim away and "+"
// when the customer received it.
//
// From a selected registration: its electronic contract (查看转让合同, 13129, shown in the
// HTML viewer with its save button), its electronic receipt (回单, 13577, then the file
// from the file connection under the download tip); and the export of every registration
// of the filter (导出, 13130) to an .xls workbook.
//
// The dispatcher fills the list (13128) directly; the export, the contract and the
// receipt list are posted to the view, which runs the dialogs from its own event.
#include "ui/CPagedListView.h"
#include "ui/XlsExportDescription.h"

#include "CustStockReceipt.pb.h"
#include "MyTransferInfo.pb.h"

class CCheckableDateEdit;
class QLineEdit;
class QPushButton;

class CCustTranferRegView : public CPagedListView {
    Q_OBJECT
public:
    using Reply = com::quorvel::tc::common::buff::MyTransferReg_Response;
    using Record = com::quorvel::tc::common::buff::MyTransferReg_TransferRegBean;
    using ReceiptReply = com::quorvel::tc::common::buff::CustStockReceiptMsg_Response;
    using Receipt = com::quorvel::tc::common::buff::CustStockReceiptBean;

    explicit CCustTranferRegView(QWidget* parent = nullptr);
    ~CCustTranferRegView() override;

    // 13128 {DATEBEGIN, DATEEND, CRDCODE trimmed, CUSTID, CURRENTPAGE, SHOWCOUNT 12};
    // nothing after a start date later than the end date.
    void QueryPage() override;
    // "导出": 13130, the same filter with CURRENTPAGE 1 and SHOWCOUNT 1000000. The page
    // shown stays the page shown.
    void OnExport();
    // "查看转让合同": the contract of the selected registration by its source.
    void OnViewContract();
    // "回单": 13577 {BIZID = the registration's ID, CUSTID}.
    void OnReceipt();

    // 13128: the rows and the pager (PAGEINFO.TOTAL).
    void FillList(const Reply& reply);
    // 13130 (posted): the export frame with ExportDescription().
    void ExportToExcel(const Reply& reply);
    // 13129 accepted: the contract text, shown on WM_APP_REPLY_TEXT.
    void SetContractText(const QString& html) { m_strContractText = html; }
    QString ContractText() const { return m_strContractText; }
    // SOURCETYPE of the registration whose contract was last asked for.
    QString SourceType() const { return m_strSourceType; }
    // The receipt last downloaded from here.
    const Receipt& LastReceipt() const { return m_receipt; }

    static XlsExportDescription ExportDescription();

    CCheckableDateEdit* StartDate() const { return m_start; }
    CCheckableDateEdit* EndDate() const { return m_end; }
    QLineEdit* ClaimCodeEdit() const { return m_editCode; }
    QPushButton* QueryButton() const { return m_btnQuery; }
    QPushButton* ContractButton() const { return m_btnContract; }
    QPushButton* ExportButton() const { return m_btnExport; }
    QPushButton* ReceiptButton() const { return m_btnReceipt; }

protected:
    void OnAppMessage(AppEvent& e) override;

private:
    // DATEBEGIN, DATEEND (both always set), CRDCODE and CUSTID; false after the range
    // message.
    bool FillFilter(com::quorvel::tc::common::buff::MyTransferReg_Request& request);
    // The selected row's registration from the kept reply. Null, saying nothing, when the
    // list is empty; null after "请选择一条记录！" when no row is selected.
    const Record* SelectedRecord();
    // WM_APP_REPLY_TEXT: the contract in the HTML viewer, then the page again.
    void OnReplyText();
    // WM_APP_RECEIPT_LIST_REPLY: the one receipt of the registration is downloaded.
    void OnReceiptListReply(const ReceiptReply& reply);
    void Inform(const QString& text);

    QString m_strContractText;
    QString m_strSourceType;
    Receipt m_receipt;

    CCheckableDateEdit* m_start = nullptr; // 1046
    CCheckableDateEdit* m_end = nullptr; // 1047
    QLineEdit* m_editCode = nullptr; // 1045
    QPushButton* m_btnQuery = nullptr; // 7466
    QPushButton* m_btnContract = nullptr; // 7467
    QPushButton* m_btnExport = nullptr; // 7468
    QPushButton* m_btnReceipt = nullptr; // 1051
};
