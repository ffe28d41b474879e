/*
 * Draws a button from one cell of a horizontal image strip. The mouse handlers move m_nState
 * between normal, hover and pressed, and Draw turns that state into a cell. Press and release also
 * notify the owner.
 */
#include "ui/CImageButton.h"

#include "ui/SkinDraw.h"

#include <QPainter>

CImageButton::CImageButton(QWidget* owner, int id, const QRect& rect, const QString& title, bool disabled)
    : CControlBase(owner, id, rect, true, disabled, true, title)
{
}

bool CImageButton::Load(int resourceId, int cells)
{
    QImage img;
    if (!LoadImageFromResource(resourceId, "PNG", img)) {
        // A failed load also drops the earlier picture, so Draw paints nothing until a later load
        // succeeds.
        m_image = QImage();
        return false;
    }
    m_image = img;
    m_nCells = cells;
    return true;
}

bool CImageButton::LoadStateImage(int resourceId)
{
    return Load(resourceId, 4);
}

bool CImageButton::LoadSingleImage(int resourceId)
{
    return Load(resourceId, 1);
}

void CImageButton::Draw(QPainter& dc, const QRect&)
{
    if (m_bDisabled)
        m_nState = 0;
    if (m_image.isNull())
        return;
    // Cells lie side by side: a 200 pixel strip of 4 gives width 50, and state 2 is cut from x =
    // 100.
    const int cellWidth = m_image.width() / m_nCells;
    // With a single cell, hover and pressed fall back to cell 0.
    const int cell = m_nState < m_nCells ? m_nState : m_nCells - 1;
    dc.save();
    dc.setRenderHint(QPainter::SmoothPixmapTransform);
    dc.drawImage(m_rect, m_image, QRect(cell * cellWidth, 0, cellWidth, m_image.height()));
    dc.restore();
}

bool CImageButton::OnMouseMove(unsigned, const QPoint& pt)
{
    // The pressed look holds while the mouse moves; the release ends it.
    if (m_bDisabled || m_nState == 2)
        return false;
    const int old = m_nState;
    m_nState = m_rect.contains(pt) ? 1 : 0;
    return old != m_nState;
}

bool CImageButton::OnLButtonDown(unsigned, const QPoint& pt)
{
    if (m_bDisabled || !m_rect.contains(pt))
        return false;
    m_nState = 2;
    Notify(0, 1);
    return true;
}

bool CImageButton::OnLButtonUp(unsigned, const QPoint& pt)
{
    if (m_bDisabled)
        return false;
    if (m_rect.contains(pt)) {
        m_nState = 1;
        Notify(0, 2);
    } else {
        m_nState = 0;
    }
    return true;
}
