#pragma once
// The session as the market's windows read it: the login reply kept by the application
// object, or an empty one when there is no application object (windows built alone).
#include "app/CclaimdeskApp.h"

inline const qvpb::CustLoginMsg_Response& MarketSession()
{
    static const qvpb::CustLoginMsg_Response empty;
    CclaimdeskApp* app = theAppPtr();
    return app ? app->m_loginResponse : empty;
}

// The session CUSTID as a 64-bit number (0 when it is not a number).
inline std::uint64_t MarketCustId()
{
    bool ok = false;
    const qulonglong id = QString::fromStdString(MarketSession().custid()).trimmed().toULongLong(&ok);
    return ok ? id : 0;
}
