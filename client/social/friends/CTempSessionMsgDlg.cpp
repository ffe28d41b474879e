#include "social/friends/CTempSessionMsgDlg.h"

#include "net/MsgTypes.h"
#include "platform/text/TextCodec.h"
#include "social/friends/SocialCommon.h"

namespace pb = com::quorvel::tc::common::buff;

CTempSessionMsgDlg::CTempSessionMsgDlg(QWidget* parent)
    : CChatHistoryPage(QStringLiteral("临时会话"), kSessionMsgInfo_13986, false, parent)
{
    setObjectName(QStringLiteral("CTempSessionMsgDlg"));
}

void CTempSessionMsgDlg::FillContactTree(const pb::TemporaryInfoMsg_Response& reply)
{
    if (&reply != &m_reply)
        m_reply = reply;
    FillTree();
}

std::vector<CChatHistoryPage::Entry> CTempSessionMsgDlg::Entries() const
{
    std::vector<Entry> out;
    for (const auto& b : m_reply.temporaryinfolist())
        out.push_back({ std::nullopt, {}, social::ParseId(b.msgfrom()), b.msgfrom(),
            NodeText(FromGbk(b.msgfromname()), b.temporarymsgcount()), b.temporarymsgcount() });
    return out;
}

#include "moc_CTempSessionMsgDlg.cpp"
