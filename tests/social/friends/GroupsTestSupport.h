#pragma once
// Set-up of the group and friend-group tests: the friends set-up with the panes' windows
// installed, records for the replies, and a group manager the reply cases reach.
#include "FriendsTestSupport.h"

#include "social/friends/CCustGatherManager.h"
#include "social/friends/FriendsArea.h"
#include "social/friends/qvMyFriendGatherDlg.h"

#include <QTreeWidget>

namespace groupstest {

using namespace friendstest;

struct ClusterSpec {
    const char* id;
    const char* name;
    const char* creator;
};

inline pb::CustFriendClusterMsg_Response Clusters(std::initializer_list<ClusterSpec> specs)
{
    pb::CustFriendClusterMsg_Response r;
    for (const ClusterSpec& s : specs) {
        auto* c = r.add_configlist();
        c->set_id(s.id);
        c->set_name(G(s.name));
        c->set_createcustid(s.creator);
        c->set_remark(G("群描述"));
    }
    return r;
}

struct MemberSpec {
    const char* id;
    const char* custId;
    const char* name;
    const char* showName = "";
};

inline pb::CustClusterMsg_Response Members(
    const char* clusterId, const char* creator, int total, std::initializer_list<MemberSpec> specs)
{
    pb::CustClusterMsg_Response r;
    r.mutable_pageinfo()->set_total(total);
    for (const MemberSpec& s : specs) {
        auto* m = r.add_configlist();
        m->set_id(s.id);
        m->set_clusterid(clusterId);
        m->set_custid(s.custId);
        m->set_custname(G(s.name));
        m->set_custno(std::string("C") + s.custId);
        m->set_showname(G(s.showName));
        m->set_createcustid(creator);
    }
    return r;
}

struct FriendToInvite {
    unsigned custId;
    const char* name;
    const char* custNo;
    const char* inCluster = "";
};

inline pb::QueryCustFriendMsg_Response FriendsToInvite(std::initializer_list<FriendToInvite> specs)
{
    pb::QueryCustFriendMsg_Response r;
    for (const FriendToInvite& s : specs) {
        auto* f = r.add_custfriendlist();
        f->set_friendcustid(s.custId);
        f->set_custname(G(s.name));
        f->set_friendcustno(G(s.custNo));
        f->set_custclusterid(s.inCluster);
    }
    return r;
}

inline pb::ResponseBean Refusal(unsigned code, const char* text)
{
    pb::ResponseBean r;
    r.set_rescode(code);
    r.set_resmsg(G(text));
    return r;
}

// The friends set-up with a group manager held by the group pane (shown without a modal
// loop) whose first group list has arrived.
struct GroupsEnv : FriendsEnv {
    GroupsEnv() { InstallFriendsWindows(); }

    CCustGatherManager* OpenManager(const pb::CustFriendClusterMsg_Response& clusters)
    {
        peer.setReply(13050, Bytes(clusters));
        auto* m = new CCustGatherManager(view->ClusterPane());
        view->ClusterPane()->m_pGatherManager = m;
        m->InitDialog();
        m->show();
        const bool filled = PumpUntil([&] { return m->Tree()->topLevelItemCount() == clusters.configlist_size(); })
            && PumpUntil([&] { return m->KeptClusters().configlist_size() == clusters.configlist_size(); });
        EXPECT_TRUE(filled);
        return m;
    }

    // Selects the tree node of the group with that id (the user's click).
    static void SelectNode(CCustGatherManager* m, long long id)
    {
        for (int i = 0; i < m->Tree()->topLevelItemCount(); ++i) {
            QTreeWidgetItem* node = m->Tree()->topLevelItem(i);
            if (node->data(0, Qt::UserRole).toLongLong() == id) {
                m->Tree()->setCurrentItem(node);
                return;
            }
        }
        ADD_FAILURE() << "no node " << id;
    }
};

} // namespace groupstest
