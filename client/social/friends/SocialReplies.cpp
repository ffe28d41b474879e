/*
 * Routes the server's replies and pushes about friends, groups and messages to the windows that
 * show them. RegisterSocialReplies ties message codes to handlers in the dispatcher; a handler
 * looks up its target window when it runs and leaves out the part whose window does not exist.
 * Friend and group lists are first stored in a pane of the friends view, then announced with a
 * message that carries no data. After a change the handlers ask for the affected lists again, and
 * pushes that touch the friends view do so after a delay during which the dispatcher is paused.
 */
#include "social/friends/SocialReplies.h"

#include "MessageInfo.pb.h"
#include "MyGoodFriend.pb.h"
#include "MySellOrder.pb.h"
#include "app/CclaimdeskApp.h"
#include "frame/SessionRequests.h"
#include "net/AppMessage.h"
#include "net/AppMessageIds.h"
#include "net/Dispatcher.h"
#include "net/MsgTypes.h"
#include "platform/text/TextCodec.h"
#include "social/friends/CAcceptFriendDlg.h"
#include "social/friends/CAddFdTab.h"
#include "social/friends/CClusterResultDlg.h"
#include "social/friends/CContactPeopleDlg.h"
#include "social/friends/CCustFriendGroup.h"
#include "social/friends/CCustGatherAdd.h"
#include "social/friends/CCustGatherClusterAdd.h"
#include "social/friends/CCustGatherManager.h"
#include "social/friends/CCustGatherModifyShowName.h"
#include "social/friends/CDlgAddGoodFriends.h"
#include "social/friends/CDlgInviteMessage.h"
#include "social/friends/CDlgSystemMessage.h"
#include "social/friends/CFriendInfoDlg.h"
#include "social/friends/CFriendVerifyDlg.h"
#include "social/friends/CGroupVerifyDlg.h"
#include "social/friends/CLookClusterMsgDlg.h"
#include "social/friends/CMessageManagerDlg.h"
#include "social/friends/CMyInfoMsgDlg.h"
#include "social/friends/CMyPublishInfoDlg.h"
#include "social/friends/CSearchDlg.h"
#include "social/friends/CSysMessageDlg.h"
#include "social/friends/CTempSessionMsgDlg.h"
#include "social/friends/CTradeMsgDlg.h"
#include "social/friends/CqvMyFriendView.h"
#include "social/friends/MessageCentreQueries.h"
#include "social/friends/SocialCommon.h"
#include "social/friends/SystemMessageReplies.h"
#include "social/friends/qvMyFriendDlg.h"
#include "social/friends/qvMyFriendGatherDlg.h"

#include <QTabWidget>
#include <QTimer>

namespace pb = com::quorvel::tc::common::buff;

