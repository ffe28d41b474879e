#pragma once
// The expiry views by role (查询 | 我是初始债权人 / 我是债务人 / 我是担保人): the claims of one
// role of the customer that head for or have reached their due date, filtered by claim
// code and a due-date range, twelve a page with the total claim amount above the page
// text, and their export to .xls. One behaviour; the role (ExpiryRoles.h) sets the request
// types, the counterparty columns and the export texts. The frame finds the three thin
// classes below by name.
#include "ledger/expiry/ExpiryRoles.h"
#include "ui/CPagedListView.h"
#include "ui/XlsExportDescription.h"

#include "MyTransferInfo.pb.h"

class CCheckableDateEdit;
class QLineEdit;
class QPushButton;

class CExpireRoleView : public CPagedListView {
    Q_OBJECT
public:
    using Reply = com::quorvel::tc::common::buff::ExpireManagementListMsg_Response;
    using Request = com::quorvel::tc::common::buff::ExpireManagementListMsg_Request;

    CExpireRoleView(ExpiryRole role, QWidget* parent);
    ~CExpireRoleView() override;

    const ExpiryRoleInfo& Role() const { return role_; }

    // The frame's switch to the view: the page last asked for, under the current filter.
    void OnViewQuery(int commandId) override;
    // List request of the current page; an inverted due-date range shows
    // "债权到期日开始时间不能大于结束时间" and sends nothing.
    void QueryPage() override;
    // "查询": the current page, or page 1 when the filter changed since the last request.
    void OnQuery();
    // "清空": empties the claim code and unticks the pickers; sends nothing.
    void OnClear();
    // "导出": the same request without SHOWCOUNT and CURRENTPAGE, under the export type.
    void RequestExport();

    // The list reply: rows, totals line and pager (a negative total counts as 0).
    void FillList(const Reply& reply);
    // The export reply.
    void ExportToExcel(const Reply& reply);
    XlsExportDescription ExportDescription(const Reply& reply) const;

    // "债权数额合计：%s元", "--" for an empty amount.
    static QString TotalsText(const std::string& totalAmountGbk);

    QLineEdit* CodeEdit() const { return m_editCode; }
    CCheckableDateEdit* StartPicker() const { return m_start; }
    CCheckableDateEdit* EndPicker() const { return m_end; }
    QPushButton* QueryButton() const { return m_btnQuery; }
    QPushButton* ClearButton() const { return m_btnClear; }
    QPushButton* ExportButton() const { return m_btnExport; }

protected:
    // The export reply, posted by its case (the save dialog never runs inside a case).
    void OnAppMessage(AppEvent& e) override;
    // Enter presses the focused button, otherwise "查询".
    void keyPressEvent(QKeyEvent* e) override;

private:
    bool BuildRequest(Request& request, QString* filter);

    const ExpiryRoleInfo& role_;
    QLineEdit* m_editCode = nullptr;
    CCheckableDateEdit* m_start = nullptr;
    CCheckableDateEdit* m_end = nullptr;
    QPushButton* m_btnQuery = nullptr;
    QPushButton* m_btnClear = nullptr;
    QPushButton* m_btnExport = nullptr;
    QString m_lastFilter; // filter of the last list request
    bool m_asked = false;
};

class CExpireMyIsCreditorView : public CExpireRoleView {
    Q_OBJECT
public:
    explicit CExpireMyIsCreditorView(QWidget* parent = nullptr)
        : CExpireRoleView(ExpiryRole::Creditor, parent)
    {
    }
};

class CExpireMyIsDebtorView : public CExpireRoleView {
    Q_OBJECT
public:
    explicit CExpireMyIsDebtorView(QWidget* parent = nullptr)
        : CExpireRoleView(ExpiryRole::Debtor, parent)
    {
    }
};

class CExpireMyIsGuarantorView : public CExpireRoleView {
    Q_OBJECT
public:
    explicit CExpireMyIsGuarantorView(QWidget* parent = nullptr)
        : CExpireRoleView(ExpiryRole::Guarantor, parent)
    {
    }
};
