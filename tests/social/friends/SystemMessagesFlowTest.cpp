// The system messages against the loopback peer: the message centre's "系统消息" tab with
// its friend verification, group system and business pages, the system-messages dialog
// shown by the test with its invitation, system-message and conversation pages, and the
// table of every friends, groups, messages and notices reply case.
#include "FriendsTestSupport.h"
#include "support/AccessibleNames.h"
#include "support/PushAndWait.h"

#include "frame/FrameReplies.h"
#include "frame/SessionRequests.h"
#include "social/friends/CAcceptFriendDlg.h"
#include "social/friends/CClusterVerifyTipDlg.h"
#include "social/friends/CDlgCheckSysMessage.h"
#include "social/friends/CDlgCustSendMessage.h"
#include "social/friends/CDlgGroupMessage.h"
#include "social/friends/CDlgInviteMessage.h"
#include "social/friends/CDlgScanfMessageByFriend.h"
#include "social/friends/CDlgScanfMessageByGroup.h"
#include "social/friends/CDlgSystemMessage.h"
#include "social/friends/CFriendVerifyDlg.h"
#include "social/friends/CGroupVerifyDlg.h"
#include "social/friends/CMessageManagerDlg.h"
#include "social/friends/CSysMessageDlg.h"
#include "social/friends/CTradeMsgDlg.h"
#include "social/friends/qvMyFriendDlg.h"
#include "ui/CMyListBox.h"
#include "ui/CMyListCtrlEx.h"
#include "ui/CPagerBar.h"
#include "ui/CTabSheet.h"

#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>

