#pragma once
// "验证消息" of the system-messages dialog: the friend invitations addressed to the
// customer (13917), each row with "接受" (answer it in the accept dialog) and "删除"
// (13922 after a question).
#include "social/friends/CSysMsgTablePage.h"

#include "MyGoodFriend.pb.h"

class CAcceptFriendDlg;

class CDlgInviteMessage : public CSysMsgTablePage {
    Q_OBJECT
public:
    using Reply = com::quorvel::tc::common::buff::QueryCustInvitedMsg_Response;

    explicit CDlgInviteMessage(QWidget* parent = nullptr);

    void QueryInvitations() { Query(); }
    // Keeps the reply in place of the last one and fills the rows from it.
    void FillInvitations(const Reply& reply);
    const Reply& KeptReply() const { return m_reply; }
    CAcceptFriendDlg* AcceptDlg() const { return m_accept; }

    // The row's invitation in the accept dialog (nothing when it is no longer kept).
    void OnAcceptRow(int row);
    void OnDeleteRow(int row);
    // The text of the "验证消息" column for an invitation.
    static QString InvitationText(const com::quorvel::tc::common::buff::CustFriendInvitedBean& bean);

protected:
    void SendQuery(int currentPage) override;

private:
    Reply m_reply;
    CAcceptFriendDlg* m_accept;
};
