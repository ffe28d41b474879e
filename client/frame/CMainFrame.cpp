/*
 * Drives the main window from two sides: commands, which OnCommand routes to page switches and
 * actions, and timers, which watch the connection and send the periodic packets. OnCreateClient
 * must run after construction, since it builds the bars that the handlers write to and then starts
 * the timers. A page switch looks the command up in a page table, shows its view and then runs the
 * action that the table names. The network pane has two writers, the connection watch and the
 * state events sent to the window, and only the events change m_bOnline. Re-login and closing both
 * stop all timers, but re-login also starts the program again.
 */
#include "frame/CMainFrame.h"
#include "app/Skin.h"

#include "net/AppMessage.h"
#include "net/AppMessageIds.h"
#include "frame/CDlgWait.h"
#include "frame/CMyMenuBar.h"
#include "frame/CMyStatusBar.h"
#include "frame/CNavigationBar.h"
#include "app/CViewBase.h"
#include "app/CclaimdeskApp.h"
#include "app/CclaimdeskView.h"
#include "app/CommandIds.h"
#include "net/Dispatcher.h"
#include "frame/FramePages.h"
#include "app/ImageRes.h"
#include "app/MessageBox.h"
#include "net/NetSession.h"
#include "net/SendPacket.h"
#include "frame/SessionRequests.h"
#include "app/ViewRegistry.h"

#include "CustLogin.pb.h"
#include "NoticeInfo.pb.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDialog>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QProcess>
#include <QScreen>
#include <QSplitter>
#include <QStackedWidget>
#include <QToolButton>
#include <QVBoxLayout>

namespace {
// These settings belong to the process, not to one frame, so they can be set before a frame exists
// and outlive it.
FrameTimings g_timings;
std::function<bool()> g_probe;
std::function<void(const QString&)> g_restart;
std::function<void(CMainFrame*)> g_lock;
std::function<QWidget*()> g_centreFactory;

const QColor kOnlineColour(28, 67, 119);
const QColor kOfflineColour(255, 0, 0);
// Small-icon indexes: 5 network up (398), 6 network down (397), 7 caption (396),
// 9 messages (489).
constexpr int kIconOnline = 398;
constexpr int kIconOffline = 397;
constexpr int kIconCaption = 396;

// Falls back to the primary screen, and to 1440 pixels when there is no screen at all, so the
// status bar gets a usable width in every case.
int ScreenWidth(const QWidget* w)
{
    const QScreen* s = w->screen() ? w->screen() : QGuiApplication::primaryScreen();
    return s ? s->geometry().width() : 1440;
}

// The new process is started detached so that it survives the quit that follows. The quit only
// ends the event loop, so the caller still runs to its end.
void DefaultRestart(const QString& program)
{
    // The program itself, by its absolute path, without a shell or arguments.
    QProcess::startDetached(program, {});
    QCoreApplication::quit();
}
} // namespace

// A running timer keeps the period it was started with; new values apply at its next start. The
// exception is idleLimitMs, which OnIdleCheck reads at each check.
void CMainFrame::SetTimings(const FrameTimings& t)
{
    g_timings = t;
}
FrameTimings CMainFrame::Timings()
{
    return g_timings;
}
// An empty function brings back the default test in Connected().
void CMainFrame::SetConnectionProbe(std::function<bool()> probe)
{
    g_probe = std::move(probe);
}
// The hook replaces DefaultRestart as a whole, including its quit, so with a hook set the
// application goes on running unless the hook ends it.
void CMainFrame::SetRestartHook(std::function<void(const QString&)> hook)
{
    g_restart = std::move(hook);
}
// There is no default: without a hook OnLockScreen does nothing.
void CMainFrame::SetLockScreenHook(std::function<void(CMainFrame*)> hook)
{
    g_lock = std::move(hook);
}
void CMainFrame::SetMessageCenterFactory(std::function<QWidget*()> factory)
{
    g_centreFactory = std::move(factory);
}

