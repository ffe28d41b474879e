/*
 * Runs a frameless dialog whose buttons are plain CControlBase objects: it owns, places and paints
 * them, feeds them the mouse and receives their notifications as application messages. DoModal
 * builds everything once through EnsureInitialized and OnInitDialog before the modal loop starts.
 * Mouse input goes through m_hovered, the control under the pointer, and m_focused, the one last
 * pressed; the popup, leave and activation handlers reset the same two. Both point at controls on
 * the dialog's lists, so code that deletes a control must not leave either pointing at it.
 */
#include "ui/CDlgBase.h"

#include "net/AppMessage.h"

#include "net/AppMessageIds.h"
#include "ui/CControlBase.h"
#include "ui/CImageButton.h"
#include "ui/CWndPopup.h"
#include "app/ImageRes.h"
#include "ui/SkinDraw.h"
#include <google/protobuf/message.h>

#include <QCloseEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QRegion>
#include <QScreen>

#include <algorithm>

CDlgBase::CDlgBase(QWidget* parent)
    : QDialog(parent,
        Qt::Dialog | Qt::FramelessWindowHint | Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint
            | Qt::WindowMaximizeButtonHint)
{
    // The 480 x 350 design size is scaled and cut to whole pixels: a scale of 1.5 gives 720 x 525.
    m_fixedSize = QSize(static_cast<int>(SkinScaleX() * 480), static_cast<int>(SkinScaleY() * 350));
    // Without tracking, Qt reports moves only while a button is down, and nothing would light up
    // under the pointer.
    setMouseTracking(true);
    // Qt no longer clears the background, so paintEvent must cover the whole client area.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setMinimumSize(m_fixedSize);
    const QPixmap icon = LoadResImage(128);
    if (!icon.isNull())
        setWindowIcon(QIcon(icon));
}

CDlgBase::~CDlgBase()
{
    if (m_popup)
        delete m_popup.data();
    // The dialog owns the controls on all four lists. A control may stand on only one of them, or
    // it would be deleted twice.
    for (auto* list : { &m_controls, &m_titleButtons, &m_backControls, &m_bottomBar }) {
        for (CControlBase* c : *list)
            delete c;
        list->clear();
    }
}

int CDlgBase::DoModal()
{
    EnsureInitialized();
    return exec();
}

void CDlgBase::EnsureInitialized()
{
    if (m_bInitialized)
        return;
    // Set before the virtual call, so a nested call from OnInitDialog cannot build the controls a
    // second time.
    m_bInitialized = true;
    OnInitDialog();
}

bool CDlgBase::OnInitDialog()
{
    // Sized while still hidden; the modal loop shows it.
    resize(m_fixedSize);
    const QRect client(QPoint(0, 0), m_fixedSize);
    CreateFrameButtons(client);
    CreateControls(client);
    // Both layout steps are called directly because Qt holds back the resize event of a hidden
    // window until it is shown.
    LayoutFrameControls(client);
    OnLayoutControls(client);
    UpdateRegion();
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        const QRect avail = screen->availableGeometry();
        // With 1920 x 1040 available from the origin, a 480 x 350 dialog goes to (719, 344).
        move(avail.center() - QPoint(m_fixedSize.width() / 2, m_fixedSize.height() / 2));
    }
    return true;
}

// The buttons touch each other at the right edge: in a 480 wide dialog, close spans 441 to 480 and
// minimise 413 to 441.
void CDlgBase::CreateFrameButtons(const QRect& client)
{
    const int right = client.width();
    auto* close = new CImageButton(this, kCloseButtonId, RectFromEdges(right - 39, 0, right, 20), QString(), false);
    close->LoadStateImage(581);
    m_titleButtons.push_back(close);
    auto* minimize
        = new CImageButton(this, kMinimizeButtonId, RectFromEdges(right - 67, 0, right - 39, 20), QString(), false);
    minimize->LoadStateImage(582);
    m_titleButtons.push_back(minimize);
}

// The dialog's own controls are searched before the title buttons, so they win if an id occurs
// twice. The back controls and the bottom bar are not searched.
CControlBase* CDlgBase::GetControl(int id) const
{
    for (CControlBase* c : m_controls)
        if (c->GetId() == id)
            return c;
    for (CControlBase* c : m_titleButtons)
        if (c->GetId() == id)
            return c;
    return nullptr;
}

void CDlgBase::LoadDefaultBackground()
{
    QImage img;
    if (LoadImageFromResource(572, "PNG", img))
        m_background = img;
    update();
}

