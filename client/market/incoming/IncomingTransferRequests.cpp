#include "market/incoming/IncomingTransferRequests.h"

#include "net/MsgTypes.h"
#include "net/SendPacket.h"
#include "platform/text/TextCodec.h"

namespace qvpb = com::quorvel::tc::common::buff;

namespace IncomingTransferRequests {

namespace {

void FillTransferFields(Request& req, const Transfer& transfer)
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

} // namespace

Request DecisionRequest(const Transfer& transfer, const std::string& state)
{
    Request req;
    FillTransferFields(req, transfer);
    req.set_state(state);
    return req;
}

Request AcceptRequest(const Transfer& transfer, const std::string& message)
{
    Request req;
    FillTransferFields(req, transfer);
    req.set_transferormsg(message);
    req.set_remark(ToGbk(QStringLiteral("网上受让登记")));
    req.set_clienttype("3");
    req.set_state("1");
    return req;
}

QString RefusalQuestion(const Transfer& transfer)
{
    return QStringLiteral("债权代码：") + FromGbk(transfer.crdcode()) + QStringLiteral("\n出让数额：")
        + FromGbk(transfer.transferamount()) + QStringLiteral("\n出让人客户号：") + FromGbk(transfer.outcustno())
        + QStringLiteral("\n出让人名称：") + FromGbk(transfer.outcustname()) + QStringLiteral("\n");
}

bool RequestContract(const Transfer& transfer, const QString& crdCode, bool offset)
{
    qvpb::MyInContact::Request req;
    req.set_signid(transfer.id());
    req.set_contacttype("1");
    req.set_crdcode(ToGbk(crdCode));
    req.set_isdifu(offset ? "1" : "0");
    return SendPacket(req.SerializeAsString(), kMyInContact_13809, kConnBusiness, true);
}

} // namespace IncomingTransferRequests
