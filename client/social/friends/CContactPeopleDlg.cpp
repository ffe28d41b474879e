/*
 * Keeps the last friend list reply and turns its rows into entries for the shared history page,
 * which builds the tree and handles selection and paging.
 */
#include "social/friends/CContactPeopleDlg.h"

#include "net/MsgTypes.h"
#include "platform/text/TextCodec.h"
#include "social/friends/SocialCommon.h"

namespace pb = com::quorvel::tc::common::buff;

CContactPeopleDlg::CContactPeopleDlg(QWidget* parent)
    : CChatHistoryPage(QStringLiteral("好友"), kSessionMsgInfo_13982, false, parent)
{
    setObjectName(QStringLiteral("CContactPeopleDlg"));
    UseHistoryFontOnTree();
}

void CContactPeopleDlg::FillContactTree(const pb::ContactsInfoMsg_Response& reply)
{
    // The reply is stored before FillTree(), which reads it back through Entries(); passing the
    // kept reply itself skips the copy.
    if (&reply != &m_reply)
        m_reply = reply;
    FillTree();
}

std::vector<CChatHistoryPage::Entry> CContactPeopleDlg::Entries() const
{
    std::vector<Entry> out;
    for (const auto& b : m_reply.contactsinfolist()) {
        // A group whose id is not a number has no node, nor have its friends.
        const std::optional<long long> group = social::ParseId(b.id());
        if (!group)
            continue;
        // The group's count only shows in its node text, while the friend's count also goes in
        // raw, for placing the separator.
        out.push_back({ group, NodeText(FromGbk(b.groupname()), b.gmsgcount()), social::ParseId(b.friendcustid()),
            b.friendcustid(), NodeText(FromGbk(b.friendname()), b.fmsgcount()), b.fmsgcount() });
    }
    return out;
}

#include "moc_CContactPeopleDlg.cpp"
