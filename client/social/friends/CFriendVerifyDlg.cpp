/*
 * Lists friend invitations as blocks of text and opens the accept dialog for the one being
 * answered. FillMessages keeps the reply and refills the rows; RowText and Answer then look
 * invitations up by index in it, so an index counts only for the latest reply.
 */
#include "social/friends/CFriendVerifyDlg.h"

#include "app/CclaimdeskApp.h"
#include "app/SessionCustId.h"
#include "net/MsgTypes.h"
#include "platform/text/TextCodec.h"
#include "social/friends/CAcceptFriendDlg.h"
#include "social/friends/SocialCommon.h"

namespace pb = com::quorvel::tc::common::buff;

CFriendVerifyDlg::CFriendVerifyDlg(QWidget* parent)
    : CSysMsgListPage(QStringLiteral("验证消息"), true, parent)
    , m_accept(new CAcceptFriendDlg(this))
{
    setObjectName(QStringLiteral("CFriendVerifyDlg"));
}

QString CFriendVerifyDlg::RowText(int i, bool atMarker) const
{
    const auto& bean = m_reply.custfriendinvitedinfolist(i);
    // One arg call takes all three texts, so a "%1" inside a message is not replaced.
    const QString text
        = QStringLiteral("%1    %2\r\n        %3\r\n")
              .arg(FromGbk(bean.invitercustname()), FromGbk(bean.invitedtime()), FromGbk(bean.msgcontent()));
    return atMarker ? text + kSeparator : text;
}

void CFriendVerifyDlg::SendQuery(int currentPage)
{
    CclaimdeskApp* app = theAppPtr();
    const auto ownId = SessionCustIdAs<std::uint32_t>();
    // The friend groups are requested only while none are kept, ahead of the page itself.
    if (app && ownId && app->m_friendGroups.configlist_size() == 0) {
        pb::CustFriendGroupMsg_Request groups;
        groups.set_custid(*ownId);
        social::Send(groups, kCustFriendGroup_13924);
    }
    SendPageRequest<pb::CustFriendInvitedInfoMsg_Request>(kCustFriendInvitedInfo_13988, currentPage);
}

void CFriendVerifyDlg::FillMessages(const Reply& reply)
{
    KeepAndFill(m_reply, reply);
}

void CFriendVerifyDlg::Answer(int index)
{
    // Set before exec, which returns only when the dialog closes.
    m_accept->SetInvitation(m_reply.custfriendinvitedinfolist(index));
    m_accept->exec();
}

#include "moc_CFriendVerifyDlg.cpp"
