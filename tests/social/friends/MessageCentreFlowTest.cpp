// The message centre against the loopback peer: opening it from the frame, its lists,
// histories with paging and the unread separator, the system-message counts and the
// pushes that refresh it.
#include "FriendsTestSupport.h"
#include "support/AccessibleNames.h"
#include "support/PushAndWait.h"

#include "frame/CMainFrame.h"
#include "frame/SessionRequests.h"
#include "social/friends/CContactPeopleDlg.h"
#include "social/friends/CLookClusterMsgDlg.h"
#include "social/friends/CMessageManagerDlg.h"
#include "social/friends/CTempSessionMsgDlg.h"
#include "social/friends/FriendsArea.h"
#include "social/friends/MessageCentreQueries.h"
#include "social/friends/qvMyFriendDlg.h"
#include "ui/CMyMsgRichEdit.h"
#include "ui/CMyTreeCtrl.h"

#include <QDir>
#include <QElapsedTimer>
#include <QLabel>
#include <QPushButton>
#include <QTabWidget>

namespace messagecentreflowtest {

using namespace friendstest;
using Kind = CChatHistoryPage::NodeKind;

namespace {

// A friends set-up with a real main frame that can open the message centre. The centre factory and
// the timings are static state of CMainFrame, so they are put in place before the frame is built
// and reset in the destructor; otherwise they would leak into the next test.
struct CentreEnv : FriendsEnv {
    CentreEnv()
    {
        CMainFrame::SetMessageCenterFactory([] { return new CMessageManagerDlg; });
        // Only the blink runs; the frame's watches and polls stay quiet.
        FrameTimings quiet;
        // One hour in milliseconds, far longer than a test runs, so these timers add no requests
        // to the frames the tests count.
        quiet.watchMs = quiet.watchFastMs = quiet.heartbeatMs = quiet.idleCheckMs = quiet.firstPollMs = quiet.pollMs
            = 3600 * 1000;
        quiet.blinkMs = 20;
        CMainFrame::SetTimings(quiet);
        frame = new CMainFrame(app.get());
        app->m_pMainWnd = frame;
        frame->OnCreateClient();
    }
    ~CentreEnv()
    {
        // The frame goes first, while its timings are still set and before the FriendsEnv
        // destructor runs, so the app it was built with still exists.
        delete frame;
        CMainFrame::SetMessageCenterFactory({});
        CMainFrame::SetTimings(FrameTimings {});
    }
    // Null until the frame has opened the centre, which is how a test tells that no centre exists
    // yet.
    CMessageManagerDlg* Centre() const { return qobject_cast<CMessageManagerDlg*>(app->m_pMessageCenter.data()); }
    CMainFrame* frame = nullptr;
};

// Builds a contacts reply with one record per friend, the group's fields being repeated in each.
// The group count is fixed at 5, so a group label ends in (5) whatever its friends' counts are.
pb::ContactsInfoMsg_Response Contacts(
    std::initializer_list<std::tuple<const char*, const char*, const char*, const char*, const char*>> rows)
{
    pb::ContactsInfoMsg_Response r;
    for (const auto& [gid, gname, fid, fname, fcount] : rows) {
        auto* b = r.add_contactsinfolist();
        b->set_id(gid);
        b->set_groupname(G(gname));
        b->set_gmsgcount("5");
        b->set_friendcustid(fid);
        b->set_friendname(G(fname));
        b->set_fmsgcount(fcount);
    }
    return r;
}

// Builds a history reply with entries e0, e1 and so on. Keep entries at 10 or fewer: the time has
// room for one digit, and Order() recognises two-character names. The total is independent of the
// entries sent, so five entries can stand for a history of 25.
pb::SessionMsgInfoMsg_Response History(int entries, int total)
{
    pb::SessionMsgInfoMsg_Response r;
    for (int i = 0; i < entries; ++i) {
        auto* b = r.add_sessionmsglist();
        b->set_showname(G("李四"));
        b->set_receivetime("2026-12-17 09:00:0" + std::to_string(i));
        b->set_msgcontent("e" + std::to_string(i));
    }
    r.mutable_pageinfo()->set_total(total);
    return r;
}

// The entry names in the order shown, with "|" for the separator.
QString Order(const CChatHistoryPage* page)
{
    // Reduces the history text to its order: lines that are neither the separator nor a
    // two-character name starting with e, such as sender and time, are dropped.
    QStringList out;
    for (const QString& line : page->History()->GetWindowText().split('\n')) {
        const QString t = line.trimmed();
        if (t == CChatHistoryPage::kSeparator)
            out << "|";
        else if (t.size() == 2 && t.startsWith('e'))
            out << t;
    }
    return out.join(' ');
}

// Looks below the first top-level item by kind and id together, since a group and a partner may
// share an id.
QTreeWidgetItem* Node(CChatHistoryPage* page, Kind kind, long long id)
{
    return CChatHistoryPage::FindItemByData(page->Tree()->topLevelItem(0), kind, id);
}

} // namespace

TEST(MessageCentre, FirstOpenQueriesInOrderLaterOpensResetFromKeptReplies)
{
    CentreEnv env;
    ASSERT_TRUE(env.peerOk);
    // The blink is started by hand so that the check below shows that opening the centre stops it.
    env.frame->StartBlink();
    env.frame->OnMessageCenter();
    EXPECT_FALSE(env.frame->IsBlinking());
    CMessageManagerDlg* centre = env.Centre();
    ASSERT_TRUE(centre);
    EXPECT_EQ(centre->parentWidget(), nullptr);
    EXPECT_EQ(centre->size(), QSize(CMessageManagerDlg::kWidth, CMessageManagerDlg::kHeight));
    // 13985 is the last of the four opening requests, so once it has gone out the order of all
    // four can be compared.
    ASSERT_TRUE(env.WaitSent(13985));
    // The argument is a filter; the result follows the order of sending, which is why 13987 comes
    // before 13985 here.
    EXPECT_EQ(env.Sent({ 13981, 13983, 13985, 13987 }), (std::vector<std::uint32_t> { 13981, 13983, 13987, 13985 }));
    const auto req = ParseFrame<pb::ContactsInfoMsg_Request>(env.peer.waitForFrame(13981));
    EXPECT_EQ(req.custid(), "1042");

    ASSERT_TRUE(qvtest::PushAndWait(env.peer, 13981, Bytes(Contacts({ { "7", "同事", "2001", "李四", "2" } }))));
    CContactPeopleDlg* contacts = centre->ContactsPage();
    ASSERT_TRUE(Node(contacts, Kind::Partner, 2001));
    EXPECT_EQ(Node(contacts, Kind::Partner, 2001)->text(0), QStringLiteral("李四(2)"));
    EXPECT_EQ(Node(contacts, Kind::Group, 7)->text(0), QStringLiteral("同事(5)"));
    EXPECT_TRUE(qvtest::UnnamedControls(centre).isEmpty()) << qvtest::UnnamedControls(centre).join(", ").toStdString();

    // Leaves a tab other than the first current, so that the return to tab 0 after reopening can
    // be seen.
    centre->Tabs()->setCurrentIndex(2);
    centre->close();
    EXPECT_FALSE(centre->isVisible());
    // Drops the requests of the first opening, so the final check sees those of the second one
    // alone.
    env.peer.clearFrames();
    env.frame->OnMessageCenter();
    EXPECT_TRUE(centre->isVisible());
    EXPECT_EQ(centre->Tabs()->currentIndex(), 0);
    // The tree is rebuilt from the kept reply; nothing is asked.
    ASSERT_TRUE(Node(contacts, Kind::Partner, 2001));
    // A single top-level item shows that the rebuild replaced the old tree instead of adding a
    // second one beside it.
    EXPECT_EQ(contacts->Tree()->topLevelItemCount(), 1);
    // Gives a wrongly sent request time to reach the peer before its absence is checked.
    Pump(50);
    EXPECT_TRUE(env.Sent({ 13981, 13983, 13985, 13987 }).empty());
}

TEST(MessageCentre, SystemMessageLabelsAndCounts)
{
    // Kinds "1", "2" and "3" fill labels and counts 0, 1 and 2. The first label also changes its
    // wording with a count: 验证消息 becomes 好友验证消息(3).
    struct Case {
        std::vector<std::pair<const char*, const char*>> beans;
        QStringList labels;
        std::vector<int> counts;
    } cases[] = {
        { { { "1", "3" }, { "2", "0" }, { "3", "7" } },
            { QStringLiteral("好友验证消息(3)"), QStringLiteral("群系统消息"), QStringLiteral("业务消息(7)") },
            { 3, 0, 7 } },
        { {}, { QStringLiteral("验证消息"), QStringLiteral("群系统消息"), QStringLiteral("业务消息") }, { 0, 0, 0 } },
        // The label keeps the count above 0, the stored count follows the last bean.
        { { { "2", "4" }, { "2", "0" } },
            { QStringLiteral("验证消息"), QStringLiteral("群系统消息(4)"), QStringLiteral("业务消息") }, { 0, 0, 0 } },
        // Only the exact kind texts count; negative and non-numeric counts read as none.
        { { { "01", "5" }, { " 1", "5" }, { "1", "-2" }, { "3", "x" } },
            { QStringLiteral("验证消息"), QStringLiteral("群系统消息"), QStringLiteral("业务消息") }, { 0, 0, 0 } },
    };
    // One dialog serves all cases, so the empty second reply also proves that the 3 and 7 of the
    // first are reset.
    CMessageManagerDlg centre;
    for (const Case& c : cases) {
        pb::SysMsgInfoMsg_Response r;
        for (const auto& [type, count] : c.beans) {
            auto* b = r.add_sysmsginfolist();
            b->set_sysmsgtype(type);
            b->set_sysmsgcount(count);
        }
        centre.FillSysMsgCounts(r);
        for (int k = 0; k < 3; ++k) {
            EXPECT_EQ(centre.SysMsgLabel(k), c.labels[k]) << k;
            EXPECT_EQ(centre.SysMsgCount(k), c.counts[k]) << k;
        }
    }
}

TEST(MessageCentre, RepliesBeforeTheCentreExistsFillNothingButAskForCounts)
{
    // The factory is installed but OnMessageCenter is not called, so the replies below arrive with
    // no centre to fill.
    CentreEnv env;
    ASSERT_TRUE(env.peerOk);
    pb::SysMsgInfoMsg_Response r;
    auto* b = r.add_sysmsginfolist();
    b->set_sysmsgtype("1");
    b->set_sysmsgcount("3");
    ASSERT_TRUE(qvtest::PushAndWait(env.peer, 13987, Bytes(r)));
    ASSERT_TRUE(qvtest::PushAndWait(env.peer, 13982, Bytes(History(2, 2))));
    ASSERT_TRUE(qvtest::PushAndWait(env.peer, 13939, "1"));
    EXPECT_FALSE(env.Centre());
    // A second request for counts must go out even without a window, while the temporary-session
    // list (13985) stays unasked.
    ASSERT_TRUE(env.WaitSent(13980, 2));
    EXPECT_EQ(env.peer.frameCount(13985), 0u);
}

TEST(MessageCentre, FriendHistoryPagesWithTheSeparator)
{
    CentreEnv env;
    ASSERT_TRUE(env.peerOk);
    env.frame->OnMessageCenter();
    CContactPeopleDlg* page = env.Centre()->ContactsPage();
    // The two rows with group id 7 must share one group node. Friend 2001 has 2 unread messages,
    // which decides where the separator stands further down.
    ASSERT_TRUE(qvtest::PushAndWait(env.peer, 13981,
        Bytes(Contacts({ { "7", "同事", "2001", "李四", "2" }, { "5", "客户", "100000005", "王五", "0" },
            { "7", "同事", "abc", "坏", "1" } }))));
    // A group with id 5 and a friend with id 100000005 are different nodes.
    ASSERT_TRUE(Node(page, Kind::Group, 5));
    ASSERT_TRUE(Node(page, Kind::Partner, 100000005));
    EXPECT_EQ(Node(page, Kind::Partner, 100000005)->parent(), Node(page, Kind::Group, 5));
    EXPECT_EQ(Node(page, Kind::Group, 7)->childCount(), 1); // "abc" gives no node

    env.peer.clearFrames();
    // Making the node current is what asks for its history: page 1, ten entries a page, with the
    // friend in sendcustid and clusterid left unset.
    page->Tree()->setCurrentItem(Node(page, Kind::Partner, 2001));
    auto req = ParseFrame<pb::SessionMsgInfoMsg_Request>(env.peer.waitForFrame(13982));
    EXPECT_EQ(req.custid(), "1042");
    EXPECT_EQ(req.sendcustid(), "2001");
    EXPECT_FALSE(req.has_clusterid());
    EXPECT_EQ(req.showcount(), 10);
    EXPECT_EQ(req.currentpage(), 1);

    ASSERT_TRUE(qvtest::PushAndWait(env.peer, 13982, Bytes(History(5, 25))));
    // Entries are shown in the reverse of the reply's order, and the separator is placed so that
    // as many entries follow it as the node has unread: 2 here, so e1 and e0.
    EXPECT_EQ(Order(page), QStringLiteral("e4 e3 e2 | e1 e0"));
    // 25 entries at ten a page give 3 pages; the five entries actually sent play no part in this.
    EXPECT_EQ(page->PageLabel()->text(), QStringLiteral("第 1 页   总页数:3    总条数:25 "));
    // The arrival of the history brings new requests for the counts and for the contact list.
    ASSERT_TRUE(env.WaitSent(13980));
    ASSERT_TRUE(env.WaitSent(13981, 1));

    // Walks 1 to 2 to 3 and back to 1. Page 3 turns off next and last, and page 1 turns off
    // previous. Pages 2 and 3 have no separator; on the return to page 1 it stands at the end,
    // with no unread entries left to follow it.
    struct Step {
        int button; // 0 first .. 3 last
        int requestedPage;
        QString order;
        bool next, previous;
    } steps[] = {
        { 2, 2, QStringLiteral("e4 e3 e2 e1 e0"), true, true },
        { 3, 3, QStringLiteral("e4 e3 e2 e1 e0"), false, true },
        { 1, 2, QStringLiteral("e4 e3 e2 e1 e0"), true, true },
        { 1, 1, QStringLiteral("e4 e3 e2 e1 e0 |"), true, false },
    };
    for (const Step& s : steps) {
        // Without this, waitForFrame could return the request of an earlier step.
        env.peer.clearFrames();
        page->PagingButton(s.button)->click();
        req = ParseFrame<pb::SessionMsgInfoMsg_Request>(env.peer.waitForFrame(13982));
        EXPECT_EQ(req.currentpage(), s.requestedPage) << s.button;
        ASSERT_TRUE(qvtest::PushAndWait(env.peer, 13982, Bytes(History(5, 25))));
        EXPECT_EQ(Order(page), s.order) << s.requestedPage;
        EXPECT_EQ(page->PagingButton(2)->isEnabled(), s.next) << s.requestedPage;
        EXPECT_EQ(page->PagingButton(3)->isEnabled(), s.next) << s.requestedPage;
        EXPECT_EQ(page->PagingButton(1)->isEnabled(), s.previous) << s.requestedPage;
    }

    // An empty reply empties the history and shows page 0 with its total.
    ASSERT_TRUE(qvtest::PushAndWait(env.peer, 13982, Bytes(History(0, 0))));
    EXPECT_TRUE(page->History()->GetWindowText().isEmpty());
    EXPECT_EQ(page->PageLabel()->text(), QStringLiteral("第 0 页   总页数:0    总条数:0 "));
    for (int i = 0; i < 4; ++i)
        EXPECT_FALSE(page->PagingButton(i)->isEnabled()) << i;

    // Chat text is plain text; marked claim notices are converted.
    auto odd = History(2, 2);
    // Read as rich text, this tag would vanish from the window text, so finding it below shows
    // that it was inserted literally.
    odd.mutable_sessionmsglist(0)->set_msgcontent("<img src=x>");
    // The "!@#$" and "$#@!" marks enclose the JSON; with TYPE 2 the fixed notice is shown in its
    // place.
    odd.mutable_sessionmsglist(1)->set_msgcontent(G("!@#$") + "{\"TYPE\":\"2\"}" + G("$#@!"));
    ASSERT_TRUE(qvtest::PushAndWait(env.peer, 13982, Bytes(odd)));
    EXPECT_TRUE(page->History()->GetWindowText().contains("<img src=x>"));
    EXPECT_TRUE(page->History()->GetWindowText().contains(QStringLiteral("债权转让，请登录手机QuorvelAPP查看")));
}

TEST(MessageCentre, GroupAndTemporaryPagesAskByTheirOwnFields)
{
    CentreEnv env;
    ASSERT_TRUE(env.peerOk);
    env.frame->OnMessageCenter();
    CMessageManagerDlg* centre = env.Centre();

    pb::ClusterInfoMsg_Response groups;
    auto* g = groups.add_clusterinfolist();
    g->set_clusterid("5");
    g->set_clustername(G("项目群"));
    g->set_clustermsgcount("3");
    ASSERT_TRUE(qvtest::PushAndWait(env.peer, 13983, Bytes(groups)));
    CLookClusterMsgDlg* groupPage = centre->ClusterPage();
    // On this page a group is itself the partner whose history is asked for, hence Kind::Partner
    // and not Kind::Group.
    ASSERT_TRUE(Node(groupPage, Kind::Partner, 5));
    EXPECT_EQ(Node(groupPage, Kind::Partner, 5)->text(0), QStringLiteral("项目群(3)"));
    env.peer.clearFrames();
    groupPage->Tree()->setCurrentItem(Node(groupPage, Kind::Partner, 5));
    auto req = ParseFrame<pb::SessionMsgInfoMsg_Request>(env.peer.waitForFrame(13984));
    // The reverse of the friend page: the group goes into clusterid and sendcustid stays unset.
    EXPECT_EQ(req.clusterid(), "5");
    EXPECT_FALSE(req.has_sendcustid());
    ASSERT_TRUE(qvtest::PushAndWait(env.peer, 13984, Bytes(History(5, 5))));
    // Three unread, so the separator comes before the last three entries shown.
    EXPECT_EQ(Order(groupPage), QStringLiteral("e4 e3 | e2 e1 e0"));
    // The list asked for again is the page's own, 13983, where the friend page asks for 13981.
    ASSERT_TRUE(env.WaitSent(13983) && env.WaitSent(13980));

    pb::TemporaryInfoMsg_Response temps;
    for (auto [id, name, count] : { std::tuple { "3001", "李四", "3" }, { "x", "无名", "1" } }) {
        auto* t = temps.add_temporaryinfolist();
        t->set_msgfrom(id);
        t->set_msgfromname(G(name));
        t->set_temporarymsgcount(count);
    }
    ASSERT_TRUE(qvtest::PushAndWait(env.peer, 13985, Bytes(temps)));
    CTempSessionMsgDlg* tempPage = centre->TempSessionPage();
    QTreeWidgetItem* node = Node(tempPage, Kind::Partner, 3001);
    ASSERT_TRUE(node);
    EXPECT_EQ(node->text(0), QStringLiteral("李四(3)"));
    env.peer.clearFrames();
    tempPage->Tree()->setCurrentItem(node);
    // The count leaves the label on selection, before any history reply has been pushed.
    EXPECT_EQ(node->text(0), QStringLiteral("李四"));
    req = ParseFrame<pb::SessionMsgInfoMsg_Request>(env.peer.waitForFrame(13986));
    EXPECT_EQ(req.sendcustid(), "3001");
    // A sender id that is not a number gives a node that asks for nothing.
    env.peer.clearFrames();
    // Without a numeric id this node cannot be looked up by Node(), so it is reached by its
    // position.
    QTreeWidgetItem* root = tempPage->Tree()->topLevelItem(0);
    ASSERT_EQ(root->childCount(), 2);
    tempPage->Tree()->setCurrentItem(root->child(1));
    Pump(50);
    EXPECT_EQ(env.peer.frameCount(13986), 0u);
    // An empty list reply leaves the tree.
    ASSERT_TRUE(qvtest::PushAndWait(env.peer, 13985, Bytes(pb::TemporaryInfoMsg_Response())));
    EXPECT_EQ(tempPage->Tree()->topLevelItem(0)->childCount(), 2);
}

TEST(MessageCentre, PushesRefreshInOrder)
{
    CentreEnv env;
    ASSERT_TRUE(env.peerOk);
    // Sets the wait that follows a 13115 push; the times measured below are compared with the same
    // 500 ms.
    SocialReplyHooks::SetPushDelay(500);
    env.frame->OnMessageCenter();
    // Waits for the last opening request, so that none of them arrives after the frames are
    // cleared and gets mixed into the next check.
    ASSERT_TRUE(env.WaitSent(13985));
    env.peer.clearFrames();
    ASSERT_TRUE(qvtest::PushAndWait(env.peer, 13112, "1"));
    ASSERT_TRUE(env.WaitSent(13983));
    // 13981 and 13985 are in the filter although they are not expected, so the comparison also
    // fails if either is sent.
    EXPECT_EQ(env.Sent({ 13980, 13981, 13983, 13985, 13987 }), (std::vector<std::uint32_t> { 13980, 13987, 13983 }));

    // 13115 holds every later reply back for the wait, then asks for counts and contacts.
    env.peer.clearFrames();
    QElapsedTimer clock;
    clock.start();
    // -1 means not seen yet; the predicate below notes the time once, on the first pass that sees
    // each event.
    qint64 friendsAppliedAt = -1, countsAskedAt = -1;
    // The applied friend list is recognised by a changed size, so the one-friend reply pushed
    // below must differ in length from the list held now.
    const auto before = env.view->FriendPane()->m_friends.custfriendlist_size();
    // The friend list is pushed straight after 13115, so that it arrives during the wait and has
    // to be held back.
    ASSERT_TRUE(env.peer.push(13115, "1"));
    ASSERT_TRUE(env.peer.push(13921, Bytes(Friends({ { 1, 0, "李四" } }))));
    ASSERT_TRUE(PumpUntil([&] {
        if (countsAskedAt < 0 && env.peer.frameCount(13980) > 0)
            countsAskedAt = clock.elapsed();
        if (friendsAppliedAt < 0 && env.view->FriendPane()->m_friends.custfriendlist_size() != before)
            friendsAppliedAt = clock.elapsed();
        return friendsAppliedAt >= 0 && env.peer.frameCount(13981) > 0;
    }));
    EXPECT_GE(countsAskedAt, 500);
    EXPECT_GE(friendsAppliedAt, 500); // held back until the wait is over
    EXPECT_EQ(env.Sent({ 13980, 13981 }), (std::vector<std::uint32_t> { 13980, 13981 }));
}

TEST(MessageCentre, NegativeCountsReadAsNone)
{
    // No connection check is needed, because the counts are handed to OnMessageCounts directly.
    CentreEnv env;
    // Turns on flashing for new messages, which the IsBlinking check below relies on; the one
    // unread friend message is the sole positive count.
    env.app->m_bFlashOnMessage = true;
    pb::MessageCountMsg::Response r;
    auto* c = r.mutable_messagecountlist();
    c->set_contactsmsgcount("1");
    c->set_temporarymsgcount("-1");
    c->set_clustermsgcount("0");
    c->set_sysmsgcount("abc");
    OnMessageCounts(r);
    EXPECT_EQ(env.app->m_strFriendMsgTab, QStringLiteral("好友消息(1)"));
    EXPECT_EQ(env.app->m_strTempSessionTab, QStringLiteral("临时会话"));
    // Leading blanks are skipped and reading stops at the first character that is no digit, so "
    // 12x" gives 12; negative, non-numeric and empty texts give 0.
    EXPECT_TRUE(env.frame->IsBlinking());
    // Unread counts as node texts and markers.
    for (auto [text, value] : std::initializer_list<std::pair<const char*, int>> {
             { "3", 3 }, { " 12x", 12 }, { "-1", 0 }, { "abc", 0 }, { "", 0 } })
        EXPECT_EQ(social::UnreadCount(text), value) << text;
}

TEST(MessageCentre, Screenshot)
{
    CentreEnv env;
    ASSERT_TRUE(env.peerOk);
    env.frame->OnMessageCenter();
    CMessageManagerDlg* centre = env.Centre();
    ASSERT_TRUE(qvtest::PushAndWait(env.peer, 13981,
        Bytes(Contacts({ { "7", "同事", "2001", "李四", "2" }, { "7", "同事", "2002", "赵六", "0" },
            { "5", "客户", "2003", "王五", "1" } }))));
    // No counts reply is pushed in this test, so the tab labels are set by hand to show numbers in
    // the shot.
    centre->SetTabLabels(QStringLiteral("好友消息(3)"), QStringLiteral("群消息"), QStringLiteral("临时会话(1)"),
        QStringLiteral("系统消息"));
    CContactPeopleDlg* page = centre->ContactsPage();
    // The friend is selected before the history is pushed, so that the reply has a current node to
    // belong to; with its 2 unread messages the shot includes the separator.
    page->Tree()->setCurrentItem(Node(page, Kind::Partner, 2001));
    ASSERT_TRUE(qvtest::PushAndWait(env.peer, 13982, Bytes(History(5, 25))));
    Pump(50);
    const QString path = QDir(QCoreApplication::applicationDirPath()).filePath("message_centre_friends.png");
    EXPECT_TRUE(centre->grab().toImage().save(path)) << path.toStdString();
    EXPECT_TRUE(qvtest::UnnamedControls(centre).isEmpty()) << qvtest::UnnamedControls(centre).join(", ").toStdString();
}

} // namespace messagecentreflowtest
