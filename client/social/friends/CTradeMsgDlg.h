#pragma once
// "业务消息" of the message centre's system messages (13990): read only, and its paging
// keeps the page index even when a reply's total ends before it.
#include "social/friends/CSysMsgListPage.h"

#include "MessageInfo.pb.h"

class CTradeMsgDlg : public CSysMsgListPage {
    Q_OBJECT
public:
    using Reply = com::quorvel::tc::common::buff::TransactionMsgInfoMsg_Response;

    explicit CTradeMsgDlg(QWidget* parent = nullptr);

    void FillMessages(const Reply& reply);
    const Reply& KeptReply() const { return m_reply; }

protected:
    int EntryCount() const override { return m_reply.transactionmsginfolist_size(); }
    QString RowText(int i, bool atMarker) const override;
    void SendQuery(int currentPage) override;

private:
    Reply m_reply;
};
