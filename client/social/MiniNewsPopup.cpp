/*
 * Runs a small skinned notice window that can be placed at the bottom right of the screen. Create
 * makes the window and its item table, SetBackground supplies the skin that Compose needs, and
 * Redraw composes everything into a back buffer that OnPaint copies to the screen. PopupWindow
 * forwards mouse events to the handlers here, which keep the hovered and pressed item and redraw
 * when either changes. A completed click is posted to the window as an event and comes back
 * through OnItemClick. The window may be deleted on its own, so code tests m_window before using
 * it.
 */
#include "social/MiniNewsPopup.h"

#include "app/OpenUrl.h"

#include <QApplication>
#include <QEvent>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QImage>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QPainterPath>
#include <QRegion>
#include <QScreen>
#include <QWidget>
#include <algorithm>

namespace {

// Skin layout: the frame occupies (0,0)-(80,60) with these borders; the close box's
// three states lie at y 60 (40 x 18 each), the view button's at y 80 (50 x 20 each).
constexpr int kFrameW = 80, kFrameH = 60;
// These borders leave a middle patch of 10 by 5 pixels (80 - 35 - 35 and 60 - 25 - 30), which
// DrawSkinFrame stretches.
constexpr int kBorderL = 35, kBorderT = 25, kBorderR = 35, kBorderB = 30;
constexpr int kCloseStripY = 60;

const QColor kLinkHoverText(22, 122, 235);
const QColor kItemText(12, 78, 124);

// Carries the clicked item's id. PopupWindow::event casts to this class on the event type alone,
// so no other class may be posted with that type.
class ItemClickEvent : public QEvent {
public:
    explicit ItemClickEvent(int id)
        : QEvent(static_cast<QEvent::Type>(MiniNewsPopup::WM_NEWSPOPUP_ITEMCLICK))
        , id(id)
    {
    }
    int id;
};

QFont PopupFont()
{
    // The system's default GUI font face, bold, 12 pixels high.
    QFont f = QApplication::font();
    // A pixel size keeps the text height independent of the screen's DPI, as the item rectangles
    // are fixed in pixels too.
    f.setPixelSize(12);
    f.setWeight(QFont::Bold);
    return f;
}

// The width a double-byte (CJK) character takes in `fm`: the widest character the
// bitmap fonts of the original had was exactly one ideograph wide.
int DoubleByteWidth(const QFontMetrics& fm)
{
    // Taking the larger value keeps this from falling below the width that the layout gives to
    // ASCII characters.
    return std::max(fm.horizontalAdvance(QChar(0x4E2D)), fm.averageCharWidth());
}

} // namespace

// The popup's window: hands every event to its MiniNewsPopup.
class MiniNewsPopup::PopupWindow : public QWidget {
public:
    explicit PopupWindow(MiniNewsPopup* owner)
        : QWidget(nullptr, Qt::Tool | Qt::WindowStaysOnTopHint | Qt::FramelessWindowHint)
        , m_owner(owner)
    {
        // Qt does not clear the background before painting with this attribute, so OnPaint must
        // cover the whole dirty rectangle.
        setAttribute(Qt::WA_OpaquePaintEvent);
        // Without tracking, moves arrive just while a button is held and hovering would go
        // unnoticed.
        setMouseTracking(true);
        setObjectName(QStringLiteral("Rivur_MiniNews"));
    }
    ~PopupWindow() override
    {
        if (m_owner)
            m_owner->OnDestroyed();
    }
    void Detach() { m_owner = nullptr; }

protected:
    bool event(QEvent* e) override
    {
        if (e->type() == static_cast<QEvent::Type>(WM_NEWSPOPUP_ITEMCLICK)) {
            const int id = static_cast<ItemClickEvent*>(e)->id;
            if (m_owner && id >= 0)
                m_owner->OnItemClick(id);
            return true;
        }
        return QWidget::event(e);
    }
    void mouseMoveEvent(QMouseEvent* e) override
    {
        if (m_owner)
            m_owner->OnMouseMove(e->position().toPoint(), e->globalPosition().toPoint());
    }
    void mousePressEvent(QMouseEvent* e) override
    {
        if (m_owner && e->button() == Qt::LeftButton)
            m_owner->OnLeftDown(e->position().toPoint(), e->globalPosition().toPoint());
    }
    void mouseReleaseEvent(QMouseEvent* e) override
    {
        if (m_owner && e->button() == Qt::LeftButton)
            m_owner->OnLeftUp(e->position().toPoint());
    }
    void leaveEvent(QEvent*) override
    {
        if (m_owner)
            m_owner->OnMouseLeave();
    }
    void paintEvent(QPaintEvent* e) override
    {
        QPainter p(this);
        if (m_owner)
            m_owner->OnPaint(p, e->rect());
    }

private:
    MiniNewsPopup* m_owner;
};

