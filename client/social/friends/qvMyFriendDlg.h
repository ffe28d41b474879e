#pragma once
// The friend list pane of the friends view: the customer's friends under their friend
// groups (a group row expands to show its friends), with "添加", "删除", "分组" and
// "发送消息". It keeps the friend-group and friend replies the view asked for and tells
// the view (WM_APP_FILL_FRIEND_LIST) about every selection.
#include <QPointer>
#include <functional>

#include "MyGoodFriend.pb.h"
#include "social/friends/CAddFdTab.h"
#include "social/friends/CFriendListPane.h"

class QDialog;
class QPushButton;

class qvMyFriendDlg : public CFriendListPane {
    Q_OBJECT
public:
    using GroupsReply = com::quorvel::tc::common::buff::CustFriendGroupMsg_Response;
    using FriendsReply = com::quorvel::tc::common::buff::QueryCustFriendMsg_Response;
    using Friend = com::quorvel::tc::common::buff::CustFriendBean;
    // Opens the friend-group manager ("分组") for the pane; set by the window that provides it.
    using FriendGroupsOpener = std::function<void(qvMyFriendDlg& pane)>;

    explicit qvMyFriendDlg(QWidget* parent = nullptr);
    ~qvMyFriendDlg() override;

    // Rebuilds the list from the kept replies (the view, on WM_APP_FRIENDS_REPLY).
    void FillFriendList();
    bool HasGroup(long long groupId) const;
    // The kept friend whose ID + 100000 is a friend row's id; null for other rows.
    const Friend* FindFriend(const ListBoxExItem& row) const;

    void OnAddFriend();
    void OnDeleteFriend();
    void OnFriendGroups();
    void OnSendMessage();

    static void SetFriendGroupsOpener(FriendGroupsOpener opener);

    CAddFdTab* AddFriendTab() const { return m_pAddFriendTab; }

    GroupsReply m_friendGroups;
    FriendsReply m_friends;
    bool m_bReloadRequested = true;
    bool m_bRequestAvatars = false;
    // The friend-group manager window while it exists (kept by its opener).
    QPointer<QDialog> m_friendGroupDlg;

private:
    QPushButton* m_btnAdd = nullptr;
    QPushButton* m_btnDelete = nullptr;
    QPushButton* m_btnGroups = nullptr;
    QPushButton* m_btnSend = nullptr;
    QPointer<CAddFdTab> m_pAddFriendTab;
};
