#pragma once
// The UI thread's handling of the thread messages (1345, 1448, 1461, 1463, 1464, 1467,
// 1468, 1470). Replies parsed by the dispatcher and files written by the workers reach
// the UI thread as AppEvents posted to the application object; this filter, installed on
// the application object, acts on them by number:
//  1345 message counts to the message-count handler; 1448 refresh the friends view and
//  reload the own avatar; 1461/1464/1467 run the open-service, record-information and
//  holding-information dialogs with the reply; 1463 the commitment text in the HTML
//  viewer; 1468 the re-login; 1470 ask the active view to open the saved receipt.
// The modal dialogs run one at a time: a message that needs one while another runs waits
// until it has closed (RunModal). Other helpers may replace the handling of a number.
#include <QObject>
#include <QPointer>
#include <deque>
#include <functional>
#include <map>
#include <memory>

class AppEvent;
class QCoreApplication;

class CAppMessageFilter : public QObject {
    Q_OBJECT
public:
    using Handler = std::function<void(AppEvent&)>;

    static CAppMessageFilter& Instance();

    // Installs the filter on the application object (once); Uninstall removes it.
    static void Install(QCoreApplication* app = nullptr);
    static void Uninstall();
    static bool Installed();

    // Replaces the handling of thread message `msg` (an empty handler restores the
    // built-in one). The handler runs on the UI thread and may take the event's payload.
    void SetHandler(int msg, Handler handler);

    // Runs `task` (which shows a modal dialog) from the event loop, after every task
    // queued before it has returned: never inside a dispatcher case, never two at once.
    void RunModal(std::function<void()> task);
    bool ModalRunning() const { return modalRunning_; }
    std::size_t ModalQueued() const { return modalQueue_.size(); }

    // Handles one thread message at once (tests; the filter calls it).
    void HandleThreadMessage(AppEvent& e);

    // The number of thread messages handled so far, by number (diagnostics, tests).
    int HandledCount(int msg) const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    explicit CAppMessageFilter(QObject* parent = nullptr);
    void RunNextModal();
    void ScheduleModal();
    void RunReplyDialog(QObject* dialog, AppEvent& e);

    std::map<int, Handler> handlers_;
    std::map<int, int> handled_;
    std::deque<std::function<void()>> modalQueue_;
    bool modalRunning_ = false;
    bool modalScheduled_ = false;
    QPointer<QCoreApplication> installedOn_;
};

// Start-up hook: installs the filter on the application object.
class CclaimdeskApp;
void InstallAppMessageFilter(CclaimdeskApp& app);
