/*
 * Overrides loadResource, through which QTextBrowser requests images and style sheets, so that
 * other URLs yield an empty QVariant.
 */
#include "frame/COfflineBrowser.h"

COfflineBrowser::COfflineBrowser(QWidget* parent)
    : QTextBrowser(parent)
{
    setOpenLinks(false);
    setOpenExternalLinks(false);
    setContextMenuPolicy(Qt::NoContextMenu);
}

QVariant COfflineBrowser::loadResource(int type, const QUrl& name)
{
    if (name.scheme() == QLatin1String("data"))
        return QTextBrowser::loadResource(type, name);
    return {};
}

#include "moc_COfflineBrowser.cpp"
