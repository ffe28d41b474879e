#pragma once
// The payment gateway's background-pay request: one asynchronous GET of
// <gateway>/PAY_WEB/quorpayBgPay.shtml?<query> with the form content type and a
// timeout. The gateway answers form text; "success=" (up to the first '&') and
// "message=" (to the end) are read from it. No widgets.
#include <QObject>
#include <QString>
#include <functional>
#include <memory>

class HttpGet;

struct GatewayAnswer {
    bool reached = false; // an answer with "success=" came back
    QString success; // the value of success
    QString message; // the value of message
};

// Reads a gateway answer; `reached` is false when it has no "success=".
GatewayAnswer ReadGatewayAnswer(const QByteArray& body);

class PaymentGateway : public QObject {
    Q_OBJECT
public:
    static constexpr int kTimeoutMs = 20000;

    // Sends the request for `query` to `gateway` (http or https, e.g. "http://host:8088");
    // `done` runs once on this thread with the answer (not reached: no gateway set, an
    // address that is not http(s), a network error, a timeout or no "success=").
    // The object deletes itself afterwards.
    static PaymentGateway* Send(
        const QString& gateway, const QString& query, std::function<void(const GatewayAnswer&)> done, QObject* parent);
    // The request's address, or empty when `gateway` is not usable.
    static QString RequestUrl(const QString& gateway, const QString& query);

private:
    explicit PaymentGateway(QObject* parent);
    ~PaymentGateway() override;
    void Finish(const GatewayAnswer& answer);

    std::unique_ptr<HttpGet> m_get;
    QByteArray m_body;
    std::function<void(const GatewayAnswer&)> m_done;
};
