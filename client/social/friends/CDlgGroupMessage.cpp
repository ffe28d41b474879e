/*
 * Shows the system messages page by page and sends requests to delete them. FillMessages stores
 * each message's id as its row's data, and OnDeleteRow sends that id back without searching the
 * kept reply. Neither delete method changes the table itself: the rows stay until FillMessages
 * runs with another reply.
 */
#include "social/friends/CDlgGroupMessage.h"

#include "frame/SessionRequests.h"
#include "net/MsgTypes.h"
#include "platform/text/TextCodec.h"
#include "social/friends/SocialCommon.h"
#include "ui/CMyListCtrlEx.h"

#include <string>

namespace pb = com::quorvel::tc::common::buff;

CDlgGroupMessage::CDlgGroupMessage(QWidget* parent)
    : CSysMsgTablePage(QStringLiteral("系统消息"), 1021,
        { { QStringLiteral("序号"), 40 }, { QStringLiteral("消息内容"), 365 }, { QStringLiteral("发送时间"), 130 },
            { QString(), 50 } },
        parent)
{
    setObjectName(QStringLiteral("CDlgGroupMessage"));
    AddDeleteAllButton();
    connect(List(), &CMyListCtrlEx::rowDeleteClicked, this, &CDlgGroupMessage::OnDeleteRow);
}

void CDlgGroupMessage::SendQuery(int currentPage)
{
    social::SendPageRequest<pb::QueryCustGroupMsg_Request>(kQueryCustGroup_13105, kPageSize, currentPage);
}

void CDlgGroupMessage::FillMessages(const Reply& reply)
{
    m_reply = reply;
    BeginFill();
    for (int i = 0; i < m_reply.custgrouplist_size(); ++i) {
        const auto& bean = m_reply.custgrouplist(i);
        const int row = List()->AppendRow(
            { QString(), QString::number(i + 1), FromGbk(bean.msgcontent()), FromGbk(bean.senddate()), QString() });
        List()->SetItemData(row, bean.id());
    }
    // Buttons follow in a second pass over the finished rows. The id is the base plus the row
    // index, so row 0 gets kDeleteButtonBase itself, and the button sits in the untitled column 4.
    for (int i = 0; i < List()->GetItemCount(); ++i)
        List()->AddRowButton(CMyListCtrlEx::kDeleteButtonBase + i, 4, QStringLiteral("删除"));
    EndFill();
    RequestSysMessageCount();
    // A reply without page info counts as a total of 0.
    ApplyTotal(m_reply.has_pageinfo() ? m_reply.pageinfo().total() : 0);
}

// The row index is checked against the current list, because the stored id can be read for an
// existing row alone. The id travels as decimal text.
void CDlgGroupMessage::OnDeleteRow(int row)
{
    if (row < 0 || row >= List()->GetItemCount())
        return;
    pb::UpdateCustInvitedMsg_Request req;
    req.set_id(std::to_string(List()->GetItemData(row)));
    social::Send(req, kUpdateCustInvited_13106);
}

// Sends the customer's own id instead of message ids; with a total below 1 no request goes out.
void CDlgGroupMessage::OnDeleteAll()
{
    if (Total() < 1)
        return;
    pb::UpdateCustInvitedMsg_Request req;
    req.set_inviteecustid(social::OwnCustId());
    social::Send(req, kUpdateCustInvited_13107);
}

#include "moc_CDlgGroupMessage.cpp"
