#pragma once
// Frameless skinned dialog: paints a background image over its whole client area, draws
// its own close and minimise buttons, has cut (rounded) corners, can be dragged by any
// empty spot, and hosts windowless controls that it paints and feeds with the mouse.
// Controls notify it with application messages numbered by their ids (OnAppMessage).
#include <QDialog>
#include <QImage>
#include <QPointer>
#include <cstdint>
#include <vector>

class AppEvent;
class CControlBase;
#include "ui/CWndPopup.h"
#include "ui/WindowDrag.h"

class CDlgBase : public QDialog {
    Q_OBJECT
public:
    // Dialog results as the callers know them.
    static constexpr int IDOK = 1;
    static constexpr int IDCANCEL = 2;
    static constexpr int kCloseButtonId = 10001;
    static constexpr int kMinimizeButtonId = 10000;

    explicit CDlgBase(QWidget* parent = nullptr);
    ~CDlgBase() override;

    // Runs OnInitDialog once (the derived dialog's start), then the modal loop.
    int DoModal();
    // Runs OnInitDialog unless it has run already (tests drive the dialog without a loop).
    void EnsureInitialized();

    CControlBase* GetControl(int id) const;
    void LoadDefaultBackground();
    // Opens `popup` (created on the heap; it owns itself from now on) over `clientRect`.
    void OpenPopup(CWndPopup* popup, const QRect& clientRect);
    void ClosePopup();
    CWndPopup* OpenPopupWindow() const { return m_popup; }

    // Any rejection (Esc is swallowed; the close button, Alt+F4, reject()) ends the dialog
    // with IDCANCEL, never with Qt's 0, which the callers read as success.
    void reject() override;

    QSize FixedSize() const { return m_fixedSize; }
    CControlBase* HoveredControl() const { return m_hovered; }
    CControlBase* FocusedControl() const { return m_focused; }

protected:
    // The derived dialog's start; call the base from it (sets size, frame buttons,
    // controls, centring). Returns true.
    virtual bool OnInitDialog();
    virtual void DrawControls(QPainter& dc, const QRect& rect);
    virtual void CreateControls(const QRect& client) = 0;
    virtual void OnLayoutControls(const QRect& client) = 0;
    virtual void LayoutFrameControls(const QRect& client);
    virtual void OnCloseButton();
    virtual void OnMinimizeButton();
    virtual bool OnMaximizeButton();
    // Key-down filter ahead of normal handling; true swallows the key. The base swallows
    // Esc and Enter.
    virtual bool PreTranslateKeyDown(int key);
    // Application messages and control notifications; true when handled.
    virtual bool OnAppMessage(AppEvent& e);
    // Ends the dialog with IDCANCEL.
    void OnCancel();

    std::vector<CControlBase*> m_controls; // content
    std::vector<CControlBase*> m_titleButtons; // frame buttons and the like
    std::vector<CControlBase*> m_backControls; // painted first, never hit-tested
    std::vector<CControlBase*> m_bottomBar; // painted first, never hit-tested
    QImage m_background;

    bool event(QEvent* e) override;
    bool eventFilter(QObject* watched, QEvent* e) override;
    void paintEvent(QPaintEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;
    void mousePressEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;
    void mouseDoubleClickEvent(QMouseEvent* e) override;
    void leaveEvent(QEvent* e) override;
    void changeEvent(QEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;
    void closeEvent(QCloseEvent* e) override;

private:
    void CreateFrameButtons(const QRect& client);
    void UpdateRegion();
    void InvalidateControl(CControlBase* c);
    bool IsEligible(const CControlBase* c) const;
    CControlBase* HitTest(const std::vector<CControlBase*>& list, const QPoint& pt, unsigned flags);
    bool OnCurrentList(const CControlBase* c) const;
    void HandleMouseMove(const QPoint& pt, unsigned flags);

    QSize m_fixedSize;
    bool m_bInitialized = false;
    CControlBase* m_hovered = nullptr;
    CControlBase* m_focused = nullptr;
    bool m_bPressed = false;
    QRect m_pressedRect;
    bool m_bTracking = false;
    QPoint m_lastPoint { -1, -1 };
    QPointer<CWndPopup> m_popup;
    WindowDrag m_drag;
};
