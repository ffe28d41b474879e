#include "security/ServiceRequests.h"

#include "app/CclaimdeskApp.h"
#include "app/Decimal.h"
#include "net/MsgTypes.h"
#include "net/SendPacket.h"
#include "platform/text/TextCodec.h"
#include "security/Md5Context.h"

#include <algorithm>

namespace ServiceRequests {

Request Build(const QString& code, std::optional<int> operType)
{
    Request request;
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

com::quorvel::tc::common::buff::CheckTradePwdMsg_Request PasswordCheck(const QString& password)
{
    com::quorvel::tc::common::buff::CheckTradePwdMsg_Request request;
    if (const CclaimdeskApp* app = theAppPtr())
        request.set_custid(
            static_cast<std::uint64_t>(std::max<long long>(0, Decimal::Leading(app->Session().custid()).ToInt64())));
    request.set_tradepwd(Md5Context::UpperHexOf(ToGbk(password)));
    return request;
}

}
