#include "ui/WindowDrag.h"

#include <QMouseEvent>
#include <QWidget>
#include <QWindow>

namespace {

// Watches the mouse events of the window it belongs to, before the window's own handlers:
// a press and move that drive a drag end there; everything else goes on as it would.
class DragFilter : public QObject {
public:
    explicit DragFilter(QWidget* window)
        : QObject(window)
        , m_window(window)
    {
    }

protected:
    bool eventFilter(QObject* watched, QEvent* e) override
    {
        if (watched != m_window)
            return false;
        switch (e->type()) {
        case QEvent::MouseButtonPress:
            return m_drag.Press(m_window, static_cast<QMouseEvent*>(e));
        case QEvent::MouseMove:
            return m_drag.Move(m_window, static_cast<QMouseEvent*>(e));
        case QEvent::MouseButtonRelease:
            m_drag.Release();
            return false;
        default:
            return false;
        }
    }

private:
    QWidget* m_window;
    WindowDrag m_drag;
};

} // namespace

void WindowDrag::Install(QWidget* window)
{
    window->installEventFilter(new DragFilter(window));
}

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
