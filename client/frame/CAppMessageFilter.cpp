/*
 * Receives the thread messages posted to the application object and acts on them on the UI thread:
 * it forwards them to views, calls the frame, or queues dialogs. eventFilter picks the messages
 * out and HandleThreadMessage prefers an installed handler over the built-in case. Modal work goes
 * through one queue, which runs a single task at a time from the event loop, so a dialog never
 * opens inside the message handler that asked for it.
 */
#include "frame/CAppMessageFilter.h"

#include "net/AppMessage.h"
#include "net/AppMessageIds.h"
#include "frame/CMainFrame.h"
#include "app/CclaimdeskApp.h"
#include "frame/SessionRequests.h"
#include "app/ViewRegistry.h"

#include <QCoreApplication>
#include <QDialog>
#include <QTimer>
#include <google/protobuf/message.h>

namespace {
// The view of the registered class `className` when the frame has made it; null otherwise.
QWidget* ViewOfClassName(const char* className)
{
    CclaimdeskApp* app = theAppPtr();
    const ViewClassInfo* info = FindViewClass(QString::fromLatin1(className));
    if (!app || !info || !info->meta)
        return nullptr;
    return app->GetViewOfClass(info->meta);
}
} // namespace

CAppMessageFilter::CAppMessageFilter(QObject* parent)
    : QObject(parent)
{
}

CAppMessageFilter& CAppMessageFilter::Instance()
{
    // Created on first use and not deleted, so no destructor runs during static teardown.
    static CAppMessageFilter* instance = new CAppMessageFilter();
    return *instance;
}

void CAppMessageFilter::Install(QCoreApplication* app)
{
    if (!app)
        app = QCoreApplication::instance();
    CAppMessageFilter& f = Instance();
    // A repeated call for the same application changes nothing; for another one the filter is
    // moved, so that a message is not handled through two objects.
    if (!app || f.installedOn_ == app)
        return;
    if (f.installedOn_)
        f.installedOn_->removeEventFilter(&f);
    app->installEventFilter(&f);
    f.installedOn_ = app;
}

void CAppMessageFilter::Uninstall()
{
    CAppMessageFilter& f = Instance();
    if (f.installedOn_)
        f.installedOn_->removeEventFilter(&f);
    f.installedOn_ = nullptr;
}

bool CAppMessageFilter::Installed()
{
    return !Instance().installedOn_.isNull();
}

void InstallAppMessageFilter(CclaimdeskApp&)
{
    CAppMessageFilter::Install();
}

void CAppMessageFilter::SetHandler(int msg, Handler handler)
{
    if (handler)
        handlers_[msg] = std::move(handler);
    else
        handlers_.erase(msg);
}

int CAppMessageFilter::HandledCount(int msg) const
{
    auto it = handled_.find(msg);
    return it == handled_.end() ? 0 : it->second;
}

bool CAppMessageFilter::eventFilter(QObject* watched, QEvent* event)
{
    // Thread messages are the application messages posted to the application object
    // itself; their numbers are never used for windows.
    if (watched == QCoreApplication::instance() && AppEvent::Is(event)) {
        auto* e = static_cast<AppEvent*>(event);
        if (IsThreadMessage(e->msg())) {
            HandleThreadMessage(*e);
            // Returning true consumes the event, so the application object does not process it as
            // well.
            return true;
        }
    }
    return QObject::eventFilter(watched, event);
}

void CAppMessageFilter::RunModal(std::function<void()> task)
{
    modalQueue_.push_back(std::move(task));
    ScheduleModal();
}

void CAppMessageFilter::ScheduleModal()
{
    // At most one timer is pending and none is started while a task runs. With A and B queued
    // together, A's call starts the timer, B's finds modalScheduled_ set, and B gets its own timer
    // after A has returned.
    if (modalRunning_ || modalScheduled_ || modalQueue_.empty())
        return;
    modalScheduled_ = true;
    QTimer::singleShot(0, this, [this] {
        modalScheduled_ = false;
        RunNextModal();
    });
}

