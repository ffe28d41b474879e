#pragma once
// The requests that the incoming-transfers dialog and the transferee's form send about
// one point-to-point transfer: its fields in a decision (13810, 13812, 13813) and its
// contract (13809).
#include "Bean.pb.h"
#include "MyTransferInfo.pb.h"

#include <QString>

namespace IncomingTransferRequests {

using Transfer = com::quorvel::tc::common::buff::HoldTransferSignBean;

// The twelve fields of `transfer` that every decision carries (its id, the claim, both
// parties, the amount and the two accounts).
void FillTransferFields(com::quorvel::tc::common::buff::MyInTransfer_Request& req, const Transfer& transfer);
// 13809 {SIGNID, CONTACTTYPE "1", CRDCODE `crdCode`, ISDIFU "1" with the offset ticked,
// else "0"}, busy; false when it could not be sent.
bool RequestContract(const Transfer& transfer, const QString& crdCode, bool offset);

} // namespace IncomingTransferRequests
