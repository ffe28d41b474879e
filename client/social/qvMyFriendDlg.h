#pragma once
// The friend list pane of the friends view: the customer's friends under their friend
// groups (a group row expands to show its friends), with "添加", "删除", "分组" and
// "发送消息". It keeps the friend-group and friend replies the view asked for and tells
// the view (WM_APP_FILL_FRIEND_LIST) about every selection.
#include <QPointer>
#include <QStringList>
#include <QWidget>
#include <functional>
#include <optional>

#include "MyGoodFriend.pb.h"
#include "social/CAddFdTab.h"
#include "ui/ListBoxExItem.h"

class CListBoxEx;
class QDialog;
class QPushButton;

class qvMyFriendDlg : public QWidget {
    Q_OBJECT
public:
    using GroupsReply = com::quorvel::tc::common::buff::CustFriendGroupMsg_Response;
    using FriendsReply = com::quorvel::tc::common::buff::QueryCustFriendMsg_Response;
    using Friend = com::quorvel::tc::common::buff::CustFriendBean;
    // Opens the friend-group manager ("分组") for the pane; set by the window that provides it.
    using FriendGroupsOpener = std::function<void(qvMyFriendDlg& pane)>;

    explicit qvMyFriendDlg(QWidget* parent = nullptr);
    ~qvMyFriendDlg() override;

    // The window told about selections (the friends view).
    void SetNotifyTarget(QObject* target) { m_notify = target; }

    // Rebuilds the list from the kept replies (the view, on WM_APP_FRIENDS_REPLY).
    void FillFriendList();
    // Tells the view the selected row (or that nothing is selected).
    void NotifySelectionChanged();
    bool HasGroup(long long groupId) const;
    // The kept friend whose ID + 100000 is a friend row's id; null for other rows.
    const Friend* FindFriend(const ListBoxExItem& row) const;
    // The selected row's record, if any.
    std::optional<ListBoxExItem> SelectedRecord() const;

    void OnAddFriend();
    void OnDeleteFriend();
    void OnFriendGroups();
    void OnSendMessage();
    void OnListSelChange();

    static void SetFriendGroupsOpener(FriendGroupsOpener opener);

    CListBoxEx* List() const { return m_list; }
    CAddFdTab* AddFriendTab() const { return m_pAddFriendTab; }
    // The avatar names the last fill collected.
    const QStringList& LogoNames() const { return m_logoNames; }

    GroupsReply m_friendGroups;
    FriendsReply m_friends;
    bool m_bReloadRequested = true;
    bool m_bRequestAvatars = false;
    // The friend-group manager window while it exists (kept by its opener).
    QPointer<QDialog> m_friendGroupDlg;

protected:
    void resizeEvent(QResizeEvent* e) override;

private:
    void Notify(const ListBoxExItem* record);

    QPointer<QObject> m_notify;
    QStringList m_logoNames;
    CListBoxEx* m_list = nullptr;
    QPushButton* m_btnAdd = nullptr;
    QPushButton* m_btnDelete = nullptr;
    QPushButton* m_btnGroups = nullptr;
    QPushButton* m_btnSend = nullptr;
    QPointer<CAddFdTab> m_pAddFriendTab;
};
