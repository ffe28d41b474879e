#pragma once
// The requests of the security services (CustOpenSrvMsg) and the transfer-password check
// the setting dialogs send: one builder with the session's ids, and the sends on the
// business connection with the busy window.
#include "CustLogin.pb.h"
#include "MyTradeInfo.pb.h"

#include <QString>
#include <cstdint>
#include <optional>

class QObject;

namespace ServiceRequests {

using Request = com::quorvel::tc::common::buff::CustOpenSrvMsg_Request;

// CUSTID, CREATEUSER and MODIFYUSER from the session; SRVCODE when `code` is not empty;
// OPERTYPE when given (the unset value -1 travels as 4294967295).
Request Build(const QString& code, std::optional<int> operType);
// Sends `request` as `type`; false when it did not go out.
bool Send(const Request& request, std::uint32_t type);
// 13042: the state of one service {CUSTID, SRVCODE, MOBILE}.
bool Query(const QString& code);

// Sends the transfer-password check of a typed password as 13731 through TradePasswordCheck,
// the verdict going to `asker`: CUSTID as a 64-bit number, TRADEPWD the upper-case MD5 of its
// GBK bytes (the caller trims it). False when it did not go out, and when the session's id
// does not fit CUSTID (SessionCustIdAs): a check under a cut-down id is never sent.
bool SendPasswordCheck(QObject* asker, const QString& password);

}