// Only one popup is open at a time; passing null just closes the current one.
void CDlgBase::OpenPopup(CWndPopup* popup, const QRect& clientRect)
{
    ClosePopup();
    if (!popup)
        return;
    const QRect screenRect(mapToGlobal(clientRect.topLeft()), clientRect.size());
    // Set before the popup is created, so that if it takes the activation, changeEvent sees it and
    // leaves the hovered control alone.
    m_popup = popup;
    popup->Create(this, screenRect);
}

void CDlgBase::ClosePopup()
{
    if (!m_popup)
        return;
    if (m_focused && m_focused != m_hovered) {
        m_focused->ResetHover();
        m_focused = nullptr;
    }
    CWndPopup* popup = m_popup;
    // The member is cleared at once, but the close is queued, so a popup whose own handler led
    // here can finish that handler first. Qt drops the queued call if the popup is destroyed
    // before it runs.
    m_popup = nullptr;
    QMetaObject::invokeMethod(popup, &QWidget::close, Qt::QueuedConnection);
}

void CDlgBase::LayoutFrameControls(const QRect& client)
{
    // A bottom control with the close id fills the lowest 36 pixels: 314 to 350 in a dialog 350
    // high. Title buttons with id 0 are shrunk to nothing.
    for (CControlBase* c : m_bottomBar)
        if (c->GetId() == kCloseButtonId)
            c->SetRect(0, client.height() - 36, client.width(), client.height());
    for (CControlBase* c : m_titleButtons)
        if (c->GetId() == 0)
            c->SetRect(0, 0, 0, 0);
}

void CDlgBase::OnCloseButton()
{
    OnCancel();
}

void CDlgBase::OnCancel()
{
    done(IDCANCEL);
}

void CDlgBase::reject()
{
    done(IDCANCEL);
}

void CDlgBase::OnMinimizeButton()
{
    showMinimized();
}

// Returns whether the window is maximised after the call.
bool CDlgBase::OnMaximizeButton()
{
    if (isMaximized()) {
        showNormal();
        return false;
    }
    showMaximized();
    return true;
}

// True swallows the key. Escape and Enter therefore neither cancel the dialog nor press a default
// button, as QDialog would have them do.
bool CDlgBase::PreTranslateKeyDown(int key)
{
    return key == Qt::Key_Escape || key == Qt::Key_Return || key == Qt::Key_Enter;
}

bool CDlgBase::OnAppMessage(AppEvent& e)
{
    // Controls send their id as the message number. Only lParam 2 triggers the frame buttons;
    // other values count as handled and do nothing.
    switch (e.msg()) {
    case kMinimizeButtonId:
        if (e.lParam() == 2)
            OnMinimizeButton();
        return true;
    case kCloseButtonId:
        if (e.lParam() == 2)
            OnCloseButton();
        return true;
    case WM_APP_POPUP_CLOSED:
        // The control that opened the popup loses its dropped look with it.
        if (m_focused) {
            m_focused->ResetHover();
            InvalidateControl(m_focused);
            m_focused = nullptr;
        }
        return true;
    default:
        return false;
    }
}

bool CDlgBase::event(QEvent* e)
{
    if (e->type() >= QEvent::User) {
        // Other event types can also lie above QEvent::User, so the cast decides. An AppEvent is
        // consumed here whatever OnAppMessage returns.
        if (auto* app = dynamic_cast<AppEvent*>(e)) {
            OnAppMessage(*app);
            return true;
        }
    }
    if (e->type() == QEvent::ChildAdded) {
        // Real editors opened over the controls pass their keys through PreTranslateKeyDown.
        auto* ce = static_cast<QChildEvent*>(e);
        // This reaches direct children only, since a widget nested deeper reports to its own
        // parent.
        if (ce->child() && ce->child()->isWidgetType())
            ce->child()->installEventFilter(this);
    }
    return QDialog::event(e);
}

bool CDlgBase::eventFilter(QObject* watched, QEvent* e)
{
    if (e->type() == QEvent::KeyPress && watched != this) {
        auto* ke = static_cast<QKeyEvent*>(e);
        if (PreTranslateKeyDown(ke->key()))
            return true;
    }
    return QDialog::eventFilter(watched, e);
}

void CDlgBase::keyPressEvent(QKeyEvent* e)
{
    if (PreTranslateKeyDown(e->key())) {
        e->accept();
        return;
    }
    QDialog::keyPressEvent(e);
}

void CDlgBase::closeEvent(QCloseEvent* e)
{
    // Alt+F4 and the window manager's close end the dialog like the close button.
    e->ignore();
    // The event is always refused and the dialog ends through OnCloseButton instead; when it is
    // already hidden there is nothing left to end.
    if (isVisible())
        OnCloseButton();
}

