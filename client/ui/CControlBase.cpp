/*
 * Holds the state shared by the windowless controls and gives defaults that ignore the mouse and
 * ask for no repaint. Derived controls override what they need and reach their window through
 * Notify and Invalidate. The owner is held by a QPointer, so both do nothing once the window is
 * gone.
 */
#include "ui/CControlBase.h"

#include "net/AppMessage.h"

#include "ui/SkinDraw.h"
#include <google/protobuf/message.h>

CControlBase::CControlBase(
    QWidget* owner, int id, const QRect& rect, bool visible, bool disabled, bool takesMouse, const QString& title)
    : m_nId(id)
    , m_rect(rect)
    , m_bVisible(visible)
    , m_bDisabled(disabled)
    , m_bTakesMouse(takesMouse)
    , m_strText(title)
    , m_strTitle(title)
    , m_owner(owner)
    , m_font(SkinFont(SkinX(12)))
{
}

CControlBase::~CControlBase() = default;

bool CControlBase::UpdateButtonHover(int, int)
{
    return false;
}

bool CControlBase::ResetHover()
{
    return false;
}

// Moves the control without a repaint; the caller has to refresh the old and new areas.
void CControlBase::SetRect(int left, int top, int right, int bottom)
{
    m_rect = RectFromEdges(left, top, right, bottom);
}

QRect CControlBase::GetRect() const
{
    return m_rect;
}

void CControlBase::SetTitle(const QString& title)
{
    // The comparison is with the drawn text. Text and value are then set together, and an equal
    // title costs no repaint.
    if (title != m_strText) {
        m_strText = title;
        m_strTitle = title;
        Invalidate();
    }
}

QString CControlBase::GetTitle()
{
    return m_strTitle;
}

QString CControlBase::GetText() const
{
    return m_strText;
}

bool CControlBase::OnMouseMove(unsigned, const QPoint&)
{
    return false;
}

bool CControlBase::OnLButtonDown(unsigned, const QPoint&)
{
    return false;
}

bool CControlBase::OnLButtonUp(unsigned, const QPoint&)
{
    return false;
}

bool CControlBase::IsButtonPressed() const
{
    return true;
}

void CControlBase::SetVisible(bool visible)
{
    m_bVisible = visible;
    Invalidate();
}

void CControlBase::SetDisabled(bool disabled)
{
    // Unlike SetVisible, this asks for no repaint.
    m_bDisabled = disabled;
}

void CControlBase::Notify(std::intptr_t wParam, std::intptr_t lParam)
{
    if (m_owner)
        SendAppMessage(m_owner, m_nId, wParam, lParam);
}

void CControlBase::Invalidate()
{
    if (m_owner)
        m_owner->update(m_rect);
}
