#pragma once
// "群系统消息" of the message centre's system messages (13989); a double click on a group
// invitation (message group "101") answers it in the group invitation dialog.
#include "social/friends/CSysMsgListPage.h"

#include "MessageInfo.pb.h"

class CClusterVerifyTipDlg;

class CGroupVerifyDlg : public CSysMsgListPage {
    Q_OBJECT
public:
    using Reply = com::quorvel::tc::common::buff::CustClusterMsgInfoMsg_Response;

    explicit CGroupVerifyDlg(QWidget* parent = nullptr);

    void FillMessages(const Reply& reply);
    const Reply& KeptReply() const { return m_reply; }
    CClusterVerifyTipDlg* VerifyDlg() const { return m_verify; }

protected:
    int EntryCount() const override { return m_reply.custclustermsginfolist_size(); }
    QString RowText(int i, bool atMarker) const override;
    void SendQuery(int currentPage) override;
    void Answer(int index) override;

private:
    Reply m_reply;
    CClusterVerifyTipDlg* m_verify;
};