void CAppMessageFilter::RunNextModal()
{
    if (modalRunning_ || modalQueue_.empty())
        return;
    auto task = std::move(modalQueue_.front());
    modalQueue_.pop_front();
    modalRunning_ = true;
    // A dialog opened here runs a nested event loop, in which further messages may arrive;
    // modalRunning_ makes their tasks wait in the queue.
    task();
    modalRunning_ = false;
    ScheduleModal();
}

void CAppMessageFilter::RunReplyDialog(QObject* dialog, AppEvent& e)
{
    // The dialog reads the reply while it initialises and runs; the reply is released
    // when the dialog has closed. Without the dialog the reply is simply released.
    std::shared_ptr<google::protobuf::Message> reply(e.takeReply().release());
    // Guarded because the dialog may be destroyed while the task waits its turn; the task checks
    // it again before use.
    QPointer<QDialog> dlg = qobject_cast<QDialog*>(dialog);
    const int msg = e.msg();
    if (!dlg)
        return;
    // std::function needs a copyable closure, which is why the reply is held by a shared_ptr and
    // not by a unique_ptr.
    RunModal([dlg, msg, reply] {
        if (!dlg)
            return;
        // The dialog gets a plain pointer; the closure keeps the reply alive until exec() has
        // returned.
        SendAppMessage(dlg, msg, 0, 0, reply.get());
        dlg->exec();
    });
}

void CAppMessageFilter::HandleThreadMessage(AppEvent& e)
{
    const int msg = e.msg();
    ++handled_[msg];
    // An installed handler replaces the built-in case entirely. The count above is raised first,
    // so it covers messages handled either way, and also those with no case.
    if (auto it = handlers_.find(msg); it != handlers_.end()) {
        it->second(e);
        return;
    }
    CclaimdeskApp* app = theAppPtr();
    switch (msg) {
    case WM_APP_MESSAGE_COUNTS:
        if (auto* counts = e.replyAs<com::quorvel::tc::common::buff::MessageCountMsg_Response>())
            OnMessageCounts(*counts);
        break;
    case WM_APP_AVATAR_SAVED:
        if (QWidget* friends = ViewOfClassName("CqvMyFriendView"))
            PostAppMessage(friends, WM_APP_REFRESH);
        if (QWidget* info = ViewOfClassName("CCustInfoQueryView")) {
            // The view is reached by method name only; looking the method up first avoids a failed
            // invokeMethod call on a class without it.
            if (info->metaObject()->indexOfMethod("LoadAvatar()") >= 0)
                QMetaObject::invokeMethod(info, "LoadAvatar", Qt::DirectConnection);
        }
        break;
    case WM_APP_OPEN_SERVICE_DIALOG:
        RunReplyDialog(app ? app->m_dlgOpenService.data() : nullptr, e);
        break;
    case WM_APP_SHOW_RECORD_INFO:
        RunReplyDialog(app ? app->m_dlgCrdRecordInfo.data() : nullptr, e);
        break;
    case WM_APP_SHOW_STOCK_INFO:
        RunReplyDialog(app ? app->m_dlgCrdCustStockInfo.data() : nullptr, e);
        break;
    case WM_APP_SHOW_COMMITMENT: {
        // Copied out of the event now, because the event is gone by the time the queued task runs.
        const QString html = QString::fromStdString(e.text());
        RunModal([html] { ShowHtmlDocument(html, QStringLiteral("客户承诺书")); });
        break;
    }
    case WM_APP_RELOGIN:
        if (auto* frame = qobject_cast<CMainFrame*>(app ? app->m_pMainWnd.data() : nullptr))
            frame->OnRelogin();
        break;
    case WM_APP_RECEIPT_SAVED:
        // Goes to the view that is active now, which need not be the one that was active when the
        // receipt was requested; without an active view the message is dropped.
        if (QWidget* view = GetActiveMainView())
            PostAppMessage(view, WM_APP_OPEN_RECEIPT);
        break;
    default:
        break;
    }
}

#include "moc_CAppMessageFilter.cpp"