void CDlgBase::paintEvent(QPaintEvent* e)
{
    if (isMinimized())
        return;
    QPainter p(this);
    const QRect client = rect();
    if (!m_background.isNull()) {
        // Stretched in bands of at most 64 lines: Qt hands a taller area drawn through the
        // window's clip (its cut corners) to a pool of worker threads, which the first paint
        // of the login dialog would otherwise start.
        constexpr int kBand = 64;
        const double scaleY = double(m_background.height()) / client.height();
        for (int top = 0; top < client.height(); top += kBand) {
            const int height = std::min(kBand, client.height() - top);
            p.drawImage(QRectF(client.left(), client.top() + top, client.width(), height), m_background,
                QRectF(0, top * scaleY, m_background.width(), height * scaleY));
        }
    } else {
        p.fillRect(client, QColor(237, 237, 237));
    }
    DrawControls(p, e->rect());
}

void CDlgBase::DrawControls(QPainter& dc, const QRect& rect)
{
    // Back controls and the bottom bar come first and are drawn on each paint without a visibility
    // test. Title buttons come last and lie on top, which matches the mouse, where they are tried
    // first.
    for (CControlBase* c : m_backControls)
        c->Draw(dc, rect);
    for (CControlBase* c : m_bottomBar)
        c->Draw(dc, rect);
    for (auto* list : { &m_controls, &m_titleButtons })
        for (CControlBase* c : *list)
            if (c->IsVisible() && c->GetRect().intersects(rect))
                c->Draw(dc, rect);
}

void CDlgBase::UpdateRegion()
{
    const int w = width(), h = height();
    if (isMinimized())
        return;
    // A maximised window fills its area, so it gets no cut corners.
    if (isMaximized()) {
        clearMask();
        return;
    }
    QRegion region(0, 0, w, h);
    // Pixels removed at each corner in the three outermost rows. In a 480 wide window the top row
    // keeps x = 3 to 476 and the third row 1 to 478.
    const int cuts[3] = { 3, 2, 1 };
    for (int row = 0; row < 3; ++row) {
        const int c = cuts[row];
        region -= QRegion(0, row, c, 1);
        region -= QRegion(w - c, row, c, 1);
        region -= QRegion(0, h - 1 - row, c, 1);
        region -= QRegion(w - c, h - 1 - row, c, 1);
    }
    setMask(region);
}

void CDlgBase::resizeEvent(QResizeEvent* e)
{
    QDialog::resizeEvent(e);
    UpdateRegion();
    const QRect client = rect();
    LayoutFrameControls(client);
    OnLayoutControls(client);
    update();
}

void CDlgBase::InvalidateControl(CControlBase* c)
{
    if (c)
        update(c->GetRect());
}

bool CDlgBase::IsEligible(const CControlBase* c) const
{
    return c && c->IsVisible() && c->TakesMouse();
}

// Compares addresses only and never touches the control, so it can be asked about one that may
// already be deleted.
bool CDlgBase::OnCurrentList(const CControlBase* c) const
{
    for (auto* list : { &m_controls, &m_titleButtons })
        for (CControlBase* x : *list)
            if (x == c)
                return true;
    return false;
}

// Each eligible control hears of the move, not just the one hit, so one the pointer has left can
// drop its hot look. Where controls overlap, the last in the list wins, as it is also drawn last.
CControlBase* CDlgBase::HitTest(const std::vector<CControlBase*>& list, const QPoint& pt, unsigned flags)
{
    CControlBase* found = nullptr;
    for (CControlBase* c : list) {
        if (!IsEligible(c))
            continue;
        if (c->OnMouseMove(flags, pt))
            InvalidateControl(c);
        if (c->GetRect().contains(pt))
            found = c;
    }
    return found;
}

void CDlgBase::HandleMouseMove(const QPoint& pt, unsigned flags)
{
    m_bTracking = true;
    // While the pointer stays inside the hovered control, only that control is told.
    if (m_hovered && m_hovered->GetRect().contains(pt)) {
        m_lastPoint = pt;
        if (m_hovered->OnMouseMove(flags, pt))
            InvalidateControl(m_hovered);
        return;
    }
    // During a press the hovered control is kept even when the pointer leaves it, so the release
    // still reaches the control that was pressed.
    if (m_bPressed)
        return;
    m_lastPoint = pt;
    CControlBase* found = HitTest(m_titleButtons, pt, flags);
    if (!found)
        found = HitTest(m_controls, pt, flags);
    InvalidateControl(m_hovered);
    m_hovered = found;
    InvalidateControl(m_hovered);
}

