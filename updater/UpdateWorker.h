#pragma once

#include "UpdateGate.h"
#include "UpdaterArgs.h"
#include "UpdaterOptions.h"

#include <QMutex>
#include <QThread>

class FileProcess;

// The updater's network thread: it owns the connection manager, the receiver
// and the download worker for their whole life (made and destroyed on this
// thread) and runs their event loop. The progress window talks to it only
// through the gate, Resume() and Stop(); the worker reports back with
// UpdEvents posted to the window.
class UpdateWorker : public QThread {
    Q_OBJECT
public:
    UpdateWorker(UpdaterArgs args, UpdaterOptions options, QString folder, QString ownName, QObject* window,
        QObject* parent = nullptr);
    ~UpdateWorker() override;

    UpdateGate& Gate() { return m_gate; }

    // Lets the worker go on after a pause (queued to the network thread).
    void Resume();

    // Ends the thread and waits for it; an unfinished run removes its
    // temporary files on the way out.
    void Stop();

protected:
    void run() override;

private:
    const UpdaterArgs m_args;
    const UpdaterOptions m_options;
    const QString m_folder;
    const QString m_ownName;
    QObject* const m_window;
    UpdateGate m_gate;
    QMutex m_mutex;
    FileProcess* m_process = nullptr; // guarded by m_mutex; lives on the thread
};
