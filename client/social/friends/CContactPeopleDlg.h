#pragma once
// The friends' chat histories: friend groups with their friends, each with its unread count.
#include "social/friends/CChatHistoryPage.h"

class CContactPeopleDlg : public CChatHistoryPage {
    Q_OBJECT
public:
    explicit CContactPeopleDlg(QWidget* parent = nullptr);

    // Keeps the list reply and fills the tree from it (an empty reply leaves the tree).
    void FillContactTree(const com::quorvel::tc::common::buff::ContactsInfoMsg_Response& reply);

protected:
    std::vector<Entry> Entries() const override;

private:
    com::quorvel::tc::common::buff::ContactsInfoMsg_Response m_reply;
};
