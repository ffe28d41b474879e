/*
 * Builds the authorisation window entirely in its constructor: the HTML is prepared once, kept in
 * m_shown and handed to a viewer that fills the whole dialog.
 */
#include "banking/cards/CLookWithHoldAuthorDlg.h"

#include "app/Skin.h"
#include "frame/CDlgHtml.h"
#include "frame/COfflineBrowser.h"

#include <QVBoxLayout>

CLookWithHoldAuthorDlg::CLookWithHoldAuthorDlg(const QString& html, QWidget* parent)
    : QDialog(parent)
    , m_browser(new COfflineBrowser(this))
    , m_shown(CDlgHtml::PrepareHtml(html))
{
    setObjectName(QStringLiteral("5018"));
    setWindowTitle(QStringLiteral("委托扣款授权书"));
    QPalette pal = palette();
    pal.setColor(QPalette::Window, Skin::Current());
    setPalette(pal);
    m_browser->setObjectName(QStringLiteral("1109"));
    m_browser->setAccessibleName(QStringLiteral("委托扣款授权书"));
    m_browser->setContextMenuPolicy(Qt::NoContextMenu);
    // m_shown is already set by the initialiser list, so ShownHtml returns exactly the text given
    // to the viewer.
    m_browser->setHtml(m_shown);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_browser);
    resize(760, 560);
}

#include "moc_CLookWithHoldAuthorDlg.cpp"
