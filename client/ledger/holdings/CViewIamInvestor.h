#pragma once
// "持有明细" (template 2805): the claims the customer holds, twelve to a page, with the
// holding total and the accrued-interest total. The page number (from 1) is kept across
// view switches: coming back reloads the page last shown.
//
// From the list: the holding detail (double click, 13045, CHoldDetailDlg) with its
// disclosure text; the export of every holding (13035, .xls); the download of the
// selected holding's voucher or contract (13574) or of the asset certificate (13575),
// each after the transfer password was accepted in the identity check (CCustSettingPwd),
// then the file from the file connection (13572) under the download tip; the help page
// on cost and profit.
//
// The dispatcher fills the list (13014) directly; every other reply is posted to the view
// and handled from its own event (dialogs and boxes never run inside a dispatcher case).
#include <QPointer>

#include "ui/CPagedListView.h"
#include "ui/XlsExportDescription.h"

#include "MyHoldCredit.pb.h"

class CCustSettingPwd;
class CHyperLink2;
class QLineEdit;
class QLabel;
class QPushButton;

class CViewIamInvestor : public CPagedListView {
    Q_OBJECT
public:
    using Reply = com::quorvel::tc::common::buff::CustHoldCrdMsg_Response;
    using Holding = com::quorvel::tc::common::buff::CustHoldBean;
    using DetailReply = com::quorvel::tc::common::buff::CustHoldDetailMsg_Response;

    // What the identity check was opened for.
    enum DownloadKind { kVoucher = 0, kAssetCertificate = 1 };

    explicit CViewIamInvestor(QWidget* parent = nullptr);
    ~CViewIamInvestor() override;

    // The page last shown, again.
    void OnViewQuery(int commandId) override;
    // 13014 {SHOWCOUNT 12, CURRENTPAGE = the page number, CUSTNO}.
    void QueryPage() override;
    // The shown page number, from 1.
    int PageNumber() const { return Pager().RequestPage(); }

    // "导出": 13035 {CUSTNO}.
    void OnExport();
    // "下载电子凭证（合同）": needs a selected holding.
    void OnDownloadVoucher();
    // "下载资产证明".
    void OnDownloadAssetCertificate();
    // "成本和盈亏计算方法".
    void OnHelpLink();
    // Double click: 13045 {CRDCODE of the row, CUSTNO}, no busy indicator.
    void RequestHoldDetail(int row);

    // 13014.
    void FillList(const Reply& reply);
    // 13035 (posted).
    void ExportToExcel(const Reply& reply);
    // The identity check accepted the password: 13574 / 13575, and the check closes.
    void OnPasswordOk();

    static XlsExportDescription ExportDescription();
    // The help page: the platform's web address + "/help/cost.shtml".
    static QString HelpPageUrl();

    QLineEdit* HoldingTotal() const { return m_editHolding; }
    QLineEdit* InterestTotal() const { return m_editInterest; }
    QPushButton* RefreshButton() const { return m_btnRefresh; }
    QPushButton* ExportButton() const { return m_btnExport; }
    QPushButton* VoucherButton() const { return m_btnVoucher; }
    QPushButton* CertificateButton() const { return m_btnCertificate; }
    CHyperLink2* HelpLink() const { return m_linkHelp; }
    // The identity check while it runs, else null.
    CCustSettingPwd* IdentityDialog() const;
    int DownloadKindAsked() const { return m_nDownloadKind; }

protected:
    void OnAppMessage(AppEvent& e) override;
    void OnListDoubleClicked() override;

private:
    void RunIdentityCheck(int kind);
    // The file of a download reply from the file connection, under a new download tip.
    void DownloadFile(const QString& id, const std::string& fileName, const std::string& originalName);
    void OnHoldDetailReply(const DetailReply& reply);
    void OnVoucherReply(const Reply& reply);
    void OnAssetCertificateReply(const Reply& reply);

    QPointer<CCustSettingPwd> m_pIdentityDlg;
    int m_nDownloadKind = kVoucher;
    // The claim code of the holding whose voucher is asked for, taken when the check
    // opens: a list refreshed meanwhile cannot change which voucher is sent for.
    std::string m_strVoucherCode;

    QPushButton* m_btnRefresh = nullptr; // 7466
    QPushButton* m_btnExport = nullptr; // 1441
    QPushButton* m_btnVoucher = nullptr; // 1587
    QPushButton* m_btnCertificate = nullptr; // 1588
    CHyperLink2* m_linkHelp = nullptr; // 1558
    QLineEdit* m_editHolding = nullptr; // 1308
    QLineEdit* m_editInterest = nullptr; // 1551
    QLineEdit* m_editProfit = nullptr; // 1552, hidden
};
