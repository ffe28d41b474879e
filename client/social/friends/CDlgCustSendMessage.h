#pragma once
// "会话消息" of the system-messages dialog: one summary row per sender of new conversation
// messages (13930), each with "查看", which opens the conversation with that friend or
// group; "全部删除" (13932) while there are any. It also holds the two message viewers.
#include "social/friends/CSysMsgTablePage.h"

#include "MyGoodFriend.pb.h"

class CDlgCheckSysMessage;
class CDlgScanfMessageByFriend;
class CDlgScanfMessageByGroup;

class CDlgCustSendMessage : public CSysMsgTablePage {
    Q_OBJECT
public:
    using Reply = com::quorvel::tc::common::buff::CustSendMessage_Response;

    explicit CDlgCustSendMessage(QWidget* parent = nullptr);

    void QueryMessages() { Query(); }
    // Keeps the reply in place of the last one and fills the rows from it.
    void FillMessages(const Reply& reply);
    const Reply& KeptReply() const { return m_reply; }

    // The row's conversation (nothing when its sender is no longer kept).
    void OnOpenRow(int row);
    // The text of the "提示信息" column.
    static QString SummaryText(const com::quorvel::tc::common::buff::CustSendMessageBean& bean);

    CDlgCheckSysMessage* CheckDlg() const { return m_check; }
    CDlgScanfMessageByFriend* FriendViewer() const { return m_friendViewer; }
    CDlgScanfMessageByGroup* GroupViewer() const { return m_groupViewer; }

protected:
    void SendQuery(int currentPage) override;
    void OnDeleteAll() override;

private:
    Reply m_reply;
    CDlgCheckSysMessage* m_check;
    CDlgScanfMessageByFriend* m_friendViewer;
    CDlgScanfMessageByGroup* m_groupViewer;
};
