/*
 * Shows the group system messages as text rows and opens the answer dialog for the ones that take
 * an answer. FillMessages stores the reply, and RowText and Answer then read it by index, so an
 * index holds only for the reply kept at that moment.
 */
#include "social/friends/CGroupVerifyDlg.h"

#include "net/MsgTypes.h"
#include "platform/text/TextCodec.h"
#include "social/MessageContentConverter.h"
#include "social/friends/CClusterVerifyTipDlg.h"
#include "social/friends/SocialCommon.h"

namespace pb = com::quorvel::tc::common::buff;

CGroupVerifyDlg::CGroupVerifyDlg(QWidget* parent)
    : CSysMsgListPage(QStringLiteral("群系统消息"), true, parent)
    , m_verify(new CClusterVerifyTipDlg(this))
{
    setObjectName(QStringLiteral("CGroupVerifyDlg"));
}

QString CGroupVerifyDlg::RowText(int i, bool atMarker) const
{
    const auto& bean = m_reply.custclustermsginfolist(i);
    const QString text = QStringLiteral("%1\r\n        %2\r\n")
                             .arg(FromGbk(bean.receivetime()), FromGbk(MessageContentConverter(bean.msgcontent())));
    return atMarker ? text + kSeparator : text;
}

void CGroupVerifyDlg::SendQuery(int currentPage)
{
    SendPageRequest<pb::CustClusterMsgInfoMsg_Request>(kCustClusterMsgInfo_13989, currentPage);
}

void CGroupVerifyDlg::FillMessages(const Reply& reply)
{
    KeepAndFill(m_reply, reply);
}

void CGroupVerifyDlg::Answer(int index)
{
    // Only group invitations can be answered; other group system messages are read only.
    const auto& bean = m_reply.custclustermsginfolist(index);
    // The id is text and must match exactly: "101" goes on to the dialog, while an empty id or
    // "0101" returns here and nothing opens.
    if (bean.msggroupid() != "101")
        return;
    m_verify->SetMessage(bean);
    m_verify->Run();
}

#include "moc_CGroupVerifyDlg.cpp"
