/*
 * Fills the SMS code request from two sources, the login response of the session and the caller's
 * fields, then sends it. It returns false without sending when there is no application object.
 */
#include "security/TradeSmsCode.h"

#include "app/CclaimdeskApp.h"
#include "net/MsgTypes.h"
#include "net/SendPacket.h"
#include "platform/text/TextCodec.h"

#include "MyTradeInfo.pb.h"

bool SendTradeSmsCode(const TradeSmsFields& fields)
{
    CclaimdeskApp* app = theAppPtr();
    if (!app)
        return false;
    // Session texts are kept as they came (GBK) and go back unchanged.
    const auto& s = app->m_loginResponse;
    com::quorvel::tc::common::buff::TradeSmsCodeMsg_Request req;
    req.set_custid(s.custid());
    req.set_mobile(s.mobile());
    req.set_orgid(s.orgid());
    req.set_orgname(s.orgname());
    req.set_recvcustno(s.custno());
    req.set_recvcustname(s.custname());
    req.set_crdamount(ToGbk(fields.amount));
    req.set_crdcode(ToGbk(fields.claimCode));
    // An absent optional leaves its field unset in the message, which differs from setting it to
    // an empty text.
    if (fields.custName)
        req.set_custname(ToGbk(*fields.custName));
    if (fields.price)
        req.set_price(ToGbk(*fields.price));
    if (fields.bankCard)
        req.set_bankcard(ToGbk(*fields.bankCard));
    req.set_flag(fields.flag);
    return SendPacket(req.SerializeAsString(), kTradeSmsCode_13507, kConnBusiness, fields.busy);
}
