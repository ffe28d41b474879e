#pragma once
// "我是担保受让人", upper pane (page 2850, row 0): the claims the customer has committed to
// take over at their due date, filtered by claim code, commitment dates, due dates and
// "仅显示存量数据", twelve a page under the count and amount of all of them. No export.
#include "ui/CPagedListView.h"

#include "MyTransferInfo.pb.h"

class CCheckableDateEdit;
class QCheckBox;
class QLineEdit;
class QPushButton;

class CExpireMyIsSecTFView : public CPagedListView {
    Q_OBJECT
public:
    using Reply = com::quorvel::tc::common::buff::ExpireSecCrdList_Response;
    using Request = com::quorvel::tc::common::buff::ExpireSecCrdList_Request;

    explicit CExpireMyIsSecTFView(QWidget* parent = nullptr);
    ~CExpireMyIsSecTFView() override;

    // 13556; the due dates are checked first ("债权到期日开始时间不能大于结束时间"), then the
    // commitment dates ("承诺日期开始时间不能大于结束时间"); ISSTOCK "1" only when ticked.
    void QueryPage() override;
    void FillList(const Reply& reply);
    // "合计：债权数量：%s  债权数额(元):%s".
    static QString TotalsText(const Reply& reply);

    QLineEdit* CodeEdit() const { return m_editCode; }
    CCheckableDateEdit* PromiseStart() const { return m_promiseStart; }
    CCheckableDateEdit* PromiseEnd() const { return m_promiseEnd; }
    CCheckableDateEdit* DueStart() const { return m_dueStart; }
    CCheckableDateEdit* DueEnd() const { return m_dueEnd; }
    QCheckBox* StockOnly() const { return m_stockOnly; }
    QPushButton* QueryButton() const { return m_btnQuery; }

private:
    QLineEdit* m_editCode = nullptr; // 1006
    CCheckableDateEdit* m_promiseStart = nullptr; // 1110
    CCheckableDateEdit* m_promiseEnd = nullptr; // 1111
    CCheckableDateEdit* m_dueStart = nullptr; // 1112
    CCheckableDateEdit* m_dueEnd = nullptr; // 1113
    QCheckBox* m_stockOnly = nullptr; // 1114
    QPushButton* m_btnQuery = nullptr; // 1048
};