MiniNewsPopup::MiniNewsPopup()
    : m_arrowCursor(Qt::ArrowCursor)
    , m_handCursor(Qt::PointingHandCursor)
{
    // Fonts need the application object. A popup constructed before it exists gets its fonts in
    // Create instead.
    if (QCoreApplication::instance()) {
        m_titleFont = PopupFont();
        m_headlineFont = PopupFont();
    }
}

MiniNewsPopup::~MiniNewsPopup()
{
    // A window can only be destroyed while the application object still exists.
    if (m_window && QCoreApplication::instance()) {
        // Detaching first keeps the window's destructor from calling OnDestroyed on an owner that
        // is itself being destroyed, which also means no quit event is posted on this path.
        static_cast<PopupWindow*>(m_window.data())->Detach();
        delete m_window.data();
    }
}

int MiniNewsPopup::Create()
{
    // Returns 0 and changes nothing when a window already exists; 1 means a new one was made.
    if (m_window)
        return 0;
    if (!QCoreApplication::instance())
        return 0;
    if (!m_iconFetched) {
        m_programIcon = QApplication::windowIcon();
        m_iconFetched = true;
    }
    m_titleFont = PopupFont();
    m_headlineFont = PopupFont();

    auto* w = new PopupWindow(this);
    m_window = w;
    m_title = QStringLiteral("温馨提示");
    w->setWindowTitle(m_title);
    if (!m_programIcon.isNull())
        w->setWindowIcon(m_programIcon);
    w->setGeometry(0, 0, kWidth, kHeight);
    w->setFixedSize(kWidth, kHeight);

    // OnItemClick drops ids that are not below the item count, so with four entries the ids must
    // stay within 0 to 3. Item texts start empty again with each new window.
    m_items.clear();
    const struct {
        int id, x, y, w, h;
    } table[] = { { kCloseBox, 260, 1, 40, 18 }, { kViewButton, 245, 175, 50, 20 }, { kHeadline, 8, 26, 284, 20 },
        { kBody, 8, 51, 284, 114 } };
    for (const auto& t : table) {
        MiniNewsItem item;
        item.id = t.id;
        item.x = t.x;
        item.y = t.y;
        item.width = t.w;
        item.height = t.h;
        item.hit = QRect(t.x, t.y, t.w, t.h);
        m_items.push_back(item);
    }

    // Rounded corners: the region of a rounded rectangle (0,0)-(301,201) with 5 x 5 ellipses.
    QPainterPath path;
    path.addRoundedRect(QRectF(0, 0, kWidth + 1, kHeight + 1), 2.5, 2.5);
    // The mask cuts the corners off the window itself, so they are neither drawn nor take mouse
    // clicks.
    w->setMask(QRegion(path.toFillPolygon().toPolygon()));
    return 1;
}

bool MiniNewsPopup::WindowAlive()
{
    return !m_window.isNull();
}

// A null skin keeps the previous one, but the title colour is still reset and a redraw tried. The
// result is 1 even when that redraw could not compose anything.
int MiniNewsPopup::SetBackground(const QPixmap& skin)
{
    if (!skin.isNull()) {
        // RGB(255,0,255) is the transparent colour of the frame's corners.
        QImage img = skin.toImage().convertToFormat(QImage::Format_ARGB32);
        // The comparison ignores alpha, so the key colour matches whatever alpha the skin had.
        // Writing 0 makes the pixel fully transparent.
        for (int y = 0; y < img.height(); ++y) {
            auto* line = reinterpret_cast<QRgb*>(img.scanLine(y));
            for (int x = 0; x < img.width(); ++x)
                if ((line[x] & 0xFFFFFF) == 0xFF00FF)
                    line[x] = 0;
        }
        m_skin = QPixmap::fromImage(img);
    }
    m_titleColor = QColor(0, 0, 0);
    Redraw();
    return 1;
}

// The window caption changes at once, but the title drawn inside the popup follows with the next
// Redraw.
void MiniNewsPopup::SetTitle(const QString& title)
{
    m_title = title;
    if (m_window)
        m_window->setWindowTitle(title);
}