// Only the timers are wired here. The bar pointers stay null until OnCreateClient, and methods
// such as OnSwitchView and SetNetState use them unchecked, so they must not be called before it.
CMainFrame::CMainFrame(CclaimdeskApp* app, QWidget* parent)
    : CSDIFrame(app, parent)
    , m_app(app)
{
    setObjectName(QStringLiteral("CMainFrame"));
    Skin::SetCurrentId(215);
    setMinimumSize(1000, 768);
    for (QTimer* t : { &m_watchTimer, &m_watchLostTimer, &m_heartbeatTimer, &m_idleTimer, &m_pollTimer, &m_blinkTimer })
        t->setSingleShot(false);
    m_firstPollTimer.setSingleShot(true);
    m_reconnectDelay.setSingleShot(true);
    connect(&m_watchTimer, &QTimer::timeout, this, &CMainFrame::OnWatch);
    connect(&m_watchLostTimer, &QTimer::timeout, this, &CMainFrame::OnWatchLost);
    connect(&m_heartbeatTimer, &QTimer::timeout, this, &CMainFrame::OnHeartbeat);
    connect(&m_idleTimer, &QTimer::timeout, this, &CMainFrame::OnIdleCheck);
    connect(&m_firstPollTimer, &QTimer::timeout, this, &CMainFrame::OnFirstPoll);
    connect(&m_pollTimer, &QTimer::timeout, this, &CMainFrame::OnPoll);
    connect(&m_blinkTimer, &QTimer::timeout, this, &CMainFrame::OnBlink);
    connect(&m_reconnectDelay, &QTimer::timeout, this, &CMainFrame::SendReconnect);
}

// The busy hook and the network target were registered outside this object, so they are withdrawn
// here and no longer lead to a frame that is going away.
CMainFrame::~CMainFrame()
{
    StopTimers();
    SetBusyHook({});
    Dispatcher::Instance().SetNetStateTarget(nullptr, {});
}

// Builds everything the handlers touch first, then lets the base class finish, and starts the
// timers last. If the base class fails, no timer runs.
bool CMainFrame::OnCreateClient()
{
    BuildMenu();

    m_wndStatusBar = new CMyStatusBar(this);
    setStatusBar(m_wndStatusBar);
    m_wndStatusBar->SetPaneWidthsForScreen(ScreenWidth(this), false);
    m_wndStatusBar->SetPaneText(CMyStatusBar::ID_PANE_NETSTATE, QStringLiteral("网络正常"));
    m_wndStatusBar->SetPaneIconId(CMyStatusBar::ID_PANE_NETSTATE, kIconOnline);

    // The client area: the navigation bar at the left (resizable), and the caption bar
    // above the page views.
    QWidget* stack = takeCentralWidget();
    auto* split = new QSplitter(Qt::Horizontal, this);
    split->setObjectName(QStringLiteral("frameSplitter"));
    split->setChildrenCollapsible(false);
    split->setHandleWidth(3);
    const bool merchant = m_app && m_app->m_loginResponse.ismerchant() != 0;
    m_wndNavigationBar = new CNavigationBar(merchant, split);
    connect(m_wndNavigationBar, &CNavigationBar::Command, this, &CMainFrame::OnCommand);
    auto* right = new QWidget(split);
    right->setObjectName(QStringLiteral("clientArea"));
    auto* v = new QVBoxLayout(right);
    v->setContentsMargins(0, 0, 0, 0);
    v->setSpacing(0);
    BuildCaptionBar();
    m_wndCaptionBar->setParent(right);
    v->addWidget(m_wndCaptionBar);
    v->addWidget(stack, 1);
    split->addWidget(m_wndNavigationBar);
    split->addWidget(right);
    // Index 1 is the right-hand area, because the navigation bar was added first. Extra width goes
    // to the pages while the navigation bar keeps its size.
    split->setStretchFactor(1, 1);
    split->setSizes({ CNavigationBar::kWidth + 20, 1200 });
    setCentralWidget(split);
    // Stays hidden until the first page switch, which shows it and sets its text.
    m_wndCaptionBar->hide();

    m_dlgWait = new CDlgWait(this);
    if (m_app)
        m_app->m_dlgWait = m_dlgWait.data();
    // The hook can outlive the frame, so it holds a guarded pointer that becomes null on deletion,
    // and a late call then does nothing.
    QPointer<CMainFrame> self(this);
    SetBusyHook([self](bool show) {
        if (!self)
            return;
        if (show)
            self->ShowBusyIndicator();
        else
            self->HideBusyIndicator();
    });
    // Registered only after the status bar exists, because OnNetState writes to its panes. The
    // state function answers online once the frame is gone.
    Dispatcher::Instance().SetNetStateTarget(this, [self] { return self ? self->m_bOnline : true; });
    if (QScreen* s = screen())
        connect(s, &QScreen::geometryChanged, this, &CMainFrame::OnScreenChanged);

    if (!CSDIFrame::OnCreateClient())
        return false;
    StartTimers();
    return true;
}

