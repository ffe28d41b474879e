#include "ui/CWndPopup.h"

#include "net/AppMessage.h"

#include "net/AppMessageIds.h"
#include "ui/SkinDraw.h"
#include <google/protobuf/message.h>

#include <QCloseEvent>
#include <QCursor>
#include <QMouseEvent>
#include <QPainter>

CWndPopup::CWndPopup()
    : QWidget(nullptr, Qt::Popup | Qt::FramelessWindowHint | Qt::NoDropShadowWindowHint)
    , m_font(SkinFont(SkinX(14)))
{
    setAttribute(Qt::WA_DeleteOnClose);
    // A click outside only closes the drop-down; it does not reach the window below.
    setAttribute(Qt::WA_NoMouseReplay);
    setMouseTracking(true);
}

CWndPopup::~CWndPopup() = default;

void CWndPopup::Create(QWidget* owner, const QRect& screenRect)
{
    m_owner = owner;
    // Owned by the dialog's window, so that a modal dialog does not block its drop-down.
    if (owner)
        setParent(owner, windowFlags());
    m_position = screenRect.topLeft();
    m_nNotifyMsg = WM_APP_LOGIN_LIST_NOTIFY;
    if (screenRect.width() > 0 && screenRect.height() > 0)
        resize(screenRect.size());
    InitItems();
    Render();
    move(m_position);
    show();
}

void CWndPopup::Draw(QPainter&, const QRect&) { }
void CWndPopup::DrawGdiPlus(QPainter&, const QRect&) { }
void CWndPopup::InitItems() { }
bool CWndPopup::OnMouseMoveHook(int, int)
{
    return false;
}
bool CWndPopup::OnLButtonDownHook(int, int)
{
    return false;
}
bool CWndPopup::OnLButtonUpHook(int, int)
{
    return false;
}

void CWndPopup::NotifyOwner(std::intptr_t wParam, std::intptr_t lParam)
{
    if (m_owner)
        SendAppMessage(m_owner, m_nNotifyMsg, wParam, lParam);
}

void CWndPopup::Render()
{
    const QSize size = this->size();
    if (size.isEmpty())
        return;
    const QRect client(QPoint(0, 0), size);
    // Layer A: border and white interior.
    QImage a(size, QImage::Format_ARGB32_Premultiplied);
    a.fill(Qt::white);
    {
        QPainter p(&a);
        p.setPen(QColor(0, 147, 209));
        p.setBrush(Qt::NoBrush);
        p.drawRect(client.adjusted(0, 0, -1, -1));
    }
    // Layer B: the content; pure magenta becomes transparent.
    QImage b(size, QImage::Format_ARGB32);
    b.fill(Qt::transparent);
    {
        QPainter p(&b);
        p.fillRect(client.adjusted(1, 1, -1, -1), Qt::white);
        p.setFont(m_font);
        Draw(p, client);
    }
    for (int y = 0; y < b.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(b.scanLine(y));
        for (int x = 0; x < b.width(); ++x) {
            if ((line[x] & 0x00ffffff) == 0x00ff00ff && qAlpha(line[x]) == 255)
                line[x] = 0;
        }
    }
    {
        QPainter p(&a);
        p.drawImage(0, 0, b);
        p.setRenderHint(QPainter::SmoothPixmapTransform);
        p.setRenderHint(QPainter::Antialiasing);
        DrawGdiPlus(p, client);
    }
    m_rendered = a;
    update();
}

void CWndPopup::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    if (m_rendered.size() != size())
        Render();
    p.drawImage(0, 0, m_rendered);
}

void CWndPopup::resizeEvent(QResizeEvent* e)
{
    QWidget::resizeEvent(e);
    if (!m_rendered.isNull() && m_rendered.size() != size())
        Render();
}

void CWndPopup::mouseMoveEvent(QMouseEvent* e)
{
    if (m_bPressed)
        return;
    const QPoint pt = e->position().toPoint();
    if (OnMouseMoveHook(pt.x(), pt.y()))
        Render();
}

void CWndPopup::leaveEvent(QEvent* e)
{
    if (!m_bPressed) {
        const QPoint pt = mapFromGlobal(QCursor::pos());
        if (OnMouseMoveHook(pt.x(), pt.y()))
            Render();
    }
    QWidget::leaveEvent(e);
}

void CWndPopup::mousePressEvent(QMouseEvent* e)
{
    const QPoint pt = e->position().toPoint();
    if (!rect().contains(pt)) {
        // Outside the drop-down: it closes (the usual popup behaviour).
        QWidget::mousePressEvent(e);
        return;
    }
    m_bPressed = true;
    if (OnLButtonDownHook(pt.x(), pt.y()))
        Render();
}

void CWndPopup::mouseReleaseEvent(QMouseEvent* e)
{
    m_bPressed = false;
    const QPoint pt = e->position().toPoint();
    if (OnLButtonUpHook(pt.x(), pt.y()))
        Render();
}

void CWndPopup::closeEvent(QCloseEvent* e)
{
    if (!m_bClosedSent) {
        m_bClosedSent = true;
        if (m_owner)
            SendAppMessage(m_owner, WM_APP_POPUP_CLOSED, 0, 0);
    }
    e->accept();
}

#include "moc_CWndPopup.cpp"
