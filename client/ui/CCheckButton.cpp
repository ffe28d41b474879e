/*
 * Draws a check box from a strip of state images and toggles it with the mouse. m_nState is both
 * the state and the index of the cell to draw, so each change of m_bChecked has to choose a
 * matching cell. A press inside only arms the control; the release inside toggles it and notifies
 * the owner.
 */
#include "ui/CCheckButton.h"

#include "ui/SkinDraw.h"

#include <QFontMetrics>
#include <QPainter>

CCheckButton::CCheckButton(QWidget* owner, const QRect& rect, const QString& title, bool disabled)
    : CControlBase(owner, kId, rect, true, disabled, true, title)
{
}

bool CCheckButton::LoadImage(int resourceId)
{
    return LoadImageFromResource(resourceId, "PNG", m_image);
}

// Sets the value without notifying the owner, and goes to the cell without the hot look. A
// disabled box keeps its value.
void CCheckButton::SetCheck(bool checked)
{
    if (m_bDisabled)
        return;
    const bool changed = checked != m_bChecked;
    m_bChecked = checked;
    m_nState = checked ? 2 : 0;
    if (changed)
        Invalidate();
}

void CCheckButton::Draw(QPainter& dc, const QRect&)
{
    int cellWidth = 0;
    if (!m_image.isNull()) {
        // A strip 96 pixels wide has cells of 16, so state 4 is copied from x = 64. Without an
        // image the width stays 0 and the title moves to the left edge.
        cellWidth = m_image.width() / 6;
        dc.drawImage(QRect(m_rect.topLeft(), QSize(cellWidth, m_image.height())), m_image,
            QRect(m_nState * cellWidth, 0, cellWidth, m_image.height()));
    }
    if (!m_strTitle.isEmpty()) {
        QRect textRect = m_rect;
        textRect.setLeft(m_rect.left() + cellWidth + SkinX(3));
        dc.save();
        dc.setFont(m_font);
        dc.setPen(QColor(0, 28, 48));
        const QString shown = QFontMetrics(m_font).elidedText(m_strTitle, Qt::ElideRight, textRect.width());
        dc.drawText(textRect, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, shown);
        dc.restore();
    }
}

bool CCheckButton::OnMouseMove(unsigned, const QPoint& pt)
{
    // The look is frozen during a press until the release decides it.
    if (m_bDisabled || m_bPressed)
        return false;
    const int old = m_nState;
    if (m_rect.contains(pt))
        m_nState = m_bChecked ? 4 : 1;
    else
        m_nState = m_bChecked ? 2 : 0;
    return old != m_nState;
}

bool CCheckButton::OnLButtonDown(unsigned, const QPoint& pt)
{
    if (m_bDisabled || !m_rect.contains(pt))
        return false;
    m_bPressed = true;
    m_nState = m_bChecked ? 4 : 1;
    return true;
}

bool CCheckButton::OnLButtonUp(unsigned, const QPoint& pt)
{
    if (m_bDisabled)
        return false;
    if (m_rect.contains(pt)) {
        if (m_bPressed) {
            m_bChecked = !m_bChecked;
            m_bPressed = false;
            // The new value is set before the owner hears of it. The cell is chosen afterwards
            // from m_bChecked, so it also fits if the owner calls SetCheck in its handler.
            Notify(0, 2);
            m_nState = m_bChecked ? 4 : 1;
        }
    } else {
        m_nState = m_bChecked ? 2 : 0;
    }
    m_bPressed = false;
    return true;
}