void CMainFrame::BuildMenu()
{
    m_wndMenuBar = new CMyMenuBar(this);
    setMenuBar(m_wndMenuBar);
    QMenu* sys = m_wndMenuBar->addMenu(QStringLiteral("系统"));
    sys->addAction(QStringLiteral("修改密码"), this, [this] { OnCommand(ID_CHANGE_PASSWORD); });
    sys->addAction(QStringLiteral("重新登录"), this, [this] { OnCommand(ID_RELOGIN); });
    sys->addSeparator();
    // Goes through close() and so through closeEvent, which asks first; the re-login entry above
    // it asks nothing.
    sys->addAction(QStringLiteral("退  出"), this, [this] { close(); });
    connect(m_wndMenuBar, &CMyMenuBar::Command, this, &CMainFrame::OnCommand);
}

void CMainFrame::BuildCaptionBar()
{
    m_wndCaptionBar = new QWidget(this);
    m_wndCaptionBar->setObjectName(QStringLiteral("captionBar221"));
    m_wndCaptionBar->setAttribute(Qt::WA_StyledBackground);
    // The first rule matches by object name, so the name set above and the selector must change
    // together.
    m_wndCaptionBar->setStyleSheet(QStringLiteral(
        "QWidget#captionBar221{background:qlineargradient(x1:0,y1:0,x2:0,y2:1,stop:0 #f4f8fd,stop:1 #d5e4f2);"
        "border-bottom:1px solid #a0b8d4;}"
        "QLabel{color:#1c4377;font-size:14px;font-weight:bold;background:transparent;}"));
    m_wndCaptionBar->setFixedHeight(32);
    auto* h = new QHBoxLayout(m_wndCaptionBar);
    h->setContentsMargins(10, 0, 10, 0);
    h->setSpacing(6);
    auto* icon = new QLabel(m_wndCaptionBar);
    icon->setPixmap(LoadResImage(kIconCaption, QSize(16, 16)));
    m_captionText = new QLabel(m_wndCaptionBar);
    m_captionText->setObjectName(QStringLiteral("captionText"));
    h->addWidget(icon);
    h->addWidget(m_captionText, 1);
}

QString CMainFrame::CaptionText() const
{
    return m_captionText ? m_captionText->text() : QString();
}

// Any connection state other than 0 counts as connected. A probe, when set, replaces the network
// client's answer completely.
bool CMainFrame::Connected() const
{
    if (g_probe)
        return g_probe();
    return Net().ConnectState(m_app ? m_app->m_nBusinessConnId : kConnBusiness) != 0;
}

// ---------------------------------------------------------------- commands

void CMainFrame::OnCommand(int id)
{
    // Page commands and skin ids are recognised by their range before the switch, so a case below
    // is reached only by an id outside both.
    if (IsViewCommand(id)) {
        OnSwitchView(id);
        return;
    }
    if (id >= ID_VIEW_APPLOOK_FIRST && id <= ID_VIEW_APPLOOK_LAST) {
        OnApplicationLook(id);
        return;
    }
    switch (id) {
    case ID_RELOGIN:
        OnRelogin();
        break;
    case ID_CHANGE_PASSWORD:
        OnSwitchView(2809);
        break;
    // Calls OnCommand again with the page's own id, so the button takes the same route as any
    // other command.
    case ID_START_PAGE_BUTTON:
        OnCommand(ID_VIEW_START_PAGE);
        break;
    case ID_LOCK_SCREEN:
        OnLockScreen();
        break;
    case ID_MESSAGE_CENTER:
        OnMessageCenter();
        break;
    case ID_VALUE_CALCULATOR:
        OnValueCalculator();
        break;
    case ID_VIEW_CAPTION_BAR:
        OnViewCaptionBar();
        break;
    default:
        break;
    }
}

