/*
 * Shows a one-line link that styles, sizes and paints itself on top of QLabel. Changes of address,
 * text or underline go through ApplyStyle, which refreshes font and tooltip, and changes that can
 * alter the size also go through FitToText. The hover flag set by the enter and leave events
 * drives both the colour and the underline.
 */
#include "ui/CHyperLink2.h"

#include "app/OpenUrl.h"

#include <QMouseEvent>
#include <QPainter>

namespace {
// A 24-pixel cell with 6-pixel average character width: the text face at 12 pixels
// centred in a 24-pixel line.
constexpr int kCellHeight = 24;
constexpr int kTextPixels = 12;
} // namespace

CHyperLink2::CHyperLink2(QWidget* parent)
    : CHyperLink2(QString(), QString(), parent)
{
}

CHyperLink2::CHyperLink2(const QString& text, const QString& url, QWidget* parent)
    : QLabel(text, parent)
    , url_(url)
{
    setCursor(Qt::PointingHandCursor);
    setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    QFont f = font();
    f.setPixelSize(kTextPixels);
    setFont(f);
    if (text.isEmpty() && !url.isEmpty())
        setText(url);
    ApplyStyle();
    FitToText();
}

CHyperLink2::FontSpec CHyperLink2::LinkFontSpec(int height, int, int)
{
    return { height < 24 ? 24 : height, 6, 6 };
}

void CHyperLink2::SetURL(const QString& url)
{
    url_ = url;
    if (text().isEmpty())
        setText(url);
    ApplyStyle();
    FitToText();
}

QString CHyperLink2::GetURL() const
{
    return url_.isEmpty() ? text() : url_;
}

void CHyperLink2::SetColours(const QColor& link, const QColor& visited, const QColor& hover)
{
    link_ = link;
    visited_ = visited;
    hoverColour_ = hover;
    update();
}

void CHyperLink2::SetVisited(bool visited)
{
    visited_flag_ = visited;
    update();
}

void CHyperLink2::SetUnderline(int mode)
{
    underline_ = mode;
    ApplyStyle();
}

void CHyperLink2::SetAutoSize(bool on)
{
    autoSize_ = on;
    FitToText();
}

void CHyperLink2::SetLinkText(const QString& text)
{
    setText(text);
    ApplyStyle();
    FitToText();
}

QColor CHyperLink2::CurrentColour() const
{
    if (hover_)
        return hoverColour_;
    return visited_flag_ ? visited_ : link_;
}

void CHyperLink2::ApplyStyle()
{
    QFont f = font();
    // A mode other than UnderlineAlways and UnderlineHover gives no underline.
    f.setUnderline(underline_ == UnderlineAlways || (underline_ == UnderlineHover && hover_));
    setFont(f);
    setToolTip(GetURL());
    update();
}

QSize CHyperLink2::sizeHint() const
{
    QFont f = font();
    // Measured as underlined whatever the current state, so the size does not depend on hovering.
    f.setUnderline(true);
    const QFontMetrics fm(f);
    return QSize(fm.horizontalAdvance(text()) + 2, qMax(kCellHeight, fm.height()));
}

void CHyperLink2::FitToText()
{
    if (!autoSize_)
        return;
    const QRect old = geometry();
    const QSize s = sizeHint();
    int x = old.x();
    // Keeps the edge or centre the text is aligned to. Right-aligned, a link at x 100 and 80 wide
    // that shrinks to 60 moves to 179 + 1 - 60 = 120, so its right edge stays put.
    if (alignment() & Qt::AlignHCenter)
        x = old.center().x() - s.width() / 2;
    else if (alignment() & Qt::AlignRight)
        x = old.right() + 1 - s.width();
    // Keeps the vertical centre: a height of 40 at y 10 that becomes 24 moves to y 18.
    const int y = old.height() > 0 ? old.y() + (old.height() - s.height()) / 2 : old.y();
    setGeometry(x, y, s.width(), s.height());
}

void CHyperLink2::enterEvent(QEnterEvent* event)
{
    hover_ = true;
    ApplyStyle();
    QLabel::enterEvent(event);
}

void CHyperLink2::leaveEvent(QEvent* event)
{
    hover_ = false;
    ApplyStyle();
    QLabel::leaveEvent(event);
}

void CHyperLink2::mouseReleaseEvent(QMouseEvent* event)
{
    // Qt sends the release to the widget that was pressed, so dragging off the link before letting
    // go cancels the click.
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint())) {
        const QString address = GetURL().trimmed();
        if (IsWebUrl(QUrl(address)))
            OpenUrl(address);
        // Emitted whether or not an address was opened. The link does not mark itself visited;
        // that takes a SetVisited call. A slot must not delete the link directly, as the base
        // handler still runs on it afterwards.
        emit clicked();
    }
    QLabel::mouseReleaseEvent(event);
}

void CHyperLink2::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setFont(font());
    p.setPen(CurrentColour());
    p.drawText(rect(), int(alignment()) | Qt::TextSingleLine, text());
}

#include "moc_CHyperLink2.cpp"
