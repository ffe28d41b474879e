#pragma once
// Writes the customer logos of a logo reply (13017) into the customer's image folder,
// one file per LOGO entry, then tells the UI thread (WM_APP_AVATAR_SAVED) so that the
// friends and my-information views reload their pictures.
#include "files/FileWorker.h"

#include "MyGoodFriend.pb.h"

#include <memory>

class SaveLogoThread : public FileWorker {
    Q_OBJECT
public:
    using Job = com::quorvel::tc::common::buff::CustLogoMsg_Response;

    // Starts the worker with the reply and the folder (made by the caller, UI thread).
    static SaveLogoThread* Start(std::unique_ptr<Job> job, const QString& folder);

    // The number of files written (valid after the job).
    int Written() const { return written_; }

protected:
    SaveLogoThread(std::unique_ptr<Job> job, const QString& folder);
    void Run() override;
    void Finished() override;

private:
    std::unique_ptr<Job> job_;
    QString folder_;
    int written_ = 0;
};
