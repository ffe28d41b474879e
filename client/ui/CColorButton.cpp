/*
 * Paints a push button with a vertical gradient in place of the style's look. Enter and leave
 * events maintain hot_, and the colour methods combine it with the enabled and pressed states each
 * time paintEvent asks, so a change of state needs only a repaint.
 */
#include "ui/CColorButton.h"

#include <QLinearGradient>
#include <QPainter>
#include <QStyleOptionButton>

CColorButton::CColorButton(QWidget* parent)
    : CColorButton(QString(), parent)
{
}

CColorButton::CColorButton(const QString& text, QWidget* parent)
    : QPushButton(text, parent)
{
    setCursor(Qt::PointingHandCursor);
    setAttribute(Qt::WA_Hover);
}

void CColorButton::SetHot(bool hot)
{
    if (hot_ == hot)
        return;
    hot_ = hot;
    update();
}

void CColorButton::enterEvent(QEnterEvent* event)
{
    if (trackHover_)
        SetHot(true);
    QPushButton::enterEvent(event);
}

void CColorButton::leaveEvent(QEvent* event)
{
    // Cleared even with tracking off, so a hover begun before tracking was switched off does not
    // linger.
    SetHot(false);
    QPushButton::leaveEvent(event);
}

// Pressing swaps the two ends: light over dark normally, dark over light while down. The hot shade
// counts only while tracking is on.
QColor CColorButton::GradientTop() const
{
    if (!isEnabled())
        return LightColor();
    const QColor dark = hot_ && trackHover_ ? HotDarkColor() : DarkColor();
    return isDown() ? dark : LightColor();
}

QColor CColorButton::GradientBottom() const
{
    if (!isEnabled())
        return palette().color(QPalette::Disabled, QPalette::Button);
    const QColor dark = hot_ && trackHover_ ? HotDarkColor() : DarkColor();
    return isDown() ? LightColor() : dark;
}

QColor CColorButton::CaptionColor() const
{
    if (!isEnabled())
        return palette().color(QPalette::Disabled, QPalette::WindowText);
    return Qt::white;
}

void CColorButton::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    const QRect r = rect();
    // Flat push-button frame; the content lies inside a 2-pixel edge.
    p.fillRect(r, palette().color(QPalette::Button));
    p.setPen(isDown() ? palette().color(QPalette::Dark) : palette().color(QPalette::Mid));
    // A one-pixel outline reaches one pixel past the rectangle's size, so an 80 x 24 button draws
    // a 79 x 23 rectangle to stay inside.
    p.drawRect(r.adjusted(0, 0, -1, -1));
    const QRect content = r.adjusted(2, 2, -2, -2);
    QLinearGradient g(content.topLeft(), content.bottomLeft());
    g.setColorAt(0, GradientTop());
    g.setColorAt(1, GradientBottom());
    p.fillRect(content, g);
    if (!text().isEmpty()) {
        // Keeps a caption that is too long from running over the frame.
        p.setClipRect(content);
        p.setPen(CaptionColor());
        p.setFont(font());
        p.drawText(content, Qt::AlignCenter | Qt::TextSingleLine, text());
    }
}

#include "moc_CColorButton.cpp"
