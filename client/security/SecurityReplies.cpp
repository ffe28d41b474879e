/*
 * Connects the password-verdict codes to the dispatcher: one list drives the registration, and
 * each reply is moved, together with its code, to the password check for delivery.
 */
#include "security/SecurityReplies.h"

#include "net/Dispatcher.h"
#include "net/MsgTypes.h"
#include "security/TradePasswordCheck.h"

const std::vector<std::uint32_t>& SecurityReplyCodes()
{
    static const std::vector<std::uint32_t> codes { kCheckTradePwd_13731, kCheckTradePwd_13820 };
    return codes;
}

void RegisterSecurityReplies()
{
    for (std::uint32_t code : SecurityReplyCodes())
        Dispatcher::Instance().RegisterReply<TradePasswordCheck::Response>(
            code, [](std::unique_ptr<TradePasswordCheck::Response> reply, std::uint32_t c) {
                TradePasswordCheck::Deliver(c, std::move(reply));
            });
}
