/*
 * Shows a single notice in a modal dialog, or passes it to an installed hook in place of the
 * dialog. The constructor wraps the content in a page and loads it into a browser child, which
 * resizeEvent stretches over the whole client area. ShowNotice keeps the dialog on the stack, so
 * it returns only after the window is closed.
 */
#include "social/notices/CDlgNoticeInfo.h"

#include "frame/COfflineBrowser.h"
#include "app/ImageRes.h"

#include <functional>

namespace {
std::function<void(const QString&, const QString&)> g_showHook;
}

CDlgNoticeInfo::CDlgNoticeInfo(const QString& title, const QString& content, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowSystemMenuHint | Qt::WindowMinMaxButtonsHint | Qt::WindowCloseButtonHint)
    , m_strContent(content)
    , m_strTitle(title)
{
    setObjectName(QStringLiteral("CDlgNoticeInfo"));
    setWindowIcon(QIcon(LoadResImage(544, QSize(16, 16))));
    setWindowTitle(m_strTitle.isEmpty() ? QStringLiteral("公告资讯") : m_strTitle);
    // The dialog is still hidden, so Qt holds the resize event back until it is shown. By then
    // m_browser exists, which resizeEvent relies on.
    resize(760, 520);
    m_browser = new COfflineBrowser(this);
    m_browser->setObjectName(QStringLiteral("browser440"));
    m_browser->setHtml(BuildPage(m_strContent));
}

QString CDlgNoticeInfo::BuildPage(const QString& content)
{
    return QStringLiteral("<!doctype html> <html lang=\"en\"> <head> <meta charset=\"GBK\"> <body>") + content
        + QStringLiteral("</body> </html>");
}

void CDlgNoticeInfo::resizeEvent(QResizeEvent* e)
{
    QDialog::resizeEvent(e);
    m_browser->setGeometry(rect());
}

void CDlgNoticeInfo::SetShowHook(std::function<void(const QString&, const QString&)> hook)
{
    g_showHook = std::move(hook);
}

void CDlgNoticeInfo::ShowNotice(const QString& title, const QString& content)
{
    if (g_showHook) {
        g_showHook(title, content);
        return;
    }
    CDlgNoticeInfo dlg(title, content, nullptr);
    dlg.exec();
}

#include "moc_CDlgNoticeInfo.cpp"
