/*
 * Builds the gateway address, fetches it asynchronously and hands the parsed answer to a callback.
 * Send creates the object and starts the GET; chunks gather in m_body until the finished handler
 * parses them with ReadGatewayAnswer. Both the real request and the unusable-address case end in
 * Finish, which reports and then schedules deletion.
 */
#include "market/PaymentGateway.h"

#include "platform/http/HttpModule.h"
#include "platform/text/TextCodec.h"

#include <QMetaObject>
#include <QUrl>

GatewayAnswer ReadGatewayAnswer(const QByteArray& body)
{
    // The answer may come in several lines; they are read as one.
    QByteArray text = body;
    text.replace("\r", "").replace("\n", "");
    GatewayAnswer answer;
    const qsizetype s = text.indexOf("success=");
    if (s < 0)
        return answer;
    answer.reached = true;
    const qsizetype from = s + 8;
    const qsizetype amp = text.indexOf('&', from);
    // With "success=1&message=ok", from is 8 and amp is 9, so one character is taken; without '&'
    // the length -1 takes the rest.
    answer.success = FromGbk(text.mid(from, amp < 0 ? -1 : amp - from).toStdString());
    const qsizetype m = text.indexOf("message=");
    if (m >= 0)
        answer.message = FromGbk(text.mid(m + 8).toStdString());
    return answer;
}

QString PaymentGateway::RequestUrl(const QString& gateway, const QString& query)
{
    QString base = gateway.trimmed();
    // Trailing slashes go because the path appended below starts with its own.
    while (base.endsWith(QLatin1Char('/')))
        base.chop(1);
    const QUrl url(base);
    if (base.isEmpty() || !url.isValid() || url.host().isEmpty()
        || (url.scheme() != QLatin1String("http") && url.scheme() != QLatin1String("https")))
        return {};
    return base + QStringLiteral("/PAY_WEB/quorpayBgPay.shtml?") + query;
}

PaymentGateway::PaymentGateway(QObject* parent)
    : QObject(parent)
{
}

PaymentGateway::~PaymentGateway() = default;

PaymentGateway* PaymentGateway::Send(
    const QString& gateway, const QString& query, std::function<void(const GatewayAnswer&)> done, QObject* parent)
{
    auto* self = new PaymentGateway(parent);
    self->m_done = std::move(done);
    const QString address = RequestUrl(gateway, query);
    const QUrl url = QUrl::fromEncoded(address.toUtf8(), QUrl::TolerantMode);
    if (!address.isEmpty() && url.isValid()) {
        HttpGetRequest request;
        request.url = url;
        request.contentType = QByteArrayLiteral("application/x-www-form-urlencoded");
        request.timeoutMs = kTimeoutMs;
        request.received = [self](const QByteArray& chunk) { self->m_body += chunk; };
        request.finished = [self](const HttpGetResult& result) {
            self->Finish(result.ok ? ReadGatewayAnswer(self->m_body) : GatewayAnswer());
        };
        self->m_get = StartHttpGet(request);
    }
    // No gateway, an unusable address or no web library: answered from the event loop like
    // a real request.
    if (!self->m_get)
        QMetaObject::invokeMethod(self, [self] { self->Finish({}); }, Qt::QueuedConnection);
    return self;
}

void PaymentGateway::Finish(const GatewayAnswer& answer)
{
    if (m_done) {
        // The callback is moved out and cleared before it runs, so a second Finish cannot call it
        // again.
        auto done = std::move(m_done);
        m_done = nullptr;
        done(answer);
    }
    // Finish can run inside the request's own finished handler, and m_get is destroyed with this
    // object, so deletion waits for the event loop.
    deleteLater();
}

#include "moc_PaymentGateway.cpp"
