#pragma once
// The one way the client opens a web page in the user's browser. Only http and
// https addresses are opened; anything else is refused.
#include <QString>
#include <QUrl>
#include <functional>

// True when `url` is an absolute http or https address with a host.
bool IsWebUrl(const QUrl& url);
// Opens the address; returns false (and opens nothing) when it is not http/https
// or the desktop refuses it.
bool OpenUrl(const QString& address);

// Test hook: while set, addresses that pass the check go to the hook instead of the desktop.
void SetOpenUrlHook(std::function<void(const QUrl&)> hook);
