#pragma once
// The one top-level window after login: menu bar with its three buttons, the
// navigation bar on the left, the caption bar naming the page, the page views, and the
// status bar with the customer, the notice ticker and the network state. It also runs
// the session's periodic work on the UI thread: connection watch and reconnect,
// heartbeat, idle re-login, notice poll and the blinking messages button.
#include "frame/CDlgWait.h"
#include "app/CSDIFrame.h"

#include <QPointer>
#include <QTimer>
#include <functional>

class CclaimdeskApp;
class CMyMenuBar;
class CMyStatusBar;
class CNavigationBar;
class QLabel;

// Timer periods; tests shorten them.
struct FrameTimings {
    int watchMs = 2000; // connection watch until the first loss
    int watchFastMs = 1000; // connection watch after a reconnection, and the loss watch
    int reconnectDelayMs = 1000; // pause before the reconnect request
    int heartbeatMs = 60000;
    int idleCheckMs = 120000;
    std::int64_t idleLimitMs = 1800 * 1000; // more than this since the last counted send
    int firstPollMs = 2000;
    int pollMs = 600000;
    int blinkMs = 500;
};

class CMainFrame : public CSDIFrame {
    Q_OBJECT
public:
    // Timer ids, as the frame knows them.
    static constexpr int TIMER_WATCH = 32775;
    static constexpr int TIMER_WATCH_LOST = 32776;
    static constexpr int TIMER_HEARTBEAT = 32778;
    static constexpr int TIMER_IDLE = 32779;
    static constexpr int TIMER_FIRST_POLL = 50000;
    static constexpr int TIMER_POLL = 30001;
    static constexpr int TIMER_BLINK = 61222;
    static constexpr int ID_CAPTION_BAR = 221;

    // Sets the skin id to 215. Call OnCreateClient() afterwards (the start-up does).
    explicit CMainFrame(CclaimdeskApp* app, QWidget* parent = nullptr);
    ~CMainFrame() override;

    // Builds the bars and the navigation, the client area, and starts the timers.
    bool OnCreateClient() override;

    // Commands (menu, bars, navigation and other windows).
    void OnCommand(int id);
    void OnSwitchView(int id);
    void OnRelogin();
    void OnLockScreen();
    void OnMessageCenter();
    void OnValueCalculator();
    void OnViewCaptionBar();
    // Visual style 205-219: the skin id and the bars' colour.
    void OnApplicationLook(int id);
    // After a switch to page 2885: mode 0 shows the bank-card view's tab 0, mode 2 its
    // tab 1 (the view's invokable SelectTab(int)); other modes change nothing.
    void SelectBankCardTab(int mode);

    // Network pane: SetNetState writes the pane only; OnNetState also keeps m_bOnline
    // and reports only changes.
    void SetNetState(int state);
    void OnNetState(int state);
    bool IsShownOnline() const { return m_bOnline; }

    // Starts the messages button's blink (the message counts do).
    void StartBlink();
    bool IsBlinking() const { return m_blinkTimer.isActive(); }

    // The busy window beside the status bar.
    void ShowBusyIndicator();
    void HideBusyIndicator();
    CDlgWait* BusyWindow() const { return m_dlgWait; }

    CMyStatusBar* StatusBar() const { return m_wndStatusBar; }
    CMyMenuBar* MenuBar() const { return m_wndMenuBar; }
    CNavigationBar* NavigationBar() const { return m_wndNavigationBar; }
    QWidget* CaptionBar() const { return m_wndCaptionBar; }
    QString CaptionText() const;
    int CurrentPage() const { return m_nCurrentPage; }
    bool IsTimerActive(int timerId) const;

    // Test and platform hooks.
    static void SetTimings(const FrameTimings& t);
    static FrameTimings Timings();
    // Whether connection 1 is up (default: the network client's state).
    static void SetConnectionProbe(std::function<bool()> probe);
    // Starts the program again (default: the program's absolute path without a shell,
    // then the application quits).
    static void SetRestartHook(std::function<void(const QString& program)> hook);
    // The screen lock (the lock windows live with the core replies).
    static void SetLockScreenHook(std::function<void(CMainFrame*)> hook);
    // Creates the message centre on first use.
    static void SetMessageCenterFactory(std::function<QWidget*()> factory);

signals:
    void PageSwitched(int command);

protected:
    bool event(QEvent* e) override;
    void closeEvent(QCloseEvent* e) override;

private:
    void BuildMenu();
    void BuildCaptionBar();
    void StartTimers();
    void StopTimers();
    void OnWatch();
    void OnWatchLost();
    void OnHeartbeat();
    void OnIdleCheck();
    void OnFirstPoll();
    void OnPoll();
    void OnBlink();
    void SendReconnect();
    void SendNoticePoll(bool busy);
    void OnScreenChanged();
    bool Connected() const;

    CclaimdeskApp* m_app;
    bool m_bOnline = true;
    int m_bBlinkOn = 0;
    int m_nCurrentPage = 0;
    bool m_bCentreOpenedBefore = false;
    bool m_bReloginStarted = false;
    CMyStatusBar* m_wndStatusBar = nullptr;
    CNavigationBar* m_wndNavigationBar = nullptr;
    CMyMenuBar* m_wndMenuBar = nullptr;
    QWidget* m_wndCaptionBar = nullptr;
    QLabel* m_captionText = nullptr;
    QPointer<CDlgWait> m_dlgWait;

    QTimer m_watchTimer, m_watchLostTimer, m_heartbeatTimer, m_idleTimer, m_firstPollTimer, m_pollTimer, m_blinkTimer,
        m_reconnectDelay;
};
