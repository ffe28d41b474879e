#pragma once
// Moves a frameless window by a press on its body, as a press on a caption would.
// The window system moves it where it can (Wayland allows nothing else); otherwise
// the window follows the mouse until the button is released.

#include <QPoint>

class QMouseEvent;
class QWidget;

class WindowDrag
{
public:
    // Makes `window` draggable by its body for its whole life: a press, move and release
    // that no child takes drive a drag of their own (the window keeps no member for it).
    static void Install(QWidget* window);


    // Starts a drag of `window` for a left-button press; false for any other button.
    bool Press(QWidget* window, const QMouseEvent* e);
    // Moves `window` while a drag that Press started by hand runs; false when none runs.
    bool Move(QWidget* window, const QMouseEvent* e) const;
    void Release() { m_dragging = false; }

private:
    bool m_dragging = false;
    QPoint m_offset;
};
