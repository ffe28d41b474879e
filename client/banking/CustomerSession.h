#pragma once
// The session as the banking windows read it: the login reply kept by the application
// object, or an empty one when there is none (windows built alone in tests).
#include "app/CclaimdeskApp.h"

inline const qvpb::CustLoginMsg_Response& CustomerSession()
{
    static const qvpb::CustLoginMsg_Response empty;
    CclaimdeskApp* app = theAppPtr();
    return app ? app->m_loginResponse : empty;
}
