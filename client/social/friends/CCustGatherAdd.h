#pragma once
// "添加群成员": invites friends into a group (13056). The friend-group combo ("全部" and the
// customer's friend groups, 13060) chooses which friends are listed (13055); ">>>" moves
// the selected friends that are not yet in the group to the picked list, "<<<" takes rows
// out again, and "确认" sends the invitations. Success shows
// "群邀请请求发送成功，等待对方验证！" and closes the dialog; a refusal keeps it open.
#include <QString>
#include <string>

#include "MyGoodFriend.pb.h"
#include "social/friends/CClusterResultDlg.h"

class CColorButton;
class CMyListCtrl;
class CMyListCtrlEx;
class QComboBox;
class QLabel;

class CCustGatherAdd : public CClusterResultDlg {
    Q_OBJECT
public:
    using FriendsReply = com::quorvel::tc::common::buff::QueryCustFriendMsg_Response;
    using Friend = com::quorvel::tc::common::buff::CustFriendBean;

    explicit CCustGatherAdd(QWidget* parent = nullptr);

    // The group to add to: its id (decimal text) and name.
    void SetGroup(const std::string& groupId, const QString& groupName);
    // Empties the lists, sets the title and asks for the friend groups (13060).
    void InitDialog();
    int Run();

    // 13060: "全部" and one entry per friend group, then the friends of "全部".
    void FillGroupCombo(const FriendsReply& reply);
    // 13055: the friends of the chosen friend group.
    void FillFriendList(const FriendsReply& reply);
    void OnGroupSelChanged();
    void OnPick(); // ">>>"
    void OnUnpick(); // "<<<"
    void OnConfirm(); // "确认"
    // "id|name|number" of every picked friend, joined by ","; a "|" or "," inside a name
    // or number is written as "｜" or "，" so that it cannot split the entry.
    std::string PickedFriendsText() const;
    QString SuccessText() const override;

    const Friend* FindFriend(long long friendCustId) const;
    QComboBox* GroupCombo() const { return m_combo; }
    CMyListCtrlEx* FriendList() const { return m_friends; }
    CMyListCtrl* PickedList() const { return m_picked; }
    QLabel* TitleLabel() const { return m_title; }
    CColorButton* PickButton() const { return m_btnPick; }
    CColorButton* UnpickButton() const { return m_btnUnpick; }
    CColorButton* ConfirmButton() const { return m_btnConfirm; }

protected:
    void keyPressEvent(QKeyEvent* e) override;

private:
    std::string m_groupId;
    QString m_groupName;
    FriendsReply m_kept;
    QComboBox* m_combo = nullptr;
    CMyListCtrlEx* m_friends = nullptr;
    CMyListCtrl* m_picked = nullptr;
    CColorButton* m_btnPick = nullptr;
    CColorButton* m_btnUnpick = nullptr;
    CColorButton* m_btnConfirm = nullptr;
    QLabel* m_title = nullptr;
    QLabel* m_hint = nullptr;
};