QString MiniNewsPopup::Title() const
{
    return m_title;
}

// Needs the items from Create, as unknown ids are ignored, and a Redraw afterwards to become
// visible.
void MiniNewsPopup::SetItemText(int id, const QString& text)
{
    for (auto& item : m_items)
        if (item.id == id)
            item.text = text;
}

int MiniNewsPopup::Redraw()
{
    if (!WindowAlive())
        return 0;
    if (!Compose())
        return 0;
    // A hidden window just gets its buffer refreshed; showing it later paints from that buffer.
    if (m_window->isVisible())
        m_window->update();
    return 1;
}

void MiniNewsPopup::ShowAtBottomRight()
{
    if (!WindowAlive())
        return;
    QScreen* screen = m_window->screen() ? m_window->screen() : QGuiApplication::primaryScreen();
    if (screen) {
        const QRect work = screen->availableGeometry();
        // The available area excludes reserved space such as task bars. With an area of 1920 by
        // 1040 at (0,0) and a popup of 300 by 200, the popup goes to (1620, 840).
        m_window->move(work.x() + work.width() - m_window->width(), work.y() + work.height() - m_window->height());
    }
    m_window->show();
    m_window->raise();
    m_window->activateWindow();
    m_window->update();
}

void MiniNewsPopup::Hide()
{
    if (m_window)
        m_window->hide();
}

void MiniNewsPopup::Destroy()
{
    // Deleting the window runs OnDestroyed through its destructor, which resets the state here.
    if (m_window)
        delete m_window.data();
}

// Resets what belonged to the lost window, including the link, which must be set again after the
// next Create. The skin is kept for that next window.
void MiniNewsPopup::OnDestroyed()
{
    m_items.clear();
    m_hover = -1;
    m_pressed = -1;
    m_backBuffer = QPixmap();
    m_link.clear();
    m_tracking = 0;
    m_dragging = false;
    if (m_quitOnDestroy && QCoreApplication::instance())
        QCoreApplication::postEvent(QCoreApplication::instance(), new QEvent(QEvent::Quit));
}

bool MiniNewsPopup::Compose()
{
    if (m_skin.isNull() || !m_window)
        return false;
    const QRect client = m_window->rect();
    if (m_backBuffer.isNull() || m_backBuffer.size() != client.size())
        m_backBuffer = QPixmap(client.size());
    // Covers the previous drawing and supplies the colour behind the transparent parts of the
    // skin.
    m_backBuffer.fill(m_window->palette().color(QPalette::Button));

    QPainter p(&m_backBuffer);
    DrawSkinFrame(p, client);

    // For a client width of 300 the title is 242 wide and ends before x 250, clear of the close
    // box at 260. With an icon, setLeft moves the left edge to 33 and keeps the right one, leaving
    // 217.
    QRect titleRect(8, 5, client.width() - 50 - 8, 21 - 5);
    const QIcon icon = m_window->windowIcon().isNull() ? m_programIcon : m_window->windowIcon();
    if (!icon.isNull()) {
        icon.paint(&p, QRect(8, 5, 16, 16));
        titleRect.setLeft(33);
    }
    if (!m_title.isEmpty()) {
        p.setFont(m_titleFont);
        p.setPen(m_titleColor);
        const QFontMetrics fm(m_titleFont);
        p.drawText(titleRect, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine,
            fm.elidedText(m_title, Qt::ElideRight, titleRect.width()));
    }
    for (const auto& item : m_items) {
        if (item.id == kCloseBox || item.id == kViewButton)
            DrawImageItem(p, item);
        else
            DrawTextItem(p, item);
    }
    return true;
}

