/*
 * Delivers server replies about invitations, group messages and conversations to the
 * system-messages dialog. Registration ties a reply code to a handler; the handler looks the
 * dialog up when its reply arrives and drops the reply if none is shown, so no dialog pointer is
 * kept between replies. Query replies fill a page, while update replies are read for success or
 * refusal, and success makes the page ask for its data again.
 */
#include "social/friends/SystemMessageReplies.h"

#include "MyGoodFriend.pb.h"
#include "net/Dispatcher.h"
#include "net/MsgTypes.h"
#include "platform/text/TextCodec.h"
#include "social/friends/CAcceptFriendDlg.h"
#include "social/friends/CDlgCheckSysMessage.h"
#include "social/friends/CDlgCustSendMessage.h"
#include "social/friends/CDlgGroupMessage.h"
#include "social/friends/CDlgInviteMessage.h"
#include "social/friends/CDlgSystemMessage.h"
#include "social/friends/SocialCommon.h"

namespace pb = com::quorvel::tc::common::buff;

namespace {

// T has to be named by the caller, since it cannot be deduced from a generic lambda. The reply is
// owned by the wrapper's parameter and destroyed after fn returns, so a handler must copy whatever
// it wants to keep.
template <class T, class Fn> void OnCode(std::uint32_t code, Fn fn)
{
    Dispatcher::Instance().RegisterReply<T>(
        code, [fn = std::move(fn)](std::unique_ptr<T> reply, std::uint32_t) { fn(*reply); });
}

// An update reply of the shown dialog (13106, 13107, 13918, 13922, 13931, 13932): a
// refusal is shown in a box owned by `owner`, success asks the page again.
template <class Reply>
void OnUpdated(const Reply& reply, QWidget* (*owner)(CDlgSystemMessage*), void (*requery)(CDlgSystemMessage*))
{
    CDlgSystemMessage* dlg = ShownSystemMessageDialog();
    if (!dlg)
        return;
    // The owner is looked up on refusal only, so a successful update never touches the accept
    // dialog.
    if (IsUpdateRefused(reply.errormsg()))
        social::Inform(owner(dlg), FromGbk(reply.errormsg()));
    else
        requery(dlg);
}

QWidget* DialogItself(CDlgSystemMessage* dlg)
{
    return dlg;
}

QWidget* AcceptDialog(CDlgSystemMessage* dlg)
{
    return dlg->InvitePage()->AcceptDlg();
}

void RequeryGroupMessages(CDlgSystemMessage* dlg)
{
    dlg->GroupPage()->QueryMessages();
}

void RequeryInvitations(CDlgSystemMessage* dlg)
{
    dlg->InvitePage()->QueryInvitations();
}

void RequeryConversations(CDlgSystemMessage* dlg)
{
    dlg->SendPage()->QueryMessages();
}

template <class Reply>
void OnUpdate(std::uint32_t code, QWidget* (*owner)(CDlgSystemMessage*), void (*requery)(CDlgSystemMessage*))
{
    // Captures two plain function pointers by value, so the registered handler depends on nothing
    // from this call.
    OnCode<Reply>(code, [owner, requery](const Reply& reply) { OnUpdated(reply, owner, requery); });
}

// 13937, 13938: one conversation; the summary is reloaded as well.
void OnConversation(const pb::CustSendMessage_Response& reply)
{
    CDlgSystemMessage* dlg = ShownSystemMessageDialog();
    if (!dlg)
        return;
    CDlgCheckSysMessage* check = dlg->SendPage()->CheckDlg();
    // A reply that arrives after the conversation was hidden skips the fill but still reloads the
    // summary below.
    if (check->isVisible())
        check->FillList(reply);
    // The fill may have run events; the dialog may be gone by now.
    if ((dlg = ShownSystemMessageDialog()))
        dlg->SendPage()->QueryMessages();
}

} // namespace

bool IsUpdateRefused(const std::string& errorMsg)
{
    // The size is in GBK bytes: "" and "0" give false, while a single Chinese character takes two
    // bytes and already counts as a refusal.
    return errorMsg.size() > 1;
}

void RefreshSystemMessagePages()
{
    CDlgSystemMessage* dlg = ShownSystemMessageDialog();
    if (!dlg)
        return;
    CDlgCheckSysMessage* check = dlg->SendPage()->CheckDlg();
    // Visibility decides, not existence: CheckDlg() is dereferenced either way, so it must be
    // non-null whenever the dialog is shown.
    if (check->isVisible()) {
        check->QueryMessages();
        return;
    }
    dlg->InvitePage()->QueryInvitations();
    dlg->GroupPage()->QueryMessages();
    dlg->SendPage()->QueryMessages();
}

void RegisterSystemMessageReplies()
{
    OnCode<pb::QueryCustGroupMsg_Response>(kQueryCustGroup_13105, [](const auto& reply) {
        if (CDlgSystemMessage* dlg = ShownSystemMessageDialog())
            dlg->GroupPage()->FillMessages(reply);
    });
    using Update = pb::UpdateCustInvitedMsg_Response;
    // The response type is shared with 13918 and 13922, so the code alone selects the page: 13106
    // reloads group messages, 13918 invitations.
    OnUpdate<Update>(kUpdateCustInvited_13106, DialogItself, RequeryGroupMessages);
    OnUpdate<Update>(kUpdateCustInvited_13107, DialogItself, RequeryGroupMessages);
    OnCode<pb::QueryCustInvitedMsg_Response>(kQueryCustInvited_13917, [](const auto& reply) {
        if (CDlgSystemMessage* dlg = ShownSystemMessageDialog())
            dlg->InvitePage()->FillInvitations(reply);
    });
    OnUpdate<Update>(kUpdateCustInvited_13918, AcceptDialog, RequeryInvitations);
    OnUpdate<Update>(kUpdateCustInvited_13922, AcceptDialog, RequeryInvitations);
    OnCode<pb::CustSendMessage_Response>(kCustSendMessage_13930, [](const auto& reply) {
        if (CDlgSystemMessage* dlg = ShownSystemMessageDialog())
            dlg->SendPage()->FillMessages(reply);
    });
    OnUpdate<pb::CustSendMessage_Response>(kCustSendMessage_13931, DialogItself, RequeryConversations);
    OnUpdate<pb::CustSendMessage_Response>(kCustSendMessage_13932, DialogItself, RequeryConversations);
    OnCode<pb::CustSendMessage_Response>(kCustSendMessage_13937, OnConversation);
    OnCode<pb::CustSendMessage_Response>(kCustSendMessage_13938, OnConversation);
}
