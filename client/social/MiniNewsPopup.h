#pragma once
// The news popup: a small always-on-top tool window at the bottom-right corner of the
// work area that shows a notice pushed by the server. A title with the program's icon,
// a headline, a body text and a close box, all drawn from a skin bitmap into a back
// buffer. No timer and no animation: it stays until its close box is clicked, and the
// next notice replaces its content.
//
// The object exists without a window (the application holds one from its construction);
// Create() makes the window, which lives on the UI thread.
#include <QColor>
#include <QCursor>
#include <QFont>
#include <QIcon>
#include <QPixmap>
#include <QPoint>
#include <QPointer>
#include <QRect>
#include <QString>
#include <vector>

class QWidget;
class QPainter;
class QFontMetrics;

struct MiniNewsItem {
    QString text;
    int id = 0;
    int x = 0, y = 0, width = 0, height = 0;
    QRect hit; // x, y, x + width, y + height (right and bottom exclusive)
};

class MiniNewsPopup {
public:
    // Item ids.
    enum { kCloseBox = 0, kViewButton = 1, kHeadline = 2, kBody = 3 };
    // Posted by the window to itself when an item was clicked (wParam = item id).
    static constexpr int WM_NEWSPOPUP_ITEMCLICK = 32874;
    static constexpr int kWidth = 300;
    static constexpr int kHeight = 200;
    static constexpr int kLineHeight = 22;

    MiniNewsPopup();
    ~MiniNewsPopup();
    MiniNewsPopup(const MiniNewsPopup&) = delete;
    MiniNewsPopup& operator=(const MiniNewsPopup&) = delete;

    // 1 when the window was made; 0 when its window still exists or creation fails.
    int Create();
    // Makes `skin` the popup's background (the previous one is released) and redraws; 1.
    int SetBackground(const QPixmap& skin);
    // Composes the back buffer and, when visible, copies it to the window. 1 on success.
    int Redraw();
    // Moves the window so that it ends at the right and bottom edges of the work area and shows it.
    void ShowAtBottomRight();
    // Hides the window (when there is one).
    void Hide();
    // Destroys the window (items and back buffer are freed; the skin stays).
    void Destroy();

    // The title is the window's text; the body is item 3's text; the headline item 2's.
    void SetTitle(const QString& title);
    QString Title() const;
    void SetBodyText(const QString& text) { SetItemText(kBody, text); }
    void SetHeadline(const QString& text) { SetItemText(kHeadline, text); }
    void SetLink(const QString& link) { m_link = link; }
    QString Link() const { return m_link; }
    void SetHideAfterClick(int on) { m_hideAfterClick = on; }
    int HideAfterClick() const { return m_hideAfterClick; }
    void SetQuitOnDestroy(int on) { m_quitOnDestroy = on; }
    void SetTitleColor(const QColor& c) { m_titleColor = c; }

    // The window (null before Create and after its destruction) and its items.
    QWidget* Window() const { return m_window; }
    const std::vector<MiniNewsItem>& Items() const { return m_items; }
    bool HasItems() const { return !m_items.empty(); }
    int HoverIndex() const { return m_hover; }
    int PressedIndex() const { return m_pressed; }
    // The composed back buffer (null before the first composition).
    const QPixmap& BackBuffer() const { return m_backBuffer; }

    // The first item, in id order, whose hit rectangle holds the point; -1 when none.
    int HitTest(int x, int y) const;
    // Acts on a click of item `id` (the close box hides; others open the link, if any).
    void OnItemClick(int id);

    // Where DrawWrappedText puts each character: pen positions of the wrapping layout.
    struct Glyph {
        QString ch;
        QPoint pos; // top-left of the character cell
    };
    // Lays out `text` from (left, top) with the right limit, lines 22 pixels apart: an
    // indent of two average widths; tab = four average widths; CR (with an optional
    // following LF) or LF starts a line at `left`; characters outside ASCII advance by
    // the maximum width, the others by the average width.
    static std::vector<Glyph> LayoutWrappedText(
        const QString& text, int avgWidth, int maxWidth, int left, int top, int rightLimit);

private:
    class PopupWindow;
    friend class PopupWindow;

    void SetItemText(int id, const QString& text);
    bool Compose();
    void DrawSkinFrame(QPainter& p, const QRect& client);
    void DrawImageItem(QPainter& p, const MiniNewsItem& item);
    void DrawTextItem(QPainter& p, const MiniNewsItem& item);
    void DrawWrappedText(QPainter& p, const QString& text, int left, int top, int rightLimit);
    bool WindowAlive();

    // Window events, called by the window.
    void OnMouseMove(const QPoint& pos, const QPoint& globalPos);
    void OnLeftDown(const QPoint& pos, const QPoint& globalPos);
    void OnLeftUp(const QPoint& pos);
    void OnMouseLeave();
    void OnPaint(QPainter& p, const QRect& dirty);
    void OnDestroyed();

    QPointer<QWidget> m_window;
    std::vector<MiniNewsItem> m_items;
    QCursor m_arrowCursor;
    QCursor m_handCursor;
    Qt::CursorShape m_currentCursor = Qt::ArrowCursor;
    QIcon m_programIcon;
    bool m_iconFetched = false;
    QPixmap m_skin; // the skin bitmap, magenta keyed out
    QPixmap m_backBuffer;
    QFont m_titleFont;
    QFont m_headlineFont;
    QColor m_titleColor { 0, 0, 0 };
    int m_hover = -1;
    int m_pressed = -1;
    int m_quitOnDestroy = 0;
    int m_hideAfterClick = 1;
    int m_tracking = 0;
    QString m_link;
    QString m_title;
    // Window drag started by a press outside every item.
    bool m_dragging = false;
    QPoint m_dragOffset;
};