namespace {

// When set, it replaces the lookup through the application entirely, also when it returns null.
std::function<CqvMyFriendView*()> g_viewLookup;
int g_pushDelayMs = 500;

CqvMyFriendView* FriendsView()
{
    if (g_viewLookup)
        return g_viewLookup();
    CclaimdeskApp* app = theAppPtr();
    return app ? app->GetViewOfClass<CqvMyFriendView>() : nullptr;
}

QWidget* MainOwner()
{
    CclaimdeskApp* app = theAppPtr();
    return app ? app->MessageOwner() : nullptr;
}

// The add-friend window while it runs (it lives in the friend pane).
CAddFdTab* AddWindow(CqvMyFriendView* view)
{
    return view ? view->FriendPane()->AddFriendTab() : nullptr;
}

// The group manager the group pane holds (also after its window closed); null before
// the first "群管理".
CCustGatherManager* Manager(CqvMyFriendView* view)
{
    return view ? qobject_cast<CCustGatherManager*>(view->ClusterPane()->m_pGatherManager.data()) : nullptr;
}

// The friend-group manager while its window is shown; its replies are dropped otherwise.
CCustFriendGroup* FriendGroupDlg(CqvMyFriendView* view)
{
    auto* dlg = view ? qobject_cast<CCustFriendGroup*>(view->FriendPane()->m_friendGroupDlg.data()) : nullptr;
    return dlg && dlg->isVisible() ? dlg : nullptr;
}

template <class T> using ReplyFn = std::function<void(std::unique_ptr<T>)>;

// Callers name T explicitly because it cannot be deduced through std::function from a plain
// function or a lambda. The wrapper drops the message code, so a handler shared by two codes that
// must tell them apart needs its own lambda, as 13102 and 13103 do.
template <class T> void On(std::uint32_t code, ReplyFn<T> fn)
{
    Dispatcher::Instance().RegisterReply<T>(
        code, [fn = std::move(fn)](std::unique_ptr<T> reply, std::uint32_t) { fn(std::move(reply)); });
}

// Holds back every later reply for the push delay, then runs `after` (the server is given
// time to settle before the client asks again; nothing sleeps).
void AfterPushDelay(std::function<void()> after)
{
    Dispatcher& d = Dispatcher::Instance();
    d.Pause();
    // Tying the timer to the dispatcher means the callback is not run once that object is
    // destroyed. The delay is read here, so a later SetPushDelay does not change a wait that has
    // begun.
    QTimer::singleShot(g_pushDelayMs, &d, [after = std::move(after)] {
        // Runs before Resume, so the new requests are under way before any held reply is
        // delivered.
        after();
        Dispatcher::Instance().Resume();
    });
}

// Sends the view a refresh message. With `reload` the next friend-group reply also switches on the
// avatar request in OnFriendGroups; the flag is set first so that it is in place before a reply to
// this refresh can come in.
void RefreshFriends(CqvMyFriendView* view, bool reload)
{
    if (!view)
        return;
    if (reload)
        view->FriendPane()->m_bReloadRequested = true;
    SendAppMessage(view, WM_APP_FRIENDS_REFRESH);
}

// The visible left list announces its selection again when a row of it is selected.
void ReannounceSelection(CqvMyFriendView* view, bool onlyWhenSelected)
{
    if (!view)
        return;
    // Index 1 is the tab with the group list; every other index is handled as the friend list.
    // With `onlyWhenSelected` false the pane is told to announce even when nothing is selected.
    if (view->LeftTabs()->currentIndex() == 1) {
        if (!onlyWhenSelected || view->ClusterPane()->SelectedRecord())
            view->ClusterPane()->NotifySelectionChanged();
    } else if (!onlyWhenSelected || view->FriendPane()->SelectedRecord()) {
        view->FriendPane()->NotifySelectionChanged();
    }
}

// The message centre once it was made (shown or hidden); null before the first "消息".
CMessageManagerDlg* Centre()
{
    CclaimdeskApp* app = theAppPtr();
    return app ? qobject_cast<CMessageManagerDlg*>(app->m_pMessageCenter.data()) : nullptr;
}

// The centre's friends tree is emptied at the next list reply, which is asked for now.
void RebuildContacts()
{
    if (CMessageManagerDlg* centre = Centre()) {
        // The mark is set before the query so that the reply finds it. Before the centre exists
        // nothing is asked, as there is no tree to rebuild.
        centre->ContactsPage()->RequestRebuild();
        QueryContactsInfo();
    }
}

void RebuildClusters()
{
    if (CMessageManagerDlg* centre = Centre()) {
        centre->ClusterPage()->RequestRebuild();
        QueryClusterInfo();
    }
}

bool ListSourceIsFriendOrGroup()
{
    CclaimdeskApp* app = theAppPtr();
    // Guards the right half of the view: replies with claims or messages are shown just while the
    // list source is kind 2 or 3, so one that arrives under another kind is dropped.
    return app && (app->m_nListSourceKind == 2 || app->m_nListSourceKind == 3);
}

// ---- Friends ----

void OnSearchResults(std::unique_ptr<pb::SearchCustMsg_Response> reply)
{
    if (CAddFdTab* add = AddWindow(FriendsView()))
        add->SearchPage()->FillResults(*reply);
}

void OnInvitationSent(std::unique_ptr<pb::InvestFriendMsg_Response> reply)
{
    CqvMyFriendView* view = FriendsView();
    CAddFdTab* add = AddWindow(view);
    QWidget* owner = add && add->isVisible() ? static_cast<QWidget*>(add) : view;
    const auto& r = reply->responsemsg();
    social::Inform(
        owner, r.rescode() != 0 ? FromGbk(r.resmsg()) : QStringLiteral("已发送好友添加信息，正在等待对方验证！"));
}

void OnFriendSaved(std::unique_ptr<pb::SaveCustFriendMsg_Response> reply)
{
    CqvMyFriendView* view = FriendsView();
    CAddFdTab* add = AddWindow(view);
    // `r` refers into `reply`, so it must not be read once the reply has been moved away below.
    const auto& r = reply->responsemsg();
    if (r.rescode() == 0) {
        if (add)
            add->close();
        RefreshFriends(view, true);
        return;
    }
    // This pair of codes is the one refusal that leads to a question; 200 with subcode "01", for
    // instance, falls through to the warning with the server's text.
    if (r.rescode() == 200 && r.subcode() == "05") {
        if (!social::AskYesNo(add, QStringLiteral("该客户已经是会员，是否发送好友邀请？")))
            return;
        // The offer reaches the manual form only while it is shown in the add window.
        add = AddWindow(FriendsView());
        // Posting hands the whole reply to the form, which handles it after this handler has
        // returned.
        if (add && add->HasManualPage())
            PostAppMessage(add->AddPage(), WM_APP_REPLY_DETAIL, 0, 0, std::move(reply));
        return;
    }
    social::Warn(add, FromGbk(r.resmsg()));
}

void OnFriendDeleted(std::unique_ptr<pb::DelFriendMsg_Response> reply)
{
    CqvMyFriendView* view = FriendsView();
    if (reply->responsemsg().rescode() != 0) {
        social::Warn(view, QStringLiteral("删除好友失败。"));
        return;
    }
    // Removing a friend needs no new avatars, hence no reload; the centre keeps its own friends
    // tree, which has to be rebuilt separately.
    RefreshFriends(view, false);
    RebuildContacts();
}

void OnFriendInfo(std::unique_ptr<pb::CustFriendInfoMsg_Response> reply)
{
    // The view runs the dialog from the posted message, not inside this case.
    if (CqvMyFriendView* view = FriendsView())
        PostAppMessage(view, WM_APP_REPLY_DETAIL, 0, 0, std::move(reply));
}

// A refusal leaves the dialog open. Success closes it, refreshes the friends and announces the
// selection again so that the right half is shown anew.
void OnFriendInfoSaved(std::unique_ptr<pb::SaveCustFriendMsg_Response> reply)
{
    CqvMyFriendView* view = FriendsView();
    if (reply->responsemsg().rescode() != 0) {
        social::Warn(view, QStringLiteral("更新好友信息失败。"));
        return;
    }
    if (!view)
        return;
    if (CFriendInfoDlg* dlg = view->FriendInfoDlg())
        dlg->close();
    SendAppMessage(view, WM_APP_FRIENDS_REFRESH);
    view->FriendPane()->NotifySelectionChanged();
}

void OnFriends(std::unique_ptr<pb::QueryCustFriendMsg_Response> reply)
{
    if (CqvMyFriendView* view = FriendsView()) {
        // Stored before the message goes out, because the message carries no data and the view has
        // to find the reply in the pane.
        view->FriendPane()->m_friends = std::move(*reply);
        SendAppMessage(view, WM_APP_FRIENDS_REPLY);
    }
}

void OnFriendGroups(std::unique_ptr<pb::CustFriendGroupMsg_Response> reply)
{
    // The kept copy serves the group combos of the friend dialogs, also before the
    // friends view exists.
    if (CclaimdeskApp* app = theAppPtr())
        app->m_friendGroups = *reply;
    CqvMyFriendView* view = FriendsView();
    if (!view)
        return;
    qvMyFriendDlg* pane = view->FriendPane();
    // Moved, not copied, which empties the reply; the application's copy therefore has to be taken
    // first.
    pane->m_friendGroups = std::move(*reply);
    // Turns a one-time reload request into a request for avatars. The flag is cleared so that
    // later group replies do not ask again.
    if (pane->m_bReloadRequested) {
        pane->m_bReloadRequested = false;
        pane->m_bRequestAvatars = true;
    }
    SendAppMessage(view, WM_APP_FRIEND_GROUPS_REPLY);
}

// The result code is not looked at: the server's text is shown if there is one, and the
// verification messages, the centre's friends and the view's friends are asked for again in either
// case.
void OnFriendAnswered(std::unique_ptr<pb::CustFriendCheckedInfoMsg_Response> reply)
{
    const std::string& text = reply->responsemsg().resmsg();
    if (!text.empty())
        ShowInfoMessage(FromGbk(text));
    if (CMessageManagerDlg* centre = Centre())
        centre->SysMessagePage()->FriendVerifyPage()->QueryMessages();
    RebuildContacts();
    RefreshFriends(FriendsView(), true);
}

// 13920: an invitation answered from the system-messages dialog. A refusal only shows its
// text; an accepted answer changes the friendships, so the invitations and the friends
// (with their avatars) are loaded again.
void OnInvitationAnswered(std::unique_ptr<pb::AccpetCustInvaitedMsg_Response> reply)
{
    CDlgSystemMessage* dlg = ShownSystemMessageDialog();
    // The refusal is told from the text itself, and that same text is shown to the user.
    if (IsUpdateRefused(reply->errormsg())) {
        social::Warn(
            dlg ? static_cast<QWidget*>(dlg->InvitePage()->AcceptDlg()) : MainOwner(), FromGbk(reply->errormsg()));
        return;
    }
    if (dlg)
        dlg->InvitePage()->QueryInvitations();
    // Outside the dialog check, since the friendships have changed even if the dialog was closed
    // meanwhile.
    RefreshFriends(FriendsView(), true);
}

// ---- Groups ----

void OnClusters(std::unique_ptr<pb::CustFriendClusterMsg_Response> reply)
{
    CqvMyFriendView* view = FriendsView();
    if (!view)
        return;
    qvMyFriendGatherDlg* pane = view->ClusterPane();
    // The reply serves two askers. One to the pane's own query is marked by this flag, which is
    // cleared on arrival; any other fills the group manager's tree and then the pane. With no mark
    // and no manager the kept groups stay as they were, yet the view is still told.
    if (pane->m_bOwnClusterQuery) {
        pane->m_clusters = std::move(*reply);
        pane->m_bOwnClusterQuery = false;
    } else if (CCustGatherManager* manager = Manager(view)) {
        // Filled from the reply while it still has its contents; the move in the next step empties
        // it.
        manager->FillClusterTree(*reply);
        pane->m_clusters = std::move(*reply);
    }
    if (pane->m_bFirstClustersPending) {
        pane->m_bFirstClustersPending = false;
        pane->m_bRequestAvatars = true;
    }
    SendAppMessage(view, WM_APP_CLUSTERS_REPLY);
}

void OnClusterMembers(std::unique_ptr<pb::CustClusterMsg_Response> reply)
{
    if (CqvMyFriendView* view = FriendsView()) {
        view->ClusterPane()->m_clusterMembers = std::move(*reply);
        SendAppMessage(view, WM_APP_CLUSTER_MEMBERS_REPLY);
    }
}

void OnMembersPage(std::unique_ptr<pb::CustClusterMsg_Response> reply)
{
    // Same message type as 13923, but this code feeds the manager's member list rather than the
    // pane's kept members.
    if (CCustGatherManager* manager = Manager(FriendsView()))
        manager->FillMemberList(*reply);
}

void OnClusterSaved(std::unique_ptr<pb::CustFriendClusterMsg_Response> reply)
{
    if (CCustGatherManager* manager = Manager(FriendsView())) {
        // The add dialog is told of any outcome; the manager goes on only when the save succeeded.
        // The message counts are asked for even without a manager.
        NotifyClusterResult(manager->ClusterAddDlg(), reply->responsemsg());
        if (reply->responsemsg().rescode() == 0)
            manager->OnClusterSaved();
    }
    RequestMessageCounts();
}

// 13053 (dissolved) and 13054 (left).
void OnClusterOperation(std::unique_ptr<pb::CustFriendClusterMsg_Response> reply)
{
    CqvMyFriendView* view = FriendsView();
    // The published claims on show may belong to the group just dissolved or left, so they are
    // cleared on success; after a refusal they stay.
    if (view && reply->responsemsg().rescode() == 0)
        view->PublishPane()->ClearList();
    if (CCustGatherManager* manager = Manager(view))
        manager->OnClusterOpResult(*reply);
    RequestMessageCounts();
}

void OnFriendsToInvite(std::unique_ptr<pb::QueryCustFriendMsg_Response> reply)
{
    if (CCustGatherManager* manager = Manager(FriendsView()))
        manager->MemberAddDlg()->FillFriendList(*reply);
}

void OnFriendGroupsToInvite(std::unique_ptr<pb::QueryCustFriendMsg_Response> reply)
{
    if (CCustGatherManager* manager = Manager(FriendsView()))
        manager->MemberAddDlg()->FillGroupCombo(*reply);
}

void OnMembersInvited(std::unique_ptr<pb::CustClusterMsg_Response> reply)
{
    CqvMyFriendView* view = FriendsView();
    CCustGatherManager* manager = Manager(view);
    // Also covers a missing view, since Manager returns null for it; that is why `view` is used
    // below without a check of its own.
    if (!manager)
        return;
    NotifyClusterResult(manager->MemberAddDlg(), reply->responsemsg());
    if (reply->responsemsg().rescode() != 0)
        return;
    manager->QueryMembers();
    // Set before the refresh, because the new members may have avatars not yet asked for.
    view->ClusterPane()->m_bRequestAvatars = true;
    SendAppMessage(view, WM_APP_CLUSTERS_REFRESH);
}

void OnMemberDeleted(std::unique_ptr<pb::CustClusterMsg_Response> reply)
{
    CqvMyFriendView* view = FriendsView();
    CCustGatherManager* manager = Manager(view);
    if (!manager)
        return;
    NotifyClusterResult(manager, reply->responsemsg());
    if (reply->responsemsg().rescode() != 0)
        return;
    view->PublishPane()->ClearList();
    // The manager's members and the view's groups are separate lists, so both are asked for again.
    manager->QueryMembers();
    SendAppMessage(view, WM_APP_CLUSTERS_REFRESH);
}

void OnShowNameChanged(std::unique_ptr<pb::CustClusterMsg_Response> reply)
{
    if (CCustGatherManager* manager = Manager(FriendsView()))
        NotifyClusterResult(manager->ShowNameDlg(), reply->responsemsg());
}

void OnIndustries(std::unique_ptr<pb::IndTypeMsg_Response> reply)
{
    if (CCustGatherManager* manager = Manager(FriendsView()))
        manager->ClusterAddDlg()->FillIndustryCombo(*reply);
}

void OnGroupInvitationAnswered(std::unique_ptr<pb::CustClusterInvitedInfoMsg_Response> reply)
{
    // As with friend invitations, the pages are refreshed whatever the result, and a reply without
    // text shows no box.
    const std::string& text = reply->responsemsg().resmsg();
    if (!text.empty())
        ShowInfoMessage(FromGbk(text));
    if (CMessageManagerDlg* centre = Centre())
        centre->SysMessagePage()->GroupVerifyPage()->QueryMessages();
    RebuildClusters();
}

// ---- Friend groups ----

void OnFriendGroupList(std::unique_ptr<pb::CustFriendGroupMsg_Response> reply)
{
    if (CCustFriendGroup* dlg = FriendGroupDlg(FriendsView()))
        dlg->FillGroupList(*reply);
}

// 13102 (saved) and 13103 (deleted): a refused save makes both buttons usable again, a
// refused delete leaves "删除" off until a row is selected again.
void OnFriendGroupEdited(const pb::CustFriendGroupMsg_Response& reply, bool refusalEnablesButtons)
{
    // The dialog may be closed or hidden, in which case a refusal passes silently; a success still
    // refreshes the friends pane and the centre, which do not depend on it.
    CqvMyFriendView* view = FriendsView();
    CCustFriendGroup* dlg = FriendGroupDlg(view);
    if (reply.responsemsg().rescode() != 0) {
        if (dlg)
            dlg->OnEditRefused(FromGbk(reply.responsemsg().resmsg()), refusalEnablesButtons);
        return;
    }
    if (dlg)
        dlg->QueryGroups();
    RefreshFriends(view, false);
    RebuildContacts();
}

// ---- Published claims and messages of a friend or a group ----

void OnPublishedClaims(std::unique_ptr<pb::MySellOrderBuf_Response> reply)
{
    CqvMyFriendView* view = FriendsView();
    if (view && ListSourceIsFriendOrGroup())
        view->PublishPane()->FillList(*reply);
}

void OnMessages(std::unique_ptr<pb::SessionMsgInfoMsg_Response> reply)
{
    CqvMyFriendView* view = FriendsView();
    if (view && ListSourceIsFriendOrGroup())
        view->MessagePane()->FillList(*reply);
}

void OnMessageSent(std::unique_ptr<pb::InsertCustMessageSendBoxMsg_Response> reply)
{
    const auto& r = reply->responsemsg();
    if (r.rescode() != 0) {
        social::Warn(MainOwner(), FromGbk(r.resmsg()));
        return;
    }
    CqvMyFriendView* view = FriendsView();
    // Announcing the selection again on the first right-hand tab, even when nothing is selected,
    // lets the view bring that tab up to date after the sent message.
    if (view && view->RightTabs()->currentIndex() == 0)
        ReannounceSelection(view, false);
    social::Inform(MainOwner(), QStringLiteral("发送消息成功！"));
}

// ---- Pushes ----

// 13111, 13114: friendships changed.
void OnFriendsPush(std::uint32_t, int, const std::string&)
{
    // Without the friends view there is nothing in it to refresh, so the centre is updated at
    // once, with no pause of the dispatcher.
    if (!FriendsView()) {
        RebuildContacts();
        return;
    }
    AfterPushDelay([] {
        // The view is looked up again when the delay is over, since the one found before may have
        // gone by then.
        RefreshFriends(FriendsView(), true);
        RebuildContacts();
    });
}

// 13115 (friend messages), 13116 (group messages).
void OnMessagesPush(std::uint32_t code, int, const std::string&)
{
    RefreshSystemMessagePages();
    AfterPushDelay([code] {
        ReannounceSelection(FriendsView(), true);
        RequestMessageCounts();
        if (code == kPush_13115)
            RebuildContacts();
        else
            RebuildClusters();
    });
}

// ---- Message centre ----

// 13108, 13109, 13110, 13113: system messages changed; 13112 also the groups.
void OnSysMessagesPush(std::uint32_t code, int, const std::string&)
{
    // Asked for before the check, because the counts are wanted even when the centre was never
    // opened.
    RequestMessageCounts();
    if (!Centre())
        return;
    QuerySysMsgInfo();
    if (code == kPush_13112)
        RebuildClusters();
}

// 13939: a temporary session got a message.
void OnTemporaryPush(std::uint32_t, int, const std::string&)
{
    if (Centre())
        QueryTemporaryInfo();
    RequestMessageCounts();
}

void OnContactsList(std::unique_ptr<pb::ContactsInfoMsg_Response> reply)
{
    if (CMessageManagerDlg* centre = Centre())
        centre->ContactsPage()->FillContactTree(*reply);
}

void OnClusterList(std::unique_ptr<pb::ClusterInfoMsg_Response> reply)
{
    if (CMessageManagerDlg* centre = Centre())
        centre->ClusterPage()->FillClusterTree(*reply);
}

void OnTemporaryList(std::unique_ptr<pb::TemporaryInfoMsg_Response> reply)
{
    if (CMessageManagerDlg* centre = Centre())
        centre->TempSessionPage()->FillContactTree(*reply);
}

void OnSysMsgCounts(std::unique_ptr<pb::SysMsgInfoMsg_Response> reply)
{
    if (CMessageManagerDlg* centre = Centre())
        centre->FillSysMsgCounts(*reply);
}

// 13988, 13989, 13990: a page of the centre's system messages.
template <class Page, class Reply> void OnSystemMessagesOf(Page* (CSysMessageDlg::*page)() const, const Reply& reply)
{
    // `page` is a pointer to one of the dialog's page getters, so with &CSysMessageDlg::TradePage
    // the reply goes to the page that getter returns. Both template types are deduced from the
    // arguments.
    RequestMessageCounts();
    CMessageManagerDlg* centre = Centre();
    if (!centre)
        return;
    (centre->SysMessagePage()->*page)()->FillMessages(reply);
    // Asked for after the page is filled, so the centre's own counts follow what was just fetched.
    QuerySysMsgInfo();
}

void OnContactsHistory(std::unique_ptr<pb::SessionMsgInfoMsg_Response> reply)
{
    RequestMessageCounts();
    if (CMessageManagerDlg* centre = Centre()) {
        centre->ContactsPage()->FillHistory(*reply);
        // The list is asked for again once its history has been filled in, so that the tree shows
        // the state after the fetch.
        QueryContactsInfo();
    }
}

void OnClusterHistory(std::unique_ptr<pb::SessionMsgInfoMsg_Response> reply)
{
    if (CMessageManagerDlg* centre = Centre()) {
        centre->ClusterPage()->FillHistory(*reply);
        QueryClusterInfo();
    }
    RequestMessageCounts();
}

void OnTemporaryHistory(std::unique_ptr<pb::SessionMsgInfoMsg_Response> reply)
{
    RequestMessageCounts();
    if (CMessageManagerDlg* centre = Centre()) {
        centre->TempSessionPage()->FillHistory(*reply);
        QueryTemporaryInfo();
    }
}

} // namespace

