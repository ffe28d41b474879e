#pragma once
// The group chat histories: one node per group with its unread count.
#include "social/friends/CChatHistoryPage.h"

class CLookClusterMsgDlg : public CChatHistoryPage {
    Q_OBJECT
public:
    explicit CLookClusterMsgDlg(QWidget* parent = nullptr);

    // Keeps the list reply and fills the tree from it (an empty reply leaves the tree).
    void FillClusterTree(const com::quorvel::tc::common::buff::ClusterInfoMsg_Response& reply);

protected:
    std::vector<Entry> Entries() const override;

private:
    com::quorvel::tc::common::buff::ClusterInfoMsg_Response m_reply;
};
