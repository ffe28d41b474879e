#pragma once
// Base of the windowless controls of the skinned dialogs: a control is a plain object
// with a rectangle in its owner's client area; the owner paints it and feeds it the
// mouse. A control notifies its owner with an application message whose number is the
// control's id (sent synchronously).
#include <QFont>
#include <QPoint>
#include <QPointer>
#include <QRect>
#include <QString>
#include <QWidget>
#include <cstdint>

class QPainter;

class CControlBase {
public:
    CControlBase(
        QWidget* owner, int id, const QRect& rect, bool visible, bool disabled, bool takesMouse, const QString& title);
    virtual ~CControlBase();
    CControlBase(const CControlBase&) = delete;
    CControlBase& operator=(const CControlBase&) = delete;

    virtual void Draw(QPainter& dc, const QRect& clip) = 0;
    // Whether the point would change the drop button's hover (edits only).
    virtual bool UpdateButtonHover(int x, int y);
    virtual bool ResetHover();
    virtual void SetRect(int left, int top, int right, int bottom);
    void SetRect(const QRect& rect)
    {
        SetRect(rect.left(), rect.top(), rect.left() + rect.width(), rect.top() + rect.height());
    }
    virtual QRect GetRect() const;
    virtual void SetTitle(const QString& title);
    virtual QString GetTitle();
    virtual QString GetText() const;
    // Mouse input in client coordinates; true when the control must be repainted.
    virtual bool OnMouseMove(unsigned flags, const QPoint& pt);
    virtual bool OnLButtonDown(unsigned flags, const QPoint& pt);
    virtual bool OnLButtonUp(unsigned flags, const QPoint& pt);
    virtual bool IsButtonPressed() const;

    int GetId() const { return m_nId; }
    bool IsVisible() const { return m_bVisible; }
    bool IsDisabled() const { return m_bDisabled; }
    bool TakesMouse() const { return m_bTakesMouse; }
    void SetVisible(bool visible);
    void SetDisabled(bool disabled);
    QWidget* Owner() const { return m_owner; }

protected:
    // Sends the control's notification (message number = id) to the owner.
    void Notify(std::intptr_t wParam, std::intptr_t lParam);
    // Asks the owner to repaint the control's rectangle.
    void Invalidate();

    int m_nId;
    QRect m_rect;
    bool m_bVisible;
    bool m_bDisabled;
    bool m_bTakesMouse;
    QString m_strText; // what is drawn
    QString m_strTitle; // the value
    QPointer<QWidget> m_owner;
    QFont m_font;
};
