#include "social/friends/CTradeMsgDlg.h"

#include "net/MsgTypes.h"
#include "platform/text/TextCodec.h"
#include "social/friends/SocialCommon.h"

namespace pb = com::quorvel::tc::common::buff;

CTradeMsgDlg::CTradeMsgDlg(QWidget* parent)
    : CSysMsgListPage(QStringLiteral("业务消息"), false, parent)
{
    setObjectName(QStringLiteral("CTradeMsgDlg"));
}

QString CTradeMsgDlg::RowText(int i, bool atMarker) const
{
    const auto& bean = m_reply.transactionmsginfolist(i);
    const QString time = FromGbk(bean.receivetime()), content = FromGbk(bean.msgcontent());
    if (atMarker)
        return QStringLiteral("%1\r\n        %2\r\n\r\n%3\r\n\r\n").arg(time, content, kSeparator);
    return QStringLiteral("%1\r\n        %2\r\n").arg(time, content);
}

void CTradeMsgDlg::SendQuery(int currentPage)
{
    SendPageRequest<pb::TransactionMsgInfoMsg_Request>(kTransactionMsgInfo_13990, currentPage);
}

void CTradeMsgDlg::FillMessages(const Reply& reply)
{
    KeepAndFill(m_reply, reply);
}

#include "moc_CTradeMsgDlg.cpp"
