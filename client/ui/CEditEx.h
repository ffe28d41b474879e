#pragma once
// Windowless edit: a framed text field (frame PNG 574, two cells) with an optional icon
// and drop button (PNG 575, four cells). While it is being typed into, a real line edit
// is opened over its text area; the control keeps the value (title) and what it draws
// (text: the value, or one '*' per character in password mode).
//
// Notifications (message = id): drop button press/release wParam 1 with lParam 1/2;
// press/release elsewhere inside wParam 2 with lParam 1/2.
#include "ui/CControlBase.h"

#include <QImage>
#include <QPointer>

class QLineEdit;

class CEditEx : public CControlBase {
public:
    static constexpr int kRealEditId = 1111;

    CEditEx(
        QWidget* owner, int id, const QRect& rect, const QString& text, bool password, bool disabled, bool readOnly);
    ~CEditEx() override;

    bool LoadFrameImage(int resourceId = 574);
    bool LoadDropButtonImage(int resourceId = 575);
    bool LoadIconImage(int resourceId);

    void BeginEdit();
    void EndEdit();
    bool IsEditing() const { return !m_editor.isNull(); }
    // The open real edit (null when not editing).
    QLineEdit* RealEdit() const { return m_editor; }

    void Draw(QPainter& dc, const QRect& clip) override;
    bool UpdateButtonHover(int x, int y) override;
    bool ResetHover() override;
    void SetRect(int left, int top, int right, int bottom) override;
    using CControlBase::SetRect;
    void SetTitle(const QString& title) override;
    QString GetTitle() override;
    bool OnMouseMove(unsigned flags, const QPoint& pt) override;
    bool OnLButtonDown(unsigned flags, const QPoint& pt) override;
    bool OnLButtonUp(unsigned flags, const QPoint& pt) override;
    bool IsButtonPressed() const override;

    QRect TextArea() const { return m_textArea; }
    QRect DropButtonRect() const;
    int DropState() const { return m_nDropState; }
    bool IsDropped() const { return m_bDropped; }
    bool IsHovered() const { return m_bHovered; }
    bool IsPassword() const { return m_bPassword; }

private:
    QString Masked(const QString& value) const;

    bool m_bPassword;
    bool m_bReadOnly;
    QImage m_frame;
    QImage m_drop;
    QImage m_icon;
    bool m_bHovered = false;
    int m_nDropState = 0; // 0 normal, 1 hover, 2 dropped
    bool m_bDropped = false;
    bool m_bButtonPressed = false;
    QRect m_textArea;
    QFont m_editFont;
    QPointer<QLineEdit> m_editor;
};
