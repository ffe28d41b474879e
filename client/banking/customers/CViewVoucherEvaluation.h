#pragma once
// The comments customers left on the merchant's coupons, with their star ratings,
// filtered by rating and comment date, twelve to a page. No command or navigation entry
// shows it; whoever makes it gets a working view, and the comments reply (13075) reaches
// the view that exists at the time (none: the reply is dropped).
#include "banking/customers/CCouponListView.h"

#include "CustCoupons.pb.h"

class QComboBox;

class CViewVoucherEvaluation : public CCouponListView {
    Q_OBJECT
public:
    using Reply = com::quorvel::tc::common::buff::CustCommentMsg_Response;

    explicit CViewVoucherEvaluation(QWidget* parent = nullptr);
    ~CViewVoucherEvaluation() override;

    // The view that exists now, or null.
    static CViewVoucherEvaluation* LiveInstance();

    // 13075 for the current page; nothing after a start date later than the end date.
    void QueryComments();
    void QueryPage() override { QueryComments(); }
    // 13075: the rows and the pager.
    void FillList(const Reply& reply);

    QComboBox* StarCombo() const { return m_star; }

private:
    QComboBox* m_star = nullptr; // 1473
};
