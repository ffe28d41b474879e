// Screenshots of the friends page and the add-friend window, written to
// <build>/tests/friends_page.png and friends_add_window*.png.
#include "FriendsTestSupport.h"

#include "social/friends/CAddFdTab.h"
#include "social/friends/CDlgAddGoodFriends.h"
#include "social/friends/CFriendInfoDlg.h"
#include "social/friends/CMyInfoMsgDlg.h"
#include "social/friends/CMyPublishInfoDlg.h"
#include "social/friends/CMySendMsg.h"
#include "social/friends/CSearchDlg.h"
#include "social/friends/qvMyFriendDlg.h"
#include "ui/CListBoxEx.h"
#include "ui/CMyListCtrl.h"

#include "ui/CTabSheet.h"
#include "support/Screenshots.h"

#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QSignalBlocker>
#include <QTabWidget>

namespace friendsscreenshottest {

using namespace friendstest;

// Fills each window by hand with ready-made messages, gives the event loop some time to lay out
// and paint, then saves a picture. The content does not come from the peer, so env.peerOk is not
// asserted here. The two text checks catch a page that came up without its data; the rest shows in
// the pictures.
TEST(FriendsScreenshot, PageAndAddWindow)
{
    FriendsEnv env;
    env.app->m_friendGroups = Groups({ { 1, "我的好友" }, { 2, "同事" }, { 3, "客户" } });
    qvMyFriendDlg* pane = env.view->FriendPane();
    pane->m_friendGroups = env.app->m_friendGroups;
    // 赵六 states custId 0 just to reach the field after it: Friends turns that 0 into 9 + 1000 =
    // 1009, and passed = 0 makes him the one friend in the list who is not passed.
    pane->m_friends = Friends({ { 7, 1, "李四", "C20190007" }, { 8, 1, "王五", "1" },
        { 9, 1, "赵六", "C20190009", 0, 0 }, { 10, 2, "孙七", "C20190010" } });
    env.view->show();
    pane->FillFriendList();
    CListBoxEx* list = pane->List();
    for (int row : { 0, 1 }) { // expand "我的好友", select its first friend
        {
            // Moving the current row would emit the list's own signals; they are blocked so that
            // the pane reacts to the emitted click alone. Row 1 is the first friend once the click
            // on row 0 has opened the group, so the order 0, 1 matters.
            const QSignalBlocker block(list);
            list->setCurrentRow(row);
        }
        emit list->itemClicked(list->item(row));
    }

    pb::MySellOrderBuf_Response claims;
    // The total exceeds the three rows added below, as on one page of a longer list.
    claims.mutable_pageinfo()->set_total(14);
    const char* names[] = { "李四", "李四", "李四" };
    for (int i = 0; i < 3; ++i) {
        auto* o = claims.add_sellorderlist();
        o->set_id(std::to_string(100 + i));
        o->set_crdcode("ZQ2019000" + std::to_string(i + 1));
        o->set_plantransamount(std::to_string(100000 * (i + 1)) + ".00");
        o->set_plantransmoney(std::to_string(98000 * (i + 1)) + ".00");
        o->set_backbuydate("2019-12-3" + std::to_string(i));
        o->set_custname(G(names[i]));
        o->set_enddate("2019-06-30");
    }
    env.view->PublishPane()->FillList(claims);
    Pump(50);
    qvtest::SaveShot(env.view.get(), QStringLiteral("friends_page"));
    EXPECT_FALSE(env.view->NameLabel()->text().isEmpty());

    env.view->RightTabs()->setCurrentIndex(1);
    pb::SessionMsgInfoMsg_Response msgs;
    msgs.mutable_pageinfo()->set_total(2);
    auto* m1 = msgs.add_sessionmsglist();
    m1->set_msgcontent(G("你好，合同已寄出"));
    m1->set_showname(G("李四"));
    m1->set_receivetime("2019-01-04 10:12:00");
    auto* m2 = msgs.add_sessionmsglist();
    // Not plain text but JSON between two markers: for this content the pane shows a fixed
    // sentence, which the check on row 1, column 2 expects.
    m2->set_msgcontent(G("!@#${\"TYPE\":\"2\"}$#@!"));
    m2->set_showname(G("张三"));
    m2->set_receivetime("2019-01-04 10:15:30");
    env.view->MessagePane()->FillList(msgs);
    EXPECT_EQ(env.view->MessagePane()->List()->GetItemText(1, 2), QStringLiteral("债权转让，请登录手机QuorvelAPP查看"));
    Pump(50);
    qvtest::SaveShot(env.view.get(), QStringLiteral("friends_page_messages"));

    // This window and the dialogs below are declared after env, so they are destroyed before it
    // takes the application object down.
    CAddFdTab add;
    pb::SearchCustMsg_Response found;
    auto* r = found.add_configlist();
    r->set_custno("C20190088");
    r->set_custname(G("上海示范贸易有限公司"));
    r->set_mobile("13900000088");
    r->set_province(G("上海"));
    r->set_city(G("上海"));
    r->set_custid(88);
    add.SearchPage()->FillResults(found);
    add.show();
    Pump(50);
    qvtest::SaveShot(&add, QStringLiteral("friends_add_window"));
    // The manual page is added first, so that tab 1 and AddPage() below have a page to refer to.
    add.AddManualPage();
    add.Tabs()->SetCurSel(1);
    add.AddPage()->NameEdit()->setText(QStringLiteral("王五"));
    Pump(50);
    qvtest::SaveShot(&add, QStringLiteral("friends_add_window_manual"));

    CFriendInfoDlg info;
    pb::CustFriendInfoMsg_Response reply;
    reply.set_optype(1);
    // Protobuf appends an underscore to this accessor because friend is a C++ keyword.
    auto* f = reply.mutable_friend_();
    f->set_friendname(G("李四"));
    f->set_mobile("13900000000");
    f->set_groupid(1);
    f->set_friendcustno("C20190007");
    f->set_ispassed(1);
    f->set_province(G("上海"));
    f->set_city(G("上海"));
    f->set_remarks(G("供应商"));
    info.SetReply(reply);
    info.show();
    Pump(30);
    qvtest::SaveShot(&info, QStringLiteral("friends_info"));

    CMySendMsg send;
    send.SetTarget(7, QStringLiteral("李四"), 1, QString(), 0);
    send.ContentEdit()->setPlainText(QStringLiteral("你好"));
    send.show();
    Pump(30);
    qvtest::SaveShot(&send, QStringLiteral("friends_send"));
}

} // namespace friendsscreenshottest
