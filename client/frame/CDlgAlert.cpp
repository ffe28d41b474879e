/*
 * Puts up a short text in a frameless window that rises into the bottom right corner of the
 * primary screen's work area, then closes and frees itself. ShowAlert creates the window and
 * SlideIn starts both the movement and the closing timer, so a caller need not keep the returned
 * pointer. The whole face is painted by hand, and painting and mouse clicks take the close cross
 * from the same rectangle. No list of alerts is kept: OpenAlerts picks them out of the
 * application's top-level windows.
 */
#include "frame/CDlgAlert.h"

#include <QApplication>
#include <QMouseEvent>
#include <QPainter>
#include <QPropertyAnimation>
#include <QScreen>
#include <QTimer>

namespace {
constexpr int kCaptionHeight = 26;
const QColor kBorder(27, 147, 186);
const QColor kCaption(213, 228, 242);
const QColor kText(28, 67, 119);

// At the fixed width of 267, right() is 266, so the box covers x 244 to 259 and y 5 to 20, inside
// the 26 pixel caption.
QRect CloseBox(const QRect& r)
{
    return QRect(r.right() - 22, 5, 16, 16);
}
} // namespace

CDlgAlert::CDlgAlert(const QString& text, QWidget* owner)
    : QWidget(owner, Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint | Qt::WindowDoesNotAcceptFocus)
    , m_strText(text)
{
    // Closing deletes the object, so a pointer from ShowAlert must not be used after the alert has
    // closed.
    setAttribute(Qt::WA_DeleteOnClose);
    setAttribute(Qt::WA_ShowWithoutActivating);
    setObjectName(QStringLiteral("CDlgAlert"));
    setWindowTitle(Title());
    resize(kWidth, kHeight);
}

CDlgAlert* CDlgAlert::ShowAlert(const QString& text, QWidget* owner, int closeAfterMs)
{
    auto* alert = new CDlgAlert(text, owner);
    alert->SlideIn(closeAfterMs);
    return alert;
}

QList<CDlgAlert*> CDlgAlert::OpenAlerts()
{
    QList<CDlgAlert*> out;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* a = qobject_cast<CDlgAlert*>(w); a && a->isVisible())
            out.push_back(a);
    return out;
}

void CDlgAlert::SlideIn(int closeAfterMs)
{
    QScreen* screen = QGuiApplication::primaryScreen();
    const QRect work = screen ? screen->availableGeometry() : QRect(0, 0, 1440, 900);
    // QRect's right() and bottom() are the last pixels inside. A 1440 x 900 work area at the
    // origin gives 1439 and 899, so the target starts at (1168, 763) and the slide starts at y
    // 900, just out of sight.
    m_target = QRect(work.right() - kWidth - 4, work.bottom() - kHeight - 4, kWidth, kHeight);
    const QRect start(m_target.left(), work.bottom() + 1, kWidth, kHeight);
    setGeometry(start);
    show();
    auto* anim = new QPropertyAnimation(this, "geometry", this);
    anim->setDuration(300);
    anim->setStartValue(start);
    anim->setEndValue(m_target);
    anim->start(QAbstractAnimation::DeleteWhenStopped);
    m_anim = anim;
    // The delay runs from the start of the slide, so its 300 ms are part of it. With the alert as
    // context, the call is dropped if a click has already closed and deleted the window.
    QTimer::singleShot(closeAfterMs, this, &QWidget::close);
}

void CDlgAlert::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    const QRect r = rect();
    p.fillRect(r, Qt::white);
    p.fillRect(QRect(0, 0, r.width(), kCaptionHeight), kCaption);
    p.setPen(kBorder);
    p.drawRect(r.adjusted(0, 0, -1, -1));

    QFont f = font();
    f.setFamilies({ QStringLiteral("SimSun"), QStringLiteral("Noto Sans CJK SC"), QStringLiteral("sans-serif") });
    f.setPixelSize(12);
    f.setBold(true);
    p.setFont(f);
    p.setPen(kText);
    p.drawText(QRect(10, 0, r.width() - 40, kCaptionHeight), Qt::AlignVCenter | Qt::AlignLeft, Title());

    // Close box: a plain cross.
    const QRect cb = CloseBox(r);
    p.setPen(QPen(kText, 1.6));
    p.drawLine(cb.topLeft() + QPoint(4, 4), cb.bottomRight() - QPoint(4, 4));
    p.drawLine(cb.topRight() + QPoint(-4, 4), cb.bottomLeft() + QPoint(4, -4));

    // Alert icon: a rounded orange badge with "!".
    const QRect icon(14, kCaptionHeight + 20, 32, 32);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(245, 166, 35));
    p.drawEllipse(icon);
    p.setPen(Qt::white);
    f.setPixelSize(22);
    p.setFont(f);
    p.drawText(icon, Qt::AlignCenter, QStringLiteral("!"));

    f.setBold(false);
    f.setPixelSize(13);
    p.setFont(f);
    p.setPen(kText);
    p.drawText(QRect(58, kCaptionHeight + 8, r.width() - 68, r.height() - kCaptionHeight - 16),
        Qt::AlignVCenter | Qt::AlignLeft | Qt::TextWordWrap, m_strText);
}

void CDlgAlert::mousePressEvent(QMouseEvent* e)
{
    if (CloseBox(rect()).contains(e->position().toPoint()))
        close();
}

#include "moc_CDlgAlert.cpp"
