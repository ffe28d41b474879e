/*
 * Builds a client in a temporary directory and starts it through its own InitInstance, with the
 * login replaced by a ready-made session. The constructor puts the hooks in place, Start runs them
 * and brings up the frame, and the destructor takes everything down again. Timings, hooks, message
 * handlers and view classes belong to the whole process, so two FrameApp objects must not live at
 * the same time. Tests set their timings before they call Start.
 */
#pragma once
// Shared set-up of the frame tests: an application object with a session, the frame's
// hooks and replies, short timers, and a way to wait on the event loop.
#include "app/AppPaths.h"
#include "support/EventPump.h"
#include "frame/CMainFrame.h"
#include "app/CclaimdeskApp.h"
#include "net/Dispatcher.h"
#include "frame/FrameReplies.h"
#include "app/MessageBox.h"
#include "app/ViewRegistry.h"
#include "net/SendPacket.h"
#include "social/notices/NoticesArea.h"
#include "platform/text/TextCodec.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <functional>
#include <memory>

namespace frametest {

using qvtest::PumpUntil;

using qvtest::Pump;

// Periods long enough that nothing fires during a test unless it asks.
inline FrameTimings QuietTimings()
{
    FrameTimings t;
    t.watchMs = t.watchFastMs = t.heartbeatMs = t.idleCheckMs = t.firstPollMs = t.pollMs = 3600 * 1000;
    // These two stay short, so tests that need blinking or a reconnect don't have to set them.
    t.blinkMs = 20;
    t.reconnectDelayMs = 20;
    return t;
}

// Fills in what a login reply would bring. Names are stored in GBK, as they arrive from the
// server, and the token is also copied into the application.
inline void FillSession(CclaimdeskApp& app, bool merchant = false)
{
    auto& s = app.m_loginResponse;
    s.set_custid("1042");
    s.set_custno("C20190001");
    s.set_custname(Utf8ToGbk("上海示范贸易有限公司"));
    s.set_orgid("7");
    s.set_logindate("2019-01-04 09:05:07");
    s.set_logintoken("TOKEN-XYZ");
    s.set_mobile("13800000000");
    s.set_custlogo("1042");
    s.set_iscorp("1");
    s.set_ismerchant(merchant ? 1 : 0);
    app.m_strLoginToken = s.logintoken();
    app.m_bLoggedIn = true;
}

// An application object whose start-up runs the frame's hooks with a filled session.
struct FrameApp {
    explicit FrameApp(bool merchant = false, std::function<void(CclaimdeskApp&)> afterLogin = {},
        std::function<void(CclaimdeskApp&)> extraViews = {})
    {
        AppPaths::SetOverride(dir.path());
        MessageBoxHook::Enable();
        MessageBoxHook::Clear();
        app = std::make_unique<CclaimdeskApp>();
        // The process id and a serial number keep names apart between parallel runs and between
        // tests of one run, such as -4321-1 and -4321-2.
        app->SetInstanceName(
            QStringLiteral("QVCORE-frame-%1-%2").arg(QCoreApplication::applicationPid()).arg(++Serial()));
        InstallFrameHooks(*app);
        auto& h = app->Hooks();
        // These replace hooks after InstallFrameHooks has run; in the other order they could be
        // overwritten.
        h.registerReplies = [](CclaimdeskApp&) { RegisterFrameReplies(); };
        // Captures by value, because the hook runs in Start, when the constructor's arguments are
        // gone.
        h.runLogin = [merchant, afterLogin](CclaimdeskApp& a) {
            FillSession(a, merchant);
            if (afterLogin)
                afterLogin(a);
            return true;
        };
        h.registerViews = [extraViews](CclaimdeskApp& a) {
            RegisterNoticesArea();
            if (extraViews)
                extraViews(a);
        };
    }
    ~FrameApp()
    {
        // The frame goes while the application still exists. It may already be gone, as after an
        // idle restart.
        if (CMainFrame* f = Frame())
            delete f;
        app.reset();
        CMainFrame::SetTimings(FrameTimings {});
        CMainFrame::SetConnectionProbe({});
        CMainFrame::SetRestartHook({});
        SetBusyHook({});
        SetSendClock({});
        Dispatcher::Instance().ClearHandlers();
        ClearViewClasses();
        MessageBoxHook::Clear();
        MessageBoxHook::Enable(false);
        AppPaths::SetOverride(QString());
    }
    bool Start() { return app->InitInstance(); }
    CMainFrame* Frame() const { return app ? qobject_cast<CMainFrame*>(app->m_pMainWnd.data()) : nullptr; }
    static int& Serial()
    {
        static int n = 0;
        return n;
    }

    QTemporaryDir dir;
    std::unique_ptr<CclaimdeskApp> app;
};

} // namespace frametest
