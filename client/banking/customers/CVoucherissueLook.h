#pragma once
// "查看优惠券信息" (dialog 516): a coupon with its review (auditor, date, state, remark),
// read-only. Enter and Esc do nothing; "关闭" closes it.
#include <QDialog>

#include "banking/customers/CCouponFields.h"

class QLineEdit;
class QPlainTextEdit;
class QPushButton;

class CVoucherissueLook : public QDialog {
    Q_OBJECT
public:
    struct Review {
        QString auditor, auditDate, auditMemo, auditState;
    };

    explicit CVoucherissueLook(QWidget* parent = nullptr);

    // The coupon and its review for the next run, shown at once.
    void LoadCoupon(const CCouponFields::Texts& coupon, const Review& review);

    CCouponFields* Fields() const { return m_fields; }
    QLineEdit* Auditor() const { return m_auditor; }
    QLineEdit* AuditDate() const { return m_auditDate; }
    QLineEdit* AuditState() const { return m_auditState; }
    QPlainTextEdit* AuditMemo() const { return m_auditMemo; }

protected:
    void keyPressEvent(QKeyEvent* e) override;

private:
    CCouponFields* m_fields;
    QLineEdit* m_auditor; // 1335
    QLineEdit* m_auditDate; // 1336
    QLineEdit* m_auditState; // 1337
    QPlainTextEdit* m_auditMemo; // 1466
    QPushButton* m_btnClose; // 1484
};