namespace systemmessagesflowtest {

using namespace friendstest;

namespace {

// Extends the shared friends environment with a message centre that the app object points to and
// that stands on its fourth tab, so each test starts from the system messages page. Sys() looks
// the page up through `centre` on each call, so it must not be used before the constructor has run
// or after the centre is gone.
struct SysEnv : FriendsEnv {
    SysEnv()
    {
        SocialReplyHooks::SetPushDelay(10);
        centre = new CMessageManagerDlg;
        // Replies pushed by the peer have to end up in this centre: the first test pushes a 13987
        // count and reads it off a button of this object.
        app->m_pMessageCenter = centre;
        centre->Tabs()->setCurrentIndex(3);
    }
    CSysMessageDlg* Sys() const { return centre->SysMessagePage(); }
    CMessageManagerDlg* centre = nullptr;
};

// A modal dialog of class `cls` that opens while `run` runs is handed to `fn` (which
// must close it); returns whether one opened.
bool RunWithModal(const char* cls, const std::function<void()>& run, const std::function<void(QDialog*)>& fn)
{
    bool opened = false;
    QTimer timer;
    timer.setInterval(10);
    QObject::connect(&timer, &QTimer::timeout, [&] {
        auto* w = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        // The class name must match exactly, so the dialog class needs its own Q_OBJECT; a
        // subclass or another modal on top is left alone and the polling goes on.
        if (!w || qstrcmp(w->metaObject()->className(), cls) != 0)
            return;
        // Stopped before `fn` is called, because `fn` may pump events itself, and a further tick
        // would then enter it again for the same dialog.
        timer.stop();
        opened = true;
        fn(w);
    });
    timer.start();
    run();
    // Covers a `run` that returned without blocking: at 10 ms per tick the timer still gets a few
    // chances to find a modal that was merely shown.
    Pump(30);
    return opened;
}

// `n` is the number of entries in this reply and `total` the count over all pages, so the two may
// differ, as in 4 of 14. Ids follow the entry index: entry 4 has link 504 and inviter 2004.
pb::CustFriendInvitedInfoMsg_Response FriendInvitations(int n, int total)
{
    pb::CustFriendInvitedInfoMsg_Response r;
    for (int i = 0; i < n; ++i) {
        auto* b = r.add_custfriendinvitedinfolist();
        b->set_linkid(std::to_string(500 + i));
        b->set_invitercustid(std::to_string(2000 + i));
        b->set_invitercustname(G("李四") + std::to_string(i));
        // The modulo keeps the minutes at two digits, so times repeat after ten entries: entry 12
        // reads 09:02 again.
        b->set_invitedtime("2026-12-17 09:0" + std::to_string(i % 10));
        b->set_msgcontent("m" + std::to_string(i));
    }
    r.mutable_pageinfo()->set_total(total);
    return r;
}

// The page's rows, top first.
QStringList Rows(const CSysMsgListPage* page)
{
    QStringList out;
    for (int i = 0; i < page->List()->GetCount(); ++i)
        out << page->List()->GetText(i);
    return out;
}

// Returns null both when the cell holds no widget and when none of its buttons has this text.
// Tests use the null to prove that a row has no button, so a caller that clicks at once must know
// the row has one.
QPushButton* RowButton(CMyListCtrlEx* list, int row, int column, const QString& text)
{
    QWidget* cell = list->cellWidget(row, column);
    if (!cell)
        return nullptr;
    // The search covers the descendants of the cell widget but not the widget itself, so the
    // button has to sit inside a container.
    for (QPushButton* b : cell->findChildren<QPushButton*>())
        if (b->text() == text)
            return b;
    return nullptr;
}

// The second entry leaves out mobile, date and message on purpose: its row text must then drop the
// phone number part altogether. The ids 71 and 72 come back as the `invitedid` of an answer.
pb::QueryCustInvitedMsg_Response Invitations()
{
    pb::QueryCustInvitedMsg_Response r;
    auto* a = r.add_custfriendlist();
    a->set_id(71);
    a->set_invitercustid(2001);
    a->set_invitercustname(G("李四"));
    a->set_invitercustno("C1001");
    a->set_invitermobile("13900000000");
    a->set_inviteddate("2026-12-16 10:00");
    a->set_invitedmsg(G("我是李四"));
    auto* b = r.add_custfriendlist();
    b->set_id(72);
    b->set_invitercustid(2002);
    b->set_invitercustname(G("王五"));
    b->set_invitercustno("C1002");
    r.mutable_pageinfo()->set_total(2);
    return r;
}

// Ids start at 81, so row 1 is message 82. The text carries markup to show that the list prints it
// literally, and the total equals `n` even when `n` exceeds a page.
pb::QueryCustGroupMsg_Response SystemMessages(int n)
{
    pb::QueryCustGroupMsg_Response r;
    for (int i = 0; i < n; ++i) {
        auto* b = r.add_custgrouplist();
        b->set_id(81 + i);
        b->set_msgcontent(G("<b>系统</b>消息") + std::to_string(i));
        b->set_senddate("2026-12-17 08:00");
    }
    r.mutable_pageinfo()->set_total(n);
    return r;
}

// Serves the replies to both delete requests, 13106 and 13107, where the length of the text
// decides the outcome: "x" counts as success, "失败" as an error to show.
pb::UpdateCustInvitedMsg_Response Update(const char* errorMsg)
{
    pb::UpdateCustInvitedMsg_Response r;
    r.set_errormsg(G(errorMsg));
    return r;
}

// One sender with five messages. Source "2" gives the row its "来自群" wording, and the id 3005 must
// return as `recvcustid` when the row's conversation is opened.
pb::CustSendMessage_Response Summary()
{
    pb::CustSendMessage_Response r;
    auto* b = r.add_custsendmessagelist();
    b->set_sendcustid("3005");
    b->set_sendcustname(G("研发群"));
    b->set_msgsource("2");
    b->set_messagecount("5");
    r.mutable_pageinfo()->set_total(1);
    return r;
}

// Carries no page info, unlike the other list replies built here; only the number of entries
// matters to the conversation list.
pb::CustSendMessage_Response Conversation(int n)
{
    pb::CustSendMessage_Response r;
    for (int i = 0; i < n; ++i) {
        auto* b = r.add_custsendmessagelist();
        b->set_id(std::to_string(900 + i));
        b->set_messagetypename(G("普通"));
        b->set_msgcontent(G("大家好") + std::to_string(i));
        b->set_sendcustname(G("赵六"));
        b->set_senddate("2026-12-17 11:00");
    }
    return r;
}

} // namespace

// Follows one invitation from the unread count on the button, through the list and the accept
// dialog, to the reload after the answer. The steps build on each other: the count places the
// separator, and the groups pushed early are the ones offered later.
TEST(SystemMessages, FriendVerificationPageMarksUnreadAndAnswersTheChosenInvitation)
{
    SysEnv env;
    ASSERT_TRUE(env.peerOk);
    pb::SysMsgInfoMsg_Response counts;
    auto* c = counts.add_sysmsginfolist();
    // Type "1" belongs to the first button, which appends the count to its caption; the same 2
    // later decides which row ends with the separator.
    c->set_sysmsgtype("1");
    c->set_sysmsgcount("2");
    ASSERT_TRUE(qvtest::PushAndWait(env.peer, 13987, Bytes(counts)));
    EXPECT_EQ(env.Sys()->KindButton(0)->text(), QStringLiteral("好友验证消息(2)"));

    // No friend groups kept: they are asked for before the page.
    env.Sys()->KindButton(0)->click();
    // 13988 is the later of the two requests, so once it has arrived the order of both can be
    // compared without a race.
    ASSERT_TRUE(env.WaitSent(13988));
    EXPECT_EQ(env.Sent({ 13924, 13988 }), (std::vector<std::uint32_t> { 13924, 13988 }));
    const auto req = ParseFrame<pb::CustFriendInvitedInfoMsg_Request>(env.peer.waitForFrame(13988));
    EXPECT_EQ(req.custid(), "1042");
    EXPECT_EQ(req.showcount(), 10);
    // Pages count from 1 in the request, while the pager's own index counts from 0.
    EXPECT_EQ(req.currentpage(), 1);
    ASSERT_TRUE(qvtest::PushAndWait(env.peer, 13924, Bytes(Groups({ { 3, "同事" }, { 4, "客户" } }))));

    // Cleared before the reply, so that the 13980 and 13987 awaited below can only be requests
    // that followed the filling of the page.
    env.peer.clearFrames();
    ASSERT_TRUE(qvtest::PushAndWait(env.peer, 13988, Bytes(FriendInvitations(5, 5))));
    CFriendVerifyDlg* page = env.Sys()->FriendVerifyPage();
    const QStringList rows = Rows(page);
    ASSERT_EQ(rows.size(), 5);
    // Entries are listed in reverse: the last of the five, entry 4, is the top row.
    EXPECT_TRUE(rows[0].startsWith(QStringLiteral("李四4    2026-12-17 09:04\r\n        m4")));
    EXPECT_TRUE(rows[2].endsWith(CSysMsgListPage::kSeparator)) << rows[2].toStdString();
    for (int i : { 0, 1, 3, 4 })
        EXPECT_FALSE(rows[i].contains(CSysMsgListPage::kSeparator)) << i;
    EXPECT_EQ(page->PagerBar()->PageText(), QStringLiteral("第 1 页   总页数:1    总条数:5 "));
    // Filling the page uses up the marker, which then stands at -1; ResetPages puts it back to 0.
    EXPECT_EQ(page->Marker(), -1);
    ASSERT_TRUE(env.WaitSent(13980) && env.WaitSent(13987));

    // The top row answers the reply's last invitation, with the kept groups offered.
    env.peer.clearFrames();
    page->List()->SetCurSel(0);
    QStringList offered;
    EXPECT_TRUE(RunWithModal(
        "CAcceptFriendDlg", [&] { emit page->List()->itemDoubleClicked(page->List()->item(0)); },
        [&](QDialog* dlg) {
            auto* accept = static_cast<CAcceptFriendDlg*>(dlg);
            for (int i = 0; i < accept->GroupCombo()->count(); ++i)
                offered << accept->GroupCombo()->itemText(i);
            accept->AcceptButton()->click();
        }));
    // An empty choice comes before the kept groups, so the combo holds one item more than there
    // are groups.
    EXPECT_EQ(offered, (QStringList { QString(), QStringLiteral("同事"), QStringLiteral("客户") }));
    const auto answer = ParseFrame<pb::CustFriendCheckedInfoMsg_Request>(env.peer.waitForFrame(13991));
    EXPECT_EQ(answer.invitedid(), "504");
    EXPECT_EQ(answer.invitercustid(), "2004");

    // Its reply asks for the page again.
    env.peer.clearFrames();
    pb::CustFriendCheckedInfoMsg_Response answered;
    answered.mutable_responsemsg()->set_rescode(0);
    ASSERT_TRUE(qvtest::PushAndWait(env.peer, 13991, Bytes(answered)));
    ASSERT_TRUE(env.WaitSent(13988));

    // A reply of any length shows all its entries.
    ASSERT_TRUE(qvtest::PushAndWait(env.peer, 13988, Bytes(FriendInvitations(130, 130))));
    // The request asked for 10 entries, yet all 130 appear: the row count follows the reply, not
    // the page size.
    EXPECT_EQ(page->List()->GetCount(), 130);

    // The centre shown again: the pages are empty until a button is pressed.
    env.centre->ResetPages();
    EXPECT_EQ(page->List()->GetCount(), 0);
    EXPECT_EQ(page->Marker(), 0);
    // A total of 130 at 10 per page makes 13 pages, so a pager that kept its old total would still
    // offer the next one.
    EXPECT_FALSE(page->PagerBar()->NextButton()->isEnabled());
}

// Contrasts the page types: which group messages open an answer dialog, and how a page index that
// lies past the end of a shorter reply is treated by the business page and by a verification page.
TEST(SystemMessages, GroupAndBusinessPages)
{
    SysEnv env;
    ASSERT_TRUE(env.peerOk);
    env.Sys()->KindButton(1)->click();
    const auto req = ParseFrame<pb::CustClusterMsgInfoMsg_Request>(env.peer.waitForFrame(13989));
    EXPECT_EQ(req.currentpage(), 1);
    // Unlike the friend page, this one needs no friend groups, so opening it must not request them
    // even though none are kept.
    EXPECT_EQ(env.peer.frameCount(13924), 0u);

    pb::CustClusterMsgInfoMsg_Response r;
    // Two messages that differ in their group id: "101" can be answered, "102" cannot. Being added
    // first, "101" ends up in the lower row.
    for (const char* group : { "101", "102" }) {
        auto* b = r.add_custclustermsginfolist();
        // Going through std::string compares the text; comparing two char pointers would compare
        // addresses.
        b->set_linkid(group == std::string("101") ? "61" : "62");
        b->set_clusterid("7");
        b->set_msggroupid(group);
        b->set_receivetime("2026-12-17 10:00");
        b->set_msgcontent(G("邀请你加入群"));
    }
    r.mutable_pageinfo()->set_total(2);
    ASSERT_TRUE(qvtest::PushAndWait(env.peer, 13989, Bytes(r)));
    CGroupVerifyDlg* page = env.Sys()->GroupVerifyPage();
    // Marker 0 (no unread count): the separator ends the bottom row.
    EXPECT_TRUE(Rows(page).value(1).endsWith(CSysMsgListPage::kSeparator));
    // Top row: the "102" message, which has no answer.
    page->List()->SetCurSel(0);
    // The callback rejects the dialog in case one does open, so the test would report a failure
    // instead of blocking.
    EXPECT_FALSE(RunWithModal(
        "CClusterVerifyTipDlg", [&] { page->OnMessageDblClk(); }, [](QDialog* d) { d->reject(); }));
    // OnMessageDblClk takes no row and works on the current selection, so the row must be selected
    // before each call.
    page->List()->SetCurSel(1);
    QString shown;
    EXPECT_TRUE(RunWithModal(
        "CClusterVerifyTipDlg", [&] { page->OnMessageDblClk(); },
        [&](QDialog* d) {
            shown = static_cast<CClusterVerifyTipDlg*>(d)->MessageEdit()->toPlainText();
            d->reject();
        }));
    EXPECT_EQ(shown, QStringLiteral("邀请你加入群"));

    // The business page keeps its page index past the end of a shorter reply.
    CTradeMsgDlg* trade = env.Sys()->TradePage();
    pb::TransactionMsgInfoMsg_Response t;
    auto* b = t.add_transactionmsginfolist();
    b->set_receivetime("2026-12-17 12:00");
    b->set_msgcontent(G("债权已转让"));
    // 23 messages at 10 per page make 3 pages, so the last button asks for page 3, which is index
    // 2. The single entry in the reply has no bearing on that.
    t.mutable_pageinfo()->set_total(23);
    trade->FillMessages(t);
    EXPECT_TRUE(Rows(trade).value(0).endsWith(CSysMsgListPage::kSeparator + QStringLiteral("\r\n\r\n")));
    trade->PagerBar()->LastButton()->click();
    EXPECT_EQ(ParseFrame<pb::TransactionMsgInfoMsg_Request>(env.peer.waitForFrame(13990)).currentpage(), 3);
    t.mutable_pageinfo()->set_total(5);
    trade->FillMessages(t);
    // Five messages make one page, yet index 2 stays, and the first-page button stays enabled as
    // the way back.
    EXPECT_EQ(trade->Pager().PageIndex(), 2);
    EXPECT_TRUE(trade->PagerBar()->FirstButton()->isEnabled());
    // The verification pages clamp it.
    page->PagerBar()->Pager().SetPageIndex(4);
    r.mutable_pageinfo()->set_total(23);
    page->FillMessages(r);
    EXPECT_EQ(page->Pager().PageIndex(), 2);
    EXPECT_EQ(page->PagerBar()->PageText(), QStringLiteral("第 3 页   总页数:3    总条数:23 "));
}

// Takes the dialog's pages in turn with one dialog kept open throughout, so the lists and frames
// of one step are the starting point of the next. Frames are cleared before steps that count or
// await new requests.
TEST(SystemMessages, DialogPagesInvitationsSystemMessagesAndCounters)
{
    SysEnv env;
    ASSERT_TRUE(env.peerOk);
    env.app->m_friendGroups = Groups({ { 3, "同事" } });
    // Cases of the dialog wait until it is shown.
    ASSERT_TRUE(qvtest::PushAndWait(env.peer, 13917, Bytes(Invitations())));
    CDlgSystemMessage* dlg = ShowSystemMessageDialog();
    ASSERT_TRUE(dlg);
    EXPECT_EQ(env.app->m_dlgSystemMessage.data(), dlg);
    ASSERT_TRUE(env.WaitSent(13930));
    // Showing the dialog requests all three pages in tab order; waiting for 13930, the last,
    // ensures that the other two have arrived.
    EXPECT_EQ(env.Sent({ 13917, 13105, 13930 }), (std::vector<std::uint32_t> { 13917, 13105, 13930 }));
    // The dialog pages by 7, whereas the message centre pages by 10.
    EXPECT_EQ(ParseFrame<pb::QueryCustInvitedMsg_Request>(env.peer.waitForFrame(13917)).showcount(), 7);
    CDlgInviteMessage* invite = dlg->InvitePage();
    // Still empty: the reply pushed before the dialog was shown was not kept for it.
    EXPECT_EQ(invite->List()->GetItemCount(), 0);

    ASSERT_TRUE(qvtest::PushAndWait(env.peer, 13917, Bytes(Invitations())));
    ASSERT_EQ(invite->List()->GetItemCount(), 2);
    EXPECT_EQ(invite->List()->GetItemText(0, 2),
        QStringLiteral("李四（客户号：C1001，手机号：13900000000）请求添加你为好友"));
    EXPECT_EQ(invite->List()->GetItemText(1, 2), QStringLiteral("王五（客户号：C1002）请求添加你为好友"));
    // The spacing differs from the pager text of the message centre, so the two formats cannot be
    // merged without changing one of these strings.
    EXPECT_EQ(invite->PagerBar()->PageText(), QStringLiteral("第 1 页  总页数:1  总条数:2"));
    // 13104 is the request RequestSysMessageCount sends; filling the list asks for the counts
    // anew.
    ASSERT_TRUE(env.WaitSent(13104));

    // "接受" answers that row's invitation.
    env.peer.clearFrames();
    QString inviter, message;
    ASSERT_TRUE(RunWithModal(
        "CAcceptFriendDlg", [&] { RowButton(invite->List(), 0, 3, QStringLiteral("接受"))->click(); },
        [&](QDialog* d) {
            auto* accept = static_cast<CAcceptFriendDlg*>(d);
            inviter = accept->InviterLabel()->text();
            message = accept->MessageEdit()->toPlainText();
            accept->AcceptButton()->click();
        }));
    EXPECT_EQ(inviter, QStringLiteral("李四"));
    EXPECT_EQ(message, QStringLiteral("我是李四"));
    const auto answer = ParseFrame<pb::CustFriendCheckedInfoMsg_Request>(env.peer.waitForFrame(13991));
    EXPECT_EQ(answer.invitedid(), "71");
    EXPECT_EQ(answer.invitercustid(), "2001");

    // System messages: "删除" asks nothing; a short ERRORMSG re-queries, a longer one is shown.
    CDlgGroupMessage* group = dlg->GroupPage();
    ASSERT_TRUE(qvtest::PushAndWait(env.peer, 13105, Bytes(SystemMessages(2))));
    ASSERT_EQ(group->List()->GetItemCount(), 2);
    EXPECT_EQ(group->List()->GetItemText(0, 2), QStringLiteral("<b>系统</b>消息0"));
    env.peer.clearFrames();
    MessageBoxHook::Clear();
    RowButton(group->List(), 1, 4, QStringLiteral("删除"))->click();
    // The frame is awaited first, so the empty record list below proves that the request went out
    // without a confirmation box.
    EXPECT_EQ(ParseFrame<pb::UpdateCustInvitedMsg_Request>(env.peer.waitForFrame(13106)).id(), "82");
    EXPECT_TRUE(MessageBoxHook::Records().empty());
    ASSERT_TRUE(qvtest::PushAndWait(env.peer, 13106, Bytes(Update("x"))));
    ASSERT_TRUE(env.WaitSent(13105));
    ASSERT_TRUE(qvtest::PushAndWait(env.peer, 13107, Bytes(Update("失败"))));
    EXPECT_EQ(env.Boxes(), QStringList { QStringLiteral("失败") });
    // The refused deletion leaves both rows in place, so the list is not cleared ahead of the
    // server's answer.
    EXPECT_EQ(group->List()->GetItemCount(), 2);

    // A reply longer than a page shows every row; in-row buttons go as far as their ids.
    ASSERT_TRUE(qvtest::PushAndWait(env.peer, 13105, Bytes(SystemMessages(25))));
    EXPECT_EQ(group->List()->GetItemCount(), 25);
    // Rows 0 to 20 have a button and row 21 has none: 25 rows are listed, but only 21 can be
    // deleted one by one.
    EXPECT_TRUE(RowButton(group->List(), 20, 4, QStringLiteral("删除")));
    EXPECT_FALSE(RowButton(group->List(), 21, 4, QStringLiteral("删除")));

    // "全部删除" with nothing listed sends nothing.
    env.peer.clearFrames();
    pb::QueryCustGroupMsg_Response none;
    none.mutable_pageinfo()->set_total(0);
    ASSERT_TRUE(qvtest::PushAndWait(env.peer, 13105, Bytes(none)));
    EXPECT_EQ(group->List()->GetItemCount(), 0);
    group->DeleteAllButton()->click();
    // There is no frame to wait for when nothing should be sent, so a short pump gives a wrong
    // request the time to arrive before the count is checked.
    Pump(30);
    EXPECT_EQ(env.peer.frameCount(13107), 0u);

    // Counters from the kept counts of the last count reply.
    pb::SysMessageCountMsg::Response countReply;
    auto* bean = countReply.add_custfriendlist();
    bean->set_invitecount(0);
    bean->set_groupcount(4);
    RequestSysMessageCount();
    OnSysMessageCount(countReply);
    EXPECT_EQ(dlg->Counter(0)->text(), "0");
    // The colour depends on the value: a zero counter is dark blue, the counter of 4 is red.
    EXPECT_EQ(dlg->Counter(0)->palette().color(QPalette::WindowText), QColor(28, 67, 119));
    EXPECT_EQ(dlg->Counter(1)->text(), "4");
    EXPECT_EQ(dlg->Counter(1)->palette().color(QPalette::WindowText), QColor(255, 0, 0));

    // A tab change asks for that page.
    env.peer.clearFrames();
    dlg->Tabs()->SetCurSel(2);
    ASSERT_TRUE(env.WaitSent(13930));
    dlg->hide();
}

// Checks that the target of a push depends on whether the conversation dialog is open. The values
// seen while it is open are stored in outer variables and compared after it has closed.
TEST(SystemMessages, ConversationPageOpensTheConversationAndPushesAskForIt)
{
    SysEnv env;
    ASSERT_TRUE(env.peerOk);
    CDlgSystemMessage* dlg = ShowSystemMessageDialog();
    CDlgCustSendMessage* page = dlg->SendPage();
    ASSERT_TRUE(env.WaitSent(13930));
    ASSERT_TRUE(qvtest::PushAndWait(env.peer, 13930, Bytes(Summary())));
    ASSERT_EQ(page->List()->GetItemCount(), 1);
    EXPECT_EQ(page->List()->GetItemText(0, 2), QStringLiteral("来自群研发群的新消息(5)"));

    env.peer.clearFrames();
    int rows = -1;
    std::vector<std::uint32_t> afterPush;
    ASSERT_TRUE(RunWithModal(
        "CDlgCheckSysMessage", [&] { RowButton(page->List(), 0, 3, QStringLiteral("查看"))->click(); },
        [&](QDialog* d) {
            auto* check = static_cast<CDlgCheckSysMessage*>(d);
            const auto req = ParseFrame<pb::CustSendMessage_Request>(env.peer.waitForFrame(13938));
            EXPECT_EQ(req.sendcustid(), "1042");
            // The request runs from the user's side: the own id 1042 is the sender and the group
            // 3005 from the summary row the receiver, the reverse of the summary entry.
            EXPECT_EQ(req.recvcustid(), "3005");
            ASSERT_TRUE(qvtest::PushAndWait(env.peer, 13938, Bytes(Conversation(3))));
            rows = check->List()->GetItemCount();
            EXPECT_EQ(check->List()->GetItemText(0, 3), QStringLiteral("大家好0"));
            // Receiving the conversation also reloads the summary behind it.
            EXPECT_TRUE(env.WaitSent(13930));
            // A push while it is open asks for this conversation only.
            env.peer.clearFrames();
            EXPECT_TRUE(qvtest::PushAndWait(env.peer, 13115, "1"));
            EXPECT_TRUE(env.WaitSent(13938) && env.WaitSent(13980));
            // All four codes are asked for, so a lone 13938 also proves that the three pages were
            // not requested.
            afterPush = env.Sent({ 13917, 13105, 13930, 13938 });
            check->accept();
        }));
    EXPECT_EQ(rows, 3);
    EXPECT_EQ(afterPush, (std::vector<std::uint32_t> { 13938 }));

    // With the conversation closed, its reply only reloads the summary, and a push asks
    // for the three pages.
    env.peer.clearFrames();
    ASSERT_TRUE(qvtest::PushAndWait(env.peer, 13937, Bytes(Conversation(1))));
    // The closed dialog is kept and reused, and still holds its 3 rows; the one-entry reply must
    // not replace them.
    EXPECT_EQ(page->CheckDlg()->List()->GetItemCount(), 3);
    ASSERT_TRUE(env.WaitSent(13930));
    env.peer.clearFrames();
    ASSERT_TRUE(qvtest::PushAndWait(env.peer, 13116, "1"));
    ASSERT_TRUE(env.WaitSent(13930));
    EXPECT_EQ(env.Sent({ 13917, 13105, 13930 }), (std::vector<std::uint32_t> { 13917, 13105, 13930 }));
    // 13931 is handled as 13932.
    pb::CustSendMessage_Response refused;
    refused.set_errormsg("no");
    ASSERT_TRUE(qvtest::PushAndWait(env.peer, 13931, Bytes(refused)));
    EXPECT_EQ(env.Boxes(), QStringList { QStringLiteral("no") });
    dlg->hide();
}

TEST(SystemMessages, AnsweredInvitationRefreshesTheFriendsOnlyOnSuccess)
{
    SysEnv env;
    ASSERT_TRUE(env.peerOk);
    // An ERRORMSG longer than one byte is a refusal: its text is shown and the friends
    // stay as they are; otherwise the friends are loaded again with their avatars.
    struct Case {
        const char* errorMsg;
        bool refused;
    };
    // "ab" and "x" mark the boundary: two bytes are a refusal, one byte is not, and neither is an
    // empty text.
    const Case cases[] = { { "该好友邀请已失效", true }, { "ab", true }, { "", false }, { "x", false } };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.errorMsg);
        // The cases share one environment, so frames, recorded boxes and the reload flag must be
        // reset, or a refused case would leave its box to the next.
        env.peer.clearFrames();
        MessageBoxHook::Clear();
        env.view->FriendPane()->m_bReloadRequested = false;
        pb::AccpetCustInvaitedMsg_Response answer;
        answer.set_errormsg(G(c.errorMsg));
        ASSERT_TRUE(qvtest::PushAndWait(env.peer, 13920, Bytes(answer)));
        // Sent now, it arrives behind any refresh the answer asked for.
        ASSERT_TRUE(RequestSysMessageCount());
        ASSERT_TRUE(env.WaitSent(13104));
        EXPECT_EQ(env.peer.frameCount(13924), c.refused ? 0u : 1u);
        EXPECT_EQ(env.view->FriendPane()->m_bReloadRequested, !c.refused);
        EXPECT_EQ(env.Boxes(), c.refused ? QStringList { QString::fromUtf8(c.errorMsg) } : QStringList {});
    }
}

