/*
 * Cuts a horizontal strip into state images and paints the one that matches the button's
 * condition, with the caption on top. The mouse handlers keep two flags of their own, hover_ and
 * pressed_, which are combined with Qt's enabled and down state whenever the button paints. The
 * handlers ask for a repaint themselves, since the painting here replaces the style's.
 */
#include "ui/CMyTraButton.h"

#include "ui/CImgCtrl.h"

#include <QGuiApplication>
#include <QMouseEvent>
#include <QPainter>

CMyTraButton::CMyTraButton(QWidget* parent)
    : CMyTraButton(QString(), parent)
{
}

CMyTraButton::CMyTraButton(const QString& text, QWidget* parent)
    : QPushButton(text, parent)
{
    setAttribute(Qt::WA_Hover);
    setFlat(true);
}

bool CMyTraButton::LoadImages(int resourceId, int stateWidth, const QString& type)
{
    const QString suffix = type.toLower();
    // Type "PNG" with id 123 becomes ":/png/123.png"; the resource loader is asked only when that
    // yields no image.
    QImage strip(QStringLiteral(":/%1/%2.%1").arg(suffix).arg(resourceId));
    if (strip.isNull())
        strip = CImgCtrl::LoadResourceImage(resourceId);
    if (strip.isNull())
        return false;
    return LoadImages(strip, stateWidth);
}

bool CMyTraButton::LoadImages(const QImage& strip, int stateWidth)
{
    if (strip.isNull() || stateWidth <= 0)
        return false;
    // Premultiplied alpha, as the painter blends it.
    const QImage source = strip.hasAlphaChannel() ? strip.convertToFormat(QImage::Format_ARGB32_Premultiplied)
                                                  : strip.convertToFormat(QImage::Format_RGB32);
    // A strip 100 pixels wide with stateWidth 30 fills states 0 to 2, as the fourth would need
    // 120; states not reached keep their earlier image.
    for (int i = 0; i < 4 && (i + 1) * stateWidth <= source.width(); ++i)
        states_[i] = source.copy(i * stateWidth, 0, stateWidth, source.height());
    update();
    return true;
}

QImage CMyTraButton::StateImage(int state) const
{
    return state >= 0 && state < 4 ? states_[state] : QImage();
}

void CMyTraButton::SetStretch(bool stretch)
{
    stretch_ = stretch;
    update();
}

int CMyTraButton::CurrentState() const
{
    // The order decides: disabled comes first, then a button Qt holds down shows Pressed even
    // without the mouse over it, as with the space bar.
    if (!isEnabled())
        return Disabled;
    if (isDown())
        return Pressed;
    if (!hover_)
        return Normal;
    return pressed_ ? Pressed : Hover;
}

QColor CMyTraButton::CaptionColor() const
{
    return isEnabled() ? QColor(30, 30, 30) : QColor(100, 100, 100);
}

void CMyTraButton::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    const int state = CurrentState();
    const QImage& img = states_[state];
    if (!img.isNull()) {
        p.setRenderHint(QPainter::SmoothPixmapTransform);
        if (stretch_)
            p.drawImage(rect(), img);
        else
            p.drawImage(QPoint((width() - img.width()) / 2, (height() - img.height()) / 2), img);
    }
    if (!text().trimmed().isEmpty()) {
        QRect r = rect();
        if (state == Pressed)
            r.adjust(1, 1, 0, 0);
        p.setPen(CaptionColor());
        p.setFont(font());
        p.drawText(r, Qt::AlignCenter | Qt::TextSingleLine, text());
    }
}

void CMyTraButton::enterEvent(QEnterEvent* event)
{
    // Entering with the left button up means an earlier press is over, so a leftover pressed_ must
    // not draw Pressed.
    if (!(QGuiApplication::mouseButtons() & Qt::LeftButton))
        pressed_ = false;
    hover_ = true;
    update();
    QPushButton::enterEvent(event);
}

void CMyTraButton::leaveEvent(QEvent* event)
{
    hover_ = false;
    update();
    QPushButton::leaveEvent(event);
}

void CMyTraButton::mousePressEvent(QMouseEvent* event)
{
    pressed_ = true;
    QPushButton::mousePressEvent(event);
    update();
}

void CMyTraButton::mouseReleaseEvent(QMouseEvent* event)
{
    pressed_ = false;
    // Taken from the release point, so a drag that ends outside the button does not keep the hover
    // image.
    hover_ = rect().contains(event->position().toPoint());
    QPushButton::mouseReleaseEvent(event);
    update();
}

#include "moc_CMyTraButton.cpp"
