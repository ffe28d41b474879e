#pragma once
// "群成员管理": the customer's groups in a tree and the members of the selected group in a
// paged list (10 rows a page). The creator of a group edits, dissolves it, deletes
// members and changes any member's show name; any other member quits it and changes his
// own show name; every member invites friends. The group pane creates a new manager for
// each opening and keeps it afterwards, so the reply cases reach it and its three
// dialogs (a reply after the window closed fills the hidden object).
#include <QDialog>
#include <QString>
#include <string>

#include "MyGoodFriend.pb.h"

class CColorButton;
class CCustGatherAdd;
class CCustGatherClusterAdd;
class CCustGatherModifyShowName;
class CMyListCtrlEx;
class CPagerBar;
class QLabel;
class QTreeWidget;
class QTreeWidgetItem;

class CCustGatherManager : public QDialog {
    Q_OBJECT
public:
    using ClustersReply = com::quorvel::tc::common::buff::CustFriendClusterMsg_Response;
    using MembersReply = com::quorvel::tc::common::buff::CustClusterMsg_Response;
    using Cluster = com::quorvel::tc::common::buff::CustFriendClusterBean;
    using Member = com::quorvel::tc::common::buff::CustClusterBean;

    // Button ids of the window.
    enum ButtonId {
        kCreate = 1426,
        kEdit = 1429,
        kDissolve = 1427,
        kQuit = 1327,
        kAddMembers = 1527,
        kDeleteMember = 1528,
        kShowName = 1529,
    };
    // The operation whose reply (13053 or 13054) is awaited.
    enum PendingOp { kNone = 0, kDissolveOp = 1, kQuitOp = 2 };

    explicit CCustGatherManager(QWidget* parent = nullptr);
    ~CCustGatherManager() override;

    // Starts the window: empty member page, then asks for the groups (13050).
    void InitDialog();
    int Run();

    void QueryCustFriendClusters();
    // The members of the selected group (or of the last edited one) on the current page.
    void QueryMembers();

    void FillClusterTree(const ClustersReply& reply);
    void FillMemberList(const MembersReply& reply);
    // 13053 / 13054: the group was dissolved or left.
    void OnClusterOpResult(const ClustersReply& reply);
    // A create or edit was accepted: the groups are asked for again.
    void OnClusterSaved();
    void UpdatePager(long long total);
    // Index in the kept list of the group / member whose ID has the number in `id`; -1 none.
    int FindCluster(const QString& id) const;
    int FindMember(const QString& id) const;

    void OnClusterSelChanged();
    void OnMemberItemChanged();
    void OnCreateCluster();
    void OnEditCluster();
    void OnDissolveCluster();
    void OnQuitCluster();
    void OnAddMembers();
    void OnDeleteMember();
    void OnModifyShowName();

    CCustGatherClusterAdd* ClusterAddDlg() const { return m_clusterAdd; }
    CCustGatherAdd* MemberAddDlg() const { return m_memberAdd; }
    CCustGatherModifyShowName* ShowNameDlg() const { return m_showName; }
    QTreeWidget* Tree() const { return m_tree; }
    CMyListCtrlEx* MemberList() const { return m_members; }
    CPagerBar* PagerBar() const { return m_pager; }
    QLabel* SelectedLabel() const { return m_label; }
    CColorButton* Button(int id) const;
    int PendingOperation() const { return m_pendingOp; }
    const ClustersReply& KeptClusters() const { return m_clusters; }
    const MembersReply& KeptMembers() const { return m_memberPage; }

protected:
    void keyPressEvent(QKeyEvent* e) override;

private:
    QTreeWidgetItem* SelectedNode() const;
    // The selected node's group id in decimal; empty when no node is selected.
    QString NodeGroupId() const;
    // The kept group of the selected node; null when there is none.
    const Cluster* SelectedCluster() const;
    // The kept member of the selected row; null when none is selected or it is not kept.
    const Member* SelectedMember() const;
    bool IsCreator(const Cluster& cluster) const;
    void ShowSelectedName(const QString& name);
    void ClearMembers();
    void DisableClusterButtons();
    CColorButton* AddButton(int id, const QString& text);

    ClustersReply m_clusters;
    MembersReply m_memberPage;
    int m_pendingOp = kNone;
    bool m_bTreeFilled = false;
    QString m_lastGroupId;

    QTreeWidget* m_tree = nullptr;
    QLabel* m_label = nullptr;
    CMyListCtrlEx* m_members = nullptr;
    CPagerBar* m_pager = nullptr;
    QList<CColorButton*> m_buttons;
    CCustGatherClusterAdd* m_clusterAdd = nullptr;
    CCustGatherAdd* m_memberAdd = nullptr;
    CCustGatherModifyShowName* m_showName = nullptr;
};
