/*
 * Converts a download reply into a single prepared entry and hands it to SaveAttachThread, which
 * does the asking and writing.
 */
#include "files/SaveDownloadThread.h"

#include "files/FileSaving.h"
#include "files/SaveAttachThread.h"

void SaveDownloadThread::Start(std::unique_ptr<Job> job)
{
    if (!job)
        return;
    std::vector<SaveAttachThread::Entry> entries;
    entries.push_back({ ReduceGbkToBaseName(job->originalname()), QByteArray::fromStdString(job->filedata()), {} });
    job.reset();
    SaveAttachThread::StartEntries(std::move(entries));
}
