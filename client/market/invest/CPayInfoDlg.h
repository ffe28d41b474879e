#pragma once
// The payment wait: an animation with "正在处理中,请稍候..." until the server's answer to a
// payment (13701) arrives, then the result: "订单支付成功…" or the refusal's text. With no
// answer within 120 seconds (on a monotonic clock) it shows "抱歉，网络系统异常，请稍候
// 再试！"; so does an answer without a success text, and a payment that could not be
// sent, at once. 关闭 refreshes the unpaid orders (closeClicked) and closes.
#include <QDialog>
#include <QString>
#include <QTimer>
#include <functional>

#include "MyTradeInfo.pb.h"

class CGifImage;
class QPushButton;

class CPayInfoDlg : public QDialog {
    Q_OBJECT
public:
    using Reply = com::quorvel::tc::common::buff::PayOrderMsg_Response;
    enum State { Waiting = 0, Success = 1, Failure = 2 };
    static constexpr qint64 kTimeoutMs = 120 * 1000;
    static inline const QString kNetworkError = QStringLiteral("抱歉，网络系统异常，请稍候再试！");
    static inline const QString kSuccessText
        = QStringLiteral("订单支付成功，正常情况下资金可在2-3个工作日内到达出让人的收款账户。");

    explicit CPayInfoDlg(QWidget* parent = nullptr);
    ~CPayInfoDlg() override;

    // The payment's answer (WM_APP_PAY_ORDER_REPLY): success needs RESCODE 0 and a
    // SUCCESSMSG longer than one character. The first answer or the timeout decides.
    void OnPayResult(const Reply& reply);
    // The send failed: the network error at once.
    void ShowSendFailure();
    // The 500 ms check of the 120 s limit.
    void OnTimer();

    State GetState() const { return m_state; }
    QString ResultText() const { return m_strResult; }
    QPushButton* CloseButton() const { return m_btnClose; } // 1004
    bool IsAnimating() const;

    // Milliseconds of a monotonic clock; tests replace it (an empty function restores
    // the steady clock).
    static void SetClock(std::function<qint64()> clock);

signals:
    // 关闭 was pressed: the orders pane asks for the unpaid orders again.
    void closeClicked();

protected:
    bool event(QEvent* e) override;
    void paintEvent(QPaintEvent* e) override;

private:
    void Finish(State state, const QString& text);
    static qint64 Now();

    State m_state = Waiting;
    QString m_strResult;
    qint64 m_start = 0;
    QTimer m_timer; // 32781
    CGifImage* m_gif = nullptr;
    QPushButton* m_btnClose = nullptr;
};