// Replies are registered with their message type, pushes with a handler that gets the raw code,
// number and text. One message type serves several codes, so the type beside a code must match
// what the server sends for it; nothing in this table would notice a mismatch.
void RegisterSocialReplies()
{
    On<pb::SearchCustMsg_Response>(kSearchCust_13005, OnSearchResults);
    On<pb::InvestFriendMsg_Response>(kInvestFriend_13006, OnInvitationSent);
    On<pb::SaveCustFriendMsg_Response>(kSaveCustFriend_13007, OnFriendSaved);
    On<pb::DelFriendMsg_Response>(kDelFriend_13008, OnFriendDeleted);
    On<pb::CustFriendInfoMsg_Response>(kCustFriendInfo_13009, OnFriendInfo);
    On<pb::SaveCustFriendMsg_Response>(kSaveCustFriend_13010, OnFriendInfoSaved);
    On<pb::MySellOrderBuf_Response>(kMySellOrderBuf_13018, OnPublishedClaims);
    On<pb::CustFriendClusterMsg_Response>(kCustFriendCluster_13050, OnClusters);
    On<pb::CustClusterMsg_Response>(kCustCluster_13051, OnMembersPage);
    On<pb::CustFriendClusterMsg_Response>(kCustFriendCluster_13052, OnClusterSaved);
    On<pb::CustFriendClusterMsg_Response>(kCustFriendCluster_13053, OnClusterOperation);
    On<pb::CustFriendClusterMsg_Response>(kCustFriendCluster_13054, OnClusterOperation);
    On<pb::QueryCustFriendMsg_Response>(kQueryCustFriend_13055, OnFriendsToInvite);
    On<pb::CustClusterMsg_Response>(kCustCluster_13056, OnMembersInvited);
    On<pb::CustClusterMsg_Response>(kCustCluster_13057, OnMemberDeleted);
    On<pb::CustClusterMsg_Response>(kCustCluster_13058, OnShowNameChanged);
    On<pb::IndTypeMsg_Response>(kIndType_13059, OnIndustries);
    On<pb::QueryCustFriendMsg_Response>(kQueryCustFriend_13060, OnFriendGroupsToInvite);
    On<pb::CustFriendGroupMsg_Response>(kCustFriendGroup_13101, OnFriendGroupList);
    On<pb::CustFriendGroupMsg_Response>(kCustFriendGroup_13102, [](auto reply) { OnFriendGroupEdited(*reply, true); });
    On<pb::CustFriendGroupMsg_Response>(kCustFriendGroup_13103, [](auto reply) { OnFriendGroupEdited(*reply, false); });
    On<pb::QueryCustFriendMsg_Response>(kQueryCustFriend_13921, OnFriends);
    On<pb::CustClusterMsg_Response>(kCustCluster_13923, OnClusterMembers);
    On<pb::CustFriendGroupMsg_Response>(kCustFriendGroup_13924, OnFriendGroups);
    On<pb::InsertCustMessageSendBoxMsg_Response>(kInsertCustMessageSendBox_13927, OnMessageSent);
    On<pb::InsertCustMessageSendBoxMsg_Response>(kInsertCustMessageSendBox_13928, OnMessageSent);
    On<pb::SessionMsgInfoMsg_Response>(kSessionMsgInfo_13934, OnMessages);
    On<pb::CustFriendCheckedInfoMsg_Response>(kCustFriendCheckedInfo_13991, OnFriendAnswered);
    On<pb::CustClusterInvitedInfoMsg_Response>(kCustClusterInvitedInfo_13992, OnGroupInvitationAnswered);
    On<pb::ContactsInfoMsg_Response>(kContactsInfo_13981, OnContactsList);
    On<pb::SessionMsgInfoMsg_Response>(kSessionMsgInfo_13982, OnContactsHistory);
    On<pb::ClusterInfoMsg_Response>(kClusterInfo_13983, OnClusterList);
    On<pb::SessionMsgInfoMsg_Response>(kSessionMsgInfo_13984, OnClusterHistory);
    On<pb::TemporaryInfoMsg_Response>(kTemporaryInfo_13985, OnTemporaryList);
    On<pb::SessionMsgInfoMsg_Response>(kSessionMsgInfo_13986, OnTemporaryHistory);
    On<pb::SysMsgInfoMsg_Response>(kSysMsgInfo_13987, OnSysMsgCounts);
    On<pb::CustFriendInvitedInfoMsg_Response>(
        kCustFriendInvitedInfo_13988, [](auto reply) { OnSystemMessagesOf(&CSysMessageDlg::FriendVerifyPage, *reply); });
    On<pb::CustClusterMsgInfoMsg_Response>(
        kCustClusterMsgInfo_13989, [](auto reply) { OnSystemMessagesOf(&CSysMessageDlg::GroupVerifyPage, *reply); });
    On<pb::TransactionMsgInfoMsg_Response>(
        kTransactionMsgInfo_13990, [](auto reply) { OnSystemMessagesOf(&CSysMessageDlg::TradePage, *reply); });
    On<pb::AccpetCustInvaitedMsg_Response>(kAccpetCustInvaited_13920, OnInvitationAnswered);
    RegisterSystemMessageReplies();
    Dispatcher& d = Dispatcher::Instance();
    // 13111 and 13114 to 13116 are left out: they change what the friends view shows and have
    // handlers that wait for the push delay.
    for (std::uint32_t code : { kPush_13108, kPush_13109, kPush_13110, kPush_13112, kPush_13113 })
        d.Register(code, OnSysMessagesPush);
    d.Register(kPush_13939, OnTemporaryPush);
    d.Register(kPush_13111, OnFriendsPush);
    d.Register(kPush_13114, OnFriendsPush);
    d.Register(kPush_13115, OnMessagesPush);
    d.Register(kPush_13116, OnMessagesPush);
}

namespace SocialReplyHooks {
void SetFriendsViewLookup(std::function<CqvMyFriendView*()> lookup)
{
    // An empty function brings back the lookup through the application.
    g_viewLookup = std::move(lookup);
}
// Takes effect with the next push; 0 still defers the work to the event loop rather than running
// it inside the push handler.
void SetPushDelay(int milliseconds)
{
    g_pushDelayMs = milliseconds;
}
} // namespace SocialReplyHooks
