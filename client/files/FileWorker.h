#pragma once
// Base of the file-transfer workers: one job, run once on a thread of its own, then
// reported back on the UI thread. The job is handed over by value when the worker is
// made; the worker thread touches nothing else but SendPacket and the disk. After the
// job the worker shows its failures (UI thread) and deletes itself.
#include <QObject>
#include <QString>
#include <QStringList>
#include <atomic>

class FileWorker : public QObject {
    Q_OBJECT
public:
    ~FileWorker() override;

    // Runs the job on a new thread; Finished() follows on the thread this object lives
    // on (make workers on the UI thread), then the object deletes itself.
    void Start();

    // Failures collected by the job (user-readable). Valid after the job.
    const QStringList& Errors() const { return errors_; }

    // Workers started and not yet finished (all kinds).
    static int Running();
    // Waits (blocking, up to `ms`) until no worker thread runs. Shutdown and tests only.
    static bool WaitForAll(int ms);

signals:
    // After Finished(), on the UI thread; the object is deleted afterwards.
    void done();

protected:
    FileWorker();
    // The job, on the worker thread.
    virtual void Run() = 0;
    // On the UI thread after the job. The default shows each failure in a box "提示".
    virtual void Finished();
    // Records a failure to report.
    void Fail(const QString& message) { errors_ << message; }

private:
    QStringList errors_;
    static std::atomic<int> s_running;
};
