#include "market/EnterMovesFocus.h"

#include <QApplication>
#include <QChildEvent>
#include <QKeyEvent>
#include <QWidget>

EnterMovesFocus::EnterMovesFocus(QWidget* root)
    : QObject(root)
    , root_(root)
{
}

EnterMovesFocus* EnterMovesFocus::Install(QWidget* root)
{
    if (!root)
        return nullptr;
    if (auto* existing = root->findChild<EnterMovesFocus*>(QString(), Qt::FindDirectChildrenOnly))
        return existing;
    auto* filter = new EnterMovesFocus(root);
    filter->Watch(root);
    return filter;
}

void EnterMovesFocus::Watch(QObject* object)
{
    if (!object->isWidgetType())
        return;
    object->removeEventFilter(this);
    object->installEventFilter(this);
    for (QObject* child : object->children())
        Watch(child);
}

QWidget* EnterMovesFocus::NextInTabOrder(QWidget* root, QWidget* from)
{
    if (!root || !from)
        return nullptr;
    QWidget* window = root->window();
    for (QWidget* w = from->nextInFocusChain(); w && w != from; w = w->nextInFocusChain()) {
        const bool inside = w == root || root->isAncestorOf(w);
        if (!inside || w->window() != window || !(w->focusPolicy() & Qt::TabFocus) || !w->isVisibleTo(window)
            || !w->isEnabled())
            continue;
        // A control that hands its focus to an inner edit (a date picker) is reached
        // through that edit; skip whatever leads back to where the focus is.
        QWidget* target = w;
        while (target->focusProxy())
            target = target->focusProxy();
        if (target == from || from->isAncestorOf(target) || target->isAncestorOf(from))
            continue;
        return w;
    }
    return nullptr;
}

bool EnterMovesFocus::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::ChildAdded) {
        QObject* child = static_cast<QChildEvent*>(event)->child();
        if (child && child->isWidgetType())
            Watch(child);
        return false;
    }
    if (event->type() != QEvent::KeyPress && event->type() != QEvent::ShortcutOverride)
        return false;
    auto* key = static_cast<QKeyEvent*>(event);
    if (key->key() != Qt::Key_Return && key->key() != Qt::Key_Enter)
        return false;
    auto* widget = qobject_cast<QWidget*>(watched);
    // A popup of a control (combo list, calendar) is a window of its own: its Enter
    // chooses the item.
    if (!widget || widget->window() != root_->window())
        return false;
    if (event->type() == QEvent::ShortcutOverride) {
        // Keep Enter from reaching a default-button shortcut of the dialog.
        event->accept();
        return true;
    }
    QWidget* from = QApplication::focusWidget() ? QApplication::focusWidget() : widget;
    if (QWidget* next = NextInTabOrder(root_, from))
        next->setFocus(Qt::TabFocusReason);
    return true;
}

#include "moc_EnterMovesFocus.cpp"
