/*
 * Installs itself on a form and its present controls and turns their Enter into one callback.
 * Controls added after construction are not watched, so the form must be complete first. The form
 * owns the filter as its parent.
 */
#include "banking/customers/EnterQueryFilter.h"

#include <QKeyEvent>
#include <QWidget>

EnterQueryFilter::EnterQueryFilter(QWidget* form, std::function<void()> onEnter)
    : QObject(form)
    , m_onEnter(std::move(onEnter))
{
    form->installEventFilter(this);
    // Dialogs the form owns are windows of their own: their Enter stays theirs.
    for (QWidget* child : form->findChildren<QWidget*>())
        if (child->window() == form->window())
            child->installEventFilter(this);
}

bool EnterQueryFilter::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            m_onEnter();
            // Returning true keeps the key from the control itself.
            return true;
        }
    }
    return QObject::eventFilter(watched, event);
}

#include "moc_EnterQueryFilter.cpp"
