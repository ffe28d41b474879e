#pragma once
// The group list pane of the friends view: the customer's groups (clusters) with their
// members below (a group row expands), with "群管理" and "发送消息". It keeps the group and
// member replies the view asked for and tells the view (WM_APP_FILL_CLUSTER_LIST) about
// every selection.
#include <QPointer>
#include <QStringList>
#include <QWidget>
#include <functional>
#include <optional>

#include "MyGoodFriend.pb.h"
#include "ui/ListBoxExItem.h"

class CListBoxEx;
class QDialog;
class QPushButton;

class qvMyFriendGatherDlg : public QWidget {
    Q_OBJECT
public:
    using ClustersReply = com::quorvel::tc::common::buff::CustFriendClusterMsg_Response;
    using MembersReply = com::quorvel::tc::common::buff::CustClusterMsg_Response;
    using Member = com::quorvel::tc::common::buff::CustClusterBean;
    // Opens the group manager ("群管理"); it keeps the window in m_pGatherManager.
    using GatherManagerOpener = std::function<void(qvMyFriendGatherDlg& pane)>;

    explicit qvMyFriendGatherDlg(QWidget* parent = nullptr);
    ~qvMyFriendGatherDlg() override;

    void SetNotifyTarget(QObject* target) { m_notify = target; }

    // false: the group rows from the kept groups; true: the member rows added from the
    // kept members. Both end with the view's details cleared.
    void FillClusterList(bool members);
    void NotifySelectionChanged();
    // NAME of the kept group whose ID is the number in `clusterId`; "" when none.
    QString FindClusterName(const std::string& clusterId) const;
    // The kept member whose ID + 100000 is a member row's id; null for other rows.
    const Member* FindMember(const ListBoxExItem& row) const;
    std::optional<ListBoxExItem> SelectedRecord() const;

    void OnManageClusters();
    void OnSendMessage();
    void OnListSelChange();

    static void SetGatherManagerOpener(GatherManagerOpener opener);

    CListBoxEx* List() const { return m_list; }
    const QStringList& LogoNames() const { return m_logoNames; }

    bool m_bOwnClusterQuery = false;
    bool m_bRequestAvatars = false;
    bool m_bFirstClustersPending = true;
    ClustersReply m_clusters;
    MembersReply m_clusterMembers;
    // The group-management window while it exists.
    QPointer<QDialog> m_pGatherManager;

protected:
    void resizeEvent(QResizeEvent* e) override;

private:
    void Notify(const ListBoxExItem* record);
    void StartList();

    QPointer<QObject> m_notify;
    QPushButton* m_btnManage = nullptr;
    QPushButton* m_btnSend = nullptr;
    CListBoxEx* m_list = nullptr;
    QStringList m_logoNames;
};
