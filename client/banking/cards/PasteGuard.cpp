/*
 * Filters the events of a dialog and its children: Install hooks the guard in, and eventFilter
 * drops whatever Swallows picks out by event type, key or button. The decision uses the event
 * alone, so no state is kept between events.
 */
#include "banking/cards/PasteGuard.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QWidget>

PasteGuard::PasteGuard(QObject* parent)
    : QObject(parent)
{
}

PasteGuard* PasteGuard::Install(QWidget* dialog)
{
    auto* guard = new PasteGuard(dialog);
    dialog->installEventFilter(guard);
    dialog->setAcceptDrops(false);
    // findChildren goes down through all levels, so widgets nested inside others are covered too.
    for (QWidget* child : dialog->findChildren<QWidget*>()) {
        child->installEventFilter(guard);
        child->setAcceptDrops(false);
        child->setContextMenuPolicy(Qt::NoContextMenu);
    }
    return guard;
}

namespace {

bool IsBlockedKey(const QKeyEvent* k)
{
    const Qt::KeyboardModifiers mods = k->modifiers();
    switch (k->key()) {
    case Qt::Key_Insert:
    case Qt::Key_F7:
    case Qt::Key_Escape:
    case Qt::Key_Return:
    case Qt::Key_Enter:
        return true;
    case Qt::Key_V:
        return (mods & (Qt::ControlModifier | Qt::MetaModifier)) != 0;
    default:
        // Catches further key combinations that the platform defines as paste.
        return k->matches(QKeySequence::Paste);
    }
}

bool IsBlockedButton(const QMouseEvent* m)
{
    // button() is the one that changed and buttons() those held, so a left click while the right
    // button is down is swallowed as well.
    return m->button() == Qt::RightButton || m->button() == Qt::MiddleButton
        || (m->buttons() & (Qt::RightButton | Qt::MiddleButton)) != 0;
}

} // namespace

bool PasteGuard::Swallows(const QEvent* event)
{
    switch (event->type()) {
    case QEvent::KeyPress:
    case QEvent::ShortcutOverride:
        return IsBlockedKey(static_cast<const QKeyEvent*>(event));
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
        return IsBlockedButton(static_cast<const QMouseEvent*>(event));
    case QEvent::ContextMenu:
    case QEvent::DragEnter:
    case QEvent::DragMove:
    case QEvent::Drop:
        return true;
    default:
        return false;
    }
}

bool PasteGuard::eventFilter(QObject* watched, QEvent* event)
{
    if (Swallows(event)) {
        // Returning true keeps the event from the widget; accepting it also keeps Qt from offering
        // a key or mouse event to the parent.
        event->accept();
        return true;
    }
    return QObject::eventFilter(watched, event);
}

#include "moc_PasteGuard.cpp"