void CMainFrame::OnApplicationLook(int id)
{
    Skin::SetCurrentId(id);
    if (m_wndMenuBar)
        m_wndMenuBar->SetSkin(Skin::Current());
    update();
}

// The view is reached by class name and its slot by method name, so this code needs no header of
// that view. With no such view at hand the call does nothing.
void CMainFrame::SelectBankCardTab(int mode)
{
    if (mode != 0 && mode != 2)
        return;
    const ViewClassInfo* cls = FindViewClass(QStringLiteral("CMyBankCardFormView"));
    QWidget* view = (cls && m_app) ? m_app->GetViewOfClass(cls->meta) : nullptr;
    if (view)
        QMetaObject::invokeMethod(view, "SelectTab", Q_ARG(int, mode == 0 ? 0 : 1));
}

// isHidden() reads the bar's own flag, while isVisible() would also be false whenever the frame
// itself is hidden and would make the toggle wrong then.
void CMainFrame::OnViewCaptionBar()
{
    m_wndCaptionBar->setVisible(m_wndCaptionBar->isHidden());
}

// Records and highlights the command, shows its view, runs the page's action and reports the
// switch last, when the new page is in place. An id without a page entry stops after the
// highlight: view and caption text stay, and PageSwitched is not emitted.
void CMainFrame::OnSwitchView(int id)
{
    if (!isVisible())
        show();
    m_wndCaptionBar->show();
    m_nCurrentPage = id;
    m_wndNavigationBar->SetCurrentCommand(id);
    const PageCommandInfo* page = FindPageCommand(id);
    if (!page)
        return;

    // A page whose view is not part of this build yet shows the default view.
    const ViewClassInfo* cls = FindViewClass(QString::fromLatin1(page->viewClass));
    const bool switched = cls && cls->meta && SwitchView(cls->meta);
    if (!switched)
        SwitchView(&CclaimdeskView::staticMetaObject);
    m_captionText->setText(QString::fromUtf8(page->caption));
    // Undoes the show() above, as the start page has no caption bar.
    if (page->action == PageAction::StartPage)
        m_wndCaptionBar->hide();

    // Null when the default view stands in, so the query or refresh meant for the wanted page is
    // not sent to the wrong view.
    QWidget* view = switched ? GetActiveView() : nullptr;
    auto* base = qobject_cast<CViewBase*>(view);
    switch (page->action) {
    case PageAction::Query:
    case PageAction::ContactUs:
    case PageAction::CustInfo:
        if (base) {
            base->OnViewQuery(id);
            // The other views of a split group run their part of the query too.
            if (CSDIDocTemplate* t = GetActiveTemplate(); t && t->m_nSplitGroup >= 0 && m_app)
                for (const auto& other : m_app->Templates())
                    if (other.get() != t && other->m_nSplitGroup == t->m_nSplitGroup)
                        if (auto* ov = qobject_cast<CViewBase*>(other->m_pView.data()))
                            ov->OnViewQuery(id);
        }
        // These two requests do not depend on the view, so they go out even when the default view
        // is shown.
        if (page->action == PageAction::ContactUs)
            RequestContactUs();
        if (page->action == PageAction::CustInfo && m_app)
            RequestCustomerLogos({ QString::fromStdString(m_app->m_loginResponse.custlogo()) });
        break;
    case PageAction::FriendsRefresh:
        if (view)
            SendAppMessage(view, WM_APP_FRIENDS_REFRESH);
        break;
    case PageAction::None:
    case PageAction::StartPage:
        break;
    }
    emit PageSwitched(id);
}

