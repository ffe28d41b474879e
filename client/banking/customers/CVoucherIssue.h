#pragma once
// "发放优惠券" (dialog 513): the merchant prepares a coupon and saves it ("待提交", state
// "0") or, once saved, submits it for review ("已提交", state "1") as 13072. The coupon
// list view holds it, gives it the coupon before each run and hands it the save reply.
// Enter moves to the next field (a new line in the usage description) and never
// confirms; Esc does not close it.
#include <QDateTime>
#include <QDialog>
#include <functional>

#include "banking/customers/CCouponFields.h"

#include "CustCoupons.pb.h"

class QPushButton;

class CVoucherIssue : public QDialog {
    Q_OBJECT
public:
    using Reply = com::quorvel::tc::common::buff::QueryMerchantCouponsInfoMsg_Response;

    explicit CVoucherIssue(QWidget* parent = nullptr);

    // The coupon of the next run: id "0" for a new one (the texts are then not used).
    void SetCoupon(const QString& id, const CCouponFields::Texts& texts = {});
    QString CouponId() const { return m_id; }
    // Fresh fields and defaults; the saved coupon's texts when the id's value is 1 or more.
    void OnInitDialog();

    void OnSave();
    void OnSubmit();
    // The checks, the submit question, then 13072; false when nothing was sent.
    bool SaveCoupon(const QString& state);
    // 13072: the server's refusal over the dialog (which stays open), or 提交 enabled
    // and the dialog closed.
    void OnSaveResult(const Reply& reply);

    CCouponFields* Fields() const { return m_fields; }
    QPushButton* SaveButton() const { return m_btnSave; }
    QPushButton* SubmitButton() const { return m_btnSubmit; }

    // The clock of the date checks and defaults (tests fix "today"); null: the system's.
    static void SetClock(std::function<QDateTime()> now);
    static QDateTime Now();

protected:
    void keyPressEvent(QKeyEvent* e) override;

private:
    void FocusField(CouponRules::Field field);

    QString m_id = QStringLiteral("0");
    CCouponFields::Texts m_texts;
    CCouponFields* m_fields;
    QPushButton* m_btnSave; // 1455
    QPushButton* m_btnSubmit; // 1456
};
