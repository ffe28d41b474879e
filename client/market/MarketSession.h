#pragma once
// The session as the market's windows read it: the login reply kept by the application
// object, or an empty one when there is no application object (windows built alone).
// A request's numeric customer id comes from SessionCustIdAs (app/SessionCustId.h).
#include "app/AppHelpers.h"
#include "app/CclaimdeskApp.h"
#include "app/MessageBox.h"

inline const qvpb::CustLoginMsg_Response& MarketSession()
{
    static const qvpb::CustLoginMsg_Response empty;
    CclaimdeskApp* app = theAppPtr();
    return app ? app->m_loginResponse : empty;
}

// The application's mobile-number check (it shows "请输入正确的手机号码！" itself); the
// same rule and text over `owner` when there is no application object.
inline bool MarketCheckMobile(QWidget* owner, const QString& number)
{
    if (CclaimdeskApp* app = theAppPtr())
        return app->CheckMobileNumber(number);
    if (IsMobileNumber(number))
        return true;
    ShowMessage(owner, kMobileRuleMessage, QStringLiteral("提示"), QMessageBox::Warning);
    return false;
}
