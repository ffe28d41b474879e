#pragma once
// The order payment confirmation (dialog 1018): a frameless window painted on its own
// background, with the order summary, the amount to pay (price plus bank fee) and the
// bank card, the transfer password and, by amount, an SMS code (below the session's
// TRADENEEDCAAMOUNT) or a certificate signature. "立即支付" hands the payment request to
// the investment orders pane (WM_APP_PAY_ORDER_REPLY) and closes.
//
// No command of the client opens it; whoever shows it fills the order texts first
// (SetOrder). A payment reply for it (OnGatewayReply) sends the background-pay request to
// the payment gateway set in the settings; claim details for it (1436) open the claim
// information with the seller's contact.
#include <QDialog>

#include "market/MarketRules.h"
#include "ui/WindowDrag.h"

#include "MyTradeInfo.pb.h"

class CFinanceFeeDlg;
class CMyTraButton;
class QLabel;
class QLineEdit;
class QPushButton;
class SmsCodeButton;
struct TradeSmsFields;

class CPayConfirmDlg : public QDialog {
    Q_OBJECT
public:
    using PayRequest = com::quorvel::tc::common::buff::PayOrderMsg_Request;
    using PayReply = com::quorvel::tc::common::buff::PayOrderMsg_Response;

    struct Order {
        QString orderNo, orderTime, crdCode, seller, claimAmount, price;
        QString payment; // a plain decimal text
        QString dueDate, bankFee, total, bankName, cardNo;
    };

    explicit CPayConfirmDlg(QWidget* parent = nullptr);
    ~CPayConfirmDlg() override;

    void SetOrder(const Order& order);
    const Order& GetOrder() const { return m_order; }
    void ClearOrder();

    // SMS code below TRADENEEDCAAMOUNT, else the certificate.
    MarketRules::VerifyLevel Level() const;
    void UpdateSmsControls();
    // "受让债权,债权代码：<code>,投资金额(元)：<price>,订单号：<no>".
    QString PaymentRemark() const;
    // The fields of the SMS-code request (13507) for this order.
    TradeSmsFields SmsFields() const;
    // The card's last four characters when it is longer than 5, else empty.
    static QString CardTail(const QString& cardNo);

    void OnPay();
    void OnGetSmsCode();
    // A payment reply whose ENCREPEDMSG is the gateway's query: the order is cleared, the
    // dialog ends, and the gateway request goes out (one GET). A refusal (success other
    // than "true") shows the gateway's message, or "支付失败！" when it gives none, and
    // refreshes nothing; after a payment, or "支付请求超时！" when the gateway did not
    // answer, the active view is refreshed.
    void OnGatewayReply(const PayReply& reply);

    QLineEdit* PasswordEdit() const { return m_password; } // 1002
    QLineEdit* SmsEdit() const { return m_sms; } // 1007
    SmsCodeButton* SmsButton() const { return m_btnSms; } // 1004
    QPushButton* PayButton() const { return m_btnPay; } // 1019
    QLabel* FeeLink() const { return m_link; } // 1151

protected:
    void paintEvent(QPaintEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;
    void mousePressEvent(QMouseEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;
    bool eventFilter(QObject* watched, QEvent* e) override;
    bool event(QEvent* e) override;

private:
    void DrawOrderSummary(class QPainter& p);

    Order m_order;
    QString m_remark;
    QImage m_background;
    QLineEdit* m_password = nullptr;
    QLineEdit* m_sms = nullptr;
    SmsCodeButton* m_btnSms = nullptr;
    QPushButton* m_btnPay = nullptr;
    QPushButton* m_btnCancel = nullptr;
    CMyTraButton* m_btnClose = nullptr;
    QLabel* m_link = nullptr;
    CFinanceFeeDlg* m_feeDlg = nullptr;
    WindowDrag m_drag;
};
