#include "ui/WindowDrag.h"

#include <QMouseEvent>
#include <QWidget>
#include <QWindow>

bool WindowDrag::Press(QWidget* window, const QMouseEvent* e)
{
    if (e->button() != Qt::LeftButton)
        return false;
    m_dragging = false;
    if (window->windowHandle() && window->windowHandle()->startSystemMove())
        return true;
    m_dragging = true;
    m_offset = e->globalPosition().toPoint() - window->frameGeometry().topLeft();
    return true;
}

bool WindowDrag::Move(QWidget* window, const QMouseEvent* e) const
{
    if (!m_dragging)
        return false;
    window->move(e->globalPosition().toPoint() - m_offset);
    return true;
}
