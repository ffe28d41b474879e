#pragma once
// "验证消息" of the message centre's system messages: friend invitations (13988); a
// double click answers the chosen one in the accept dialog. Asks for the friend groups
// first (13924) when none are kept, so the accept dialog can offer them.
#include "social/friends/CSysMsgListPage.h"

#include "MessageInfo.pb.h"

class CAcceptFriendDlg;

class CFriendVerifyDlg : public CSysMsgListPage {
    Q_OBJECT
public:
    using Reply = com::quorvel::tc::common::buff::CustFriendInvitedInfoMsg_Response;

    explicit CFriendVerifyDlg(QWidget* parent = nullptr);

    void FillMessages(const Reply& reply);
    const Reply& KeptReply() const { return m_reply; }
    CAcceptFriendDlg* AcceptDlg() const { return m_accept; }

protected:
    int EntryCount() const override { return m_reply.custfriendinvitedinfolist_size(); }
    QString RowText(int i, bool atMarker) const override;
    void SendQuery(int currentPage) override;
    void Answer(int index) override;

private:
    Reply m_reply;
    CAcceptFriendDlg* m_accept;
};
