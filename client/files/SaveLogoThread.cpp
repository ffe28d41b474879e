/*
 * Writes each usable logo of a reply into one folder on a worker thread and then announces the
 * result to the application object. Unusable names are only logged, while failed writes are
 * collected and shown to the user.
 */
#include "files/SaveLogoThread.h"

#include "net/AppMessage.h"
#include "net/AppMessageIds.h"
#include "files/FileSaving.h"

#include <QCoreApplication>
#include <QDebug>
#include <QDir>

SaveLogoThread::SaveLogoThread(std::unique_ptr<Job> job, const QString& folder)
    : job_(std::move(job))
    , folder_(folder)
{
}

SaveLogoThread* SaveLogoThread::Start(std::unique_ptr<Job> job, const QString& folder)
{
    auto* worker = new SaveLogoThread(std::move(job), folder);
    // Qualified because the static Start of this class hides the inherited one.
    worker->FileWorker::Start();
    return worker;
}

void SaveLogoThread::Run()
{
    if (!job_)
        return;
    for (const auto& logo : job_->logo()) {
        if (logo.logodata().empty())
            continue;
        const QString name = ReduceGbkToBaseName(logo.logoname());
        if (name.isEmpty() || folder_.isEmpty()) {
            // A name that is not a plain file name never reaches the disk.
            qWarning("logo with an unusable file name skipped");
            continue;
        }
        const QString path = QDir(folder_).filePath(name);
        QString reason;
        if (SaveBytesToFile(path, QByteArray::fromStdString(logo.logodata()), &reason))
            ++written_;
        else
            Fail(SaveFailedMessage(path, reason));
    }
    job_.reset();
}

void SaveLogoThread::Finished()
{
    // Posted before the failure boxes, which block until closed, and posted even when no file was
    // written.
    PostAppMessage(QCoreApplication::instance(), WM_APP_AVATAR_SAVED);
    FileWorker::Finished();
}

#include "moc_SaveLogoThread.cpp"
