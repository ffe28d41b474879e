#pragma once
// "我的好友" (page 2826): left, the friend list and the group list in two tabs; right,
// the selected friend's or group's avatar, name and buttons above the published claims
// ("可投资的债权") and the message records ("消息记录"). The view sends the requests that
// load friend groups, friends, groups and members and takes their replies as
// application messages; each selection decides what the right half shows.
#include <QPointer>

#include "MyGoodFriend.pb.h"
#include "app/CViewBase.h"
#include "social/friends/CFriendInfoDlg.h"
#include "ui/ListBoxExItem.h"

class AppEvent;
class CImgCtrl;
class CMyInfoMsgDlg;
class CMyPublishInfoDlg;
class QLabel;
class QPushButton;
class QTabWidget;
class qvMyFriendDlg;
class qvMyFriendGatherDlg;

class CqvMyFriendView : public CViewBase {
    Q_OBJECT
public:
    using FriendInfoReply = com::quorvel::tc::common::buff::CustFriendInfoMsg_Response;

    explicit CqvMyFriendView(QWidget* parent = nullptr);
    ~CqvMyFriendView() override;

    void QueryFriendGroups();
    void QueryFriends();
    void QueryClusters();
    void QueryClusterMembers();
    void QueryFriendInfo(long long id, int opType, long long custId);

    // What the right half shows for a selection (null and `cleared` for none).
    void ShowFriendDetails(const ListBoxExItem* row, bool cleared);
    void ShowClusterDetails(const ListBoxExItem* row, bool cleared);
    void OnChangeActiveTab(QTabWidget* tabs, int index);
    // Runs the friend-information dialog for a reply; a reply that arrives while one
    // runs is dropped.
    void ShowFriendInfoDialog(const FriendInfoReply& reply);

    void OnFriendInfo();
    void OnSaveAsFavorite();
    void OnAddMemberAsFriend();
    void OnMemberInfo();

    qvMyFriendDlg* FriendPane() const { return m_friendList; }
    qvMyFriendGatherDlg* ClusterPane() const { return m_clusterList; }
    CMyPublishInfoDlg* PublishPane() const { return m_publishInfo; }
    CMyInfoMsgDlg* MessagePane() const { return m_infoMsg; }
    QTabWidget* LeftTabs() const { return m_leftTab; }
    QTabWidget* RightTabs() const { return m_rightTab; }
    CImgCtrl* Avatar() const { return m_avatar; }
    QLabel* NameLabel() const { return m_name; }
    QPushButton* Button(int id) const;
    CFriendInfoDlg* FriendInfoDlg() const { return m_pFriendInfoDlg; }

protected:
    bool event(QEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;

private:
    void OnAppMessage(AppEvent& e);
    void ShowButtons(bool friendRow, bool memberRow);
    // No row or a group row: the avatar's placeholder picture (a CImgCtrl mode), the
    // group's name and no action buttons; a cleared selection also empties the published
    // information, and a group row on the published-information tab queries the group's
    // (`publishKind`). True when the caller has more to show: a member row, or a group row
    // on the messages tab.
    bool ShowRowHeader(const ListBoxExItem* row, bool cleared, int pictureMode, int publishKind);
    // The cluster member selected on the clusters tab; null on the friends tab, for a
    // cluster row or for a member the list no longer has.
    const com::quorvel::tc::common::buff::CustClusterBean* SelectedMember() const;
    // A friend's or cluster member's row: name with number, its buttons, its avatar.
    void ShowMemberHeader(const ListBoxExItem& row, const std::string& custNo, bool friendRow);
    void Layout();

    CImgCtrl* m_avatar = nullptr;
    QLabel* m_name = nullptr;
    QTabWidget* m_leftTab = nullptr;
    QTabWidget* m_rightTab = nullptr;
    qvMyFriendDlg* m_friendList = nullptr;
    qvMyFriendGatherDlg* m_clusterList = nullptr;
    CMyPublishInfoDlg* m_publishInfo = nullptr;
    CMyInfoMsgDlg* m_infoMsg = nullptr;
    QPushButton* m_btnFriendInfo = nullptr; // 1073
    QPushButton* m_btnFavorite = nullptr; // 1074
    QPushButton* m_btnAddMember = nullptr; // 1077
    QPushButton* m_btnMemberInfo = nullptr; // 1076
    QPointer<CFriendInfoDlg> m_pFriendInfoDlg;
};