void MiniNewsPopup::DrawSkinFrame(QPainter& p, const QRect& client)
{
    const int w = client.width(), h = client.height();
    const int midW = kFrameW - kBorderL - kBorderR; // 10
    const int midH = kFrameH - kBorderT - kBorderB; // 5
    // Corners, unscaled (magenta already keyed out).
    p.drawPixmap(QPoint(0, 0), m_skin, QRect(0, 0, kBorderL, kBorderT));
    p.drawPixmap(QPoint(w - kBorderR, 0), m_skin, QRect(kFrameW - kBorderR, 0, kBorderR, kBorderT));
    p.drawPixmap(QPoint(0, h - kBorderB), m_skin, QRect(0, kFrameH - kBorderB, kBorderL, kBorderB));
    p.drawPixmap(
        QPoint(w - kBorderR, h - kBorderB), m_skin, QRect(kFrameW - kBorderR, kFrameH - kBorderB, kBorderR, kBorderB));
    // Edges and centre, stretched.
    const int innerW = w - kBorderL - kBorderR, innerH = h - kBorderT - kBorderB;
    // At 300 by 200 the inner area is 230 by 145. The edges stretch along one direction and the
    // centre along both, so the corners keep their shape.
    p.drawPixmap(QRect(kBorderL, 0, innerW, kBorderT), m_skin, QRect(kBorderL, 0, midW, kBorderT));
    p.drawPixmap(
        QRect(kBorderL, h - kBorderB, innerW, kBorderB), m_skin, QRect(kBorderL, kFrameH - kBorderB, midW, kBorderB));
    p.drawPixmap(QRect(0, kBorderT, kBorderL, innerH), m_skin, QRect(0, kBorderT, kBorderL, midH));
    p.drawPixmap(
        QRect(w - kBorderR, kBorderT, kBorderR, innerH), m_skin, QRect(kFrameW - kBorderR, kBorderT, kBorderR, midH));
    p.drawPixmap(QRect(kBorderL, kBorderT, innerW, innerH), m_skin, QRect(kBorderL, kBorderT, midW, midH));
}

void MiniNewsPopup::DrawImageItem(QPainter& p, const MiniNewsItem& item)
{
    if (item.id == kViewButton)
        return; // a hit area only
    // The offset picks the state in the strip: 0 normal, 40 hovered, 80 pressed. Pressed is tested
    // first and wins when both apply.
    int sx = 0;
    if (m_pressed == item.id)
        sx = 2 * item.width;
    else if (m_hover == item.id)
        sx = item.width;
    p.drawPixmap(QPoint(item.x, item.y), m_skin, QRect(sx, kCloseStripY, item.width, item.height));
}

void MiniNewsPopup::DrawTextItem(QPainter& p, const MiniNewsItem& item)
{
    if (item.text.isEmpty())
        return;
    p.setPen(m_hover == item.id && !m_link.isEmpty() ? kLinkHoverText : kItemText);
    if (item.id == kHeadline) {
        p.setFont(m_headlineFont);
        const QFontMetrics fm(m_headlineFont);
        p.drawText(QRect(item.x, item.y, item.width, item.height), Qt::AlignCenter | Qt::TextSingleLine,
            fm.elidedText(item.text, Qt::ElideRight, item.width));
    } else {
        p.setFont(m_titleFont);
        // The last argument is an x coordinate, not a width: body text runs from 8 to the limit at
        // 284.
        DrawWrappedText(p, item.text, item.x, item.y, 284);
    }
}

// Places characters one by one using two fixed widths rather than real glyph widths. The limit is
// tested after a character is placed: with limit 284, a 12 wide character at x 280 stays on its
// line, x becomes 292, and the next character starts a new line at `left`.
std::vector<MiniNewsPopup::Glyph> MiniNewsPopup::LayoutWrappedText(
    const QString& text, int avgWidth, int maxWidth, int left, int top, int rightLimit)
{
    std::vector<Glyph> glyphs;
    int x = 0, y = 0;
    auto advance = [&](int w) {
        if (rightLimit < w)
            return;
        // Position starts at (0,0), so the first call lifts it to (left, top).
        x = std::max(x, left);
        y = std::max(y, top);
        x += w;
        if (x > rightLimit) {
            x = left;
            y += kLineHeight;
        }
    };
    // Two empty steps indent the first line: with average width 6 and left 8, the first character
    // sits at x 20. Later lines begin at 8.
    advance(avgWidth);
    advance(avgWidth);
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (c == u'\t') {
            for (int k = 0; k < 4; ++k)
                advance(avgWidth);
        } else if (c == u'\r') {
            // A carriage return followed by a line feed counts as one break, hence the skipped
            // character.
            y += kLineHeight;
            x = left;
            if (i + 1 < text.size() && text.at(i + 1) == u'\n')
                ++i;
        } else if (c == u'\n') {
            y += kLineHeight;
            x = left;
        } else if (c.unicode() >= 0x80) {
            QString ch(c);
            // A surrogate pair is kept together as one glyph with one width; splitting it would
            // draw two broken characters.
            if (c.isHighSurrogate() && i + 1 < text.size() && text.at(i + 1).isLowSurrogate())
                ch += text.at(++i);
            glyphs.push_back({ ch, QPoint(x, y) });
            advance(maxWidth);
        } else {
            glyphs.push_back({ QString(c), QPoint(x, y) });
            advance(avgWidth);
        }
    }
    return glyphs;
}

