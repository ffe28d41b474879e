#pragma once
// Uploads the attachments of a saved claim record (13511, 13522): one CustAttachMsg
// request per ATTACHINF entry, as 13082 on the file connection, one message per second.
// A new local file (ATTCLASS exactly "0" with a path) travels with its bytes; an
// attachment already on the server travels by name. A file that cannot be read, or a
// request that cannot be sent (connection down, frame too large), shows "上传失败" and
// ends the upload of the remaining entries.
#include "files/FileWorker.h"

#include "Common.pb.h"
#include "MyRecvAndPay.pb.h"

#include <memory>
#include <string>

class UploadAttachThread : public FileWorker {
    Q_OBJECT
public:
    using Job = com::quorvel::tc::common::buff::SaveRecvAndPayMsg_Response;
    using Request = com::quorvel::tc::common::buff::CustAttachMsg_Request;

    // Starts the worker; `custId` is the session's CUSTID text (wire bytes).
    static UploadAttachThread* Start(std::unique_ptr<Job> job, const std::string& custId);

    // The pause between two uploads (1000 ms); tests may shorten it.
    static void SetPaceMs(int ms);
    static int PaceMs();

    // Builds the request of one entry; false (with `error`) when the local file cannot be
    // read or cannot travel in one frame.
    static bool BuildRequest(const com::quorvel::tc::common::buff::CustAttachInfoBean& entry, const std::string& custId,
        const std::string& recordId, Request& out, QString* error = nullptr);

    int Sent() const { return sent_; }

protected:
    UploadAttachThread(std::unique_ptr<Job> job, const std::string& custId);
    void Run() override;

private:
    std::unique_ptr<Job> job_;
    std::string custId_;
    int sent_ = 0;
};
