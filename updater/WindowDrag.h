#pragma once

#include <QMouseEvent>
#include <QPoint>
#include <QWidget>

// Moves a frameless window while the left button is held in its caption
// area (the whole window, or the strip above `captionHeight`).
class WindowDrag {
public:
    explicit WindowDrag(int captionHeight = -1)
        : m_captionHeight(captionHeight)
    {
    }

    void Press(QWidget& window, const QMouseEvent& event)
    {
        if (event.button() != Qt::LeftButton)
            return;
        if (m_captionHeight >= 0 && event.position().y() >= m_captionHeight)
            return;
        m_dragging = true;
        m_offset = event.globalPosition().toPoint() - window.frameGeometry().topLeft();
    }

    void Move(QWidget& window, const QMouseEvent& event)
    {
        if (m_dragging)
            window.move(event.globalPosition().toPoint() - m_offset);
    }

    void Release() { m_dragging = false; }

private:
    int m_captionHeight;
    bool m_dragging = false;
    QPoint m_offset;
};
