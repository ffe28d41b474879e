#pragma once
// The group list pane of the friends view: the customer's groups (clusters) with their
// members below (a group row expands), with "群管理" and "发送消息". It keeps the group and
// member replies the view asked for and tells the view (WM_APP_FILL_CLUSTER_LIST) about
// every selection.
#include <QPointer>
#include <functional>

#include "MyGoodFriend.pb.h"
#include "social/friends/CFriendListPane.h"

class QDialog;
class QPushButton;

class qvMyFriendGatherDlg : public CFriendListPane {
    Q_OBJECT
public:
    using ClustersReply = com::quorvel::tc::common::buff::CustFriendClusterMsg_Response;
    using MembersReply = com::quorvel::tc::common::buff::CustClusterMsg_Response;
    using Member = com::quorvel::tc::common::buff::CustClusterBean;
    // Opens the group manager ("群管理"); it keeps the window in m_pGatherManager.
    using GatherManagerOpener = std::function<void(qvMyFriendGatherDlg& pane)>;

    explicit qvMyFriendGatherDlg(QWidget* parent = nullptr);
    ~qvMyFriendGatherDlg() override;

    // false: the group rows from the kept groups; true: the member rows added from the
    // kept members. Both end with the view's details cleared.
    void FillClusterList(bool members);
    // NAME of the kept group whose ID is the number in `clusterId`; "" when none.
    QString FindClusterName(const std::string& clusterId) const;
    // The kept member whose ID + 100000 is a member row's id; null for other rows.
    const Member* FindMember(const ListBoxExItem& row) const;

    void OnManageClusters();
    void OnSendMessage();

    static void SetGatherManagerOpener(GatherManagerOpener opener);

    bool m_bOwnClusterQuery = false;
    bool m_bRequestAvatars = false;
    bool m_bFirstClustersPending = true;
    ClustersReply m_clusters;
    MembersReply m_clusterMembers;
    // The group-management window while it exists.
    QPointer<QDialog> m_pGatherManager;

private:
    QPushButton* m_btnManage = nullptr;
    QPushButton* m_btnSend = nullptr;
};
