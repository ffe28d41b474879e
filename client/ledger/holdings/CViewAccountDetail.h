#pragma once
// "变动明细" (template 2816): the changes of the customer's claim account, twelve to a
// page, for an optional date range; the same range exported to an .xls workbook (13034)
// or printed (13061) in a fixed table: the title, the customer and print time, then up to
// 31 records on the first page and 33 on each further one, with the footer
// "第%d页/共%d页".
//
// The dispatcher fills the list (13013) directly; the export and print replies are posted
// to the view (WM_APP_EXPORT_REPLY, WM_APP_PRINT_REPLY), which runs the save dialog, the
// print and their message boxes from its own event.
#include "ui/CPagedListView.h"
#include "ui/CPrintRX.h"
#include "ui/XlsExportDescription.h"
#include <memory>

#include "MyHoldCredit.pb.h"

class CCheckableDateEdit;
class QPushButton;

class CViewAccountDetail : public CPagedListView {
    Q_OBJECT
public:
    using Reply = com::quorvel::tc::common::buff::MyAccountDetailMsg_Response;
    using PrintReply = com::quorvel::tc::common::buff::MyAccountPrintMsg_Response;

    explicit CViewAccountDetail(QWidget* parent = nullptr);
    ~CViewAccountDetail() override;

    // 13013 {DATEBEGIN, DATEEND, CUSTNO, CURRENTPAGE, SHOWCOUNT 12}; nothing after a
    // start date later than the end date.
    void QueryPage() override;
    // "导出": 13034, the same without the page fields.
    void OnExport();
    // "打印": the printer first (cancel sends nothing), then 13061.
    void OnPrint();

    // 13013 (the dispatcher then calls UpdatePager with PAGEINFO.TOTAL).
    void FillList(const Reply& reply);
    // 13034: the export frame with ExportDescription().
    void ExportToExcel(const Reply& reply);
    // 13061: prints the records on the printer chosen by OnPrint.
    void PrintDetails(const PrintReply& reply);

    static XlsExportDescription ExportDescription();

    // Records on the first and on every further printed page, and the page count.
    static constexpr int kFirstPageRecords = 31;
    static constexpr int kPageRecords = 33;
    static int PrintPageCount(int records);

    CCheckableDateEdit* StartDate() const { return m_start; }
    CCheckableDateEdit* EndDate() const { return m_end; }
    QPushButton* QueryButton() const { return m_btnQuery; }
    QPushButton* ExportButton() const { return m_btnExport; }
    QPushButton* PrintButton() const { return m_btnPrint; }
    CPrintRX& Printer() { return *m_printer; }

protected:
    void OnAppMessage(AppEvent& e) override;

private:
    // DATEBEGIN, DATEEND (both always set) and CUSTNO of a request; false after the range
    // message.
    template <class Request> bool FillRange(Request& request);
    void PrintPage(int page, int pages, const PrintReply& reply);

    CCheckableDateEdit* m_start = nullptr; // 6239
    CCheckableDateEdit* m_end = nullptr; // 1240
    QPushButton* m_btnQuery = nullptr; // 7466
    QPushButton* m_btnExport = nullptr; // 1443
    QPushButton* m_btnPrint = nullptr; // 1444
    std::unique_ptr<CPrintRX> m_printer; // the printer chosen for the running print
    CPrintRX::LOGFONT m_printFont;
    int m_nPrinted = 0;
};
