/*
 * Scrolls the titles by moving x positions on a timer and repainting. Each item holds the x of its
 * copies in m_arrX, while m_arrVisible lists item indexes from left to right, one entry per copy,
 * so both must change together. Items are added first and Start is called afterwards, because it
 * measures them and places item 0. Tick then moves, drops and appends copies. Hovering stops the
 * timer, Resume restarts it, and a click reports the item's key.
 */
#include "frame/CScrollLink.h"

#include "net/AppMessage.h"
#include "net/AppMessageIds.h"

#include <google/protobuf/message.h>

#include <QFontMetrics>
#include <QMouseEvent>
#include <QPainter>

CScrollLink::CScrollLink(QWidget* parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("CScrollLink"));
    // Without tracking, Qt delivers move events only while a button is held, and hovering would go
    // unnoticed.
    setMouseTracking(true);
    m_font = font();
    m_font.setFamilies({ QStringLiteral("Noto Sans CJK SC"), QStringLiteral("SimSun"), QStringLiteral("sans-serif") });
    m_font.setPixelSize(12);
    m_font.setWeight(QFont::Medium);
    m_fontUnderline = m_font;
    m_fontUnderline.setUnderline(true);
    m_rcArea = rect();
    m_timer.setInterval(m_nInterval);
    connect(&m_timer, &QTimer::timeout, this, &CScrollLink::Tick);
}

CScrollLink::~CScrollLink()
{
    m_timer.stop();
}

void CScrollLink::SetInterval(int ms)
{
    m_nInterval = ms;
    m_timer.setInterval(ms);
}

bool CScrollLink::AddItem(const QString& text, const QString& key)
{
    m_items.push_back(std::make_unique<CTextFrame>(text, key));
    return true;
}

void CScrollLink::Clear()
{
    m_items.clear();
    // These are indexes into m_items and would point past its end once the items are gone.
    m_arrVisible.clear();
    m_nHoverItem = -1;
    if (m_bHovering) {
        m_bHovering = false;
        unsetCursor();
    }
    update();
}

bool CScrollLink::Start()
{
    if (m_items.empty())
        return false;
    m_timer.stop();
    // One entry, for item 0: every start begins the sequence anew, with that title entering at the
    // right edge.
    m_arrVisible.assign(1, 0);
    Measure();
    update();
    // Under a hovering mouse the scroll stays paused, yet true is returned; Resume starts the
    // timer when the mouse leaves the title.
    if (!m_bHovering)
        m_timer.start(m_nInterval);
    return true;
}

// Needs at least one item, which Start has checked. Items added later keep width 0 until the next
// Start.
void CScrollLink::Measure()
{
    const QFontMetrics fm(m_font);
    for (auto& item : m_items) {
        item->m_arrX.clear();
        item->m_nWidth = fm.horizontalAdvance(item->m_strText);
        item->m_nHeight = fm.height();
    }
    m_items[0]->m_arrX.push_back(m_rcArea.right());
}

void CScrollLink::Tick()
{
    if (m_items.empty())
        return;
    // 1. Move every copy one pixel left.
    for (auto& item : m_items)
        for (int& x : item->m_arrX)
            --x;

    // 3. Drop the leftmost copy once its right end has reached the left edge.
    if (!m_arrVisible.empty()) {
        CTextFrame& first = *m_items[static_cast<size_t>(m_arrVisible.front())];
        // A title 120 wide in an area starting at 0 is dropped at x = -120. Its position and its
        // m_arrVisible entry go together.
        if (!first.m_arrX.empty() && first.m_arrX.front() + first.m_nWidth <= m_rcArea.left()) {
            first.m_arrX.pop_front();
            m_arrVisible.erase(m_arrVisible.begin());
        }
    }
    if (m_arrVisible.empty()) {
        // Nothing left on screen (an area narrower than the gap): start over with item 0.
        m_arrVisible.push_back(0);
        m_items[0]->m_arrX.push_back(m_rcArea.right());
    }

    // 4. Append the next item when the newest copy has cleared the right edge by the gap.
    const int last = m_arrVisible.back();
    const CTextFrame& L = *m_items[static_cast<size_t>(last)];
    const int x = L.m_arrX.empty() ? m_rcArea.left() : L.m_arrX.back();
    // With a right edge of 599 and a title 100 wide, this first holds at x = 448. The title ends
    // at 548 and the next enters at 599.
    if (x + L.m_nWidth + kGap < m_rcArea.right()) {
        // The index wraps to 0 after the last item; with a single item, next equals last.
        const int next = (last + 1) % static_cast<int>(m_items.size());
        CTextFrame& N = *m_items[static_cast<size_t>(next)];
        // An item with a different key that is still on screen is not added again; the ticker
        // waits until its copy has been dropped.
        if (N.m_strKey != L.m_strKey || N.m_arrX.empty()) {
            if (N.m_arrX.empty()) {
                N.m_arrX.push_back(m_rcArea.right());
                m_arrVisible.push_back(next);
            }
        } else if (N.m_arrX.front() + N.m_nWidth <= m_rcArea.left() + 1) {
            N.m_arrX.push_back(m_rcArea.right());
            m_arrVisible.push_back(next);
        }
    }
    // 2. Draw.
    update();
}

