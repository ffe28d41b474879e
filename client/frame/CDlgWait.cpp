/*
 * Shows a waiting strip and holds back input by filtering the events of the whole application. The
 * show and hide events do the real work: showing starts the animation, the filter and the second
 * count, and hiding stops the count and removes the filter. ShowAt, HideBusy and the timeout
 * therefore only change visibility. The m_bHooked flag keeps installing and removing in pairs.
 */
#include "frame/CDlgWait.h"

#include "frame/CDlgAlert.h"

#include <QApplication>
#include <QKeyEvent>
#include <QPainter>

namespace {
const QColor kSkin(213, 228, 242);

bool IsMouseEvent(QEvent::Type t)
{
    switch (t) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::MouseMove:
    case QEvent::Wheel:
    case QEvent::NonClientAreaMouseButtonPress:
    case QEvent::NonClientAreaMouseButtonRelease:
    case QEvent::NonClientAreaMouseButtonDblClick:
    case QEvent::ContextMenu:
        return true;
    default:
        return false;
    }
}

bool IsBlockedKey(int key)
{
    switch (key) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Space:
    case Qt::Key_Left:
    case Qt::Key_Up:
    case Qt::Key_Right:
    case Qt::Key_Down:
        return true;
    default:
        return false;
    }
}
} // namespace

CDlgWait::CDlgWait(QWidget* parent)
    : QWidget(parent, parent ? Qt::Widget : (Qt::Tool | Qt::FramelessWindowHint | Qt::WindowDoesNotAcceptFocus))
{
    setObjectName(QStringLiteral("CDlgWait"));
    setAttribute(Qt::WA_ShowWithoutActivating);
    setFocusPolicy(Qt::NoFocus);
    resize(kWidth, kHeight);
    m_timer.setInterval(1000);
    connect(&m_timer, &QTimer::timeout, this, &CDlgWait::OnTick);
    // An explicit hide keeps a child strip from appearing together with its parent; only ShowAt
    // brings it up.
    QWidget::hide();
}

CDlgWait::~CDlgWait()
{
    // The base destructor can no longer reach this class's hideEvent, so a strip destroyed while
    // visible must remove its filter here.
    RemoveHooks();
}

void CDlgWait::ShowAt(const QRect& geometry)
{
    setGeometry(geometry);
    // A visible strip gets no new show event, so the count is restarted by hand.
    if (isVisible()) {
        m_nSeconds = 0;
        return;
    }
    show();
    raise();
}

void CDlgWait::HideBusy()
{
    if (isVisible())
        hide();
}

void CDlgWait::showEvent(QShowEvent* e)
{
    QWidget::showEvent(e);
    m_nSeconds = 0;
    // Spontaneous events come from the window system, for instance when a window is restored. They
    // reset the count but leave the timer, filter and animation as they are.
    if (e->spontaneous())
        return;
    m_animation.Free();
    if (m_animation.LoadGifResource(kGifId))
        m_animation.Create(this, 0, 0, kWidth, kHeight);
    InstallHooks();
    m_timer.start();
}

void CDlgWait::hideEvent(QHideEvent* e)
{
    QWidget::hideEvent(e);
    m_nSeconds = 0;
    if (e->spontaneous())
        return;
    m_timer.stop();
    RemoveHooks();
}

void CDlgWait::paintEvent(QPaintEvent*)
{
    // Without the animation the strip still shows the skin colour and a short text.
    QPainter p(this);
    p.fillRect(rect(), kSkin);
    if (!m_animation.Window()) {
        p.setPen(QColor(28, 67, 119));
        p.drawText(rect(), Qt::AlignCenter, QStringLiteral("请稍候..."));
    }
}

void CDlgWait::OnTick()
{
    ++m_nSeconds;
    // The count is raised first: tick 15 gives 15 > 15 and goes on, tick 16 gives up.
    if (m_nSeconds > kLimitTicks) {
        m_timer.stop();
        m_nSeconds = 0;
        // Hiding comes first because hideEvent removes the filter, so the alert and the receivers
        // of TimedOut already have working mouse and keys.
        hide();
        CDlgAlert::ShowAlert(QStringLiteral("当前网络繁忙，请稍后再试!"), nullptr);
        emit TimedOut();
    }
}

void CDlgWait::InstallHooks()
{
    if (m_bHooked)
        return;
    qApp->installEventFilter(this);
    m_bHooked = true;
}

void CDlgWait::RemoveHooks()
{
    if (!m_bHooked)
        return;
    qApp->removeEventFilter(this);
    m_bHooked = false;
}

bool CDlgWait::eventFilter(QObject* watched, QEvent* event)
{
    const QEvent::Type t = event->type();
    if (IsMouseEvent(t))
        return true;
    if (t == QEvent::KeyPress || t == QEvent::KeyRelease || t == QEvent::ShortcutOverride) {
        // key() carries no modifiers, so Ctrl+Left is dropped like Left, while letters and Tab
        // pass.
        auto* k = static_cast<QKeyEvent*>(event);
        if (IsBlockedKey(k->key()))
            return true;
    }
    return QWidget::eventFilter(watched, event);
}

#include "moc_CDlgWait.cpp"
