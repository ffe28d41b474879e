#pragma once
// "发放优惠券" (template 2829, merchants only): the merchant's coupons twelve to a page,
// filtered by number, submit state, review state and submission date; issuing a new
// coupon, editing a saved one, viewing one and voiding one. The replies (13071 list,
// 13072 save, 13073 void) reach it as posted messages, so their boxes never run inside
// a dispatcher case.
#include "banking/customers/CCouponListView.h"

#include "CustCoupons.pb.h"

class CVoucherIssue;
class CVoucherissueLook;
class QComboBox;
class QLineEdit;
class QPushButton;

class CViewVocherLook : public CCouponListView {
    Q_OBJECT
public:
    using Reply = com::quorvel::tc::common::buff::QueryMerchantCouponsInfoMsg_Response;
    using Coupon = com::quorvel::tc::common::buff::MerchantCouponsInfoBean;

    explicit CViewVocherLook(QWidget* parent = nullptr);

    // The navigation bar: the page last shown, with the current filters.
    void OnViewQuery(int commandId) override;
    // 13071 for the current page; nothing after a start date later than the end date.
    void QueryPage() override;
    // 13071: the server's refusal, or the rows and the pager (the reply is kept).
    void FillList(const Reply& reply);
    // 13073: "作废优惠券成功！" or the server's refusal.
    void ShowVoidResult(const Reply& reply);
    // 13072 on the issue dialog (only while it is open); on success the page again.
    void OnSaveReply(const Reply& reply);
    // 13073 as the dispatcher hands it over: the result, then on success the page again.
    void OnVoidReply(const Reply& reply);

    void OnIssue();
    void OnEdit();
    void OnVoid();
    void OnView(); // "查看优惠券"
    // The kept record of a coupon id (compared by integer value); null when absent.
    const Coupon* FindCoupon(const QString& id) const;

    QLineEdit* NumberEdit() const { return m_number; }
    QComboBox* SubmitCombo() const { return m_submit; }
    QComboBox* AuditCombo() const { return m_audit; }
    QPushButton* IssueButton() const { return m_btnIssue; }
    QPushButton* EditButton() const { return m_btnEdit; }
    QPushButton* ViewButton() const { return m_btnView; }
    QPushButton* VoidButton() const { return m_btnVoid; }
    CVoucherIssue* IssueDialog() const { return m_issue; }
    CVoucherissueLook* LookDialog() const { return m_look; }

protected:
    void OnAppMessage(AppEvent& e) override;
    void OnListDoubleClicked() override;

private:
    // The record of the last selected row; null (after `noSelection` when given) when
    // no row is selected, null without a word when its record is not kept.
    const Coupon* SelectedCoupon(const QString& noSelection);
    void ShowCoupon(bool fromButton);

    QLineEdit* m_number = nullptr; // 1471
    QComboBox* m_submit = nullptr; // 1473
    QComboBox* m_audit = nullptr; // 1472
    QPushButton* m_btnIssue = nullptr; // 1457
    QPushButton* m_btnEdit = nullptr; // 1460
    QPushButton* m_btnView = nullptr; // 1461
    QPushButton* m_btnVoid = nullptr; // 1458
    CVoucherIssue* m_issue = nullptr;
    CVoucherissueLook* m_look = nullptr;
};
