#pragma once
// One HTTP(S) GET. It is made by the web library (Qt Network), which the program loads
// with the first request (HttpModule.h), so that the start-up does not load it. The
// answer comes through the request's callbacks, on the thread that started it.
#include <QByteArray>
#include <QUrl>
#include <functional>

struct HttpGetResult {
    bool ok = false; // the transfer ended without a network error (the status may still be one)
    int status = 0; // the HTTP status; 0 when there is none
    QByteArray contentType; // the Content-Type header of the answer
};

struct HttpGetRequest {
    QUrl url;
    QByteArray contentType; // sent as Content-Type when not empty
    int timeoutMs = 0; // the transfer's time-out; 0 for none
    // When set, each redirect is followed only if this returns true, at most maxRedirects
    // times; when not set, redirects that are no less safe are followed.
    std::function<bool(const QUrl& to)> allowRedirect;
    int maxRedirects = 50;
    // The body, as it arrives.
    std::function<void(const QByteArray& chunk)> received;
    // Once, after the last chunk.
    std::function<void(const HttpGetResult& result)> finished;
};

class HttpGet {
public:
    // Deleting the request ends it; no callback runs after that. A callback may delete it.
    virtual ~HttpGet() = default;
};
