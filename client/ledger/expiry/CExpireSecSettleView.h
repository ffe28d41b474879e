#pragma once
// "我是担保受让人", lower pane (page 2850, row 1, template 2851): the settlements of the
// guaranteed transferee's escrow account by settlement date, twelve a page, their export,
// and for the selected settlement its claim details (CExpireSecSetDetailDlg) or its fund
// changes (CExpireSecSetChangeDlg). The list and export requests go out as the claims'
// request form (ExpireSecCrdList) with the settlement dates in its due-date fields; the
// replies are the settlement list.
#include <QPointer>

#include "ledger/expiry/CExpireSecSetChangeDlg.h"
#include "ledger/expiry/CExpireSecSetDetailDlg.h"
#include "ui/CPagedListView.h"
#include "ui/XlsExportDescription.h"

#include "MyTransferInfo.pb.h"

class CCheckableDateEdit;
class QPushButton;

class CExpireSecSettleView : public CPagedListView {
    Q_OBJECT
public:
    using Reply = com::quorvel::tc::common::buff::ExpireSecSettleListMsg_Response;
    using Request = com::quorvel::tc::common::buff::ExpireSecCrdList_Request;

    explicit CExpireSecSettleView(QWidget* parent = nullptr);
    ~CExpireSecSettleView() override;

    // 13557 {SHOWCOUNT, CURRENTPAGE, CUSTID, settlement dates in fields 5 and 6}.
    void QueryPage() override;
    // "导出": 13560 {CUSTID and the dates only}.
    void RequestExport();
    void FillList(const Reply& reply);
    void ExportToExcel(const Reply& reply);
    static XlsExportDescription ExportDescription();

    // "查看债权明细" / "查看变动明细": the selected settlement's dialog, run modally.
    void OnViewClaimDetails();
    void OnViewFundChanges();

    CExpireSecSetDetailDlg* DetailDialog() const { return m_pDetailDlg.data(); }
    CExpireSecSetChangeDlg* ChangeDialog() const { return m_pChangeDlg.data(); }

    CCheckableDateEdit* StartPicker() const { return m_start; }
    CCheckableDateEdit* EndPicker() const { return m_end; }
    QPushButton* QueryButton() const { return m_btnQuery; }
    QPushButton* ExportButton() const { return m_btnExport; }
    QPushButton* DetailButton() const { return m_btnDetail; }
    QPushButton* ChangeButton() const { return m_btnChange; }

protected:
    void OnAppMessage(AppEvent& e) override;

private:
    bool BuildRequest(Request& request);
    // The selected row's settlement id, empty (after the message when rows exist) otherwise.
    bool SelectedSettlement(QString& id);

    CCheckableDateEdit* m_start = nullptr; // 1121
    CCheckableDateEdit* m_end = nullptr; // 1122
    QPushButton* m_btnQuery = nullptr; // 1048
    QPushButton* m_btnExport = nullptr; // 1049
    QPushButton* m_btnDetail = nullptr; // 1103
    QPushButton* m_btnChange = nullptr; // 1071
    QPointer<CExpireSecSetDetailDlg> m_pDetailDlg;
    QPointer<CExpireSecSetChangeDlg> m_pChangeDlg;
};
