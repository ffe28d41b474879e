#pragma once
// Saves a downloaded attachment (13509, 13529, 13572, 13576, 13578) where the user
// chooses: proposed name ORIGINALNAME reduced to its base name, data FILEDATA.
#include "Common.pb.h"

#include <memory>

class SaveDownloadThread {
public:
    using Job = com::quorvel::tc::common::buff::CustAttachDownMsg_Response;
    static void Start(std::unique_ptr<Job> job);
};
