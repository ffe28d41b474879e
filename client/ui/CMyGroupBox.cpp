/*
 * Paints the whole group box itself. The setters store a colour, font, style or alignment and end
 * in Refresh, which asks for a repaint; paintEvent then draws from those stored fields.
 * EffectiveCaption picks the text and CaptionRect places it, and paintEvent uses both, so the
 * rectangle callers can query is the one painted.
 */
#include "ui/CMyGroupBox.h"

#include <QPainter>
#include <QPainterPath>

CMyGroupBox::CMyGroupBox(QWidget* parent)
    : CMyGroupBox(QString(), parent)
{
}

// Colours and font are copied from the widget here, once. A later setPalette or setFont on the box
// does not reach these copies; only the setters change them.
CMyGroupBox::CMyGroupBox(const QString& title, QWidget* parent)
    : QGroupBox(title, parent)
    , captionBg_(palette().color(QPalette::Button))
    , bodyBg_(palette().color(QPalette::Button))
    , captionText_(palette().color(QPalette::WindowText))
    , captionFont_(font())
{
}

CMyGroupBox& CMyGroupBox::Refresh()
{
    // update() only queues a paint, so a chain of setters normally ends in a single repaint.
    update();
    return *this;
}

CMyGroupBox& CMyGroupBox::SetBorderColor(const QColor& color)
{
    border_ = color;
    return Refresh();
}

CMyGroupBox& CMyGroupBox::SetCaptionTextColor(const QColor& color)
{
    captionText_ = color;
    return Refresh();
}

CMyGroupBox& CMyGroupBox::SetBackgroundColor(const QColor& caption, const QColor& body)
{
    captionBg_ = caption;
    bodyBg_ = body;
    return Refresh();
}

CMyGroupBox& CMyGroupBox::SetBackgroundColor(const QColor& color)
{
    return SetBackgroundColor(color, color);
}

CMyGroupBox& CMyGroupBox::SetBoxStyle(int style)
{
    style_ = style;
    return Refresh();
}

CMyGroupBox& CMyGroupBox::SetCaption(const QString& text)
{
    // The blanks widen the measured rectangle, so the frame line stops short of the text. An empty
    // text still stores two blanks, which keeps EffectiveCaption from falling back to title().
    caption_ = QLatin1Char(' ') + text + QLatin1Char(' ');
    return Refresh();
}

CMyGroupBox& CMyGroupBox::SetFontBold(bool bold)
{
    captionFont_.setWeight(bold ? QFont::Bold : QFont::Normal);
    return Refresh();
}

CMyGroupBox& CMyGroupBox::SetFontName(const QString& face, int)
{
    captionFont_.setFamily(face.left(31));
    return Refresh();
}

CMyGroupBox& CMyGroupBox::SetFontUnderline(bool underline)
{
    captionFont_.setUnderline(underline);
    return Refresh();
}

CMyGroupBox& CMyGroupBox::SetFontItalic(bool italic)
{
    captionFont_.setItalic(italic);
    return Refresh();
}

CMyGroupBox& CMyGroupBox::SetFontSize(int points)
{
    // QFont accepts only point sizes above zero; other values leave the size as it was.
    if (points > 0)
        captionFont_.setPointSize(points);
    return Refresh();
}

CMyGroupBox& CMyGroupBox::SetCaptionFont(const QFont& font)
{
    captionFont_ = font;
    return Refresh();
}

CMyGroupBox& CMyGroupBox::SetAlignment(int align)
{
    align_ = (align == AlignCenter || align == AlignRight) ? align : AlignLeft;
    return Refresh();
}

QString CMyGroupBox::EffectiveCaption() const
{
    if (!caption_.isEmpty())
        return caption_;
    return title().isEmpty() ? QString() : QLatin1Char(' ') + title() + QLatin1Char(' ');
}

QRect CMyGroupBox::CaptionRect() const
{
    const QRect r = rect().adjusted(1, 1, -1, -1);
    const QString caption = EffectiveCaption();
    const QFontMetrics fm(captionFont_);
    const int cx = caption.isEmpty() ? 0 : fm.horizontalAdvance(caption);
    const int cy = caption.isEmpty() ? 0 : fm.height();
    if (style_ == 0) {
        switch (align_) {
        case AlignCenter:
            return QRect(r.left() + (r.width() - cx) / 2, r.top(), cx, cy);
        case AlignRight:
            // right() is the last pixel inside, hence the + 1. In a box 200 wide r spans 1 to 198;
            // a caption 50 wide starts at 139 and leaves 10 pixels free.
            return QRect(r.right() + 1 - 10 - cx, r.top(), cx, cy);
        default:
            return QRect(r.left() + 10, r.top(), cx, cy);
        }
    }
    switch (align_) {
    case AlignCenter:
        return QRect(r.left() + (r.width() - cx) / 2, r.top() + 2, cx, cy);
    case AlignRight:
        return QRect(r.right() + 1 - 2 - cx, r.top() + 2, cx, cy);
    default:
        return QRect(r.left() + 2, r.top() + 2, cx, cy);
    }
}

void CMyGroupBox::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    // The half-pixel inset centres the one-pixel pen on whole pixels, which keeps straight edges
    // sharp under antialiasing.
    const QRectF r = QRectF(rect().adjusted(1, 1, -1, -1)).adjusted(0.5, 0.5, -0.5, -0.5);
    const QString caption = EffectiveCaption();
    const QRect cap = CaptionRect();
    const int cy = cap.height();
    p.setPen(QPen(border_, 1));
    if (style_ == 0) {
        p.setBrush(Qt::NoBrush);
        // The frame starts half a caption height lower, so its top line runs behind the middle of
        // the text. The fill below must come after it to blank that stretch of line.
        p.drawRoundedRect(r.adjusted(0, cy / 2, 0, 0), 5, 5);
        if (!caption.isEmpty())
            p.fillRect(cap, captionBg_);
    } else {
        p.setBrush(captionBg_);
        p.drawRoundedRect(r, 5, 5);
        p.setBrush(bodyBg_);
        // The body covers everything under the caption band: a caption 16 high gets a band of 20,
        // two pixels above the text and two below.
        p.drawRect(r.adjusted(0, cy + 4, 0, 0));
    }
    if (!caption.isEmpty()) {
        p.setFont(captionFont_);
        p.setPen(captionText_);
        p.drawText(cap, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine | Qt::TextDontClip, caption);
    }
}

#include "moc_CMyGroupBox.cpp"