std::vector<std::pair<int, int>> CScrollLink::VisibleCopies() const
{
    // The n-th entry of an item in m_arrVisible is that item's n-th copy.
    std::vector<std::pair<int, int>> out;
    // For a lone title re-entering, m_arrVisible is {0, 0} and m_arrX is {-99, 599}; counting per
    // item pairs the entries as (0, -99) and (0, 599).
    std::vector<size_t> seen(m_items.size(), 0);
    for (int idx : m_arrVisible) {
        const CTextFrame& it = *m_items[static_cast<size_t>(idx)];
        const size_t copy = seen[static_cast<size_t>(idx)]++;
        if (copy < it.m_arrX.size())
            out.emplace_back(idx, it.m_arrX[copy]);
    }
    return out;
}

int CScrollLink::HitTest(const QPoint& pos, int* copyX) const
{
    for (const auto& [idx, x] : VisibleCopies()) {
        const CTextFrame& it = *m_items[static_cast<size_t>(idx)];
        const int top = (m_rcArea.bottom() - m_rcArea.top() - it.m_nHeight) / 2;
        // The box is cut to the area, so the part of a title beyond either edge cannot be hit.
        const QRect r(QPoint(std::max(x, m_rcArea.left()), top),
            QPoint(std::min(x + it.m_nWidth, m_rcArea.right()), top + it.m_nHeight));
        if (r.contains(pos)) {
            if (copyX)
                *copyX = x;
            return idx;
        }
    }
    return -1;
}

void CScrollLink::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.fillRect(m_rcArea, m_crBack);
    p.setClipRect(m_rcArea);
    for (const auto& [idx, x] : VisibleCopies()) {
        const CTextFrame& it = *m_items[static_cast<size_t>(idx)];
        // The x comparison picks out one copy when an item has two; it holds because positions do
        // not move while hovering. Titles without a key are never highlighted.
        const bool hot = m_bHovering && idx == m_nHoverItem && x == m_nHoverX && !it.m_strKey.isEmpty();
        p.setFont(hot ? m_fontUnderline : m_font);
        p.setPen(hot ? m_crHover : m_crText);
        p.drawText(QRect(x, m_rcArea.top(), m_rcArea.right() - x + it.m_nWidth, m_rcArea.height()),
            Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, it.m_strText);
    }
}

void CScrollLink::resizeEvent(QResizeEvent* e)
{
    QWidget::resizeEvent(e);
    // Copies on screen keep their x; only those added from now on enter at the new right edge.
    m_rcArea = rect();
}

void CScrollLink::mouseMoveEvent(QMouseEvent* e)
{
    int x = 0;
    const int hit = HitTest(e->position().toPoint(), &x);
    m_nHoverItem = hit;
    if (!m_bHovering && hit != -1) {
        m_timer.stop();
        m_bHovering = true;
        m_nHoverX = x;
        setCursor(Qt::PointingHandCursor);
        update();
    } else if (m_bHovering && hit == -1) {
        Resume();
    }
    QWidget::mouseMoveEvent(e);
}

void CScrollLink::leaveEvent(QEvent* e)
{
    m_nHoverItem = -1;
    if (m_bHovering)
        Resume();
    QWidget::leaveEvent(e);
}

void CScrollLink::Resume()
{
    unsetCursor();
    m_bHovering = false;
    update();
    if (!m_items.empty())
        m_timer.start(m_nInterval);
}

void CScrollLink::mouseReleaseEvent(QMouseEvent* e)
{
    if (e->button() == Qt::LeftButton && m_bHovering && m_nHoverItem != -1
        && m_nHoverItem < static_cast<int>(m_items.size())) {
        // Copied, because a handler of the signal or event may reload the ticker and destroy the
        // item.
        const QString key = m_items[static_cast<size_t>(m_nHoverItem)]->m_strKey;
        if (!key.isEmpty()) {
            emit ItemClicked(key);
            if (QWidget* parent = parentWidget()) {
                // In the status bar, event() receives this and passes the text to OpenNotice as
                // the key.
                AppEvent ev(WM_APP_REPLY_ATTACHMENT, 0, 0);
                ev.setText(key.toStdString());
                SendAppEvent(parent, ev);
            }
        }
    }
    QWidget::mouseReleaseEvent(e);
}

#include "moc_CScrollLink.cpp"
