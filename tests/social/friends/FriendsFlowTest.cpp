// The friends page against the loopback peer: loading friends and groups, deleting a
// friend, the right half's requests for a selection, published claims paging, finding
// and inviting, accepting, friend information, sending messages and the push delay.
#include "FriendsTestSupport.h"
#include "support/PushAndWait.h"

#include "net/AppMessage.h"
#include "net/AppMessageIds.h"
#include "social/friends/CAcceptFriendDlg.h"
#include "social/friends/CAddFdTab.h"
#include "social/friends/CCustFriendGroup.h"
#include "social/friends/CFriendInfoDlg.h"
#include "social/friends/CMyInfoMsgDlg.h"
#include "social/friends/CMyPublishInfoDlg.h"
#include "social/friends/CMySendMsg.h"
#include "social/friends/CSearchDlg.h"
#include "social/friends/CSelGroupDlg.h"
#include "social/friends/qvMyFriendDlg.h"
#include "social/friends/qvMyFriendGatherDlg.h"
#include "ui/CListBoxEx.h"
#include "ui/CMyListCtrl.h"

#include <QComboBox>
#include <QElapsedTimer>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTabWidget>

namespace friendsflowtest {

using namespace friendstest;

namespace {

// The row index of the record of that kind and id, -1 when it has no row.
int RowOf(CListBoxEx* list, int kind, int id)
{
    // The kind is part of the lookup because ids of different kinds can collide: calls below pass
    // 1 for group rows and 0 for friend rows, and one test has a group and a friend that both
    // carry 100007.
    return list->FindRecordRow(kind, id);
}

// Clicks a row as the user does: the row becomes current while the button is down (which
// the pane leaves to the click), then the click.
void ClickRow(CListBoxEx* list, int row)
{
    {
        // A plain setCurrentRow would emit the list's selection signals and let the pane react
        // before the click. Blocking them keeps the click as the single trigger, so a request
        // counted later comes from one event.
        const QSignalBlocker block(list);
        list->setCurrentRow(row);
    }
    // This must stay outside the inner braces: while the blocker lives, the list would swallow
    // itemClicked as well. The row has to exist, since item() gives a null pointer for an index
    // such as the -1 that RowOf returns when nothing is found.
    emit list->itemClicked(list->item(row));
}

// Plays one complete load: both answers are registered with the peer, the view is told to refresh,
// and the call returns once the pane has taken the friends in. The ASSERT macros return from this
// helper alone, so after a failure here the calling test still runs on.
void LoadFriends(
    FriendsEnv& env, const pb::CustFriendGroupMsg_Response& groups, const pb::QueryCustFriendMsg_Response& friends)
{
    // Both replies have to be in place before the refresh message, because the requests they
    // answer follow from it.
    env.peer.setReply(13924, Bytes(groups));
    env.peer.setReply(13921, Bytes(friends));
    SendAppMessage(env.view.get(), WM_APP_FRIENDS_REFRESH);
    ASSERT_TRUE(env.peer.waitForFrame(13921));
    auto* pane = env.view->FriendPane();
    // The frame wait above proves that the request reached the peer, not that its answer came
    // back. Pumping runs the event loop until the kept friends have the expected size and the list
    // has at least one row to click.
    ASSERT_TRUE(PumpUntil([&] {
        return pane->m_friends.custfriendlist_size() == friends.custfriendlist_size() && pane->List()->count() > 0;
    }));
}

} // namespace

// Follows the two tabs through their first load. Friend 7 belongs to group 1, which is kept, while
// friend 8 names group 3, which the groups reply lacks; the row and record checks below rest on
// that difference.
TEST(FriendsFlow, FriendsThenGroupsLoadAsTheTabsAsk)
{
    FriendsEnv env;
    ASSERT_TRUE(env.peerOk);
    LoadFriends(
        env, Groups({ { 1, "我的好友" }, { 2, "同事" } }), Friends({ { 7, 1, "李四", "1" }, { 8, 3, "王八" } }));

    // The peer keeps the frames it has received, so this reads the request already sent during
    // LoadFriends. The count of 1 for 13924 at the end of the test confirms that there was no
    // second one.
    const auto groupsReq = ParseFrame<pb::CustFriendGroupMsg_Request>(env.peer.waitForFrame(13924));
    EXPECT_EQ(groupsReq.custid(), 1042u);
    const auto friendsReq = ParseFrame<pb::QueryCustFriendMsg_Request>(env.peer.waitForFrame(13921));
    EXPECT_EQ(friendsReq.custid(), "1042");
    // Tests presence rather than value: a field sent as 0 would read the same as a missing one
    // through its getter, but has_ tells them apart.
    EXPECT_FALSE(friendsReq.has_showcount());
    EXPECT_FALSE(friendsReq.has_currentpage());

    CListBoxEx* list = env.view->FriendPane()->List();
    ASSERT_EQ(list->count(), 2); // the two group rows
    // Groups start collapsed, so the list goes from two rows to three: the group, friend 7 beneath
    // it, then the second group.
    ClickRow(list, 0); // expands "我的好友"
    ASSERT_EQ(list->count(), 3);
    const ListBoxExItem* row = list->RecordForRow(1);
    ASSERT_NE(row, nullptr);
    // A friend's row id is the friend's id plus 100000, so friend 7 becomes 100007 and friend 8
    // would be 100008.
    EXPECT_EQ(row->id, 100007);
    EXPECT_EQ(row->nameSuffix, QStringLiteral("  （未开户）"));
    // Friend 8's group is not among the kept groups: no row, no record.
    EXPECT_EQ(RowOf(list, 0, 100008), -1);
    for (const auto& rec : list->Records())
        EXPECT_NE(rec.id, 100008);
    // The first load asks for the avatars: the own one at least.
    EXPECT_TRUE(env.view->FriendPane()->LogoNames().contains(QStringLiteral("1042.png")));
    EXPECT_FALSE(env.view->FriendPane()->m_bRequestAvatars);

    // Groups tab: 13050, then its reply brings the members request for all groups.
    pb::CustFriendClusterMsg_Response clusters;
    // The ids are deliberately out of numeric order. The members request below must list them as
    // "5,9,2", the order of the reply, so sorting them would fail the test.
    for (const char* id : { "5", "9", "2" }) {
        auto* c = clusters.add_configlist();
        c->set_id(id);
        c->set_name(G("群") + id);
    }
    // Both replies are registered before the tab changes, because the answer to 13050 sets off the
    // 13923 request without a further step by the test.
    env.peer.setReply(13050, Bytes(clusters));
    env.peer.setReply(13923, Bytes(pb::CustClusterMsg_Response()));
    env.view->LeftTabs()->setCurrentIndex(1);
    const auto clusterReq = ParseFrame<pb::CustFriendClusterMsg_Request>(env.peer.waitForFrame(13050));
    EXPECT_EQ(clusterReq.custid(), "1042");
    const auto membersReq = ParseFrame<pb::CustClusterMsg_Request>(env.peer.waitForFrame(13923));
    EXPECT_EQ(membersReq.clusterid(), "5,9,2");
    ASSERT_TRUE(PumpUntil([&] { return env.view->ClusterPane()->List()->count() == 3; }));
    // Switching tabs again sends nothing.
    env.view->LeftTabs()->setCurrentIndex(0);
    env.view->LeftTabs()->setCurrentIndex(1);
    // That nothing was sent can be checked only after giving a request time to arrive, hence the
    // short pump before the counts are compared with 1.
    Pump(50);
    EXPECT_EQ(env.peer.frameCount(13050), 1u);
    EXPECT_EQ(env.peer.frameCount(13924), 1u);
}

// The data is built to collide. Both friends are named 王五, so a lookup by name could pick friend 7
// instead of 9, and the second group's id equals friend 7's row id, 100000 + 7.
TEST(FriendsFlow, DeleteTakesTheRowsOwnRecordAndBadLogosStayOffDisk)
{
    FriendsEnv env;
    ASSERT_TRUE(env.peerOk);
    LoadFriends(env, Groups({ { 1, "我的好友" }, { 100007, "同名组" } }),
        Friends({ { 7, 1, "王五", "C7", 0, 1, "../../x.png" }, { 9, 1, "王五", "C9" } }));
    CListBoxEx* list = env.view->FriendPane()->List();
    // Friend rows exist only while their group is expanded, so this click has to come before the
    // row lookups; until then RowOf would give -1 for both friends.
    ClickRow(list, RowOf(list, 1, 1));
    const int second = RowOf(list, 0, 100009);
    ASSERT_GE(second, 0);
    // The group 100007 and friend 7 (row id 100007) are different rows and records.
    ASSERT_GE(RowOf(list, 1, 100007), 0);
    ASSERT_GE(RowOf(list, 0, 100007), 0);
    EXPECT_NE(RowOf(list, 1, 100007), RowOf(list, 0, 100007));
    EXPECT_TRUE(list->RecordForRow(RowOf(list, 1, 100007))->isGroup());

    // "../../x.png" is no plain file name: default avatar, no path, not asked for.
    const ListBoxExItem* seven = list->RecordForRow(RowOf(list, 0, 100007));
    EXPECT_TRUE(seven->picturePath.isEmpty());
    EXPECT_EQ(seven->imageIndex, 2);
    for (const QString& name : env.view->FriendPane()->LogoNames())
        EXPECT_FALSE(name.contains(QLatin1Char('/'))) << name.toStdString();

    ClickRow(list, second);
    // The answer is queued before the call because OnDeleteFriend asks for confirmation while it
    // runs, and the test has no chance to reply in between.
    MessageBoxHook::SetNextAnswer(QMessageBox::Yes);
    env.view->FriendPane()->OnDeleteFriend();
    const auto del = ParseFrame<pb::DelFriendMsg_Request>(env.peer.waitForFrame(13008));
    // The request carries two different ids of the same friend: its own id 9, without the row
    // offset of 100000, and the customer id 1009. Swapping them would fail one of these checks.
    EXPECT_EQ(del.id(), 9u);
    EXPECT_EQ(del.custid(), "1042");
    EXPECT_EQ(del.fcustid(), 1009u);

    // A group row selected: refused, nothing sent.
    ClickRow(list, RowOf(list, 1, 100007));
    env.view->FriendPane()->OnDeleteFriend();
    Pump(30);
    EXPECT_EQ(env.peer.frameCount(13008), 1u);
    EXPECT_EQ(FriendsEnv::Boxes().back(), QStringLiteral("请选择要删除的好友。"));

    // 13008 refused: its text; accepted: the friends are asked for again.
    pb::DelFriendMsg_Response refused;
    refused.mutable_responsemsg()->set_rescode(1);
    env.peer.push(13008, Bytes(refused));
    // back() needs at least one recorded box. The refusal of the group row has just left one with
    // another text, so the condition is false until the new message appears.
    ASSERT_TRUE(PumpUntil([] { return FriendsEnv::Boxes().back() == QStringLiteral("删除好友失败。"); }));
    pb::DelFriendMsg_Response ok;
    ok.mutable_responsemsg()->set_rescode(0);
    env.peer.push(13008, Bytes(ok));
    // The 2 asks for the second 13924 frame. The first was sent by LoadFriends, so waiting for one
    // would succeed at once and prove nothing about the reload.
    ASSERT_TRUE(env.peer.waitForFrame(13924, 5s, 2));
}

// Walks one group member through both right-hand tabs. The member's customer id equals the
// creator's, which gives the row its creator suffix, and the name holds markup characters for the
// label check further down.
TEST(FriendsFlow, MemberRowWithMessagesShownAsksTwiceAndClaimsPageBack)
{
    FriendsEnv env;
    ASSERT_TRUE(env.peerOk);
    pb::CustFriendClusterMsg_Response clusters;
    auto* c = clusters.add_configlist();
    c->set_id("5");
    c->set_name(G("供应链群"));
    pb::CustClusterMsg_Response members;
    auto* m = members.add_configlist();
    m->set_id("11");
    m->set_clusterid("5");
    m->set_custid("77");
    m->set_custname(G("<b>x</b>"));
    m->set_createcustid("77");
    m->set_custno("C77");
    env.peer.setReply(13050, Bytes(clusters));
    env.peer.setReply(13923, Bytes(members));
    env.view->LeftTabs()->setCurrentIndex(1);
    CListBoxEx* list = env.view->ClusterPane()->List();
    // Waits on records, not rows: the group and its member are both stored, but the member has no
    // row until the click below expands the group.
    ASSERT_TRUE(PumpUntil([&] { return list->Records().size() == 2; }));
    ClickRow(list, 0);
    ASSERT_EQ(list->count(), 2);
    EXPECT_EQ(list->RecordForRow(1)->nameSuffix, QStringLiteral("  （创建者）"));

    // "消息记录" shown: a member row asks as a friend (kind 1), then as a member (kind 2).
    // The selected group is asked for by its group id (it has no customer id).
    env.view->RightTabs()->setCurrentIndex(1);
    const auto group = ParseFrame<pb::SessionMsgInfoMsg_Request>(env.peer.waitForFrame(13934));
    EXPECT_EQ(group.clusterid(), "5");
    // An empty value that is present differs from an absent field. Here the customer id is sent
    // empty, whereas the member's first request further down leaves the group id out altogether.
    EXPECT_TRUE(group.has_sendcustid() && group.sendcustid().empty());
    // Drops the group's request, so that the wait for two frames counts just those caused by the
    // member click and index 0 is the one sent as a friend.
    env.peer.clearFrames();
    ClickRow(list, 1);
    ASSERT_TRUE(env.peer.waitForFrame(13934, 5s, 2));
    const auto frames = env.peer.frames(13934);
    pb::SessionMsgInfoMsg_Request first, second;
    first.ParseFromString(frames[0].payload);
    second.ParseFromString(frames[1].payload);
    EXPECT_EQ(first.sendcustid(), "77");
    EXPECT_FALSE(first.has_clusterid());
    EXPECT_EQ(second.sendcustid(), "77");
    EXPECT_EQ(second.clusterid(), "5");
    EXPECT_EQ(second.showcount(), 10);
    // The name is plain text: the markup characters show as they are.
    EXPECT_EQ(env.view->NameLabel()->text(), QStringLiteral("<b>x</b>(C77)"));
    EXPECT_EQ(env.view->NameLabel()->textFormat(), Qt::PlainText);

    // Claims shown: 13018 with the member's ids, empty CUSTID, CRDCODE and ISFRIEND.
    CMyPublishInfoDlg* claims = env.view->PublishPane();
    // Index 3 lies beyond the pages the reply will offer. It is set before the tab changes so that
    // the request goes out for it; page indexes start at 0 and the wire counts from 1, hence the 4
    // expected below.
    claims->Pager().SetPageIndex(3);
    env.view->RightTabs()->setCurrentIndex(0);
    const auto q = ParseFrame<pb::MySellOrderBuf_Request>(env.peer.waitForFrame(13018));
    EXPECT_TRUE(q.has_custid() && q.custid().empty());
    EXPECT_TRUE(q.has_crdcode() && q.crdcode().empty());
    EXPECT_TRUE(q.has_isfriend() && q.isfriend().empty());
    EXPECT_EQ(q.isfromcustid(), "77");
    EXPECT_EQ(q.isfromclusterid(), "5");
    EXPECT_EQ(q.createuser(), "1042");
    EXPECT_EQ(q.currentpage(), 4);
    EXPECT_EQ(q.showcount(), 12);

    // T = 20 while on index 3: back to index 1, the last page.
    pb::MySellOrderBuf_Response page;
    // With 12 claims to a page, 20 claims make two pages, so the last index is 1 and that page
    // holds 20 - 12 = 8 rows. The pager has to come back from index 3 to 1, which also disables
    // the next button.
    page.mutable_pageinfo()->set_total(20);
    for (int i = 0; i < 8; ++i) {
        auto* o = page.add_sellorderlist();
        o->set_id("9000000000" + std::to_string(i));
        o->set_crdcode("CRD" + std::to_string(i));
        o->set_plantransamount("1000000.00");
    }
    env.peer.push(13018, Bytes(page));
    ASSERT_TRUE(PumpUntil([&] { return claims->List()->GetItemCount() == 8; }));
    EXPECT_EQ(claims->Pager().PageIndex(), 1);
    EXPECT_EQ(claims->PageText(), QStringLiteral("第 2 页  总页数:2  总条数:20"));
    EXPECT_FALSE(claims->PagerBar()->NextButton()->isEnabled());
    EXPECT_EQ(claims->RowId(0), QStringLiteral("90000000000")); // beyond 32 bits, kept as text
    EXPECT_EQ(claims->List()->GetItemText(0, 3), QStringLiteral("1000000.00")); // as received

    // A reply that arrives while no friend or group was asked for is dropped.
    env.app->m_nListSourceKind = 1;
    // The reply is empty on purpose: had it been accepted, the list would drop to 0 rows, so the 8
    // that remain show that it was ignored.
    env.peer.push(13018, Bytes(pb::MySellOrderBuf_Response()));
    Pump(50);
    EXPECT_EQ(claims->List()->GetItemCount(), 8);
}

// Runs two modal windows, one inside the other: the add window with its search page, then the form
// that sends the invitation. The handlers do their work while the call that opened the window has
// not yet returned.
TEST(FriendsFlow, InviteFromANameSearch)
{
    FriendsEnv env;
    ASSERT_TRUE(env.peerOk);
    // The group is put straight into the application's state, so the form has one to choose
    // without a load. Its id 1 and name must turn up in the invitation.
    env.app->m_friendGroups = Groups({ { 1, "我的好友" } });
    pb::SearchCustMsg_Response found;
    auto* r = found.add_configlist();
    r->set_custid(88);
    r->set_custname(G("李四"));
    r->set_custno("C88");
    r->set_ispassed(0);
    env.peer.setReply(13005, Bytes(found));

    // Set at the end of the handler to prove that it ran through. If the window did not open, the
    // checks inside would be skipped silently, and a failed ASSERT in there leaves the lambda
    // alone, not the test.
    bool searched = false;
    // Has to be registered before OnAddFriend is called on the pane, as that call does not return
    // until the window closes. For the same reason the captured references stay valid while the
    // handler runs.
    WhenModal("CAddFdTab", [&](QWidget* w) {
        auto* tab = static_cast<CAddFdTab*>(w);
        CSearchDlg* page = tab->SearchPage();
        page->SetSearchKind(3);
        page->SearchEdit()->setText(QStringLiteral("张三"));
        page->OnSearch(); // the own name: refused
        page->SearchEdit()->setText(QStringLiteral("李四"));
        page->OnSearch();
        const auto q = ParseFrame<pb::SearchCustMsg_Request>(env.peer.waitForFrame(13005));
        EXPECT_EQ(q.querytype(), 3u);
        EXPECT_EQ(q.pvalue(), G("李四"));
        EXPECT_EQ(q.operlogbean().custid(), "1042");
        EXPECT_EQ(q.operlogbean().funcname(), G("我的好友"));
        EXPECT_FALSE(q.operlogbean().clientip().empty());
        // The request reaching the peer is not enough: the answer must have filled the list before
        // the button state is checked and row 0 is selected.
        ASSERT_TRUE(PumpUntil([&] { return page->Results()->GetItemCount() == 1; }));
        EXPECT_TRUE(page->AddButton()->isEnabled());
        page->Results()->SelectRow(0);
        // The inner handler follows the same rule as the outer one: it is in place before the
        // page's OnAddFriend opens the form.
        WhenModal("CSelGroupDlg", [&](QWidget* f) {
            auto* form = static_cast<CSelGroupDlg*>(f);
            EXPECT_EQ(form->RemarkNameEdit()->text(), QStringLiteral("李四"));
            form->VerifyEdit()->setPlainText(QStringLiteral("我是张三"));
            form->OnSend();
        });
        page->OnAddFriend();
        searched = true;
        // Ends the outer modal run, so that the pane's OnAddFriend can return and the checks after
        // it can go ahead.
        tab->close();
    });
    env.view->FriendPane()->OnAddFriend();
    EXPECT_TRUE(searched);
    // first() rather than back(), because the refused search for the own name comes before
    // whatever boxes the rest of the flow may show.
    EXPECT_EQ(FriendsEnv::Boxes().first(), QStringLiteral("请输入非当前登录客户的客户名称。"));
    const auto inv = ParseFrame<pb::InvestFriendMsg_Request>(env.peer.waitForFrame(13006));
    EXPECT_EQ(inv.invited().invitercustid(), 1042u);
    EXPECT_EQ(inv.invited().inviteecustid(), 88u);
    EXPECT_EQ(inv.invited().groupid(), 1u);
    EXPECT_EQ(inv.invited().groupname(), G("我的好友"));
    EXPECT_EQ(inv.invited().invitedmsg(), G("我是张三"));
    EXPECT_EQ(inv.operlogbean().content(), G("张三通过PC客户端申请添加李四为好友"));
    EXPECT_EQ(inv.operlogbean().keyvalues(), G("邀请好友"));
    // The two log records differ: the search sends the customer id in its record, the invitation
    // leaves it out.
    EXPECT_FALSE(inv.operlogbean().has_custid());
    EXPECT_EQ(env.view->FriendPane()->AddFriendTab(), nullptr);

    // The answer goes to the view once the add window is gone.
    pb::InvestFriendMsg_Response sent;
    sent.mutable_responsemsg()->set_rescode(0);
    env.peer.push(13006, Bytes(sent));
    ASSERT_TRUE(PumpUntil(
        [] { return FriendsEnv::Boxes().back() == QStringLiteral("已发送好友添加信息，正在等待对方验证！"); }));
}

TEST(FriendsFlow, AcceptAndRejectAnInvitation)
{
    FriendsEnv env;
    ASSERT_TRUE(env.peerOk);
    env.app->m_friendGroups = Groups({ { 3, "客户" } });
    pb::CustFriendInvitedInfobean inv;
    // The link id and the id differ so that the requests below reveal which one is used: 13991
    // must carry 555, not 12.
    inv.set_linkid("555");
    inv.set_id("12");
    inv.set_invitercustid("88");
    inv.set_invitercustname(G("李四"));
    inv.set_invitedmsg(G("你好"));

    CAcceptFriendDlg dlg;
    dlg.SetInvitation(inv);
    dlg.show();
    // Index 0 is an empty entry placed ahead of the groups, so index 1 is 客户 with id 3, the group
    // id expected in the accepted request.
    EXPECT_EQ(dlg.GroupCombo()->currentIndex(), 1); // the first real group
    EXPECT_EQ(dlg.RemarkNameEdit()->text(), QStringLiteral("李四"));
    dlg.OnAccept();
    const auto yes = ParseFrame<pb::CustFriendCheckedInfoMsg_Request>(env.peer.waitForFrame(13991));
    EXPECT_EQ(yes.invitedid(), "555");
    EXPECT_EQ(yes.invitercustid(), "88");
    EXPECT_EQ(yes.inviteecustid(), "1042");
    EXPECT_EQ(yes.verifystate(), "1");
    EXPECT_EQ(yes.custgroupid(), "3");
    EXPECT_EQ(yes.showname(), G("李四"));

    // The same dialog is used again without a new SetInvitation. The second request still carries
    // 555, so the invitation has to survive the first answer.
    dlg.show();
    dlg.OnReject();
    const auto no = ParseFrame<pb::CustFriendCheckedInfoMsg_Request>(env.peer.waitForFrame(13991, 5s, 2));
    EXPECT_EQ(no.verifystate(), "2");
    EXPECT_EQ(no.invitedid(), "555");
    // A rejection must leave these fields out entirely; sending them empty would fail the has_
    // checks.
    EXPECT_FALSE(no.has_remark());
    EXPECT_FALSE(no.has_showname());
    EXPECT_FALSE(no.has_custgroupid());

    // The answer's text, then the friends are loaded again with their avatars.
    pb::CustFriendCheckedInfoMsg_Response answered;
    answered.mutable_responsemsg()->set_resmsg(G("已添加"));
    env.view->FriendPane()->m_bReloadRequested = false;
    env.peer.push(13991, Bytes(answered));
    ASSERT_TRUE(env.peer.waitForFrame(13924));
    EXPECT_TRUE(FriendsEnv::Boxes().contains(QStringLiteral("已添加")));

    // No group kept: only the empty entry, "接受" refused.
    env.app->m_friendGroups.Clear();
    CAcceptFriendDlg none;
    none.SetInvitation(inv);
    none.show();
    EXPECT_EQ(none.GroupCombo()->count(), 1);
    none.OnAccept();
    EXPECT_EQ(FriendsEnv::Boxes().back(), QStringLiteral("请选择分组！"));
    // The two frames are the earlier accept and reject, so the refused attempt added none.
    EXPECT_EQ(env.peer.frameCount(13991), 2u);
}

// No request precedes the reply here: pushing 13009 is what opens the dialog, and the handler
// edits and saves while it runs. The friend is put in the second group so that merely preselecting
// the first one would not pass.
TEST(FriendsFlow, FriendInformationOpensFromThePostedReplyAndClosesOnSave)
{
    FriendsEnv env;
    ASSERT_TRUE(env.peerOk);
    env.app->m_friendGroups = Groups({ { 1, "我的好友" }, { 2, "同事" } });
    pb::CustFriendInfoMsg_Response info;
    info.set_optype(1);
    auto* f = info.mutable_friend_();
    f->set_id(7);
    f->set_friendname(G("李四"));
    f->set_mobile("13900000000");
    f->set_groupid(2);
    f->set_friendcustno("C7");
    f->set_ispassed(0);

    bool saved = false;
    WhenModal("CFriendInfoDlg", [&](QWidget* w) {
        auto* dlg = static_cast<CFriendInfoDlg*>(w);
        EXPECT_EQ(dlg->GroupCombo()->currentText(), QStringLiteral("同事"));
        EXPECT_EQ(dlg->StateEdit()->text(), QStringLiteral("待邀请"));
        EXPECT_TRUE(dlg->InviteButton()->isEnabled());
        EXPECT_TRUE(dlg->MobileEdit()->isReadOnly()); // a friend with an account keeps the number
        // A second reply while this one runs is dropped.
        EXPECT_TRUE(qvtest::PushAndWait(env.peer, 13009, Bytes(info)));
        dlg->RemarkNameEdit()->setText(QStringLiteral("老李"));
        dlg->OnSave();
        const auto save = ParseFrame<pb::SaveCustFriendMsg_Request>(env.peer.waitForFrame(13010));
        EXPECT_EQ(save.friend_().id(), 7u);
        EXPECT_EQ(save.friend_().groupid(), 2u);
        EXPECT_EQ(save.friend_().showname(), G("老李"));
        // The log text keeps the friend's own name 李四, although the remark name has just been
        // changed to 老李 and is sent as showname.
        EXPECT_EQ(save.operlogbean().content(), G("张三通过PC客户端更新好友李四资料"));
        pb::SaveCustFriendMsg_Response ok;
        ok.mutable_responsemsg()->set_rescode(0);
        // Pushed from inside the handler because the dialog is waiting for this answer; it closes
        // when the reply is processed, not when the save is sent.
        env.peer.push(13010, Bytes(ok));
        saved = true;
    });
    env.peer.push(13009, Bytes(info));
    // The order of the two conditions matters: saved is tested first, so FriendInfoDlg() is not
    // dereferenced until the dialog has been opened.
    ASSERT_TRUE(PumpUntil([&] { return saved && !env.view->FriendInfoDlg()->isVisible(); }));
    ASSERT_TRUE(env.peer.waitForFrame(13924)); // the view loads its friends again
    // Leaves time for the second 13009 reply to show itself. Had it been queued instead of
    // dropped, the dialog would be open again by the next check.
    Pump(50);
    EXPECT_FALSE(env.view->FriendInfoDlg()->isVisible());
    EXPECT_EQ(env.peer.frameCount(13010), 1u);
}

// Covers three targets: a friend, a whole group and a group member with the link down. The third
// argument of SetTarget is 1, 3 and 2 in that order, and the first two lead to different message
// codes.
TEST(FriendsFlow, SendingMessages)
{
    FriendsEnv env;
    ASSERT_TRUE(env.peerOk);
    {
        CMySendMsg dlg;
        dlg.SetTarget(7, QStringLiteral("王五"), 1, QString(), 0);
        dlg.ContentEdit()->setPlainText(QStringLiteral("   "));
        dlg.OnSend();
        EXPECT_EQ(FriendsEnv::Boxes().back(), QStringLiteral("消息内容不能为空！"));
        dlg.ContentEdit()->setPlainText(QStringLiteral("  你好  "));
        dlg.OnSend();
        const auto m = ParseFrame<pb::InsertCustMessageSendBoxMsg_Request>(env.peer.waitForFrame(13927));
        const auto& box = m.custmessagesendboxinfo();
        // The spaces around the text are trimmed before sending. That is also why the earlier
        // input of three spaces counts as empty.
        EXPECT_EQ(box.msgcontent(), G("你好"));
        EXPECT_EQ(box.recvcustid(), "7");
        EXPECT_EQ(box.iscluster(), "0");
        EXPECT_EQ(box.sendcustid(), "1042");
        EXPECT_FALSE(m.has_operlogbean());
        // The result stays Rejected even though the message went out, so it cannot tell a sent
        // message from a cancelled dialog.
        EXPECT_EQ(dlg.result(), QDialog::Rejected);
    }
    pb::InsertCustMessageSendBoxMsg_Response ok;
    ok.mutable_responsemsg()->set_rescode(0);
    // The dialog has already been destroyed at the end of its block, so the success text has to
    // come from code that does not depend on it.
    env.peer.push(13927, Bytes(ok));
    ASSERT_TRUE(PumpUntil([] { return FriendsEnv::Boxes().back() == QStringLiteral("发送消息成功！"); }));
    {
        CMySendMsg dlg;
        // For a whole group the customer id is 0 and the last argument, 42, is the group id. It
        // travels in recvcustid, and iscluster "1" tells the receiver how to read it.
        dlg.SetTarget(0, QStringLiteral("供应链群"), 3, QStringLiteral("供应链群"), 42);
        dlg.ContentEdit()->setPlainText(QStringLiteral("大家好"));
        dlg.OnSend();
        const auto m = ParseFrame<pb::InsertCustMessageSendBoxMsg_Request>(env.peer.waitForFrame(13928));
        EXPECT_EQ(m.custmessagesendboxinfo().iscluster(), "1");
        EXPECT_EQ(m.custmessagesendboxinfo().recvcustid(), "42");
        EXPECT_EQ(m.custmessagesendboxinfo().recvcustname(), G("供应链群"));
    }
    // Link down: the dialog stays open with its text.
    env.peer.dropLink();
    // The client learns of the dropped link through its event loop. Sending before the state has
    // changed would not exercise the disconnected path.
    ASSERT_TRUE(PumpUntil([] { return Net().ConnectState(kConnBusiness) != 1; }));
    CMySendMsg dlg;
    dlg.SetTarget(7, QStringLiteral("王五"), 2, QStringLiteral("群"), 5);
    // Shown explicitly because the check after OnSend is that the dialog is still visible, which
    // means nothing for one that was not shown.
    dlg.show();
    dlg.ContentEdit()->setPlainText(QStringLiteral("还在吗"));
    dlg.OnSend();
    EXPECT_TRUE(dlg.isVisible());
    EXPECT_EQ(dlg.ContentEdit()->toPlainText(), QStringLiteral("还在吗"));
    EXPECT_EQ(FriendsEnv::Boxes().back(), QStringLiteral("网络连接已断开，消息未发送。"));
    EXPECT_EQ(MessageBoxHook::Records().back().icon, QMessageBox::Warning);
}

TEST(FriendsFlow, FriendsPushWaitsBeforeTheRefreshAndHoldsLaterReplies)
{
    FriendsEnv env;
    ASSERT_TRUE(env.peerOk);
    const auto friends = Friends({ { 7, 1, "李四" } });
    QElapsedTimer clock;
    qint64 sentAt = -1;
    int friendsWhenSent = -1;
    // The busy display marks the moment of the refresh. Testing sentAt for a negative value
    // records the first showing and ignores later ones, and the size taken with it tells whether
    // the friends reply had been handled by then.
    SetBusyHook([&](bool show) {
        if (show && sentAt < 0) {
            sentAt = clock.elapsed();
            friendsWhenSent = env.view->FriendPane()->m_friends.custfriendlist_size();
        }
    });
    // Started before the push, so the measured time cannot come out shorter than the wait that
    // follows the push. The two frames go out back to back, which puts the friends reply in line
    // during that wait.
    clock.start();
    env.peer.push(13111, "1");
    env.peer.push(13921, Bytes(friends));
    ASSERT_TRUE(env.peer.waitForFrame(13924));
    EXPECT_GE(sentAt, 500);
    EXPECT_EQ(friendsWhenSent, 0); // the friends reply waited behind the refresh
    // The held reply is delayed, not lost: once the refresh has gone out, the pane still receives
    // its one friend.
    ASSERT_TRUE(PumpUntil([&] { return env.view->FriendPane()->m_friends.custfriendlist_size() == 1; }));
    EXPECT_TRUE(env.view->FriendPane()->m_bReloadRequested);
}

TEST(FriendsFlow, FriendGroupsAreKeptBeforeTheViewExists)
{
    FriendsEnv env;
    ASSERT_TRUE(env.peerOk);
    // With the view destroyed, the groups in the next push can be kept by the application object
    // alone.
    env.view.reset();
    env.peer.push(13924, Bytes(Groups({ { 4, "家人" } })));
    ASSERT_TRUE(PumpUntil([&] { return env.app->m_friendGroups.configlist_size() == 1; }));
    EXPECT_EQ(env.app->m_friendGroups.configlist(0).id(), 4u);
}

TEST(FriendsFlow, AnOwnIdWiderThanItsFieldAsksForNothing)
{
    FriendsEnv env;
    ASSERT_TRUE(env.peerOk);
    env.app->m_friendGroups = Groups({ { 1, "我的好友" } });
    CCustFriendGroup groups(env.view.get());
    // Shared by the first two cases, whose requests have different codes but the same message
    // type.
    const auto ownIdInGroups
        = [](const TestPeer::Frame& f) { return ParseFrame<pb::CustFriendGroupMsg_Request>(f).custid(); };
    struct Case {
        const char* what;
        std::uint32_t code;
        std::function<void()> ask;
        std::function<std::uint32_t(const TestPeer::Frame&)> ownIdIn;
    } cases[] = {
        { "the page's friend groups", 13924, [&] { env.view->QueryFriendGroups(); }, ownIdInGroups },
        { "the friend-group manager", 13101, [&] { groups.QueryGroups(); }, ownIdInGroups },
        { "an invitation", 13006,
            [&] {
                CSelGroupDlg form(env.view.get());
                form.SetInvitee(88, QStringLiteral("李四"));
                form.OnSend();
                EXPECT_EQ(form.result(), QDialog::Accepted); // it closes as after a send that failed
            },
            [](const TestPeer::Frame& f) {
                return ParseFrame<pb::InvestFriendMsg_Request>(f).invited().invitercustid();
            } },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Starts the count afresh, so that the single frame expected below belongs to this case.
        env.peer.clearFrames();
        env.app->m_loginResponse.set_custid("4294967373"); // 2^32 + 77: cut to 32 bits, customer 77
        c.ask();
        env.app->m_loginResponse.set_custid("77");
        c.ask();
        // One connection keeps the order: once the second request is in, a first one is too.
        ASSERT_TRUE(env.peer.waitForFrame(c.code));
        const auto frames = env.peer.frames(c.code);
        // The count carries the proof. 4294967373 - 4294967296 = 77, so a request sent with the
        // cut id would look exactly like the valid one, and the id check alone would pass for
        // both.
        ASSERT_EQ(frames.size(), 1u);
        EXPECT_EQ(c.ownIdIn(frames[0]), 77u);
    }
}

} // namespace friendsflowtest
