#pragma once
// "债权转让": shown after an accepted point-to-point transfer on which the transferor owes
// the system service fee. It shows the fee and its deadline; 立即支付 asks for the
// payment key (13811) and then the payment address (13826), which opens in the browser
// (FeePaymentSteps), and the dialog closes. 关闭 closes it. Both forget the transferee the
// holdings view would preset for its next transfer; Esc does not.
//
// A refused step shows the server's text and sends nothing more; an address that does not
// open is shown to the customer, and the dialog stays.
#include <QDialog>
#include <QPointer>
#include <QString>

class FeePaymentSteps;
class QLabel;
class QPushButton;

class CDlgTransferSuccess : public QDialog {
    Q_OBJECT
public:
    CDlgTransferSuccess(const QString& transferId, const QString& state, const QString& fee, const QString& feeDeadline,
        QWidget* parent = nullptr);

    // 立即支付: the transferee forgotten, then 13811 {ID}. The dialog stays open.
    void OnPayNow();
    // 关闭: the transferee forgotten, then the dialog closes with OK.
    void OnCloseButton();

    QString TransferId() const { return m_strId; }
    QLabel* FeeLine() const { return m_feeLine; } // 1600
    QLabel* DeadlineLine() const { return m_deadlineLine; } // 1601
    QPushButton* PayButton() const { return m_btnPay; } // 1026
    QPushButton* CloseButton() const { return m_btnClose; } // 1325

    // "系统服务费：1,234.00元    （网银支付）" for a fee of "1234".
    static QString FeeText(const QString& fee);

private:
    void ForgetTransferee();
    void OnPageOpened(bool opened, const QString& address);

    QString m_strId;
    QString m_strState;
    QString m_strFee;
    QString m_strDeadline;
    QLabel* m_feeLine = nullptr;
    QLabel* m_deadlineLine = nullptr;
    QPushButton* m_btnPay = nullptr;
    QPushButton* m_btnClose = nullptr;
    QPointer<FeePaymentSteps> m_payment;
};
