/*
 * Runs a subclass's job on its own thread and brings the result back through a slot on the
 * worker's own thread. Run() fills the error list, Finished() reads it after the thread has ended,
 * so the list needs no lock.
 */
#include "files/FileWorker.h"

#include "app/MessageBox.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QThread>

std::atomic<int> FileWorker::s_running { 0 };

FileWorker::FileWorker() = default;

FileWorker::~FileWorker() = default;

void FileWorker::Start()
{
    ++s_running;
    QThread* thread = QThread::create([this] { Run(); });
    // `this` lives on the UI thread: the slot runs there, after the job.
    connect(thread, &QThread::finished, this, [this, thread] {
        thread->wait();
        thread->deleteLater();
        Finished();
        // Lowered after Finished(), so a worker still showing its failure boxes counts as running.
        --s_running;
        emit done();
        deleteLater();
    });
    thread->start();
}

void FileWorker::Finished()
{
    for (const QString& e : errors_)
        ShowMessage(nullptr, e, QStringLiteral("提示"), QMessageBox::Warning);
}

int FileWorker::Running()
{
    return s_running.load();
}

bool FileWorker::WaitForAll(int ms)
{
    QDeadlineTimer deadline(ms);
    while (s_running.load() > 0) {
        if (deadline.hasExpired())
            return false;
        // The slot that lowers the counter is delivered by this event loop; a plain sleep here
        // would never see zero.
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    }
    return true;
}

#include "moc_FileWorker.cpp"
