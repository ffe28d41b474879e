/*
 * Builds the messages about one transfer: one function copies the shared fields into a decision
 * request, the other sends a complete contract request.
 */
#include "market/IncomingTransferRequests.h"

#include "net/MsgTypes.h"
#include "net/SendPacket.h"
#include "platform/text/TextCodec.h"

namespace qvpb = com::quorvel::tc::common::buff;

namespace IncomingTransferRequests {

// Only copies, field by field and without converting the text; other fields of `req` stay
// untouched, so the caller adds what its decision needs and sends it.
void FillTransferFields(qvpb::MyInTransfer_Request& req, const Transfer& transfer)
{
    req.set_id(transfer.id());
    req.set_crdid(transfer.crdid());
    req.set_crdcode(transfer.crdcode());
    req.set_incustid(transfer.incustid());
    req.set_outcustid(transfer.outcustid());
    req.set_outcustno(transfer.outcustno());
    req.set_outcustname(transfer.outcustname());
    req.set_incustname(transfer.incustname());
    req.set_incustno(transfer.incustno());
    req.set_transferamount(transfer.transferamount());
    req.set_transferoraccountid(transfer.transferoraccountid());
    req.set_holderaccountid(transfer.holderaccountid());
}

bool RequestContract(const Transfer& transfer, const QString& crdCode, bool offset)
{
    qvpb::MyInContact::Request req;
    req.set_signid(transfer.id());
    req.set_contacttype("1");
    // This code comes from the parameter, not from transfer.crdcode(), and is a QString, so it
    // needs converting to GBK first.
    req.set_crdcode(ToGbk(crdCode));
    req.set_isdifu(offset ? "1" : "0");
    return SendPacket(req.SerializeAsString(), kMyInContact_13809, kConnBusiness, true);
}

} // namespace IncomingTransferRequests
