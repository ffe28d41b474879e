/*
 * Builds and sends three separate requests. Each returns false when its packet could not be sent,
 * and the two that carry a customer id also do so when the session has none to give. Replies are
 * handled elsewhere.
 */
#include "banking/cards/WithholdingRequests.h"

#include "app/CclaimdeskApp.h"
#include "app/ReplyWaiter.h"
#include "app/SessionCustId.h"
#include "banking/cards/CMyBankCardFormView.h"
#include "net/MsgTypes.h"
#include "net/SendPacket.h"
#include "platform/text/TextCodec.h"

#include "MyGoodFriend.pb.h"
#include "MyTradeInfo.pb.h"

namespace pb = com::quorvel::tc::common::buff;

bool RequestWithholdLetter(const QString& bankName, const QString& accountNo, const QString& accountName)
{
    const auto custId = SessionCustIdAs<std::uint64_t>();
    if (!custId)
        return false;
    pb::WithholdingProtocolMsg_Request req;
    auto* bean = req.mutable_reqbean();
    bean->set_custid(*custId);
    // Callers pass Unicode text, but the message carries GBK bytes, so each string is converted
    // here.
    bean->set_bankname(ToGbk(bankName));
    bean->set_bankaccountno(ToGbk(accountNo));
    bean->set_bankaccountname(ToGbk(accountName));
    // The waiter is set only after a successful send, so a failed one leaves no view waiting for a
    // letter.
    if (!SendPacket(req.SerializeAsString(), kWithholdingProtocol_13730, kConnBusiness, true))
        return false;
    // The bank-card view shows the letter, whichever view is active when it comes.
    if (CclaimdeskApp* app = theAppPtr())
        ReplyWaiter::Set(kWithholdingProtocol_13730, app->GetViewOfClass<CMyBankCardFormView>());
    return true;
}

bool RequestUnionPayBanks()
{
    pb::ChinaUnionPaySupportBankMsg_Request req;
    // Asks for up to 10000 banks on page 1 in one request; no further pages are fetched.
    req.set_showcount(10000);
    req.set_currentpage(1);
    return SendPacket(req.SerializeAsString(), kChinaUnionPaySupportBank_13727, kConnBusiness, true);
}

bool RequestWithholdLetterFile()
{
    // CUSTID is 32 bits wide in this message: a wider id would name another customer.
    const auto custId = SessionCustIdAs<std::uint32_t>();
    if (!custId)
        return false;
    pb::CustLogoMsg_Request req;
    req.set_custid(*custId);
    return SendFilePacket(req.SerializeAsString(), kCustLogo_13080);
}
