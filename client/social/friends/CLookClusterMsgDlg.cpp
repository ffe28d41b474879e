/*
 * Turns a reply listing groups into tree entries for the shared chat history page. FillClusterTree
 * must store the reply before it calls FillTree, because Entries builds its nodes from m_reply.
 */
#include "social/friends/CLookClusterMsgDlg.h"

#include "net/MsgTypes.h"
#include "platform/text/TextCodec.h"
#include "social/friends/SocialCommon.h"

namespace pb = com::quorvel::tc::common::buff;

CLookClusterMsgDlg::CLookClusterMsgDlg(QWidget* parent)
    : CChatHistoryPage(QStringLiteral("群"), kSessionMsgInfo_13984, true, parent)
{
    setObjectName(QStringLiteral("CLookClusterMsgDlg"));
}

void CLookClusterMsgDlg::FillClusterTree(const pb::ClusterInfoMsg_Response& reply)
{
    // Passing the kept reply itself skips the copy and just rebuilds the tree.
    if (&reply != &m_reply)
        m_reply = reply;
    FillTree();
}

std::vector<CChatHistoryPage::Entry> CLookClusterMsgDlg::Entries() const
{
    std::vector<Entry> out;
    for (const auto& b : m_reply.clusterinfolist())
        out.push_back({ std::nullopt, {}, social::ParseId(b.clusterid()), b.clusterid(),
            NodeText(FromGbk(b.clustername()), b.clustermsgcount()), b.clustermsgcount() });
    return out;
}

#include "moc_CLookClusterMsgDlg.cpp"
