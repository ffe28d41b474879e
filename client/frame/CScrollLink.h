#pragma once
// A horizontally scrolling list of titles (the status bar's notice ticker). Titles
// move right to left one pixel per tick, follow each other with gaps of at least 50
// pixels, each shown at most once at a time; a lone title re-enters from the right as
// it leaves on the left. Hovering a title pauses the scroll and underlines it in red;
// clicking it sends WM_APP_REPLY_ATTACHMENT with the item's key to the parent.
#include "frame/CTextFrame.h"

#include <QColor>
#include <QFont>
#include <QTimer>
#include <QWidget>
#include <memory>
#include <vector>

class CScrollLink : public QWidget {
    Q_OBJECT
public:
    explicit CScrollLink(QWidget* parent = nullptr);
    ~CScrollLink() override;

    bool AddItem(const QString& text, const QString& key);
    void Clear();
    // Stops the scrolling (the items stay).
    void Stop() { m_timer.stop(); }
    // False when there is no item (nothing runs then).
    bool Start();

    // One scroll step (the timer's action); public for tests.
    void Tick();
    // Index of the item at `pos` (and that copy's x in `copyX`), -1 when none.
    int HitTest(const QPoint& pos, int* copyX = nullptr) const;

    int ItemCount() const { return static_cast<int>(m_items.size()); }
    const CTextFrame& Item(int i) const { return *m_items[static_cast<size_t>(i)]; }
    const std::vector<int>& Visible() const { return m_arrVisible; }
    bool IsRunning() const { return m_timer.isActive(); }
    bool IsHovering() const { return m_bHovering; }
    int HoverItem() const { return m_nHoverItem; }
    QRect Area() const { return m_rcArea; }
    // Test hook: the scroll period (30 ms).
    void SetInterval(int ms);

    static constexpr int kTimerId = 2025;
    static constexpr int kGap = 50;

signals:
    void ItemClicked(const QString& key);

protected:
    void paintEvent(QPaintEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;
    void leaveEvent(QEvent* e) override;

private:
    void Measure();
    // (item index, x) of every copy on screen, left to right.
    std::vector<std::pair<int, int>> VisibleCopies() const;
    void Resume();

    std::vector<std::unique_ptr<CTextFrame>> m_items;
    QColor m_crText { 255, 80, 80 };
    QColor m_crHover { 255, 0, 0 };
    QColor m_crBack { 199, 220, 245 };
    int m_nInterval = 30;
    QRect m_rcArea;
    QFont m_font;
    QFont m_fontUnderline;
    int m_nHoverItem = -1;
    int m_nHoverX = 0;
    bool m_bHovering = false;
    std::vector<int> m_arrVisible;
    QTimer m_timer;
};
