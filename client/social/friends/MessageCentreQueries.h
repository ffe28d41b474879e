#pragma once
// The four list queries of the message centre and the reading of unread counts.
#include <string>

// Each asks for one list of the message centre with the session's customer id, on the
// business connection with the busy indicator; a send while the link is down is lost.
void QueryContactsInfo(); // 13981
void QueryClusterInfo(); // 13983
void QuerySysMsgInfo(); // 13987
void QueryTemporaryInfo(); // 13985

namespace social {
// An unread count sent as text: its leading digits (blanks before them allowed), 0 when
// there are none. A negative count or one that is not a number counts as 0.
int UnreadCount(const std::string& text);
} // namespace social
