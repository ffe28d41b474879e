#pragma once
// The session as the market's windows read it: the login reply kept by the application
// object, or an empty one when there is no application object (windows built alone),
// and its customer id as the number the requests carry.
#include "app/CclaimdeskApp.h"

#include <cstdint>
#include <cstdlib>

inline const qvpb::CustLoginMsg_Response& MarketSession()
{
    static const qvpb::CustLoginMsg_Response empty;
    CclaimdeskApp* app = theAppPtr();
    return app ? app->m_loginResponse : empty;
}

// The session's CUSTID read as a decimal 64-bit number (0 when it is none).
inline std::uint64_t MarketCustomerId()
{
    return std::strtoull(MarketSession().custid().c_str(), nullptr, 10);
}
