// Screenshots of the group manager (the creator's row in red), its three dialogs, the
// answer to a group invitation and the friend-group manager, written to
// <build>/tests/groups_*.png.
#include "GroupsTestSupport.h"
#include "support/AccessibleNames.h"

#include "social/friends/CClusterVerifyTipDlg.h"
#include "social/friends/CCustFriendGroup.h"
#include "social/friends/CCustGatherAdd.h"
#include "social/friends/CCustGatherClusterAdd.h"
#include "social/friends/CCustGatherModifyShowName.h"
#include "ui/CMyListCtrl.h"
#include "ui/CMyListCtrlEx.h"

#include <QComboBox>
#include <QDir>
#include <QLineEdit>
#include <QPlainTextEdit>

namespace groupsscreenshottest {

using namespace groupstest;

namespace {
// Shows the widget, lets events run so that it can be laid out and painted, then grabs it as a png
// beside the test program. Both checks are non-fatal, so a failed save still lets the later shots
// of the test be taken.
void Save(QWidget* w, const char* name)
{
    w->show();
    Pump(60);
    const QString path = QDir(QCoreApplication::applicationDirPath()).filePath(QString::fromLatin1(name));
    EXPECT_TRUE(w->grab().toImage().save(path)) << path.toStdString();
    // Every control a user can click or type into carries a name.
    EXPECT_EQ(qvtest::UnnamedControls(w), QStringList()) << name;
}

// Replaces the selection with the given rows. Each index names column 1 and the Rows flag widens
// it to the whole row; Select adds to what is already selected, so the rows add up after the
// clear.
void SelectRows(CMyListCtrl* list, std::initializer_list<int> rows)
{
    list->clearSelection();
    for (int row : rows)
        list->selectionModel()->select(
            list->model()->index(row, 1), QItemSelectionModel::Select | QItemSelectionModel::Rows);
}
} // namespace

TEST(GroupsScreenshot, ManagerAndItsDialogs)
{
    GroupsEnv env;
    // The reply is set before the node is selected, because the selection brings the member list.
    // The total is 13 though four members are sent, so the wait below goes by the rows filled and
    // not by the total.
    env.peer.setReply(13051,
        Bytes(Members("3", "1042", 13,
            { { "31", "1042", "张三", "群主" }, { "32", "55", "李四", "小李" }, { "33", "56", "王五" },
                { "34", "57", "赵六", "财务" } })));
    // 1042 created group 3 and is also its first member, which makes row 0 the creator's row
    // checked for red below.
    CCustGatherManager* m = env.OpenManager(
        Clusters({ { "3", "研发群", "1042" }, { "4", "市场部讨论群", "77" }, { "5", "上下游客户群", "78" } }));
    GroupsEnv::SelectNode(m, 3);
    ASSERT_TRUE(PumpUntil([&] { return m->MemberList()->GetItemCount() == 4; }));
    m->MemberList()->SelectRow(1);
    Save(m, "groups_manager.png");
    // The creator's row is painted red.
    EXPECT_EQ(m->MemberList()->GetRowColors(0, false).text, QColor(255, 0, 0));

    CCustGatherClusterAdd* add = m->ClusterAddDlg();
    add->SetInputs(QStringLiteral("3"), QStringLiteral("研发群"), QString(), QStringLiteral("研发部门的讨论群"));
    add->InitDialog();
    Save(add, "groups_cluster_edit.png");
    add->close();

    CCustGatherModifyShowName* show = m->ShowNameDlg();
    show->SetInputs("55", "3", QStringLiteral("小李"));
    show->InitDialog();
    Save(show, "groups_show_name.png");
    show->close();

    CCustGatherAdd* invite = m->MemberAddDlg();
    invite->SetGroup("3", QStringLiteral("研发群"));
    invite->InitDialog();
    pb::QueryCustFriendMsg_Response groups;
    auto* g = groups.add_custfriendlist();
    g->set_groupid(1);
    g->set_groupname(G("同事"));
    invite->FillGroupCombo(groups);
    // Friend 7 already carries cluster id 3, the group being invited to; the other three have
    // none.
    invite->FillFriendList(FriendsToInvite(
        { { 7, "李四", "N7", "3" }, { 9, "孙七", "N9" }, { 11, "周八", "N11" }, { 13, "吴九", "N13" } }));
    // Rows 1 and 2 are picked, while row 3 is selected afterwards and left unpicked.
    SelectRows(invite->FriendList(), { 1, 2 });
    invite->OnPick();
    SelectRows(invite->FriendList(), { 3 });
    Save(invite, "groups_add_members.png");
    invite->close();
}

TEST(GroupsScreenshot, InvitationAnswerAndFriendGroups)
{
    GroupsEnv env;
    pb::CustClusterMsgInfobean msg;
    msg.set_msgcontent(G("老王邀请您加入群“上下游客户群”"));
    msg.set_receivetime("2019-05-01 10:00:00");
    CClusterVerifyTipDlg answer;
    answer.SetMessage(msg);
    answer.InitDialog();
    Save(&answer, "groups_invitation_answer.png");

    CCustFriendGroup dlg;
    pb::CustFriendGroupMsg_Response groups = Groups({ { 1, "我的好友" }, { 2, "同事" }, { 3, "客户" } });
    dlg.show();
    dlg.FillGroupList(groups);
    // Row 1 can be selected once the list is filled, so this follows FillGroupList.
    dlg.List()->SelectRow(1);
    Save(&dlg, "groups_friend_groups.png");
}

} // namespace groupsscreenshottest
