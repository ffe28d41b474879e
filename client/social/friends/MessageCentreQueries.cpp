/*
 * Sends the message centre's list queries, which differ only in message type and so share one
 * template that puts the session's customer id into the request, and turns unread counts sent as
 * text into an int.
 */
#include "social/friends/MessageCentreQueries.h"

#include "MessageInfo.pb.h"
#include "net/MsgTypes.h"
#include "social/friends/SocialCommon.h"

#include <cctype>
#include <climits>

namespace pb = com::quorvel::tc::common::buff;

namespace {
template <class Req> void QueryList(std::uint32_t type)
{
    Req req;
    req.set_custid(social::OwnCustId());
    social::Send(req, type);
}
} // namespace

void QueryContactsInfo()
{
    QueryList<pb::ContactsInfoMsg_Request>(kContactsInfo_13981);
}

void QueryClusterInfo()
{
    QueryList<pb::ClusterInfoMsg_Request>(kClusterInfo_13983);
}

void QuerySysMsgInfo()
{
    QueryList<pb::SysMsgInfoMsg_Request>(kSysMsgInfo_13987);
}

void QueryTemporaryInfo()
{
    QueryList<pb::TemporaryInfoMsg_Request>(kTemporaryInfo_13985);
}

namespace social {
int UnreadCount(const std::string& text)
{
    std::size_t i = 0;
    while (i < text.size() && std::isspace(static_cast<unsigned char>(text[i])))
        ++i;
    if (i < text.size() && text[i] == '+')
        ++i;
    long long value = 0;
    for (; i < text.size() && std::isdigit(static_cast<unsigned char>(text[i])); ++i) {
        value = value * 10 + (text[i] - '0');
        // Checked after each digit, so the value stays below INT_MAX * 10 + 10 and cannot
        // overflow; "99999999999" gives INT_MAX.
        if (value > INT_MAX)
            return INT_MAX;
    }
    return static_cast<int>(value);
}
} // namespace social