// Checks only that a handler is registered for each code, not what it does, and needs no peer,
// hence no `peerOk` check. A new reply code has to be added to the list by hand to be covered.
TEST(SystemMessages, EveryFriendsGroupsMessagesAndNoticesReplyHasACase)
{
    SysEnv env;
    RegisterFrameReplies();
    std::vector<std::uint32_t> codes { 13004, 13005, 13006, 13007, 13008, 13009, 13010, 13018 };
    for (std::uint32_t c = 13050; c <= 13060; ++c)
        codes.push_back(c);
    for (std::uint32_t c : { 13101, 13102, 13103 })
        codes.push_back(c);
    // The range resumes at 13105, so 13104 is not checked here.
    for (std::uint32_t c = 13105; c <= 13116; ++c)
        codes.push_back(c);
    for (std::uint32_t c : { 13783, 13917, 13918, 13920, 13921, 13922, 13923, 13924, 13927, 13928, 13930, 13931, 13932,
             13934, 13937, 13938, 13939 })
        codes.push_back(c);
    for (std::uint32_t c = 13981; c <= 13992; ++c)
        codes.push_back(c);
    // Missing codes are collected rather than asserted one by one, so a single run names them all.
    QStringList missing;
    for (std::uint32_t c : codes)
        if (!Dispatcher::Instance().HasHandler(c))
            missing << QString::number(c);
    EXPECT_TRUE(missing.isEmpty()) << missing.join(' ').toStdString();
}

