/*
 * Runs one GET on a shared network access manager and reports through the request's callbacks. The
 * constructor sends the request and connects the reply's signals; body data goes out as it
 * arrives, and OnFinished delivers the remainder before the result. The reply pointer is cleared
 * once the transfer ends or the object is destroyed, and the handlers do nothing without it.
 */
#include "platform/http/QtHttpGet.h"

#include <QCoreApplication>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>

namespace {

// One access manager for every request of the UI thread; the application object deletes it,
// with any reply left.
QNetworkAccessManager& Manager()
{
    // The QPointer turns null when the application object deletes the manager, so no dangling
    // pointer is used afterwards.
    static QPointer<QNetworkAccessManager> manager;
    if (!manager)
        manager = new QNetworkAccessManager(QCoreApplication::instance());
    return *manager;
}

} // namespace

QtHttpGet::QtHttpGet(const HttpGetRequest& request)
    : request_(request)
{
    QNetworkRequest r(request_.url);
    if (!request_.contentType.isEmpty())
        r.setHeader(QNetworkRequest::ContentTypeHeader, request_.contentType);
    if (request_.allowRedirect) {
        // With this policy the reply waits at each redirect until redirectAllowed is emitted;
        // aborting instead ends it with an error, so ok is false.
        r.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::UserVerifiedRedirectPolicy);
        r.setMaximumRedirectsAllowed(request_.maxRedirects);
    } else {
        r.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::NoLessSafeRedirectPolicy);
    }
    if (request_.timeoutMs > 0)
        r.setTransferTimeout(request_.timeoutMs);
    reply_ = Manager().get(r);
    QNetworkReply* reply = reply_;
    if (request_.allowRedirect) {
        // The context object is the reply, which can outlive this request, so the connections are
        // kept for Disconnect to cut.
        connections_.push_back(QObject::connect(reply, &QNetworkReply::redirected, reply, [this, reply](const QUrl& to) {
            if (request_.allowRedirect(to))
                emit reply->redirectAllowed();
            else
                reply->abort();
        }));
    }
    connections_.push_back(QObject::connect(reply, &QNetworkReply::readyRead, reply, [this] { OnReadyRead(); }));
    connections_.push_back(QObject::connect(reply, &QNetworkReply::finished, reply, [this] { OnFinished(); }));
}

void QtHttpGet::Disconnect()
{
    for (const QMetaObject::Connection& c : connections_)
        QObject::disconnect(c);
    connections_.clear();
}

QtHttpGet::~QtHttpGet()
{
    *alive_ = false;
    if (QNetworkReply* reply = reply_) {
        reply_ = nullptr;
        // Must come before abort, which emits finished at once and would call back into this
        // object during destruction.
        Disconnect();
        reply->abort();
        reply->deleteLater();
    }
}

void QtHttpGet::OnReadyRead()
{
    if (!reply_)
        return;
    const QByteArray chunk = reply_->readAll();
    // A copy: the callback may delete this request.
    const auto received = request_.received;
    if (received && !chunk.isEmpty())
        received(chunk);
}

void QtHttpGet::OnFinished()
{
    QNetworkReply* reply = reply_;
    if (!reply)
        return;
    reply_ = nullptr;
    Disconnect();
    // Deletion is deferred because this runs inside the reply's own signal and the reply is still
    // read below.
    reply->deleteLater();
    const QByteArray rest = reply->readAll();
    HttpGetResult result;
    result.ok = reply->error() == QNetworkReply::NoError;
    result.status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    result.contentType = reply->header(QNetworkRequest::ContentTypeHeader).toByteArray();
    // Copies: either callback may delete this request.
    const auto received = request_.received;
    const auto finished = request_.finished;
    // This copy of the flag outlives the object, so it can still be tested after received has
    // deleted the request.
    const std::shared_ptr<bool> alive = alive_;
    if (received && !rest.isEmpty())
        received(rest);
    if (finished && *alive)
        finished(result);
}
