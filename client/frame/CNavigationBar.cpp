/*
 * Turns the table from NavigationPages() into a tool box with one scrollable column of buttons per
 * page. BuildPage creates the buttons and records them by command in m_buttons, which
 * SetCurrentCommand later walks to mark the current page. A click only emits Command; it opens
 * nothing here, and whoever handles it is expected to report the resulting page through
 * SetCurrentCommand.
 */
#include "frame/CNavigationBar.h"

#include "app/ImageRes.h"

#include <QScrollArea>
#include <QToolBox>
#include <QToolButton>
#include <QVBoxLayout>

CNavigationBar::CNavigationBar(bool merchant, QWidget* parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("CNavigationBar"));
    setMinimumWidth(kWidth);
    auto* lay = new QVBoxLayout(this);
    lay->setContentsMargins(0, 0, 0, 0);
    m_pNavTabs = new QToolBox(this);
    m_pNavTabs->setObjectName(QStringLiteral("navTabs"));
    lay->addWidget(m_pNavTabs);
    setStyleSheet(QStringLiteral(
        "CNavigationBar{background:#d5e4f2;border-right:1px solid #a0b8d4;}"
        "QToolBox#navTabs::tab{background:qlineargradient(x1:0,y1:0,x2:0,y2:1,stop:0 #eaf2fb,stop:1 #c3d8ee);"
        " border:1px solid #a0b8d4;border-radius:0;color:#1c4377;font-weight:bold;padding-left:10px;min-height:28px;}"
        "QToolBox#navTabs::tab:selected{background:qlineargradient(x1:0,y1:0,x2:0,y2:1,stop:0 #fbe6a8,stop:1 #f5c85c);"
        " color:#1c4377;}"
        "QScrollArea{background:#edf3fa;border:none;}"
        "QWidget#navPage{background:#edf3fa;}"
        "QToolButton{border:1px solid transparent;border-radius:4px;color:#1c4377;padding:4px 2px;}"
        "QToolButton:hover{background:#dce9f7;border-color:#b7cfe9;}"
        "QToolButton:checked{background:#fbe6a8;border-color:#e9b949;}"));

    for (const NavPageInfo& page : NavigationPages()) {
        QWidget* w = BuildPage(page);
        m_pages.push_back(w);
        if (page.merchantOnly && !merchant) {
            // BuildPage made this page a child of the bar, so without hiding it could appear
            // outside the tool box. Its buttons stay in m_buttons, and Commands() lists them for
            // non-merchants too.
            w->hide();
            continue;
        }
        m_pNavTabs->addItem(w, QString::fromUtf8(page.caption));
    }
}

QWidget* CNavigationBar::BuildPage(const NavPageInfo& page)
{
    auto* area = new QScrollArea(this);
    area->setObjectName(QStringLiteral("pane%1").arg(page.paneId));
    area->setWidgetResizable(true);
    area->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    auto* inner = new QWidget(area);
    inner->setObjectName(QStringLiteral("navPage"));
    auto* v = new QVBoxLayout(inner);
    v->setContentsMargins(8, 8, 8, 8);
    v->setSpacing(4);
    for (const NavButtonInfo& b : page.buttons) {
        auto* btn = new QToolButton(inner);
        btn->setObjectName(QStringLiteral("nav%1").arg(b.command));
        btn->setText(QString::fromUtf8(b.caption));
        btn->setIcon(QIcon(LoadResImage(b.icon, QSize(32, 32))));
        btn->setIconSize(QSize(32, 32));
        btn->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
        btn->setToolTip(QString::fromUtf8(b.caption));
        // Qt toggles a checkable button on each click, so clicking the current page's button
        // unchecks it until SetCurrentCommand sets the state again.
        btn->setCheckable(true);
        btn->setAutoRaise(true);
        btn->setCursor(Qt::PointingHandCursor);
        btn->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
        btn->setMinimumHeight(62);
        const int command = b.command;
        connect(btn, &QToolButton::clicked, this, [this, command] { emit Command(command); });
        // Commands must be unique across all pages: a second insert under the same key would
        // replace the first button in the map.
        m_buttons.insert(command, btn);
        v->addWidget(btn);
    }
    // The stretch takes the spare height, keeping the buttons together at the top.
    v->addStretch(1);
    area->setWidget(inner);
    return area;
}

QStringList CNavigationBar::TabCaptions() const
{
    QStringList out;
    for (int i = 0; i < m_pNavTabs->count(); ++i)
        out << m_pNavTabs->itemText(i);
    return out;
}

void CNavigationBar::SetActiveTab(int index)
{
    // Indexes count only added tabs: the last page is 6 for merchants but 5 for others. Values out
    // of range are ignored.
    if (index >= 0 && index < m_pNavTabs->count())
        m_pNavTabs->setCurrentIndex(index);
}

void CNavigationBar::SetCurrentCommand(int command)
{
    // A command without a button, such as 2801, unchecks them all. setChecked does not emit
    // clicked, so no Command goes out from here.
    for (auto it = m_buttons.begin(); it != m_buttons.end(); ++it)
        it.value()->setChecked(it.key() == command);
}

#include "moc_CNavigationBar.cpp"