// Saves pictures next to the test program without comparing them; what is checked is that each
// file can be written, that the listed windows have no unnamed controls, and a few viewer texts.
TEST(SystemMessages, Screenshots)
{
    SysEnv env;
    ASSERT_TRUE(env.peerOk);
    const QDir out(QCoreApplication::applicationDirPath());
    env.centre->show();
    env.centre->Tabs()->setCurrentIndex(3);
    pb::SysMsgInfoMsg_Response counts;
    auto* c = counts.add_sysmsginfolist();
    c->set_sysmsgtype("1");
    c->set_sysmsgcount("2");
    env.centre->FillSysMsgCounts(counts);
    env.Sys()->KindButton(0)->click();
    // Four of 14 entries, so the picture shows a pager with two pages.
    ASSERT_TRUE(qvtest::PushAndWait(env.peer, 13988, Bytes(FriendInvitations(4, 14))));
    Pump(50);
    EXPECT_TRUE(env.centre->grab().toImage().save(out.filePath("sysmsg_centre_tab.png")));
    EXPECT_TRUE(qvtest::UnnamedControls(env.centre).isEmpty())
        << qvtest::UnnamedControls(env.centre).join(", ").toStdString();

    CDlgSystemMessage* dlg = ShowSystemMessageDialog();
    // All three pages are filled before the first picture, so the later tab change only has to
    // switch the view.
    ASSERT_TRUE(qvtest::PushAndWait(env.peer, 13917, Bytes(Invitations())));
    ASSERT_TRUE(qvtest::PushAndWait(env.peer, 13105, Bytes(SystemMessages(3))));
    ASSERT_TRUE(qvtest::PushAndWait(env.peer, 13930, Bytes(Summary())));
    env.app->m_strGroupInviteCount = "3";
    // The counters are drawn from strings kept in the app object, so setting one and refreshing is
    // enough without a count reply.
    dlg->UpdateUnreadCounters();
    Pump(50);
    EXPECT_TRUE(dlg->grab().toImage().save(out.filePath("sysmsg_dialog_invitations.png")));
    EXPECT_TRUE(qvtest::UnnamedControls(dlg).isEmpty()) << qvtest::UnnamedControls(dlg).join(", ").toStdString();
    dlg->Tabs()->SetCurSel(1);
    Pump(50);
    EXPECT_TRUE(dlg->grab().toImage().save(out.filePath("sysmsg_dialog_system.png")));
    EXPECT_TRUE(qvtest::UnnamedControls(dlg).isEmpty()) << qvtest::UnnamedControls(dlg).join(", ").toStdString();

    CDlgCheckSysMessage* check = dlg->SendPage()->CheckDlg();
    check->FillList(Conversation(3));
    // The dialog is never shown here; grab() renders a hidden widget as well.
    EXPECT_TRUE(check->grab().toImage().save(out.filePath("sysmsg_conversation.png")));

    pb::CustSendMessageBean m;
    m.set_sendcustname(G("研发群"));
    m.set_senddate("2026-12-17 11:00");
    m.set_messagetypename(G("普通"));
    m.set_msgcontent(G("今天下午三点开会，请准时参加。"));
    // The casts give both elements the common base type that the initializer list needs.
    for (CDlgScanfMessage* viewer : { static_cast<CDlgScanfMessage*>(dlg->SendPage()->FriendViewer()),
             static_cast<CDlgScanfMessage*>(dlg->SendPage()->GroupViewer()) }) {
        viewer->SetMessage(m);
        viewer->show();
        Pump(30);
        // The cursor must stand behind the last character once the text is set and the viewer
        // shown.
        EXPECT_EQ(viewer->ContentEdit()->textCursor().position(), viewer->ContentEdit()->toPlainText().size());
        // The object name becomes the file name, so the two viewers need different names or the
        // second picture would overwrite the first.
        EXPECT_TRUE(viewer->grab().toImage().save(out.filePath(viewer->objectName() + ".png")));
        EXPECT_TRUE(qvtest::UnnamedControls(viewer).isEmpty());
        viewer->hide();
    }
    // Both viewers received the same message, so the source text comes from the viewer's type and
    // not from the message.
    EXPECT_EQ(dlg->SendPage()->FriendViewer()->SourceEdit()->text(), QStringLiteral("来至好友"));
    EXPECT_EQ(dlg->SendPage()->GroupViewer()->SourceEdit()->text(), QStringLiteral("来至群"));
    dlg->hide();
    env.centre->hide();
}

} // namespace systemmessagesflowtest
