/*
 * Packs small protobuf requests from session data or an argument and returns what SendPacket
 * returns, so true says only that the request was handed over and not that the server has
 * answered.
 */
#include "banking/cards/BankCardRequests.h"

#include "app/CclaimdeskApp.h"
#include "app/SessionCustId.h"
#include "net/MsgTypes.h"
#include "net/SendPacket.h"

#include "MyTradeInfo.pb.h"

#include <string>

namespace pb = com::quorvel::tc::common::buff;

bool BankingIsCorporate()
{
    CclaimdeskApp* app = theAppPtr();
    return app && app->Session().iscorp() == "1";
}

bool QuerySettlementAccounts()
{
    const auto custId = SessionCustIdAs<std::uint64_t>();
    // Without an id the function stops before a message is built, so no request goes out with the
    // field unset.
    if (!custId)
        return false;
    pb::CustBankCardAuthMsg_Request req;
    req.set_custid(*custId);
    req.set_accounttype("2");
    req.set_state("2");
    return SendPacket(req.SerializeAsString(), kCustBankCardAuth_13722, kConnBusiness, true);
}

bool RequestProvinceList()
{
    const auto custId = SessionCustIdAs<std::uint64_t>();
    if (!custId)
        return false;
    pb::ProvinceListMsg_Request req;
    req.set_custid(*custId);
    return SendPacket(req.SerializeAsString(), kProvinceList_13728, kConnBusiness, true);
}

bool RequestCityList(qint64 provinceId)
{
    // No customer id is read here, so this request does not depend on the session as the two above
    // do.
    pb::CityListMsg_Request req;
    req.set_provid(std::to_string(provinceId));
    return SendPacket(req.SerializeAsString(), kCityList_13729, kConnBusiness, true);
}
