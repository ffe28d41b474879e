/*
 * Runs the download on its own thread. run() creates the connection, installer and process objects
 * on its stack, starts them and stays in the event loop until quit(). Other threads reach the
 * process object only through a mutex-guarded pointer and a queued call.
 */
#include "UpdateWorker.h"

#include "CSocketRecvData.h"
#include "CTcpManager.h"
#include "FileInstaller.h"
#include "FileProcess.h"

#include <QMetaObject>
#include <QMutexLocker>

UpdateWorker::UpdateWorker(
    UpdaterArgs args, UpdaterOptions options, QString folder, QString ownName, QObject* window, QObject* parent)
    : QThread(parent)
    , m_args(std::move(args))
    , m_options(std::move(options))
    , m_folder(std::move(folder))
    , m_ownName(std::move(ownName))
    , m_window(window)
{
}

UpdateWorker::~UpdateWorker()
{
    // The thread must end before the members go, since run() uses them, and Qt aborts when a
    // running QThread is destroyed.
    Stop();
}

void UpdateWorker::run()
{
    CSocketRecvData receiver;
    CTcpManager tcp(m_options.reconnectMs);
    FileInstaller installer(m_folder);
    if (m_options.testing && !m_options.failMoveName.isEmpty())
        installer.SetFailingMove(m_options.failMoveName);
    {
        // Holds references to the objects above, so it is declared last and destroyed first.
        FileProcess process(tcp, installer, m_gate, m_options, m_window, m_args.systemId, m_ownName);
        tcp.SetPauseCheck([this] { return m_gate.IsPaused(); });
        {
            QMutexLocker lock(&m_mutex);
            m_process = &process;
        }
        tcp.StartConnect(m_args.serverAddress, PortFromText(m_args.port), &receiver);
        process.Start();
        exec();
        {
            // Cleared before `process` is destroyed. Resume() queues its call under the same lock,
            // so it cannot use a dead pointer.
            QMutexLocker lock(&m_mutex);
            m_process = nullptr;
        }
        tcp.DelTcpClient_All();
    }
}

void UpdateWorker::Resume()
{
    // The gate opens first, so the queued call no longer finds it paused.
    m_gate.Resume();
    QMutexLocker lock(&m_mutex);
    if (FileProcess* process = m_process)
        QMetaObject::invokeMethod(
            process, [process] { process->Resume(); }, Qt::QueuedConnection);
}

void UpdateWorker::Stop()
{
    if (!isRunning())
        return;
    quit();
    wait();
}

#include "moc_UpdateWorker.cpp"
