#pragma once
// The requests that the incoming-transfers dialog and the transferee's form send about
// one point-to-point transfer: its fields in a decision (13810, 13812, 13813) and its
// contract (13809).
#include "Bean.pb.h"
#include "MyTransferInfo.pb.h"

#include <QString>

#include <string>

namespace IncomingTransferRequests {

using Transfer = com::quorvel::tc::common::buff::HoldTransferSignBean;

using Request = com::quorvel::tc::common::buff::MyInTransfer_Request;

// A refusal (13813, STATE "2") or a withdrawal (13812): the twelve fields of `transfer`
// that every decision carries (its id, the claim, both parties, the amount and the two
// accounts) with STATE `state`.
Request DecisionRequest(const Transfer& transfer, const std::string& state);
// The acceptance (13810) before any password: the twelve fields, TRANSFERORMSG `message`,
// REMARK "网上受让登记", CLIENTTYPE "3", STATE "1". The caller adds ACCESSPWD.
Request AcceptRequest(const Transfer& transfer, const std::string& message);
// The question asked before a refusal: the claim code, the amount, the transferor's
// customer number and name, one line each.
QString RefusalQuestion(const Transfer& transfer);
// 13809 {SIGNID, CONTACTTYPE "1", CRDCODE `crdCode`, ISDIFU "1" with the offset ticked,
// else "0"}, busy; false when it could not be sent.
bool RequestContract(const Transfer& transfer, const QString& crdCode, bool offset);

} // namespace IncomingTransferRequests
