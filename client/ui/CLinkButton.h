#pragma once
// Windowless text link. A link with an address opens it in the browser (http/https only)
// on a click; one without an address notifies its owner (lParam 1). A disabled link is
// a static label in its first colour. The rectangle shrinks to the extent of the text.
#include "ui/CControlBase.h"

#include <QColor>

class CLinkButton : public CControlBase {
public:
    CLinkButton(QWidget* owner, int id, const QString& text, const QString& url, const QColor& normal,
        const QColor& hover, const QColor& pressed, const QColor& fourth, bool disabled, const QRect& rect);

    void Draw(QPainter& dc, const QRect& clip) override;
    bool OnMouseMove(unsigned flags, const QPoint& pt) override;
    bool OnLButtonDown(unsigned flags, const QPoint& pt) override;
    bool OnLButtonUp(unsigned flags, const QPoint& pt) override;

    int State() const { return m_nState; }
    QString Url() const { return m_strUrl; }
    QColor CurrentColor() const { return m_colors[m_nState]; }

private:
    QString m_strUrl;
    QColor m_colors[4];
    QRect m_underline;
    int m_nState = 0; // 0 normal, 1 hover, 2 pressed
};
