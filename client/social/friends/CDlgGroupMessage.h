#pragma once
// "系统消息" of the system-messages dialog: the customer's system messages (13105), each
// row with "删除" (13106, no question), and "全部删除" (13107) while there are any.
#include "social/friends/CSysMsgTablePage.h"

#include "MyGoodFriend.pb.h"

class CDlgGroupMessage : public CSysMsgTablePage {
    Q_OBJECT
public:
    using Reply = com::quorvel::tc::common::buff::QueryCustGroupMsg_Response;

    explicit CDlgGroupMessage(QWidget* parent = nullptr);

    void QueryMessages() { Query(); }
    // Keeps the reply in place of the last one and fills the rows from it.
    void FillMessages(const Reply& reply);
    const Reply& KeptReply() const { return m_reply; }

    void OnDeleteRow(int row);

protected:
    void SendQuery(int currentPage) override;
    void OnDeleteAll() override;

private:
    Reply m_reply;
};
