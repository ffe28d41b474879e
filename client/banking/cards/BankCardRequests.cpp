#include "banking/cards/BankCardRequests.h"

#include "app/CclaimdeskApp.h"
#include "net/MsgTypes.h"
#include "net/SendPacket.h"

#include "MyTradeInfo.pb.h"

#include <string>

namespace pb = com::quorvel::tc::common::buff;

std::uint64_t BankingCustId()
{
    CclaimdeskApp* app = theAppPtr();
    if (!app)
        return 0;
    bool ok = false;
    const std::uint64_t id = app->CustId().trimmed().toULongLong(&ok);
    return ok ? id : 0;
}

bool BankingIsCorporate()
{
    CclaimdeskApp* app = theAppPtr();
    return app && app->Session().iscorp() == "1";
}

bool QuerySettlementAccounts()
{
    pb::CustBankCardAuthMsg_Request req;
    req.set_custid(BankingCustId());
    req.set_accounttype("2");
    req.set_state("2");
    return SendPacket(req.SerializeAsString(), kCustBankCardAuth_13722, kConnBusiness, true);
}

bool RequestProvinceList()
{
    pb::ProvinceListMsg_Request req;
    req.set_custid(BankingCustId());
    return SendPacket(req.SerializeAsString(), kProvinceList_13728, kConnBusiness, true);
}

bool RequestCityList(qint64 provinceId)
{
    pb::CityListMsg_Request req;
    req.set_provid(std::to_string(provinceId));
    return SendPacket(req.SerializeAsString(), kCityList_13729, kConnBusiness, true);
}
