#pragma once
// The temporary sessions: messages from customers who are not friends, one node per sender.
#include "social/friends/CChatHistoryPage.h"

class CTempSessionMsgDlg : public CChatHistoryPage {
    Q_OBJECT
public:
    explicit CTempSessionMsgDlg(QWidget* parent = nullptr);

    // Keeps the list reply and fills the tree from it (an empty reply leaves the tree).
    void FillContactTree(const com::quorvel::tc::common::buff::TemporaryInfoMsg_Response& reply);

protected:
    std::vector<Entry> Entries() const override;
    bool EmptiesAtEveryFill() const override { return true; }
    bool CutsCountOnSelection() const override { return true; }

private:
    com::quorvel::tc::common::buff::TemporaryInfoMsg_Response m_reply;
};
