// The group manager, its create/edit, show-name and add-members dialogs, the answer to a
// group invitation and the friend-group manager, against the loopback peer.
#include "GroupsTestSupport.h"

#include "social/friends/CClusterVerifyTipDlg.h"
#include "social/friends/CCustFriendGroup.h"
#include "social/friends/CCustGatherAdd.h"
#include "social/friends/CCustGatherClusterAdd.h"
#include "social/friends/CCustGatherModifyShowName.h"
#include "social/friends/qvMyFriendDlg.h"
#include "ui/CColorButton.h"
#include "ui/CMyListCtrl.h"
#include "ui/CMyListCtrlEx.h"
#include "ui/CPagerBar.h"
#include "ui/TextLimit.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>

namespace groupsflowtest {

using namespace groupstest;

namespace {

using M = CCustGatherManager;

// Members of group 3 (created by the customer, 1042) and of group 4 (created by 77).
TestPeer::Replies MembersOf(const TestPeer::Frame& f)
{
    // Any id other than "3" gets the page of group 4, so a test that asks for group 12 receives
    // those three members as well.
    pb::CustClusterMsg_Request req;
    req.ParseFromString(f.payload);
    if (req.clusterid() == "3")
        return { { 13051, Bytes(Members("3", "1042", 2, { { "31", "1042", "张三" }, { "32", "55", "李四" } })) } };
    return { { 13051,
        Bytes(Members(
            "4", "77", 3, { { "41", "77", "老王" }, { "42", "1042", "张三", "小张" }, { "43", "55", "李四" } })) } };
}

// Clearing first leaves the given row as the sole selection, whatever an earlier step had
// selected.
void SelectMemberRow(M* m, int row)
{
    m->MemberList()->clearSelection();
    m->MemberList()->SelectRow(row);
}

bool Enabled(M* m, int id)
{
    return m->Button(id)->isEnabled();
}

} // namespace

// Walks one manager through a group the customer created and one he did not. The button states are
// checked first; then the slots are called directly, past disabled buttons, to show that they
// refuse on their own as well.
TEST(GroupsFlow, RolesDecideTheButtonsAndEachSelectionAsksForItsMembers)
{
    GroupsEnv env;
    ASSERT_TRUE(env.peerOk);
    env.peer.setReply(13051, MembersOf);
    // The logged-in customer is 1042, so group 3 is his own and group 4 belongs to somebody else.
    M* m = env.OpenManager(Clusters({ { "3", "研发群", "1042" }, { "4", "市场群", " 77" } }));
    EXPECT_EQ(env.peer.frameCount(13050), 1u);

    struct Case {
        long long group;
        bool creator;
        // Which 13051 frame to wait for: selecting group 3 causes the first member query and
        // selecting group 4 the second.
        std::size_t frame;
    };
    for (const Case& c : { Case { 3, true, 1 }, Case { 4, false, 2 } }) {
        SCOPED_TRACE(c.group);
        GroupsEnv::SelectNode(m, c.group);
        const auto req = ParseFrame<pb::CustClusterMsg_Request>(env.peer.waitForFrame(13051, 5s, c.frame));
        EXPECT_EQ(req.clusterid(), std::to_string(c.group));
        EXPECT_EQ(req.currentpage(), 1);
        EXPECT_EQ(req.showcount(), 10);
        // The has_ checks show that both fields were really set in the message; the values alone
        // could also be defaults.
        EXPECT_TRUE(req.has_showcount() && req.has_currentpage());
        EXPECT_EQ(Enabled(m, M::kEdit), c.creator);
        EXPECT_EQ(Enabled(m, M::kDissolve), c.creator);
        EXPECT_EQ(Enabled(m, M::kQuit), !c.creator);
        EXPECT_TRUE(Enabled(m, M::kAddMembers));
        // No member row is selected yet, so the two member actions are off for the creator too.
        EXPECT_FALSE(Enabled(m, M::kDeleteMember));
        EXPECT_FALSE(Enabled(m, M::kShowName));
        EXPECT_EQ(m->SelectedLabel()->text(), QStringLiteral("当前选中群：") + (c.creator ? "研发群" : "市场群"));
    }

    // Group 4's page: the creator marked, the pager on page 1 of 1.
    ASSERT_TRUE(PumpUntil([&] { return m->MemberList()->GetItemCount() == 3; }));
    // The three rows awaited above tell group 4's page from that of group 3, which has two. The
    // creator, customer 77, is marked twice: by a suffix to his name and by red text.
    EXPECT_EQ(m->MemberList()->GetItemText(0, 2), QStringLiteral("老王（创建者）"));
    EXPECT_EQ(m->MemberList()->GetItemText(1, 4), QStringLiteral("小张"));
    EXPECT_EQ(m->MemberList()->GetRowColors(0, false).text, QColor(255, 0, 0));
    // Three members at ten per page make one page.
    EXPECT_EQ(m->PagerBar()->PageText(), QStringLiteral("第 1 页  总页数:1  总条数:3"));

    // A non-creator: his own row allows only the show name; another's row nothing.
    SelectMemberRow(m, 1);
    // Row 1 is customer 1042 himself, row 2 is customer 55.
    EXPECT_TRUE(Enabled(m, M::kShowName));
    EXPECT_FALSE(Enabled(m, M::kDeleteMember));
    SelectMemberRow(m, 2);
    EXPECT_FALSE(Enabled(m, M::kShowName));
    EXPECT_FALSE(Enabled(m, M::kDeleteMember));

    // Deleting oneself is refused before any question.
    SelectMemberRow(m, 1);
    MessageBoxHook::Clear();
    // The button is disabled for this row, so the slot is called directly. Exactly one record, a
    // warning, means that no confirmation was asked.
    m->OnDeleteMember();
    ASSERT_EQ(MessageBoxHook::Records().size(), 1u);
    EXPECT_EQ(MessageBoxHook::Records()[0].text, QStringLiteral("不能删除自己！"));
    EXPECT_EQ(MessageBoxHook::Records()[0].icon, QMessageBox::Warning);

    // What a role may not do, each refused with its text and nothing sent.
    struct Refusal {
        long long group;
        void (M::*action)();
        const char* text;
    };
    // This local type hides the helper function Refusal, which other tests in this file call to
    // build a response, for the rest of this test.
    const Refusal refusals[] = {
        { 3, &M::OnQuitCluster, "不能退出自己创建的群！" },
        { 4, &M::OnEditCluster, "只能编辑自己创建的群！" },
        { 4, &M::OnDissolveCluster, "只能解散自己创建的群！" },
    };
    for (const Refusal& r : refusals) {
        MessageBoxHook::Clear();
        // The slots judge the selected group, so it is chosen anew for each case.
        GroupsEnv::SelectNode(m, r.group);
        (m->*r.action)();
        ASSERT_EQ(MessageBoxHook::Records().size(), 1u) << r.text;
        EXPECT_EQ(MessageBoxHook::Records()[0].text, QString::fromUtf8(r.text));
    }
    // The creator of group 3 deletes another member.
    GroupsEnv::SelectNode(m, 3);
    ASSERT_TRUE(PumpUntil([&] { return m->MemberList()->GetItemCount() == 2; }));
    // Two rows mean that group 3's page has replaced the three rows of group 4. Row 1 is now
    // customer 55, whom the creator may both rename and delete.
    SelectMemberRow(m, 1);
    EXPECT_TRUE(Enabled(m, M::kDeleteMember));
    EXPECT_TRUE(Enabled(m, M::kShowName));
    // The answer is set beforehand because the question is asked and answered inside
    // OnDeleteMember.
    MessageBoxHook::SetNextAnswer(QMessageBox::Yes);
    m->OnDeleteMember();
    const auto del = ParseFrame<pb::CustClusterMsg_Request>(env.peer.waitForFrame(13057));
    // The member goes out by customer id, 55, not by the id of his membership entry, 32.
    EXPECT_EQ(del.arrcustid(), "55");
    EXPECT_EQ(del.clusterid(), "3");
    EXPECT_EQ(del.custid(), "1042");
    // Unlike the page query above, a delete leaves the page size unset.
    EXPECT_FALSE(del.has_showcount());
    // The counts cannot be negative, so a sum of 0 proves that neither the refused dissolve
    // (13053) nor the refused quit (13054) was sent.
    EXPECT_EQ(env.peer.frameCount(13053) + env.peer.frameCount(13054), 0u);
}

// Covers the cases with little or nothing to show: a group id that is not a number, a page that no
// longer exists after the list shrank, and an empty group list. The pages are handed to
// FillMemberList directly, so each total and row count can be chosen freely.
TEST(GroupsFlow, EmptyTreeAndAShrunkenMemberListMoveThePagerBack)
{
    GroupsEnv env;
    ASSERT_TRUE(env.peerOk);
    M* m = env.OpenManager(Clusters({ { "x9", "坏群", "1042" }, { "12", "群12", "1042" } }));
    // A group whose id is no number: nothing to manage, nothing asked.
    GroupsEnv::SelectNode(m, -1);
    EXPECT_FALSE(Enabled(m, M::kAddMembers));
    EXPECT_FALSE(Enabled(m, M::kEdit));
    // A frame that must not come cannot be waited for, so the loop runs briefly to give a wrong
    // query the chance to show up.
    Pump(30);
    EXPECT_EQ(env.peer.frameCount(13051), 0u);

    struct Case {
        // Zero-based page index before the fill; wantIndex is the one expected after it, while the
        // text counts pages from 1.
        int index;
        int total;
        int rows;
        int wantIndex;
        const char* text;
    };
    // With ten rows per page, 20 entries fill indexes 0 and 1, so index 2 steps back to 1, and the
    // text says page 0 because no rows came. 25 entries make three pages, and index 1 with rows
    // stays and reads as page 2. A total of 0 resets the index from 3 to 0.
    for (const Case& c : {
             Case { 2, 20, 0, 1, "第 0 页  总页数:2  总条数:20" },
             Case { 1, 25, 5, 1, "第 2 页  总页数:3  总条数:25" },
             Case { 3, 0, 0, 0, "第 0 页  总页数:0  总条数:0" },
         }) {
        // Puts the pager where a user could have left it before the list became shorter.
        m->PagerBar()->Pager().SetPageIndex(c.index);
        pb::CustClusterMsg_Response page = Members("12", "1042", c.total, {});
        for (int i = 0; i < c.rows; ++i) {
            auto* b = page.add_configlist();
            b->set_id(std::to_string(100 + i));
            b->set_custid(std::to_string(500 + i));
        }
        m->FillMemberList(page);
        EXPECT_EQ(m->PagerBar()->Pager().PageIndex(), c.wantIndex) << c.text;
        EXPECT_EQ(m->PagerBar()->PageText(), QString::fromUtf8(c.text));
    }

    // "下一页" asks for the next page of the selected group.
    GroupsEnv::SelectNode(m, 12);
    ASSERT_TRUE(env.peer.waitForFrame(13051));
    // A total of 25 makes three pages, so there is a next page to go to. The query of the
    // selection was awaited above, which makes the one after OnNext the second 13051 frame.
    m->FillMemberList(Members("12", "1042", 25, { { "1", "1042", "张三" } }));
    m->PagerBar()->OnNext();
    const auto next = ParseFrame<pb::CustClusterMsg_Request>(env.peer.waitForFrame(13051, 5s, 2));
    // The request counts pages from 1, so the page after the first is sent as 2.
    EXPECT_EQ(next.currentpage(), 2);
    EXPECT_EQ(next.clusterid(), "12");

    // An empty group list: empty tree, empty members, the template page text.
    pb::CustFriendClusterMsg_Response none;
    // A success with no entries, which has to empty the tree and not be taken for a failure.
    none.mutable_responsemsg()->set_rescode(0);
    env.peer.setReply(13050, Bytes(none));
    m->QueryCustFriendClusters();
    ASSERT_TRUE(PumpUntil([&] { return m->Tree()->topLevelItemCount() == 0; }));
    // With no group left to select, the members of the group shown before must be gone too.
    EXPECT_EQ(m->MemberList()->GetItemCount(), 0);
    EXPECT_EQ(m->PagerBar()->PageText(), QStringLiteral("第 0 页  总页数:0  总条数:0"));
}

// Dissolves the customer's own group with success and then leaves a foreign one with a refusal, so
// both outcomes are seen. Success reloads the groups, a refusal shows the server's text and leaves
// the list as it is.
TEST(GroupsFlow, DissolveAndQuitReportTheirResultAndReloadTheGroups)
{
    GroupsEnv env;
    ASSERT_TRUE(env.peerOk);
    env.peer.setReply(13051, MembersOf);
    M* m = env.OpenManager(Clusters({ { "3", "研发群", "1042" }, { "4", "市场群", "77" } }));

    pb::CustFriendClusterMsg_Response ok;
    ok.mutable_responsemsg()->set_rescode(0);
    env.peer.setReply(13053, Bytes(ok));
    GroupsEnv::SelectNode(m, 3);
    MessageBoxHook::Clear();
    // Set before the call, since the confirmation is answered while OnDissolveCluster runs.
    MessageBoxHook::SetNextAnswer(QMessageBox::Yes);
    m->OnDissolveCluster();
    // At least one record, because the result text may follow the question; the question comes
    // first.
    ASSERT_GE(MessageBoxHook::Records().size(), 1u);
    EXPECT_EQ(MessageBoxHook::Records()[0].text, QStringLiteral("确定解散研发群？"));
    const auto dissolve = ParseFrame<pb::CustFriendClusterMsg_Request>(env.peer.waitForFrame(13053));
    EXPECT_EQ(dissolve.custfriendclustmodel().id(), "3");
    EXPECT_EQ(dissolve.custfriendclustmodel().createcustid(), "1042");
    // A dissolve names the group and its creator and leaves the customer id unset, while the quit
    // request below does carry it.
    EXPECT_FALSE(dissolve.has_custid());
    // The first 13050 query came from opening the manager, so the second is the reload after the
    // success.
    ASSERT_TRUE(env.peer.waitForFrame(13050, 5s, 2));
    ASSERT_TRUE(env.peer.waitForFrame(13980));
    EXPECT_TRUE(FriendsEnv::Boxes().contains(QStringLiteral("群解散成功！")));
    // After the reload no group is selected, so the actions that need a group or a member are off.
    for (int id : { M::kEdit, M::kDissolve, M::kQuit, M::kDeleteMember, M::kShowName })
        EXPECT_FALSE(Enabled(m, id)) << id;

    // Leaving refused by the server: its text, no reload.
    pb::CustFriendClusterMsg_Response refused;
    *refused.mutable_responsemsg() = Refusal(5, "<b>不是群成员</b>");
    env.peer.setReply(13054, Bytes(refused));
    // The reloaded tree has come when the selected-group label is empty again.
    ASSERT_TRUE(PumpUntil([&] { return m->SelectedLabel()->text().isEmpty(); }));
    // Selected after the wait above, because the arriving tree clears the selection and
    // OnQuitCluster would find no group.
    GroupsEnv::SelectNode(m, 4);
    MessageBoxHook::SetNextAnswer(QMessageBox::Yes);
    m->OnQuitCluster();
    const auto quit = ParseFrame<pb::CustFriendClusterMsg_Request>(env.peer.waitForFrame(13054));
    EXPECT_EQ(quit.custid(), "1042");
    EXPECT_EQ(quit.custfriendclustmodel().id(), "4");
    // The server's text is expected unchanged, with its tags as plain characters.
    ASSERT_TRUE(PumpUntil([] { return FriendsEnv::Boxes().contains(QStringLiteral("<b>不是群成员</b>")); }));
    // Still the two queries from before: the refusal caused no reload.
    EXPECT_EQ(env.peer.frameCount(13050), 2u);
    // A refusal does not reset the pending operation; it stays at the quit.
    EXPECT_EQ(m->PendingOperation(), M::kQuitOp);

    // Answering No sends nothing.
    MessageBoxHook::SetNextAnswer(QMessageBox::No);
    // Group 4 is still selected, so nothing but the answer No keeps a second 13054 frame from
    // being sent.
    m->OnQuitCluster();
    Pump(30);
    EXPECT_EQ(env.peer.frameCount(13054), 1u);
}

// Takes one cluster dialog through create and edit, then the show-name dialog. The three kinds of
// text are handled differently: a group name is trimmed and may not be blank, a description goes
// as typed, and a show name may consist of blanks but not be empty.
TEST(GroupsFlow, CreateEditAndShowNameDialogs)
{
    GroupsEnv env;
    ASSERT_TRUE(env.peerOk);
    env.peer.setReply(13051, MembersOf);
    M* m = env.OpenManager(Clusters({ { "3", " 研发群 ", "1042" } }));

    // "创建群" runs the dialog; a success closes it with its text and reloads the groups.
    pb::CustFriendClusterMsg_Response ok;
    ok.mutable_responsemsg()->set_rescode(0);
    env.peer.setReply(13052, Bytes(ok));
    QString caption;
    // Registered before OnCreateCluster, which does not return until the dialog is closed. The
    // lambda runs during that call, so the locals it captures by reference are still alive.
    WhenModal("CCustGatherClusterAdd", [&](QWidget* w) {
        auto* dlg = static_cast<CCustGatherClusterAdd*>(w);
        caption = dlg->windowTitle();
        dlg->NameEdit()->setText(QStringLiteral("  研发群 "));
        dlg->DescriptionEdit()->setPlainText(QStringLiteral(" 做研发 "));
        dlg->OnSave();
    });
    m->OnCreateCluster();
    EXPECT_EQ(caption, QStringLiteral("创建群"));
    const auto created = ParseFrame<pb::CustFriendClusterMsg_Request>(env.peer.waitForFrame(13052));
    // Id 0 stands for a new group; the edit further down sends the id of the existing one, 3.
    EXPECT_EQ(created.custfriendclustmodel().id(), "0");
    EXPECT_EQ(created.custfriendclustmodel().name(), G("研发群"));
    // The name typed with blanks around it arrives trimmed, the description keeps its blanks.
    EXPECT_EQ(created.custfriendclustmodel().remark(), G(" 做研发 "));
    EXPECT_EQ(created.custfriendclustmodel().createcustid(), "1042");
    EXPECT_EQ(created.custfriendclustmodel().createcustno(), "C20190001");
    EXPECT_EQ(created.custfriendclustmodel().createusername(), G("张三"));
    EXPECT_FALSE(created.has_showcount());
    EXPECT_TRUE(FriendsEnv::Boxes().contains(QStringLiteral("群创建成功！")));
    // The dialog is hidden, not deleted: the same object is used again for the edit below.
    EXPECT_FALSE(m->ClusterAddDlg()->isVisible());
    ASSERT_TRUE(env.peer.waitForFrame(13050, 5s, 2));
    ASSERT_TRUE(env.peer.waitForFrame(13980));

    // Editing: the stored name shown trimmed; a refusal keeps the dialog and the text.
    CCustGatherClusterAdd* dlg = m->ClusterAddDlg();
    pb::CustFriendClusterMsg_Response dup;
    *dup.mutable_responsemsg() = Refusal(5, "重名");
    env.peer.setReply(13052, Bytes(dup));
    // An id other than 0 makes this an edit. SetInputs comes before InitDialog, which puts the
    // values into the controls and sets the title.
    dlg->SetInputs(QStringLiteral("3"), QStringLiteral(" 研发群 "), QString(), QStringLiteral("描述"));
    dlg->InitDialog();
    // Shown with show() instead of exec(), so the test keeps control and can act on the open
    // dialog itself.
    dlg->show();
    EXPECT_EQ(dlg->windowTitle(), QStringLiteral("编辑群"));
    EXPECT_EQ(dlg->NameEdit()->text(), QStringLiteral("研发群"));
    dlg->NameEdit()->setText(QStringLiteral("研发二群"));
    dlg->OnSave();
    ASSERT_TRUE(PumpUntil([] { return FriendsEnv::Boxes().contains(QStringLiteral("重名")); }));
    EXPECT_TRUE(dlg->isVisible());
    // The typed name survives the refusal, so the user can correct it without starting over.
    EXPECT_EQ(dlg->NameEdit()->text(), QStringLiteral("研发二群"));
    EXPECT_EQ(
        ParseFrame<pb::CustFriendClusterMsg_Request>(env.peer.waitForFrame(13052, 5s, 2)).custfriendclustmodel().id(),
        "3");
    EXPECT_EQ(dlg->SuccessText(), QStringLiteral("修改成功！"));

    // Names refused before sending.
    for (const auto& [typed, text] :
        { std::pair { "", "群名称不能为空！" }, std::pair { "   ", "群名称不能为空格！" } }) {
        // An empty name and one of blanks have different texts. The box is there as soon as OnSave
        // returns, so no wait is needed.
        dlg->NameEdit()->setText(QString::fromUtf8(typed));
        dlg->OnSave();
        EXPECT_EQ(FriendsEnv::Boxes().back(), QString::fromUtf8(text));
    }
    // One create and one edit; the two refused names added nothing.
    EXPECT_EQ(env.peer.frameCount(13052), 2u);
    // Enter in the name edit moves on, it does not save.
    dlg->NameEdit()->setText(QStringLiteral("群"));
    dlg->NameEdit()->setFocus();
    QTest::keyClick(dlg->NameEdit(), Qt::Key_Return);
    Pump(30);
    EXPECT_EQ(env.peer.frameCount(13052), 2u);
    dlg->close();

    // Show name: blanks go as typed, Enter saves, success closes with its text.
    CCustGatherModifyShowName* show = m->ShowNameDlg();
    pb::CustClusterMsg_Response done;
    done.mutable_responsemsg()->set_rescode(0);
    env.peer.setReply(13058, Bytes(done));
    // Customer 55 in group 3, the pair the request has to name again when it is sent.
    show->SetInputs("55", "3", QStringLiteral("老李"));
    show->InitDialog();
    show->show();
    EXPECT_EQ(show->ShowNameEdit()->text(), QStringLiteral("老李"));
    show->ShowNameEdit()->setText(QString());
    // An empty show name is refused without a request, so the save with three blanks below
    // produces the first 13058 frame.
    show->OnSave();
    EXPECT_EQ(FriendsEnv::Boxes().back(), QStringLiteral("群备注名称不能为空！"));
    show->ShowNameEdit()->setText(QStringLiteral("   "));
    QTest::keyClick(show->ShowNameEdit(), Qt::Key_Return);
    const auto renamed = ParseFrame<pb::CustClusterMsg_Request>(env.peer.waitForFrame(13058));
    EXPECT_EQ(renamed.showname(), "   ");
    EXPECT_EQ(renamed.arrcustid(), "55");
    EXPECT_EQ(renamed.clusterid(), "3");
    // The reply closes the dialog later, through the event loop; after that its success text is
    // the last box.
    ASSERT_TRUE(PumpUntil([&] { return !show->isVisible(); }));
    EXPECT_EQ(FriendsEnv::Boxes().back(), QStringLiteral("群成员备注名称修改成功！"));
}

// Follows the picked friends from the list on offer to the invitation. The picked list and the
// text made from it are compared after each step, because that text is what the request carries.
TEST(GroupsFlow, AddingMembersPicksOnlyNewFriendsAndSendsTheirText)
{
    GroupsEnv env;
    ASSERT_TRUE(env.peerOk);
    env.peer.setReply(13051, MembersOf);
    M* m = env.OpenManager(Clusters({ { "12", "群12", "1042" } }));
    GroupsEnv::SelectNode(m, 12);
    CCustGatherAdd* dlg = m->MemberAddDlg();

    // No friend group: the combo stays empty and no friends are asked for.
    env.peer.addReplyOnce(13060, { { 13060, Bytes(pb::QueryCustFriendMsg_Response()) } });
    dlg->SetGroup("12", QStringLiteral("群12"));
    dlg->InitDialog();
    ASSERT_TRUE(env.peer.waitForFrame(13060));
    // Gives the empty reply time to arrive and a wrong friend query time to be sent before both
    // are ruled out.
    Pump(50);
    EXPECT_EQ(dlg->GroupCombo()->count(), 0);
    EXPECT_EQ(env.peer.frameCount(13055), 0u);

    pb::QueryCustFriendMsg_Response groups;
    for (auto [id, name] : { std::pair { 1u, "同事" }, std::pair { 2u, "客户" } }) {
        // The friend groups arrive in a friend message: each entry of its list stands for a group
        // and carries just the group's id and name.
        auto* g = groups.add_custfriendlist();
        g->set_groupid(id);
        g->set_groupname(G(name));
    }
    env.peer.setReply(13060, Bytes(groups));
    // The fourth value of C is the id of the group being filled, 12, so this friend shows 是 in
    // column 3, while A, without it, shows 否.
    env.peer.setReply(13055,
        Bytes(FriendsToInvite({ { 7, "A", "N7" }, { 9, "B", "N9" }, { 11, "C", "N11", "12" }, { 13, "A|B", "N,13" },
            { 15, "D", "N15" } })));
    dlg->InitDialog();
    dlg->show();
    EXPECT_EQ(dlg->TitleLabel()->text(), QStringLiteral("添加群12的群成员"));
    const auto all = ParseFrame<pb::QueryCustFriendMsg_Request>(env.peer.waitForFrame(13055));
    // Group id 0 asks for the friends of every group and matches the first combo entry, 全部. With
    // the two groups above that makes three entries.
    EXPECT_EQ(all.groupid(), 0);
    EXPECT_EQ(all.clusterid(), "12");
    EXPECT_EQ(all.custid(), "1042");
    EXPECT_EQ(dlg->GroupCombo()->count(), 3);
    EXPECT_EQ(dlg->GroupCombo()->itemText(0), QStringLiteral("全部"));
    ASSERT_TRUE(PumpUntil([&] { return dlg->FriendList()->GetItemCount() == 5; }));
    EXPECT_EQ(dlg->FriendList()->GetItemText(2, 3), QStringLiteral("是"));
    EXPECT_EQ(dlg->FriendList()->GetItemText(0, 3), QStringLiteral("否"));

    // 7, 9 and 11 (already in the group): two picked, twice the same adds nothing.
    for (int row : { 0, 1, 2 })
        dlg->FriendList()->selectionModel()->select(
            dlg->FriendList()->model()->index(row, 1), QItemSelectionModel::Select | QItemSelectionModel::Rows);
    // The Select flag adds rows without dropping those selected before, so all three are selected
    // here. The second call runs on the same selection and must find its friends already picked.
    dlg->OnPick();
    dlg->OnPick();
    ASSERT_EQ(dlg->PickedList()->GetItemCount(), 2);
    // An entry is id, name and number joined by bars, and a comma separates entries.
    EXPECT_EQ(dlg->PickedFriendsText(), "7|A|N7,9|B|N9");

    // Separators inside a name or number cannot split an entry.
    dlg->FriendList()->clearSelection();
    // Friend 13 has a bar in the name and a comma in the number. Both are replaced by their
    // full-width forms, so splitting at the ASCII signs still gives three parts per entry.
    dlg->FriendList()->SelectRow(3);
    dlg->OnPick();
    EXPECT_EQ(dlg->PickedFriendsText(), "7|A|N7,9|B|N9,13|" + G("A｜B") + "|" + G("N，13"));

    // Taking out rows 1 and 3 of four renumbers the rest.
    dlg->FriendList()->clearSelection();
    dlg->FriendList()->SelectRow(4);
    dlg->OnPick();
    ASSERT_EQ(dlg->PickedList()->GetItemCount(), 4);
    // The picked list now holds 7, 9, 13 and 15, and rows 0 and 2 are 7 and 13. Once row 0 is
    // gone, 13 stands in row 1, so a removal that ignored the shift would take out 15 instead.
    dlg->PickedList()->clearSelection();
    for (int row : { 0, 2 })
        dlg->PickedList()->selectionModel()->select(
            dlg->PickedList()->model()->index(row, 1), QItemSelectionModel::Select | QItemSelectionModel::Rows);
    dlg->OnUnpick();
    ASSERT_EQ(dlg->PickedList()->GetItemCount(), 2);
    // Column 1 is a running number from 1, so 9 and 15 change from 2 and 4 to 1 and 2.
    EXPECT_EQ(dlg->PickedList()->GetItemText(0, 1), QStringLiteral("1"));
    EXPECT_EQ(dlg->PickedList()->GetItemText(1, 1), QStringLiteral("2"));
    EXPECT_EQ(dlg->PickedFriendsText(), "9|B|N9,15|D|N15");

    // A refusal keeps the dialog; success closes it, reloads the members and the groups.
    pb::CustClusterMsg_Response refused;
    *refused.mutable_responsemsg() = Refusal(3, "邀请失败");
    // The single refusal answers the first OnConfirm and the lasting reply the second, so one
    // dialog sees both outcomes.
    env.peer.addReplyOnce(13056, { { 13056, Bytes(refused) } });
    pb::CustClusterMsg_Response ok;
    ok.mutable_responsemsg()->set_rescode(0);
    env.peer.setReply(13056, Bytes(ok));
    dlg->OnConfirm();
    const auto invite = ParseFrame<pb::CustClusterMsg_Request>(env.peer.waitForFrame(13056));
    EXPECT_EQ(invite.clusterid(), "12");
    // Here the field carries whole entries, unlike the delete request, which puts a bare customer
    // id in it.
    EXPECT_EQ(invite.arrcustid(), "9|B|N9,15|D|N15");
    EXPECT_EQ(invite.custid(), "1042");
    ASSERT_TRUE(PumpUntil([] { return FriendsEnv::Boxes().contains(QStringLiteral("邀请失败")); }));
    EXPECT_TRUE(dlg->isVisible());
    // Counted just before the second confirm, so that the next 13051 frame is known to come from
    // the success.
    const std::size_t membersAsked = env.peer.frameCount(13051);
    // The picked friends outlive the refusal, so confirming again needs no new choice.
    dlg->OnConfirm();
    ASSERT_TRUE(PumpUntil([&] { return !dlg->isVisible(); }));
    EXPECT_TRUE(FriendsEnv::Boxes().contains(QStringLiteral("群邀请请求发送成功，等待对方验证！")));
    ASSERT_TRUE(env.peer.waitForFrame(13051, 5s, membersAsked + 1));
    ASSERT_TRUE(env.peer.waitForFrame(13050, 5s, 2)); // the friends view asks for the groups

    // Nothing picked: refused before sending.
    dlg->PickedList()->DeleteAllItems();
    dlg->OnConfirm();
    EXPECT_EQ(FriendsEnv::Boxes().back(), QStringLiteral("请选择要添加的成员到列表！"));
    // The refused and the accepted invitation; the attempt without picks sent nothing.
    EXPECT_EQ(env.peer.frameCount(13056), 2u);
}

// Takes one dialog through reject, accept and cancel. InitDialog prepares it again each time,
// while the message given once to SetMessage stays.
TEST(GroupsFlow, AnsweringAGroupInvitation)
{
    GroupsEnv env;
    ASSERT_TRUE(env.peerOk);
    pb::CustClusterMsgInfobean msg;
    msg.set_linkid("900");
    msg.set_clusterid("12");
    msg.set_invitercustid("77");
    msg.set_msgcontent(G("老王邀请您加入群12"));
    msg.set_receivetime("2019-05-01 10:00:00");
    msg.set_msggroupid("101");

    CClusterVerifyTipDlg dlg;
    dlg.SetMessage(msg);
    dlg.InitDialog();
    dlg.show();
    // The show name starts as the customer's own name from the login data, and he may change it
    // before accepting.
    EXPECT_EQ(dlg.ShowNameEdit()->text(), QStringLiteral("张三"));
    EXPECT_EQ(dlg.MessageEdit()->toPlainText(), QStringLiteral("老王邀请您加入群12"));
    dlg.RejectButton()->click();
    const auto no = ParseFrame<pb::CustClusterInvitedInfoMsg_Request>(env.peer.waitForFrame(13992));
    const auto& n = no.custclusterinvitedinfo();
    // State 2 rejects and state 1, further down, accepts.
    EXPECT_EQ(n.invitestate(), "2");
    // The link id of the message comes back as the invite id, so the server can tell which
    // invitation is answered.
    EXPECT_EQ(n.inviteid(), "900");
    EXPECT_EQ(n.clusterid(), "12");
    EXPECT_EQ(n.custid(), "1042");
    EXPECT_EQ(n.invitercustid(), "77");
    EXPECT_EQ(n.custname(), G("张三"));
    // A rejection has no use for a show name or customer number and leaves both unset; an
    // acceptance sends both.
    EXPECT_FALSE(n.has_showname());
    EXPECT_FALSE(n.has_custno());
    // The dialog closes on the click itself; the test has not set up a reply for it.
    EXPECT_FALSE(dlg.isVisible());

    // Accepting with an emptied show name still sends it, present and empty; Enter accepts.
    dlg.InitDialog();
    dlg.show();
    dlg.ShowNameEdit()->clear();
    QTest::keyClick(dlg.ShowNameEdit(), Qt::Key_Return);
    const auto yes = ParseFrame<pb::CustClusterInvitedInfoMsg_Request>(env.peer.waitForFrame(13992, 5s, 2));
    EXPECT_EQ(yes.custclusterinvitedinfo().invitestate(), "1");
    // Comparing with an empty string alone would pass for an unset field too, so its presence is
    // checked separately.
    EXPECT_TRUE(yes.custclusterinvitedinfo().has_showname());
    EXPECT_EQ(yes.custclusterinvitedinfo().showname(), "");
    EXPECT_EQ(yes.custclusterinvitedinfo().custno(), "C20190001");

    // "取消" sends nothing; the server's answer text is shown when it has one.
    dlg.InitDialog();
    dlg.show();
    dlg.CancelButton()->click();
    pb::CustClusterInvitedInfoMsg_Response answered;
    answered.mutable_responsemsg()->set_resmsg(G("已加入群"));
    // Sent by the peer without a request. The dialog is already closed by then, and the text still
    // has to appear.
    env.peer.push(13992, Bytes(answered));
    ASSERT_TRUE(PumpUntil([] { return FriendsEnv::Boxes().contains(QStringLiteral("已加入群")); }));
    // The reject and the accept; cancelling sent no third frame.
    EXPECT_EQ(env.peer.frameCount(13992), 2u);
}

// Saves, deletes and reloads friend groups in one dialog, with success first and refusals after.
// The id the dialog remembers decides what a save does: 0 creates a group, any other id renames
// that one.
TEST(GroupsFlow, FriendGroupsSaveDeleteAndRefresh)
{
    GroupsEnv env;
    ASSERT_TRUE(env.peerOk);
    pb::CustFriendGroupMsg_Response groups = Groups({ { 1, "我的好友" }, { 2, " 同事 " } });
    // This entry alone carries a groupid. Deleting it below is refused as a group with members,
    // while the deletion of entry 0 goes on to the server.
    groups.mutable_configlist(1)->set_groupid("5");
    env.peer.setReply(13101, Bytes(groups));
    qvMyFriendDlg* pane = env.view->FriendPane();
    auto* dlg = new CCustFriendGroup(pane);
    // Set by hand because the test shows the dialog itself instead of going through
    // OnFriendGroups, which runs it as a modal window.
    pane->m_friendGroupDlg = dlg;
    dlg->show();
    dlg->InitDialog();
    const auto query = ParseFrame<pb::CustFriendGroupMsg_Request>(env.peer.waitForFrame(13101));
    EXPECT_EQ(query.custid(), 1042u);
    ASSERT_TRUE(PumpUntil([&] { return dlg->List()->GetItemCount() == 2; }));
    EXPECT_EQ(dlg->List()->GetItemText(1, 1), QStringLiteral("同事"));
    EXPECT_FALSE(dlg->DeleteButton()->isEnabled());

    // Saving right after the load creates a group; "保存" waits for the reply.
    pb::CustFriendGroupMsg_Response ok;
    ok.mutable_responsemsg()->set_rescode(0);
    // The lambda holds ok by reference and serializes it when a frame arrives, so a later change
    // of ok changes the next reply without another setReply.
    env.peer.setReply(13102, [&](const TestPeer::Frame&) -> TestPeer::Replies { return { { 13102, Bytes(ok) } }; });
    env.peer.setReply(13924, Bytes(groups));
    dlg->NameEdit()->setText(QStringLiteral(" 新组 "));
    dlg->OnSave();
    // Checked before the event loop runs again, since the reply would switch the button back on.
    EXPECT_FALSE(dlg->SaveButton()->isEnabled());
    const auto save = ParseFrame<pb::CustFriendGroupMsg_Request>(env.peer.waitForFrame(13102));
    EXPECT_EQ(save.id(), "0");
    EXPECT_EQ(save.custid(), 1042u);
    // The group's name travels in the custname field, trimmed like a cluster name.
    EXPECT_EQ(save.custname(), G("新组"));
    // Success: the groups again and the friends page refreshed.
    ASSERT_TRUE(env.peer.waitForFrame(13101, 5s, 2));
    ASSERT_TRUE(env.peer.waitForFrame(13924));
    ASSERT_TRUE(PumpUntil([&] { return dlg->SaveButton()->isEnabled(); }));
    // The new list has come when the name edit is empty again.
    ASSERT_TRUE(PumpUntil([&] { return dlg->NameEdit()->text().isEmpty(); }));

    // Names refused before sending; the edit is emptied.
    for (const auto& [typed, text] :
        { std::pair { "", "分组名称不能为空！" }, std::pair { "  ", "分组名称不能为空格！" } }) {
        // Typed after the wait for the reloaded list, because the list empties this edit when it
        // arrives and would wipe the text.
        dlg->NameEdit()->setText(QString::fromUtf8(typed));
        dlg->OnSave();
        EXPECT_EQ(FriendsEnv::Boxes().back(), QString::fromUtf8(text));
        EXPECT_TRUE(dlg->NameEdit()->text().isEmpty());
    }
    EXPECT_EQ(env.peer.frameCount(13102), 1u);

    // A group with members cannot be deleted: no question, nothing sent.
    ASSERT_TRUE(PumpUntil([&] { return dlg->List()->GetItemCount() == 2; }));
    dlg->List()->SelectRow(1);
    // Selecting a row copies its trimmed name into the edit, ready to be renamed.
    EXPECT_EQ(dlg->NameEdit()->text(), QStringLiteral("同事"));
    // Old records are dropped, so that the single one expected below can be nothing but the
    // refusal.
    MessageBoxHook::Clear();
    dlg->OnDelete();
    ASSERT_EQ(MessageBoxHook::Records().size(), 1u);
    EXPECT_EQ(MessageBoxHook::Records()[0].text, QStringLiteral("组内有成员不能删除！"));

    // The selection cleared keeps the id: a save renames group 1 ...
    dlg->List()->SelectRow(0);
    dlg->List()->clearSelection();
    // Delete depends on a selected row, a save on the remembered id, so the two part ways here.
    EXPECT_EQ(dlg->SelectedGroupId(), "1");
    EXPECT_FALSE(dlg->DeleteButton()->isEnabled());
    // ... and a refused delete of it leaves "删除" off.
    pb::CustFriendGroupMsg_Response refused;
    *refused.mutable_responsemsg() = Refusal(9, "删除失败");
    env.peer.setReply(13103, Bytes(refused));
    // The row is selected again because Delete is off without a selection.
    dlg->List()->SelectRow(0);
    MessageBoxHook::SetNextAnswer(QMessageBox::Yes);
    dlg->OnDelete();
    EXPECT_EQ(ParseFrame<pb::CustFriendGroupMsg_Request>(env.peer.waitForFrame(13103)).id(), "1");
    ASSERT_TRUE(PumpUntil([] { return FriendsEnv::Boxes().contains(QStringLiteral("删除失败")); }));
    EXPECT_FALSE(dlg->DeleteButton()->isEnabled());
    // One query from opening and one after the successful save; a refused delete does not reload.
    EXPECT_EQ(env.peer.frameCount(13101), 2u);

    // A refused save makes both buttons usable again.
    *refused.mutable_responsemsg() = Refusal(9, "重名了");
    // Changes what the 13102 reply above sends from now on, as its lambda refers to ok.
    ok = refused;
    dlg->NameEdit()->setText(QStringLiteral("同事"));
    dlg->OnSave();
    ASSERT_TRUE(PumpUntil([] { return FriendsEnv::Boxes().contains(QStringLiteral("重名了")); }));
    EXPECT_TRUE(dlg->SaveButton()->isEnabled());
    // Delete was off since the refused deletion; the reply to a save switches it on again along
    // with Save.
    EXPECT_TRUE(dlg->DeleteButton()->isEnabled());
    // The remembered id is still 1, so this second save renames the group and does not create one.
    EXPECT_EQ(ParseFrame<pb::CustFriendGroupMsg_Request>(env.peer.waitForFrame(13102, 5s, 2)).id(), "1");
}

// Reads the limit attached to each edit and then types against one of them. Nothing is asked of
// the peer, so the connection is not asserted.
TEST(GroupsFlow, EditsHoldTheirByteLimits)
{
    GroupsEnv env;
    CCustGatherManager m;
    CClusterVerifyTipDlg answer;
    CCustFriendGroup friendGroups;
    // Limits count bytes, not characters, and a Chinese character takes two bytes in GBK: 20 bytes
    // hold ten of them.
    const std::pair<const QObject*, int> limits[] = {
        { m.ClusterAddDlg()->NameEdit(), 20 },
        { m.ClusterAddDlg()->DescriptionEdit(), 100 },
        { m.ShowNameDlg()->ShowNameEdit(), 50 },
        { answer.ShowNameEdit(), 32 },
        { friendGroups.NameEdit(), 12 },
    };
    for (const auto& [edit, bytes] : limits)
        EXPECT_EQ(TextByteLimit(edit), bytes) << edit->objectName().toStdString();
    // Six Chinese characters fill a friend-group name.
    friendGroups.show();
    friendGroups.NameEdit()->setFocus();
    // Typed key by key, so the limit acts on each character: six take 6 x 2 = 12 bytes, and the
    // seventh would make 14 and is dropped.
    for (QChar c : QStringLiteral("一二三四五六七"))
        QTest::sendKeyEvent(QTest::Click, friendGroups.NameEdit(), Qt::Key_unknown, QString(c), Qt::NoModifier);
    EXPECT_EQ(friendGroups.NameEdit()->text(), QStringLiteral("一二三四五六"));
}

// Checks how long the windows live compared with the replies meant for them: replies before the
// first manager, two openings in a row, and a reply after closing.
TEST(GroupsFlow, PanesOpenTheirWindowsAndLateRepliesDoNoHarm)
{
    GroupsEnv env;
    ASSERT_TRUE(env.peerOk);
    qvMyFriendGatherDlg* pane = env.view->ClusterPane();
    // Replies before any manager exists change nothing.
    env.peer.push(13051, Bytes(Members("3", "1042", 1, { { "1", "1042", "张三" } })));
    env.peer.push(13056, Bytes(pb::CustClusterMsg_Response()));
    Pump(50);
    EXPECT_TRUE(FriendsEnv::Boxes().isEmpty());

    env.peer.setReply(13050, Bytes(Clusters({ { "3", "研发群", "1042" } })));
    // A QPointer turns null when its object is deleted, which lets the test watch the first
    // manager go.
    QPointer<CCustGatherManager> first;
    for (int run = 0; run < 2; ++run) {
        // Registered anew on each pass, because WhenModal runs its function once and then removes
        // its timer.
        WhenModal("CCustGatherManager", [&](QWidget* w) {
            auto* m = static_cast<CCustGatherManager*>(w);
            if (run == 0)
                first = m;
            // The group list of this opening reaches this manager.
            PumpUntil([&] { return m->Tree()->topLevelItemCount() == 1; });
            // Ends the modal loop, so that OnManageClusters below can return.
            m->close();
        });
        pane->OnManageClusters();
        ASSERT_TRUE(env.peer.waitForFrame(13050, 5s, run + 1));
    }
    ASSERT_TRUE(pane->m_pGatherManager);
    // The second opening made a new manager instead of showing the first one again.
    EXPECT_NE(pane->m_pGatherManager.data(), first.data());
    EXPECT_TRUE(PumpUntil([&] { return first.isNull(); })); // the one before goes
    // The closed manager is kept by the pane until the next opening, so its contents can still be
    // read.
    auto* m = qobject_cast<CCustGatherManager*>(pane->m_pGatherManager.data());
    ASSERT_NE(m, nullptr);
    EXPECT_EQ(m->Tree()->topLevelItemCount(), 1);

    // A member page after the window closed fills the hidden object only.
    env.peer.push(13051, Bytes(Members("3", "1042", 1, { { "1", "1042", "张三" } })));
    // The reply still reaches the object, but must not bring its window back.
    ASSERT_TRUE(PumpUntil([&] { return m->MemberList()->GetItemCount() == 1; }));
    EXPECT_FALSE(m->isVisible());

    // "分组" runs the friend-group manager with a fresh query.
    env.peer.setReply(13101, Bytes(Groups({ { 1, "我的好友" } })));
    WhenModal("CCustFriendGroup", [&](QWidget* w) {
        auto* dlg = static_cast<CCustFriendGroup*>(w);
        PumpUntil([&] { return dlg->List()->GetItemCount() == 1; });
        dlg->close();
    });
    env.view->FriendPane()->OnFriendGroups();
    // Opening the manager asked for the groups exactly once; no earlier step of this test did.
    EXPECT_EQ(env.peer.frameCount(13101), 1u);
    // Covers the whole test, since the recorded boxes were not cleared in between.
    EXPECT_TRUE(FriendsEnv::Boxes().isEmpty());
}

} // namespace groupsflowtest
