#pragma once
// The web library's GET (Qt Network): its own access manager and one reply.
#include "platform/http/HttpGet.h"

#include <QNetworkAccessManager>
#include <QPointer>
#include <memory>

class QNetworkReply;

class QtHttpGet final : public HttpGet {
public:
    explicit QtHttpGet(const HttpGetRequest& request);
    ~QtHttpGet() override;

private:
    void OnReadyRead();
    void OnFinished();

    HttpGetRequest request_;
    // Deleted later, with the reply: a request may be deleted from within the reply's own
    // signal.
    QNetworkAccessManager* net_ = new QNetworkAccessManager;
    QPointer<QNetworkReply> reply_;
    // False once the request is deleted: a callback that deleted it ends the answer.
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};
