/*
 * Opens web addresses through the desktop, or hands them to the hook when one is set, after the
 * same check in both cases.
 */
#include "app/OpenUrl.h"

#include <QDesktopServices>

namespace {
std::function<void(const QUrl&)> g_openUrlHook;
}

bool IsWebUrl(const QUrl& url)
{
    const QString scheme = url.scheme().toLower();
    return url.isValid() && (scheme == QLatin1String("http") || scheme == QLatin1String("https"))
        && !url.host().isEmpty();
}

bool OpenUrl(const QString& address)
{
    const QUrl url = QUrl::fromUserInput(address.trimmed());
    // fromUserInput adds a scheme to bare text such as "example.com", so the typed text itself
    // must contain "://".
    if (!IsWebUrl(url) || !address.trimmed().contains(QLatin1String("://")))
        return false;
    if (g_openUrlHook) {
        g_openUrlHook(url);
        return true;
    }
    return QDesktopServices::openUrl(url);
}

void SetOpenUrlHook(std::function<void(const QUrl&)> hook)
{
    g_openUrlHook = std::move(hook);
}
