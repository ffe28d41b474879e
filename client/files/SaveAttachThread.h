#pragma once
// Saves files where the user chooses: the claim attachment (13037) and the withholding
// agreement (13080), one file per LOGO entry; the attachment downloads go the same way
// (SaveDownloadThread). The save-as dialog runs on the UI thread, one at a time, outside
// the dispatcher; the confirmed files are then written on a worker thread.
#include "files/FileWorker.h"

#include "MyGoodFriend.pb.h"

#include <QByteArray>
#include <memory>
#include <vector>

class SaveAttachThread : public FileWorker {
    Q_OBJECT
public:
    using Job = com::quorvel::tc::common::buff::CustLogoMsg_Response;

    struct Entry {
        QString proposedName; // plain base name (may be empty)
        QByteArray data;
        QString path; // where the user chose to save it
    };

    // Queues the save-as dialogs for the reply's entries (proposed name LOGONAME reduced
    // to its base name). Entries the user cancels are not written.
    static void Start(std::unique_ptr<Job> job);
    // The same for prepared entries.
    static void StartEntries(std::vector<Entry> entries);

protected:
    explicit SaveAttachThread(std::vector<Entry> entries);
    void Run() override;

private:
    static void AskAndWrite(std::vector<Entry> entries);

    std::vector<Entry> entries_;
};
