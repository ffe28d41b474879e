/*
 * Builds a coupon form and a review group once, both locked against editing, and leaves them
 * blank. LoadCoupon then fills both for each run, so one dialog can show one coupon after another.
 */
#include "banking/customers/CVoucherissueLook.h"

#include "banking/cards/BankingUi.h"
#include "security/SecurityUi.h"
#include "ui/WidgetHelpers.h"

#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

CVoucherissueLook::CVoucherissueLook(QWidget* parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("516"));
    setWindowTitle(QStringLiteral("查看优惠券信息"));
    SecurityUi::ApplySkinBackground(this);

    auto* info = new QGroupBox(QStringLiteral("优惠券信息"), this);
    // The same form class the issue dialog edits with, here locked and with its stars hidden.
    m_fields = new CCouponFields(info, 1647);
    m_fields->SetStarsVisible(false);
    m_fields->SetReadOnly();
    auto* infoLayout = new QVBoxLayout(info);
    infoLayout->addWidget(m_fields);

    auto* audit = new QGroupBox(QStringLiteral("审核信息"), this);
    m_auditor = BankingUi::NewEdit(audit, 1335, QStringLiteral("审核人"), true);
    m_auditDate = BankingUi::NewEdit(audit, 1336, QStringLiteral("审核日期"), true);
    m_auditState = BankingUi::NewEdit(audit, 1337, QStringLiteral("审核状态"), true);
    m_auditMemo = new QPlainTextEdit(audit);
    m_auditMemo->setObjectName(QStringLiteral("1466"));
    m_auditMemo->setAccessibleName(QStringLiteral("审核意见"));
    m_auditMemo->setReadOnly(true);
    // The height is fixed, so a longer remark scrolls inside the box instead of stretching the
    // dialog.
    m_auditMemo->setFixedHeight(56);
    auto* form = new QFormLayout(audit);
    form->addRow(QStringLiteral("审核人"), m_auditor);
    form->addRow(QStringLiteral("审核日期"), m_auditDate);
    form->addRow(QStringLiteral("审核状态"), m_auditState);
    form->addRow(QStringLiteral("审核意见"), m_auditMemo);

    m_btnClose = BankingUi::NewButton(this, 1484, QStringLiteral("关闭"));
    // Otherwise Enter on the focused button would click it and close the dialog.
    m_btnClose->setAutoDefault(false);
    StyleTextButton(m_btnClose);
    m_btnClose->setMinimumWidth(80);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(m_btnClose);
    buttons->addStretch(1);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(16, 12, 16, 12);
    layout->addWidget(info);
    layout->addWidget(audit);
    layout->addLayout(buttons);
    connect(m_btnClose, &QPushButton::clicked, this, &QDialog::reject);
}

// Each review text is overwritten, also by an empty one, so nothing of the previous coupon's
// review stays visible.
void CVoucherissueLook::LoadCoupon(const CCouponFields::Texts& coupon, const Review& review)
{
    m_fields->Load(coupon);
    m_auditor->setText(review.auditor);
    m_auditDate->setText(review.auditDate);
    m_auditMemo->setPlainText(review.auditMemo);
    m_auditState->setText(review.auditState);
    // A read-only edit can still take the focus. The cursor goes behind the last character, for
    // example to position 10 in a ten-character number.
    m_fields->CouponNo()->setFocus();
    m_fields->CouponNo()->setCursorPosition(m_fields->CouponNo()->text().size());
}

void CVoucherissueLook::keyPressEvent(QKeyEvent* e)
{
    // A key the helper reports as swallowed stops here; the others get QDialog's normal handling.
    if (!SwallowDialogKeys(e))
        QDialog::keyPressEvent(e);
}

#include "moc_CVoucherissueLook.cpp"