// Ends this session and starts the program anew. The flag makes a second call harmless and also
// lets closeEvent accept without asking.
void CMainFrame::OnRelogin()
{
    if (m_bReloginStarted)
        return;
    m_bReloginStarted = true;
    StopTimers();
    SendLogout();
    hide();
    // Must come before the restart, or the new process could find the old one still holding the
    // single instance.
    if (m_app)
        m_app->ReleaseSingleInstance();
    const QString program = QCoreApplication::applicationFilePath();
    // Deletion waits for the event loop, so the rest of this method can still run.
    deleteLater();
    if (g_restart)
        g_restart(program);
    else
        DefaultRestart(program);
}

void CMainFrame::OnLockScreen()
{
    if (g_lock)
        g_lock(this);
}

void CMainFrame::OnMessageCenter()
{
    // The blink may have stopped in its hidden half, so the icon is switched on again and the
    // phase reset to 0.
    m_blinkTimer.stop();
    m_wndMenuBar->SetMessageIconVisible(true);
    m_bBlinkOn = 0;
    if (!m_app)
        return;
    // Created only when the app holds no message centre; later calls reuse that one.
    if (!m_app->m_pMessageCenter && g_centreFactory)
        m_app->m_pMessageCenter = g_centreFactory();
    QWidget* centre = m_app->m_pMessageCenter.data();
    m_app->m_bFlashOnMessage = false;
    if (!centre)
        return;
    centre->showNormal();
    centre->raise();
    // Skipped at the first opening, when the pages are still as they were created.
    if (m_bCentreOpenedBefore)
        QMetaObject::invokeMethod(centre, "ResetPages");
    m_bCentreOpenedBefore = true;
    QMetaObject::invokeMethod(centre, "SetTabLabels", Q_ARG(QString, m_app->m_strFriendMsgTab),
        Q_ARG(QString, m_app->m_strGroupMsgTab), Q_ARG(QString, m_app->m_strTempSessionTab),
        Q_ARG(QString, m_app->m_strSysMsgTab));
}

// The preset is cleared with 0 and empty texts before each showing, so values from an earlier use
// do not reappear. exec() then blocks this call until the dialog closes.
void CMainFrame::OnValueCalculator()
{
    if (!m_app || !m_app->m_dlgCalculator)
        return;
    QDialog* dlg = m_app->m_dlgCalculator.data();
    QMetaObject::invokeMethod(dlg, "SetPreset", Q_ARG(int, 0), Q_ARG(QString, QString()), Q_ARG(QString, QString()),
        Q_ARG(QString, QString()), Q_ARG(QString, QString()));
    dlg->exec();
}

// ---------------------------------------------------------------- network state

void CMainFrame::SetNetState(int state)
{
    if (state == 1) {
        m_wndStatusBar->SetPaneText(CMyStatusBar::ID_PANE_NETSTATE, QStringLiteral("网络正常"));
        m_wndStatusBar->SetPaneTextColor(CMyStatusBar::ID_PANE_NETSTATE, kOnlineColour);
        m_wndStatusBar->SetPaneIconId(CMyStatusBar::ID_PANE_NETSTATE, kIconOnline);
    } else {
        m_wndStatusBar->SetPaneText(CMyStatusBar::ID_PANE_NETSTATE, QStringLiteral("连接断开(1001)"));
        m_wndStatusBar->SetPaneTextColor(CMyStatusBar::ID_PANE_NETSTATE, kOfflineColour);
        m_wndStatusBar->SetPaneIconId(CMyStatusBar::ID_PANE_NETSTATE, kIconOffline);
    }
}

