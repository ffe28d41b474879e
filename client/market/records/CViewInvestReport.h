#pragma once
// "盈亏统计" (template 2889): claim by claim what the customer bought and sold and the
// profit or loss realised, twelve rows to a page, with the realised total
// ("实现盈亏：%s元") above the page text. The date pickers and 查询 stay hidden, so every
// query covers all dates. The dispatcher fills the list (13825).
#include "ui/CPagedListView.h"

#include "MyTradeInfo.pb.h"

class CCheckableDateEdit;
class QPushButton;

class CViewInvestReport : public CPagedListView {
    Q_OBJECT
public:
    using Reply = com::quorvel::tc::common::buff::InvestReportMsg_Response;

    explicit CViewInvestReport(QWidget* parent = nullptr);

    // 13825, built as a deal-record request without TYPE: {CUSTID, SHOWCOUNT 12,
    // CURRENTPAGE, DEALTIMES, DEALTIMEE}, the bytes of an investment-report request.
    void QueryPage() override;
    // 13825: the rows as received, the total text from SUMPROFIT, the pager.
    void FillList(const Reply& reply);
    // The request bytes QueryPage sends for the current page and the given dates.
    std::string BuildRequest(const QString& begin, const QString& end) const;

    QString TotalText() const { return m_strTotal; }

private:
    CCheckableDateEdit* m_start = nullptr; // 1500, hidden
    CCheckableDateEdit* m_end = nullptr; // 1501, hidden
    QPushButton* m_btnQuery = nullptr; // 1498, hidden
    QString m_strTotal; // "实现盈亏：%s元" of the last reply
};
