/*
 * Fills the security-service requests from the session and sends them in serialized form. Build
 * prepares the common fields, to which a caller can add its own before Send; Query makes a smaller
 * request and uses the same Send. The password check goes through TradePasswordCheck instead,
 * which needs the asker to deliver the verdict.
 */
#include "security/ServiceRequests.h"

#include "app/CclaimdeskApp.h"
#include "app/SessionCustId.h"
#include "net/MsgTypes.h"
#include "net/SendPacket.h"
#include "platform/text/TextCodec.h"
#include "security/Md5Context.h"
#include "security/TradePasswordCheck.h"

namespace ServiceRequests {

Request Build(const QString& code, std::optional<int> operType)
{
    Request request;
    // Without an application object the session fields stay unset, but the request is still built.
    if (const CclaimdeskApp* app = theAppPtr()) {
        const auto& s = app->Session();
        request.set_custid(s.custid());
        request.set_createuser(s.custname());
        request.set_modifyuser(s.custname());
    }
    if (!code.isEmpty())
        request.set_srvcode(ToGbk(code));
    if (operType)
        request.set_opertype(static_cast<std::uint32_t>(*operType));
    return request;
}

bool Send(const Request& request, std::uint32_t type)
{
    return SendPacket(request.SerializeAsString(), type, kConnBusiness, true);
}

bool Query(const QString& code)
{
    Request request;
    if (const CclaimdeskApp* app = theAppPtr()) {
        request.set_custid(app->Session().custid());
        request.set_mobile(app->Session().mobile());
    }
    request.set_srvcode(ToGbk(code));
    return Send(request, kCustOpenSrv_13042);
}

bool SendPasswordCheck(QObject* asker, const QString& password)
{
    // A cut-down number would check another customer's password.
    const auto custId = SessionCustIdAs<std::uint64_t>();
    if (!custId)
        return false;
    com::quorvel::tc::common::buff::CheckTradePwdMsg_Request request;
    request.set_custid(*custId);
    // The conversion comes before the digest because MD5 works on bytes: a non-ASCII character
    // encoded otherwise would give a different value.
    request.set_tradepwd(Md5Context::UpperHexOf(ToGbk(password)));
    return TradePasswordCheck::Send(asker, request, kCheckTradePwd_13731);
}

}
