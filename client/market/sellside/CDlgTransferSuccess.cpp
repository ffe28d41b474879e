/*
 * Tells the customer the service fee of a transfer and its deadline, and offers to pay at once or
 * close. Both buttons first clear the transferee remembered by the host view. Paying starts a
 * FeePaymentSteps object, which reports through pageOpened whether the payment page could be
 * opened. Success closes the dialog; a failure shows the address and leaves the dialog open.
 */
#include "market/sellside/CDlgTransferSuccess.h"

#include "app/AppHelpers.h"
#include "app/MessageBox.h"
#include "market/FeePaymentSteps.h"
#include "market/MarketForm.h"
#include "market/transfer/TransferDialogRunner.h"
#include "platform/text/TextCodec.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

CDlgTransferSuccess::CDlgTransferSuccess(
    const QString& transferId, const QString& state, const QString& fee, const QString& feeDeadline, QWidget* parent)
    : QDialog(parent)
    , m_strId(transferId)
    , m_strState(state)
    , m_strFee(fee)
    , m_strDeadline(feeDeadline)
{
    setObjectName(QStringLiteral("CDlgTransferSuccess"));
    setWindowTitle(QStringLiteral("债权转让"));
    MarketForm::PaintSkin(this);
    m_feeLine = MarketForm::MakeLabel(FeeText(fee), this);
    m_feeLine->setObjectName(QStringLiteral("static1600"));
    QFont big = m_feeLine->font();
    big.setPointSize(big.pointSize() + 2);
    big.setWeight(QFont::Bold);
    m_feeLine->setFont(big);
    m_deadlineLine = MarketForm::MakeLabel(
        QStringLiteral("请在") + feeDeadline + QStringLiteral("前完成系统服务费支付，超时未支付将自动取消！"), this);
    m_deadlineLine->setObjectName(QStringLiteral("static1601"));
    MarketForm::SetTextColour(m_deadlineLine, MarketForm::kRed);
    m_btnPay = MarketForm::MakeButton(QStringLiteral("立即支付"), this);
    m_btnPay->setObjectName(QStringLiteral("btn1026"));
    m_btnClose = MarketForm::MakeButton(QStringLiteral("关闭"), this);
    m_btnClose->setObjectName(QStringLiteral("btn1325"));

    // Created without a parent: addLayout below hands it to the main layout, which then owns it.
    auto* buttons = new QHBoxLayout();
    buttons->addStretch();
    buttons->addWidget(m_btnPay);
    buttons->addSpacing(20);
    buttons->addWidget(m_btnClose);
    buttons->addStretch();
    auto* main = new QVBoxLayout(this);
    main->setContentsMargins(30, 24, 30, 20);
    main->setSpacing(14);
    main->addWidget(m_feeLine, 0, Qt::AlignHCenter);
    main->addWidget(m_deadlineLine, 0, Qt::AlignHCenter);
    main->addSpacing(6);
    main->addLayout(buttons);
    // Ties the dialog to the size its layout asks for, so the customer cannot resize it and longer
    // fee or deadline texts widen it.
    main->setSizeConstraint(QLayout::SetFixedSize);

    connect(m_btnPay, &QPushButton::clicked, this, &CDlgTransferSuccess::OnPayNow);
    connect(m_btnClose, &QPushButton::clicked, this, &CDlgTransferSuccess::OnCloseButton);
}

QString CDlgTransferSuccess::FeeText(const QString& fee)
{
    return QStringLiteral("系统服务费：") + FormatAmount(fee) + QStringLiteral("元    （网银支付）");
}

void CDlgTransferSuccess::ForgetTransferee()
{
    // The host view may be absent or may not implement TransferHoldHost. The cast gives null in
    // both cases, and there is nothing to clear.
    if (auto* host = dynamic_cast<TransferHoldHost*>(TransferDialogRunner::HostView()))
        host->SetLastTransferee(QString(), QString());
}

void CDlgTransferSuccess::OnPayNow()
{
    ForgetTransferee();
    // A new payment replaces one still under way: only the last one receives replies.
    delete m_payment.data();
    m_payment = new FeePaymentSteps(this, FeePaymentSteps::kTransferSuccess);
    // Connected before Start, so a signal sent while Start is still running is not lost.
    connect(m_payment, &FeePaymentSteps::pageOpened, this, &CDlgTransferSuccess::OnPageOpened);
    // The transfer's id is converted to GBK for the request. If Start fails, the object is removed
    // at once and the dialog stays open, so the button can be pressed again.
    if (!m_payment->Start(ToGbk(m_strId)))
        delete m_payment.data();
}

void CDlgTransferSuccess::OnPageOpened(bool opened, const QString& address)
{
    // The dialog's work ends once the page is open; it does not wait for the payment itself.
    if (opened) {
        accept();
        return;
    }
    // The customer can still pay with the address.
    ShowMessage(this, QStringLiteral("无法打开支付页面，请复制以下地址到浏览器中打开：\n") + address,
        QStringLiteral("提示"), QMessageBox::Warning);
}

void CDlgTransferSuccess::OnCloseButton()
{
    ForgetTransferee();
    accept();
}

#include "moc_CDlgTransferSuccess.cpp"
