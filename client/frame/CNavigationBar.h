#pragma once
// The navigation bar on the left of the main frame: pages of large image buttons, one
// page open at a time, each button issuing its page command. The coupon page is built
// always but its tab is added only for merchants.
#include "frame/FramePages.h"

#include <QMap>
#include <QWidget>

class QToolBox;
class QToolButton;

class CNavigationBar : public QWidget {
    Q_OBJECT
public:
    explicit CNavigationBar(bool merchant, QWidget* parent = nullptr);

    QToolBox* Tabs() const { return m_pNavTabs; }
    // Captions of the tabs shown, in order.
    QStringList TabCaptions() const;
    void SetActiveTab(int index);
    QToolButton* Button(int command) const { return m_buttons.value(command); }
    QList<int> Commands() const { return m_buttons.keys(); }
    // Checks the button of the current page and unchecks the others.
    void SetCurrentCommand(int command);

    static constexpr int kBarId = 185;
    static constexpr int kWidth = 150;

signals:
    void Command(int id);

private:
    QWidget* BuildPage(const NavPageInfo& page);

    QToolBox* m_pNavTabs = nullptr;
    QMap<int, QToolButton*> m_buttons;
    QList<QWidget*> m_pages; // all seven, built in table order
};
