/*
 * Stores one receipt in a folder on a worker thread and announces it on the UI thread only when
 * the write succeeded. Run() leaves its outcome in saved_ and savedPath_, or in the error list,
 * and Finished() reads them once the thread has ended.
 */
#include "files/ViewReceiptThread.h"

#include "net/AppMessage.h"
#include "net/AppMessageIds.h"
#include "app/AppPaths.h"
#include "files/FileSaving.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

ViewReceiptThread::ViewReceiptThread(std::unique_ptr<Job> job, const QString& folder)
    : job_(std::move(job))
    , folder_(folder)
{
}

ViewReceiptThread* ViewReceiptThread::Start(std::unique_ptr<Job> job, const QString& folder)
{
    auto* worker = new ViewReceiptThread(std::move(job), folder);
    worker->FileWorker::Start();
    return worker;
}

QString ViewReceiptThread::ReceiptFolder()
{
    return QDir(AppPaths::DataFolder()).filePath(QStringLiteral("pdfTemp"));
}

void ViewReceiptThread::Run()
{
    if (!job_)
        return;
    const QFileInfo folder(folder_);
    // mkpath also creates missing parent folders. It fails when a plain file already occupies the
    // name, and then nothing is written.
    if (!folder.isDir() && !QDir().mkpath(folder_)) {
        Fail(QStringLiteral("创建文件夹失败！"));
        job_.reset();
        return;
    }
    const QString name = ReduceGbkToBaseName(job_->filename());
    if (name.isEmpty()) {
        Fail(QStringLiteral("查看回单文件失败！"));
    } else if (job_->filedata().empty()) {
        Fail(QStringLiteral("查看回单文件失败！"));
    } else {
        const QString path = QDir(folder_).filePath(name);
        QString reason;
        if (SaveBytesToFile(path, QByteArray::fromStdString(job_->filedata()), &reason)) {
            // Set only after the complete file is in place; a missing name, empty data or a failed
            // write leaves it false.
            saved_ = true;
            savedPath_ = path;
        } else {
            Fail(SaveFailedMessage(path, reason));
        }
    }
    job_.reset();
}

void ViewReceiptThread::Finished()
{
    if (saved_)
        PostAppMessage(QCoreApplication::instance(), WM_APP_RECEIPT_SAVED);
    FileWorker::Finished();
}

#include "moc_ViewReceiptThread.cpp"