void MiniNewsPopup::DrawWrappedText(QPainter& p, const QString& text, int left, int top, int rightLimit)
{
    const QFontMetrics fm(p.font());
    // The layout gives the top of each line while drawText expects the baseline, so the ascent is
    // added when drawing.
    const auto glyphs = LayoutWrappedText(text, fm.averageCharWidth(), DoubleByteWidth(fm), left, top, rightLimit);
    for (const auto& g : glyphs)
        p.drawText(QPoint(g.pos.x(), g.pos.y() + fm.ascent()), g.ch);
}

int MiniNewsPopup::HitTest(int x, int y) const
{
    for (const auto& item : m_items)
        if (item.hit.contains(x, y))
            return item.id;
    return -1;
}

void MiniNewsPopup::OnMouseMove(const QPoint& pos, const QPoint& globalPos)
{
    if (m_dragging && m_window) {
        // The offset keeps the pointer at the same spot of the popup. Pressed at (1000,700) with
        // the window at (900,600), the offset is (100,100), and a move to (1010,705) puts the
        // window at (910,605).
        m_window->move(globalPos - m_dragOffset);
        return;
    }
    m_tracking = 1;
    const int hit = HitTest(pos.x(), pos.y());
    if (hit != m_hover) {
        m_hover = hit;
        Redraw();
    }
    const Qt::CursorShape want
        = (hit >= 0 && hit != kCloseBox && !m_link.isEmpty()) ? Qt::PointingHandCursor : Qt::ArrowCursor;
    // The window's real cursor is compared too, because a newly created window may not have the
    // shape remembered from the previous one.
    if (want != m_currentCursor || (m_window && m_window->cursor().shape() != want)) {
        m_currentCursor = want;
        if (m_window)
            m_window->setCursor(want == Qt::PointingHandCursor ? m_handCursor : m_arrowCursor);
    }
}

void MiniNewsPopup::OnLeftDown(const QPoint& pos, const QPoint& globalPos)
{
    const int hit = HitTest(pos.x(), pos.y());
    if (hit < 0) {
        // A press outside every item drags the popup as if on a caption.
        m_dragging = true;
        m_dragOffset = globalPos - (m_window ? m_window->pos() : QPoint());
        return;
    }
    if (hit != m_pressed) {
        m_pressed = hit;
        Redraw();
    }
}

void MiniNewsPopup::OnLeftUp(const QPoint& pos)
{
    if (m_dragging) {
        m_dragging = false;
        return;
    }
    if (m_pressed < 0)
        return;
    // A click counts when press and release hit the same item. Posting it lets the pressed state
    // be reset and redrawn before OnItemClick may hide the window.
    if (HitTest(pos.x(), pos.y()) == m_pressed && m_window)
        QCoreApplication::postEvent(m_window, new ItemClickEvent(m_pressed));
    m_pressed = -1;
    Redraw();
}

void MiniNewsPopup::OnMouseLeave()
{
    // Leaving the popup also cancels a press, so a release that follows triggers no click.
    if (m_hover != -1 || m_pressed != -1) {
        m_hover = -1;
        m_pressed = -1;
        Redraw();
    }
    m_tracking = 0;
}

void MiniNewsPopup::OnPaint(QPainter& p, const QRect& dirty)
{
    // Composes on demand if nothing was drawn yet. Without a skin that fails, and a plain fill
    // covers the area instead.
    if (m_backBuffer.isNull() && !Compose()) {
        p.fillRect(dirty, m_window ? m_window->palette().color(QPalette::Button) : QColor(Qt::lightGray));
        return;
    }
    p.drawPixmap(dirty, m_backBuffer, dirty);
}

void MiniNewsPopup::OnItemClick(int id)
{
    if (id < 0 || id >= static_cast<int>(m_items.size()))
        return;
    // The close box goes straight to Hide. Other items open the link if one is set, then hide the
    // popup unless m_hideAfterClick is 0.
    if (id != kCloseBox) {
        if (!m_link.isEmpty())
            OpenUrl(m_link); // opens only http and https addresses
        if (m_hideAfterClick == 0)
            return;
    }
    Hide();
}
