#pragma once

#include "UpdaterArgs.h"

#include "WindowDrag.h"

#include <QPoint>
#include <QString>
#include <QWidget>

#include <functional>

class QLabel;
class QProgressBar;
class QPushButton;
class UpdEvent;
class UpdateGate;

// The progress window (420 × 300, frameless, dragged from anywhere): the
// title row with `minbtn` and `closebtn`, the `filename` label, the `progress`
// bar and "正在更新，请稍候...". It shows what the download worker reports
// through the WM_UPD_* messages, asks before quitting a running update, and
// starts the client again at the end.
class CMainFrameWnd : public QWidget {
    Q_OBJECT
public:
    // `folder` is the updater's own folder (where the client is started from);
    // `trace` writes each report to standard output (tests).
    CMainFrameWnd(UpdaterArgs args, QString folder, bool trace = false, QWidget* parent = nullptr);

    // The worker's gate (held while the exit question is open) and how to let
    // the worker go on afterwards.
    void AttachWorker(UpdateGate* gate, std::function<void()> resume);

    // Lower right corner of the available screen area.
    void PlaceBottomRight();

    // A request to end from outside (SIGTERM): no question; a run that is
    // moving files ends first.
    void RequestQuit();

    bool IsFinished() const { return m_finished; }
    QString CurrentFileName() const { return m_currentFile; }
    bool Relaunched() const { return m_relaunched; }

    // The question shown before quitting a running update; returns 1 for "确定".
    // Replaceable for tests.
    std::function<int()> AskExitQuestion;

signals:
    // The program should end (main connects it to the application's quit).
    void quitRequested();

protected:
    bool event(QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;

private:
    void OnClick(const QString& name);
    void HandleCustomMessage(const UpdEvent& message);
    bool ConfirmQuit();
    int RunExitQuestion();
    void QuitNow();
    void Relaunch();
    void SetStatus(const QString& text);
    void Trace(const QString& line) const;

    const UpdaterArgs m_args;
    const QString m_folder;
    const bool m_trace;
    UpdateGate* m_gate = nullptr;
    std::function<void()> m_resume;

    QPushButton* m_closeButton = nullptr;
    QPushButton* m_minButton = nullptr;
    QLabel* m_fileName = nullptr;
    QProgressBar* m_progress = nullptr;

    bool m_finished = false;
    bool m_relaunched = false;
    bool m_quitAfterRun = false;
    bool m_quitting = false;
    QString m_currentFile;
    WindowDrag m_drag;
};
