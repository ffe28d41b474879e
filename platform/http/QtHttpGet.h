#pragma once
// The web library's GET (Qt Network): one reply of the access manager that the library
// shares between requests (a child of the application object).
#include "platform/http/HttpGet.h"

#include <QPointer>
#include <memory>
#include <vector>

class QNetworkReply;

class QtHttpGet final : public HttpGet {
public:
    explicit QtHttpGet(const HttpGetRequest& request);
    ~QtHttpGet() override;

private:
    void OnReadyRead();
    void OnFinished();
    // Ends this request's own connections to the reply.
    void Disconnect();

    HttpGetRequest request_;
    // Deleted later (or with the access manager): a request may be deleted from within the
    // reply's own signal.
    QPointer<QNetworkReply> reply_;
    std::vector<QMetaObject::Connection> connections_;
    // False once the request is deleted: a callback that deleted it ends the answer.
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};
