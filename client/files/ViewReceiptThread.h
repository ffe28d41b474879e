#pragma once
// Writes a receipt PDF (13571) into the folder pdfTemp of the data folder under its
// FILENAME (reduced to a base name), then tells the UI thread (WM_APP_RECEIPT_SAVED) so
// that the receipt view opens it. A receipt that could not be written is reported and
// not announced, so that no older file of the same name is opened in its place.
#include "files/FileWorker.h"

#include "Common.pb.h"

#include <memory>

class ViewReceiptThread : public FileWorker {
    Q_OBJECT
public:
    using Job = com::quorvel::tc::common::buff::CustAttachDownMsg_Response;

    // Starts the worker; `folder` is the pdfTemp folder (made by the worker when missing).
    static ViewReceiptThread* Start(std::unique_ptr<Job> job, const QString& folder);
    // The pdfTemp folder of the data folder.
    static QString ReceiptFolder();

    bool Saved() const { return saved_; }
    QString SavedPath() const { return savedPath_; }

protected:
    ViewReceiptThread(std::unique_ptr<Job> job, const QString& folder);
    void Run() override;
    void Finished() override;

private:
    std::unique_ptr<Job> job_;
    QString folder_;
    bool saved_ = false;
    QString savedPath_;
};