void CDlgBase::mouseMoveEvent(QMouseEvent* e)
{
    const QPoint pt = e->position().toPoint();
    if (m_drag.Move(this, e))
        return;
    HandleMouseMove(pt, static_cast<unsigned>(e->buttons()));
}

void CDlgBase::mousePressEvent(QMouseEvent* e)
{
    if (e->button() != Qt::LeftButton) {
        QDialog::mousePressEvent(e);
        return;
    }
    const QPoint pt = e->position().toPoint();
    // A press always follows a move on a real desktop; synthesised input may not.
    if (!m_hovered || !m_hovered->GetRect().contains(pt))
        HandleMouseMove(pt, 0);
    // Pressing elsewhere releases the control pressed before.
    if (m_focused && m_focused != m_hovered) {
        m_focused->ResetHover();
        m_focused = nullptr;
    }
    if (m_hovered && m_hovered->GetRect().contains(pt)) {
        m_pressedRect = m_hovered->GetRect();
        m_bPressed = true;
        // Set before the control hears of the press, so if its handler opens a popup, the popup's
        // closing finds the control to reset.
        m_focused = m_hovered;
        if (m_hovered->OnLButtonDown(static_cast<unsigned>(e->buttons()), pt))
            InvalidateControl(m_hovered);
        return;
    }
    // A press on an empty spot drags the window.
    m_pressedRect = QRect();
    m_drag.Press(this, e);
}

void CDlgBase::mouseReleaseEvent(QMouseEvent* e)
{
    if (e->button() != Qt::LeftButton) {
        QDialog::mouseReleaseEvent(e);
        return;
    }
    m_drag.Release();
    m_bPressed = false;
    const QPoint pt = e->position().toPoint();
    if (m_hovered) {
        // Kept in a local because the handler below may change m_hovered. The control gets the
        // release even when the pointer is outside it, and decides itself what that means.
        CControlBase* c = m_hovered;
        const bool repaint = c->OnLButtonUp(static_cast<unsigned>(e->buttons()), pt);
        // The notification may have ended the dialog or changed its controls.
        if (OnCurrentList(c)) {
            if (repaint)
                InvalidateControl(c);
            if (m_pressedRect.contains(pt) || c->GetRect().contains(pt))
                m_lastPoint = pt;
        }
    } else {
        m_lastPoint = QPoint(-1, -1);
        m_hovered = nullptr;
    }
    m_pressedRect = QRect();
}

void CDlgBase::mouseDoubleClickEvent(QMouseEvent* e)
{
    const QPoint pt = e->position().toPoint();
    // Qt sends the second press of a quick pair as a double click. Over a control it is swallowed,
    // so the control gets no second OnLButtonDown.
    for (auto* list : { &m_titleButtons, &m_controls })
        for (CControlBase* c : *list)
            if (IsEligible(c) && c->GetRect().contains(pt)) {
                e->accept();
                return;
            }
    QDialog::mouseDoubleClickEvent(e);
}

void CDlgBase::leaveEvent(QEvent* e)
{
    m_bTracking = false;
    // During a press the control is kept for its release. Otherwise it is sent a point outside the
    // client area so that it drops its hot look.
    if (!m_bPressed && m_hovered) {
        m_hovered->OnMouseMove(0, QPoint(-1, -1));
        InvalidateControl(m_hovered);
        m_hovered = nullptr;
    }
    QDialog::leaveEvent(e);
}

void CDlgBase::changeEvent(QEvent* e)
{
    if (e->type() == QEvent::ActivationChange) {
        if (isActiveWindow()) {
            // Coming back to the dialog dismisses its popup. When the activation is lost while a
            // popup is open, the control's state is kept.
            ClosePopup();
        } else if (!m_popup) {
            // Switching to another window releases the hovered control.
            m_bTracking = false;
            m_pressedRect = QRect();
            m_lastPoint = QPoint(-1, -1);
            if (m_hovered) {
                if (m_bPressed) {
                    // A release outside the control ends the press without a click; a
                    // CCheckButton, for example, does not toggle.
                    m_hovered->OnLButtonUp(0, QPoint(-1, -1));
                    m_bPressed = false;
                } else {
                    m_hovered->OnMouseMove(0, QPoint(-1, -1));
                }
            }
        }
        update();
    } else if (e->type() == QEvent::WindowStateChange) {
        // The cut corners depend on whether the window is maximised, so they are worked out again.
        UpdateRegion();
    }
    QDialog::changeEvent(e);
}

#include "moc_CDlgBase.cpp"
