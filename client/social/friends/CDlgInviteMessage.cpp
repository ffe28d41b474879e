/*
 * Lists friend invitations and lets the customer answer or delete them. Each row holds the
 * invitation's id: OnDeleteRow sends it directly, while OnAcceptRow uses it to find the full entry
 * in the kept reply and copies that into the accept dialog. FillInvitations therefore has to
 * replace the reply and the rows together. Neither handler removes a row itself; the table changes
 * with the next fill.
 */
#include "social/friends/CDlgInviteMessage.h"

#include "frame/SessionRequests.h"
#include "net/MsgTypes.h"
#include "platform/text/TextCodec.h"
#include "social/friends/CAcceptFriendDlg.h"
#include "social/friends/SocialCommon.h"
#include "ui/CMyListCtrlEx.h"

#include <string>

namespace pb = com::quorvel::tc::common::buff;

CDlgInviteMessage::CDlgInviteMessage(QWidget* parent)
    : CSysMsgTablePage(QStringLiteral("验证消息"), 1022,
        { { QStringLiteral("序号"), 40 }, { QStringLiteral("验证消息"), 450 }, { QString(), 100 } }, parent)
    , m_accept(new CAcceptFriendDlg(this))
{
    setObjectName(QStringLiteral("CDlgInviteMessage"));
    connect(List(), &CMyListCtrlEx::rowOpenClicked, this, &CDlgInviteMessage::OnAcceptRow);
    connect(List(), &CMyListCtrlEx::rowDeleteClicked, this, &CDlgInviteMessage::OnDeleteRow);
    // A double click opens the accept dialog, as the "接受" button does; it does not accept the
    // invitation by itself.
    connect(List(), &QTableWidget::cellDoubleClicked, this, [this](int row, int) { OnAcceptRow(row); });
}

void CDlgInviteMessage::SendQuery(int currentPage)
{
    social::SendPageRequest<pb::QueryCustInvitedMsg_Request>(kQueryCustInvited_13917, kPageSize, currentPage);
}

// Name "Li", number "88" and mobile "139" give "Li（客户号：88，手机号：139）请求添加你为好友". Without a mobile
// number that part is left out and the bracket closes after 88.
QString CDlgInviteMessage::InvitationText(const pb::CustFriendInvitedBean& bean)
{
    QString text = FromGbk(bean.invitercustname()) + QStringLiteral("（客户号：") + FromGbk(bean.invitercustno());
    if (!bean.invitermobile().empty())
        text += QStringLiteral("，手机号：") + FromGbk(bean.invitermobile());
    return text + QStringLiteral("）请求添加你为好友");
}

void CDlgInviteMessage::FillInvitations(const Reply& reply)
{
    m_reply = reply;
    BeginFill();
    for (int i = 0; i < m_reply.custfriendlist_size(); ++i) {
        const auto& bean = m_reply.custfriendlist(i);
        const int row = List()->AppendRow({ QString(), QString::number(i + 1), InvitationText(bean), QString() });
        List()->SetItemData(row, bean.id());
    }
    ApplyTotal(m_reply.has_pageinfo() ? m_reply.pageinfo().total() : 0);
    // Rows beyond the button ids' range get none.
    for (int i = 0; i < List()->GetItemCount(); ++i) {
        // Both buttons share column 3 and the same row index; the two bases keep their ids apart
        // and decide which signal a click belongs to.
        List()->AddRowButton(CMyListCtrlEx::kOpenButtonBase + i, 3, QStringLiteral("接受"));
        List()->AddRowButton(CMyListCtrlEx::kDeleteButtonBase + i, 3, QStringLiteral("删除"));
    }
    EndFill();
    RequestSysMessageCount();
}

// Finds the invitation by id, not by position in the reply. If no kept entry has the row's id,
// nothing opens.
void CDlgInviteMessage::OnAcceptRow(int row)
{
    if (row < 0 || row >= List()->GetItemCount())
        return;
    const qint64 id = List()->GetItemData(row);
    for (const auto& bean : m_reply.custfriendlist()) {
        if (static_cast<qint64>(bean.id()) != id)
            continue;
        // The accept dialog answers an invitation by its link id and inviter.
        pb::CustFriendInvitedInfobean invitation;
        // The accept dialog's bean takes its ids as text, so the numbers are converted to decimal.
        // The name, message and time are copied without FromGbk and so keep their wire encoding.
        invitation.set_linkid(std::to_string(bean.id()));
        invitation.set_invitercustid(std::to_string(bean.invitercustid()));
        invitation.set_invitercustname(bean.invitercustname());
        invitation.set_invitedmsg(bean.invitedmsg());
        invitation.set_invitedtime(bean.inviteddate());
        m_accept->SetInvitation(invitation);
        // exec runs its own event loop, in which a new reply may replace m_reply. Returning at
        // once keeps the loop from going on over entries that may be gone; the dialog was given
        // its own bean, not a kept entry.
        m_accept->exec();
        return;
    }
}

void CDlgInviteMessage::OnDeleteRow(int row)
{
    if (row < 0 || row >= List()->GetItemCount())
        return;
    // The id is read before the question is asked. The list may be refilled while the question is
    // open, and the row index could then point to another invitation; the id still names the one
    // the user clicked.
    const qint64 id = List()->GetItemData(row);
    if (!social::AskYesNo(this, QStringLiteral("是否要删除此好友邀请?")))
        return;
    pb::UpdateCustInvitedMsg_Request req;
    req.set_id(std::to_string(id));
    social::Send(req, kUpdateCustInvited_13922);
}

#include "moc_CDlgInviteMessage.cpp"