// Acts on changes only, so a second loss keeps the code of the first. State 0 shows 1000 and any
// other loss 1002, while the 1001 written by SetNetState marks a loss found by the connection
// watch.
void CMainFrame::OnNetState(int state)
{
    // Until login is done, events meant for the login are left alone here.
    if (m_app && !m_app->m_bLoggedIn && m_app->m_bNetEventsToLogin)
        return;
    if (state == 1) {
        if (m_bOnline)
            return;
        m_bOnline = true;
        m_wndStatusBar->SetPaneText(CMyStatusBar::ID_PANE_NETSTATE, QStringLiteral("网络正常"));
        m_wndStatusBar->SetPaneTextColor(CMyStatusBar::ID_PANE_NETSTATE, kOnlineColour);
        m_wndStatusBar->SetPaneIconId(CMyStatusBar::ID_PANE_NETSTATE, kIconOnline);
        return;
    }
    // Cleared before the check for a change, so even a repeated loss report resets it.
    if (m_app)
        m_app->m_bNetEventsToLogin = false;
    if (!m_bOnline)
        return;
    m_bOnline = false;
    m_wndStatusBar->SetPaneText(CMyStatusBar::ID_PANE_NETSTATE,
        state == 0 ? QStringLiteral("连接断开(1000)") : QStringLiteral("连接断开(1002)"));
    m_wndStatusBar->SetPaneTextColor(CMyStatusBar::ID_PANE_NETSTATE, kOfflineColour);
    m_wndStatusBar->SetPaneIconId(CMyStatusBar::ID_PANE_NETSTATE, kIconOffline);
}

// ---------------------------------------------------------------- timers

void CMainFrame::StartTimers()
{
    m_watchTimer.start(g_timings.watchMs);
    m_idleTimer.start(g_timings.idleCheckMs);
    m_firstPollTimer.start(g_timings.firstPollMs);
    m_heartbeatTimer.start(g_timings.heartbeatMs);
}

void CMainFrame::StopTimers()
{
    for (QTimer* t : { &m_watchTimer, &m_watchLostTimer, &m_heartbeatTimer, &m_idleTimer, &m_firstPollTimer,
             &m_pollTimer, &m_blinkTimer, &m_reconnectDelay })
        t->stop();
}

// The ids are labels for the QTimer members. The reconnect pause has no id and cannot be asked
// for; an unknown id gives false.
bool CMainFrame::IsTimerActive(int timerId) const
{
    switch (timerId) {
    case TIMER_WATCH:
        return m_watchTimer.isActive();
    case TIMER_WATCH_LOST:
        return m_watchLostTimer.isActive();
    case TIMER_HEARTBEAT:
        return m_heartbeatTimer.isActive();
    case TIMER_IDLE:
        return m_idleTimer.isActive();
    case TIMER_FIRST_POLL:
        return m_firstPollTimer.isActive();
    case TIMER_POLL:
        return m_pollTimer.isActive();
    case TIMER_BLINK:
        return m_blinkTimer.isActive();
    default:
        return false;
    }
}

// The two watches take turns, so just one runs at a time. With the default periods a loss is
// noticed within about 2 seconds, and then the connection is tested every second until it is back.
void CMainFrame::OnWatch()
{
    if (Connected())
        return;
    SetNetState(0);
    m_watchTimer.stop();
    m_watchLostTimer.start(g_timings.watchFastMs);
}

// By default the return is noticed within about 1 second and the reconnect request follows 1
// second later. The normal watch then resumes at the faster period, not at the 2 seconds it began
// with.
void CMainFrame::OnWatchLost()
{
    if (!Connected())
        return;
    SetNetState(1);
    m_watchLostTimer.stop();
    m_watchTimer.start(g_timings.watchFastMs);
    // The pause before the reconnect request is a timer: the UI thread never sleeps.
    m_reconnectDelay.start(g_timings.reconnectDelayMs);
}

// Identifies the customer again with the number, id and token from the login reply, so the user
// does not have to enter anything.
void CMainFrame::SendReconnect()
{
    if (!m_app)
        return;
    const auto& s = m_app->m_loginResponse;
    com::quorvel::tc::common::buff::ReconnectMsg::Request req;
    req.set_custno(s.custno());
    req.set_custid(s.custid());
    req.set_token(s.logintoken());
    req.set_channel("PC");
    req.set_mobile(s.mobile());
    req.set_custname(s.custname());
    std::string bytes;
    req.SerializeToString(&bytes);
    SendPacket(bytes, kReconnect, m_app->m_nBusinessConnId, true);
}

// Skipped while the connection is down; the timer keeps running, so heartbeats resume by
// themselves once it is back.
void CMainFrame::OnHeartbeat()
{
    if (!m_app || !Connected())
        return;
    SendPacket(m_app->m_strHeartbeat, kHeartBeat, m_app->m_nBusinessConnId, true);
}

