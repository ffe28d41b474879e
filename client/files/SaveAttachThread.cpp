/*
 * Turns reply entries into save-as questions, then writes the confirmed files in one worker. Start
 * and StartEntries only queue a modal task; AskAndWrite runs later on the UI thread, and the
 * worker is made after the last question is answered.
 */
#include "files/SaveAttachThread.h"

#include "frame/CAppMessageFilter.h"
#include "files/FileSaving.h"

SaveAttachThread::SaveAttachThread(std::vector<Entry> entries)
    : entries_(std::move(entries))
{
}

void SaveAttachThread::Start(std::unique_ptr<Job> job)
{
    std::vector<Entry> entries;
    if (job) {
        for (const auto& logo : job->logo())
            entries.push_back({ ReduceGbkToBaseName(logo.logoname()), QByteArray::fromStdString(logo.logodata()), {} });
    }
    StartEntries(std::move(entries));
}

void SaveAttachThread::StartEntries(std::vector<Entry> entries)
{
    if (entries.empty())
        return;
    // The entries move into the task, so they outlive the reply they were built from.
    CAppMessageFilter::Instance().RunModal(
        [entries = std::move(entries)]() mutable { AskAndWrite(std::move(entries)); });
}

void SaveAttachThread::AskAndWrite(std::vector<Entry> entries)
{
    std::vector<Entry> chosen;
    for (auto& e : entries) {
        const QString path = AskSaveFileName(e.proposedName);
        if (path.isEmpty())
            continue; // cancelled: nothing is written for this entry
        e.path = path;
        chosen.push_back(std::move(e));
    }
    if (chosen.empty())
        return;
    (new SaveAttachThread(std::move(chosen)))->FileWorker::Start();
}

void SaveAttachThread::Run()
{
    // Each entry is written on its own: a failure is recorded and the following files are still
    // tried.
    for (const auto& e : entries_) {
        if (e.data.isEmpty())
            continue; // nothing to write
        QString reason;
        if (!SaveBytesToFile(e.path, e.data, &reason))
            Fail(SaveFailedMessage(e.path, reason));
    }
    entries_.clear();
}

#include "moc_SaveAttachThread.cpp"
