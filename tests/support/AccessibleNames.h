#pragma once
// What a screen reader would call each control of a window: every control a user can click
// or type into must have a name, its visible text or the text of its label.
#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractSlider>
#include <QAbstractSpinBox>
#include <QAccessible>
#include <QComboBox>
#include <QHeaderView>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QStringList>
#include <QTabBar>
#include <QTextEdit>
#include <QWidget>

namespace qvtest {

// The controls below `top` that are shown (or would be, when `top` is) and have no
// accessible name, as "class objectName" lines. The parts Qt builds inside a composite
// control (a combo box's edit and list, a spin box's edit, a tab bar's scroll buttons,
// scroll bars, headers) are named by the control itself and left out.
inline QStringList UnnamedControls(QWidget* top)
{
    QStringList unnamed;
    const auto all = top->findChildren<QWidget*>();
    for (QWidget* w : all) {
        const bool control = qobject_cast<QAbstractButton*>(w) || qobject_cast<QLineEdit*>(w)
            || qobject_cast<QComboBox*>(w) || qobject_cast<QAbstractSpinBox*>(w) || qobject_cast<QTextEdit*>(w)
            || qobject_cast<QPlainTextEdit*>(w) || qobject_cast<QAbstractItemView*>(w)
            || (qobject_cast<QAbstractSlider*>(w) && !qobject_cast<QScrollBar*>(w));
        if (!control || qobject_cast<QHeaderView*>(w) || !w->isVisibleTo(top))
            continue;
        bool inner = false;
        for (QWidget* p = w->parentWidget(); p && p != top && !inner; p = p->parentWidget())
            inner = qobject_cast<QComboBox*>(p) || qobject_cast<QAbstractSpinBox*>(p) || qobject_cast<QTabBar*>(p)
                || qobject_cast<QScrollBar*>(p) || p->isWindow();
        if (inner)
            continue;
        QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(w);
        if (!iface || iface->text(QAccessible::Name).trimmed().isEmpty())
            unnamed << QStringLiteral("%1 '%2'").arg(QString::fromLatin1(w->metaObject()->className()), w->objectName());
    }
    return unnamed;
}

} // namespace qvtest