void CMainFrame::OnIdleCheck()
{
    // With the defaults the limit is 1,800,000 ms and the check runs every 120,000 ms, so re-login
    // comes between 30 and about 32 minutes after the last counted send. Exactly 30 minutes is not
    // yet enough.
    if (SendClockNowMs() - LastSendTimeMs() > g_timings.idleLimitMs) {
        m_idleTimer.stop();
        OnRelogin();
    }
}

// Runs once, soon after start-up, and hands over to the regular timer. Without it the first
// notices would come only after a full poll period, 10 minutes by default.
void CMainFrame::OnFirstPoll()
{
    m_pollTimer.start(g_timings.pollMs);
    SendNoticePoll(false);
}

void CMainFrame::OnPoll()
{
    SendNoticePoll(true);
}

void CMainFrame::SendNoticePoll(bool busy)
{
    com::quorvel::tc::common::buff::NoticeInfoBean::Request req;
    req.set_showcount(100);
    req.set_currentpage(1);
    req.set_range("0");
    std::string bytes;
    req.SerializeToString(&bytes);
    SendPacket(bytes, kNoticePoll, m_app ? m_app->m_nBusinessConnId : kConnBusiness, busy);
}

void CMainFrame::StartBlink()
{
    m_blinkTimer.start(g_timings.blinkMs);
}

// m_bBlinkOn holds the phase. From 0 the first tick shows the icon and sets 1, the next hides it
// and sets 0, so at 500 ms per tick a full blink takes 1 second.
void CMainFrame::OnBlink()
{
    m_wndMenuBar->SetMessageIconVisible(m_bBlinkOn == 0);
    m_bBlinkOn = m_bBlinkOn ? 0 : 1;
}

// ---------------------------------------------------------------- busy window

void CMainFrame::ShowBusyIndicator()
{
    if (!m_dlgWait || m_dlgWait->isVisible() || !m_wndStatusBar)
        return;
    const QPoint origin = m_wndStatusBar->mapTo(this, QPoint(0, 0));
    const int x = origin.x() + m_wndStatusBar->PaneWidth(CMyStatusBar::ID_PANE_USER)
        + m_wndStatusBar->PaneWidth(CMyStatusBar::ID_PANE_NEWS) + 8;
    m_dlgWait->ShowAt(QRect(x, origin.y() + 2, CDlgWait::kWidth, CDlgWait::kHeight));
}

void CMainFrame::HideBusyIndicator()
{
    if (m_dlgWait)
        m_dlgWait->HideBusy();
}

// ---------------------------------------------------------------- window events

void CMainFrame::OnScreenChanged()
{
    if (m_wndStatusBar)
        m_wndStatusBar->SetPaneWidthsForScreen(ScreenWidth(this), true);
}

// Messages handled here return true and go no further; the rest, including unknown application
// messages, pass to the base class.
bool CMainFrame::event(QEvent* e)
{
    if (AppEvent::Is(e)) {
        auto* ae = static_cast<AppEvent*>(e);
        switch (ae->msg()) {
        case WM_APP_NET_STATE:
            OnNetState(static_cast<int>(ae->wParam()));
            return true;
        case WM_APP_END_LOGIN_DIALOG:
            if (m_app && m_app->m_pLoginDlg)
                m_app->m_pLoginDlg->done(0);
            return true;
        default:
            break;
        }
    }
    return CSDIFrame::event(e);
}

// Asks before quitting, and a No leaves session and timers untouched. After OnRelogin the question
// is skipped, since the logout has been sent and the restart is under way.
void CMainFrame::closeEvent(QCloseEvent* e)
{
    if (m_bReloginStarted) {
        e->accept();
        return;
    }
    if (!AskYesNo(this, QStringLiteral("是否要退出系统?"))) {
        e->ignore();
        return;
    }
    // The logout is sent only over a live connection; closing goes on without it otherwise.
    if (Connected())
        SendLogout();
    StopTimers();
    e->accept();
    QCoreApplication::quit();
}

#include "moc_CMainFrame.cpp"
