#pragma once
// "领用情况表" (template 2827, command 2833, merchants only): the coupons customers hold,
// twelve to a page, filtered by number, usage state and taking date, with the totals of
// the merchant's coupons and the merchant's remark on a used one. The replies (13935
// list, 13936 remark) reach it as posted messages.
#include "banking/customers/CCouponListView.h"

#include <QPointer>

#include "CustCoupons.pb.h"

class CMerchBz;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

class CViewVoucherFinancial : public CCouponListView {
    Q_OBJECT
public:
    using Reply = com::quorvel::tc::common::buff::QueryUseCustCouponInfoMsg_Response;
    using RemarkReply = com::quorvel::tc::common::buff::ChangeUseCustCouponInfoBzMsg_Response;
    using Record = com::quorvel::tc::common::buff::CustCouponsInfoBean;

    explicit CViewVoucherFinancial(QWidget* parent = nullptr);

    // The navigation bar, "查询", "首页", Enter and the remark's answer show the first page.
    // 13935 for the current page (STATE left out for the empty filter item).
    void QueryPage() override;
    // 13935: the server's refusal, or the rows, the pager and the totals.
    void FillList(const Reply& reply);
    // 13936: ERRORMSG in an information box over the main window on a refusal; then, in
    // every case, the first page again.
    void OnRemarkReply(const RemarkReply& reply);
    // The kept record of an id (compared by integer value); null when absent.
    const Record* FindRecord(const QString& id) const;

    void OnStateChanged();
    void OnListSelChanged();
    void OnMerchantRemark();

    QLineEdit* NumberEdit() const { return m_number; }
    QComboBox* StateCombo() const { return m_state; }
    QPushButton* RemarkButton() const { return m_btnRemark; }
    QLabel* TotalsLabel() const { return m_totals; }
    CMerchBz* OpenRemarkDialog() const;

    static QString TotalsText(const QString& total, const QString& taken, const QString& used, const QString& expired);

protected:
    void OnAppMessage(AppEvent& e) override;

private:
    const Record* LastSelectedRecord() const;

    QLineEdit* m_number = nullptr; // 1481
    QComboBox* m_state = nullptr; // 1464
    QLabel* m_totals = nullptr; // 1469
    QPushButton* m_btnRemark = nullptr; // 1483
    QPointer<CMerchBz> m_remark;
};
