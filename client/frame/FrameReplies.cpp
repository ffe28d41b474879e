/*
 * Connects the main frame to the application through callbacks: one group is stored in the
 * application's start-up and window hooks, the other in the dispatcher as reply cases. The
 * callbacks look the frame up at the moment they run and do nothing while there is none. Two
 * replaceable functions, kept for the whole process, let the notices area take a notice reply
 * first and redraw the contact page.
 */
#include "frame/FrameReplies.h"

#include "frame/CDlgAlert.h"
#include "frame/CDlgHtml.h"
#include "frame/CMainFrame.h"
#include "frame/CMyStatusBar.h"
#include "frame/CNavigationBar.h"
#include "frame/CViewStartPage.h"
#include "app/CclaimdeskApp.h"
#include "app/CommandIds.h"
#include "net/Dispatcher.h"
#include "frame/SessionRequests.h"
#include "app/ViewRegistry.h"

#include "CustLogin.pb.h"

namespace {
std::function<bool(const FrameReplyHooks::NoticeReply&)> g_noticeTaker;
std::function<void()> g_contactFiller;

CMainFrame* Frame()
{
    CclaimdeskApp* app = theAppPtr();
    return app ? qobject_cast<CMainFrame*>(app->m_pMainWnd.data()) : nullptr;
}
} // namespace

namespace FrameReplyHooks {
// The taker replaces the one set before. While none is set, non-empty notice replies go to the
// status bar.
void SetNoticeViewTaker(std::function<bool(const NoticeReply&)> taker)
{
    g_noticeTaker = std::move(taker);
}
void SetContactFiller(std::function<void()> filler)
{
    g_contactFiller = std::move(filler);
}
}

CMainFrame* CreateMainFrame(CclaimdeskApp& app)
{
    // The start page's class is registered before the frame is built, so it is already known when
    // the frame's constructor runs.
    RegisterView<CViewStartPage>();
    auto* frame = new CMainFrame(&app);
    frame->setWindowTitle(QStringLiteral("Quorvel"));
    app.m_pMainWnd = frame;
    return frame;
}

void InstallFrameHooks(CclaimdeskApp& app)
{
    auto& h = app.Hooks();
    h.createMainFrame = [](CclaimdeskApp& a) -> CSDIFrame* { return CreateMainFrame(a); };
    h.createBusyWindow = [](CclaimdeskApp&) {}; // the frame makes its busy window with its bars
    h.showStartPage = [](CclaimdeskApp& a) {
        if (auto* f = qobject_cast<CMainFrame*>(a.m_pMainWnd.data())) {
            // The tab is selected first and the command run after it, so the bar and the shown
            // view agree.
            f->NavigationBar()->SetActiveTab(0);
            f->OnCommand(ID_VIEW_START_PAGE);
        }
    };
    h.setStatusText = [](CclaimdeskApp& a, const QString& text) {
        if (auto* f = qobject_cast<CMainFrame*>(a.m_pMainWnd.data()))
            f->StatusBar()->SetPaneText(CMyStatusBar::ID_PANE_USER, text);
    };
    h.sendFirstRequests = [](CclaimdeskApp&) {
        RequestMessageCounts();
        RequestCrdCashRates();
    };
    auto& ui = app.Ui();
    ui.showDesktopAlert = [](const QString& text) { CDlgAlert::ShowAlert(text, nullptr); };
    ui.showHtmlDocument = [](const QString& html, const QString& title) { CDlgHtml::ShowHtmlDocument(html, title); };
}

void RegisterFrameReplies()
{
    using namespace com::quorvel::tc::common::buff;
    Dispatcher::Instance().RegisterReply<NoticeInfoBean::Response>(
        kNoticePoll, [](std::unique_ptr<NoticeInfoBean::Response> reply, std::uint32_t) {
            // An empty reply ends here: neither the taker nor the status bar sees it, so notices
            // already loaded stay.
            if (reply->result_size() == 0)
                return;
            if (g_noticeTaker && g_noticeTaker(*reply))
                return;
            if (CMainFrame* f = Frame())
                f->StatusBar()->LoadNotices(*reply);
        });
    Dispatcher::Instance().RegisterReply<ContactUsMsg::Response>(
        kContactUs_13004, [](std::unique_ptr<ContactUsMsg::Response> reply, std::uint32_t) {
            // The reply is stored before the filler runs, because the filler takes no argument and
            // reads the kept copy.
            SetContactUs(*reply);
            if (g_contactFiller)
                g_contactFiller();
        });
}
