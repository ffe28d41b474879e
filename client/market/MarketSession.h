#pragma once
// The session as the market's windows read it: the login reply kept by the application
// object, or an empty one when there is no application object (windows built alone),
// and its customer id as the number the requests carry.
#include "app/AppHelpers.h"
#include "app/CclaimdeskApp.h"
#include "app/MessageBox.h"

#include <cstdint>

inline const qvpb::CustLoginMsg_Response& MarketSession()
{
    static const qvpb::CustLoginMsg_Response empty;
    CclaimdeskApp* app = theAppPtr();
    return app ? app->m_loginResponse : empty;
}

// The session's CUSTID read as a decimal 64-bit number (0 when it is not one).
inline std::uint64_t MarketCustomerId()
{
    bool ok = false;
    const qulonglong id = QString::fromStdString(MarketSession().custid()).trimmed().toULongLong(&ok);
    return ok ? id : 0;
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
