#pragma once
// Borderless topmost drop-down window of a skinned dialog. It renders itself off-screen
// in one piece (a blue 1-pixel border, a white interior, the content drawn by Draw with
// pure magenta as the transparent colour, then DrawGdiPlus on top) and reports picks to
// its owner with WM_APP_LOGIN_LIST_NOTIFY. It closes itself when it loses activation
// (a click elsewhere), tells its owner with WM_APP_POPUP_CLOSED and deletes itself.
#include <QFont>
#include <QImage>
#include <QPointer>
#include <QWidget>

class CWndPopup : public QWidget {
    Q_OBJECT
public:
    CWndPopup();
    ~CWndPopup() override;

    // Creates the window at `screenRect` (global coordinates) owned by `owner`: fills the
    // items, renders and shows it. The size is set by the derived class while laying out.
    void Create(QWidget* owner, const QRect& screenRect);

    QWidget* OwnerWindow() const { return m_owner; }
    int NotifyMessage() const { return m_nNotifyMsg; }
    // The last rendered image (what the window shows).
    const QImage& Rendered() const { return m_rendered; }

    // Re-renders the whole window.
    void Render();

protected:
    virtual void Draw(QPainter& dc, const QRect& client);
    virtual void DrawGdiPlus(QPainter& dc, const QRect& client);
    virtual void InitItems();
    virtual bool OnMouseMoveHook(int x, int y);
    virtual bool OnLButtonDownHook(int x, int y);
    virtual bool OnLButtonUpHook(int x, int y);

    // Notifies the owner (synchronously).
    void NotifyOwner(std::intptr_t wParam, std::intptr_t lParam);

    QFont m_font;

    void paintEvent(QPaintEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;
    void mousePressEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;
    void leaveEvent(QEvent* e) override;
    void closeEvent(QCloseEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;

private:
    QPointer<QWidget> m_owner;
    QPoint m_position;
    int m_nNotifyMsg = 0;
    bool m_bPressed = false;
    bool m_bClosedSent = false;
    QImage m_rendered;
};
