/*
 * Routes the server's replies on account settings to the views that show them.
 * RegisterSettingsReplies ties reply codes to handlers in the Dispatcher; when a reply arrives,
 * its handler looks up the target view afresh and either calls it directly or posts the reply to
 * it as an application message. A direct call lends the reply by reference for the length of the
 * call, while a posted one moves ownership into the message. SettingsReplyCodes lists the same
 * codes by hand, so a code added to or taken from one must be changed in the other too.
 */
#include "security/SettingsReplies.h"

#include "app/CclaimdeskApp.h"
#include "app/MessageBox.h"
#include "app/ViewRegistry.h"
#include "net/AppMessage.h"
#include "net/AppMessageIds.h"
#include "net/Dispatcher.h"
#include "net/MsgTypes.h"
#include "platform/text/TextCodec.h"
#include "security/CCustInfoQueryView.h"
#include "security/CPasswordPage.h"
#include "security/CSecuritySettingView.h"
#include "security/CViewPassManager.h"

#include "CustLogin.pb.h"
#include "CustQuery.pb.h"
#include "MyTransferInfo.pb.h"

namespace qvpb = com::quorvel::tc::common::buff;

namespace {

// Gives null when there is no application object, so callers test the result before using it.
// Handlers look the view up per reply and store no pointer that could outlive the view.
template <class V> V* View()
{
    CclaimdeskApp* app = theAppPtr();
    return app ? app->GetViewOfClass<V>() : nullptr;
}

// The handler also receives the code, which lets one function serve several codes, as
// OnPasswordChanged does.
template <class T> void On(std::uint32_t code, std::function<void(std::unique_ptr<T>, std::uint32_t)> fn)
{
    Dispatcher::Instance().RegisterReply<T>(code, std::move(fn));
}

// 13903-13905: the server's text, then the page that sent the change is emptied.
void OnPasswordChanged(std::unique_ptr<qvpb::ModifyPassWordMsg_Response> reply, std::uint32_t code)
{
    CViewPassManager* view = View<CViewPassManager>();
    const QString text = FromGbk(reply->responsemsg().resmsg());
    // Any nonzero result code is a refusal. Returning here skips OnClear, so the page is left as
    // the user filled it in.
    if (reply->responsemsg().rescode() != 0) {
        ShowMessage(view, text, QStringLiteral("提示"), QMessageBox::Warning);
        return;
    }
    ShowMessage(view, text, QStringLiteral("提示"), QMessageBox::Information);
    if (view)
        if (CPasswordPage* page = view->PageForCode(code))
            page->OnClear();
}

void OnCustInfo(std::unique_ptr<qvpb::CustInfoQueryMsg_Response> reply, std::uint32_t)
{
    if (CCustInfoQueryView* view = View<CCustInfoQueryView>())
        view->FillDetail(*reply);
}

using ServiceReply = qvpb::CustOpenSrvMsg_Response;

// The security view's direct cases: a reply for a view that was never made is dropped.
void ToSecurityView(std::uint32_t code, void (CSecuritySettingView::*target)(const ServiceReply&))
{
    // The member pointer is captured by value because the lambda stays in the dispatcher long
    // after this call has returned.
    On<ServiceReply>(code, [target](std::unique_ptr<ServiceReply> reply, std::uint32_t) {
        if (CSecuritySettingView* view = View<CSecuritySettingView>())
            (view->*target)(*reply);
    });
}

// The posted ones: the view runs what follows (a dialog, a list fill) from its own event.
void PostToSecurityView(std::unique_ptr<ServiceReply> reply, int msg, std::intptr_t lParam)
{
    // Without a view nothing is posted, and the reply is freed when the parameter goes out of
    // scope.
    if (CSecuritySettingView* view = View<CSecuritySettingView>())
        PostAppMessage(view, msg, 0, lParam, std::move(reply));
}

} // namespace

const std::vector<std::uint32_t>& SettingsReplyCodes()
{
    static const std::vector<std::uint32_t> codes
        = { kCustInfoQuery_13036, kCustOpenSrv_13042, kCustOpenSrv_13043, kCustOpenSrv_13044, kCustOpenSrv_13046,
              kCustOpenSrv_13047, kCustOpenSrv_13048, kCustOpenSrv_13049, kCustOpenSrv_13084, kCustOpenSrv_13085,
              kCustOpenSrv_13086, kModifyPassWord_13903, kModifyPassWord_13904, kModifyPassWord_13905 };
    return codes;
}

void RegisterSettingsReplies()
{
    On<qvpb::CustInfoQueryMsg_Response>(kCustInfoQuery_13036, OnCustInfo);
    // The three changes share a handler, which uses the code to find the page to clear.
    for (std::uint32_t code : { kModifyPassWord_13903, kModifyPassWord_13904, kModifyPassWord_13905 })
        On<qvpb::ModifyPassWordMsg_Response>(code, OnPasswordChanged);

    ToSecurityView(kCustOpenSrv_13042, &CSecuritySettingView::ShowServiceState);
    for (std::uint32_t code : { kCustOpenSrv_13043, kCustOpenSrv_13047 })
        ToSecurityView(code, &CSecuritySettingView::OnServiceOpened);
    for (std::uint32_t code : { kCustOpenSrv_13044, kCustOpenSrv_13048 })
        ToSecurityView(code, &CSecuritySettingView::OnServiceClosed);
    ToSecurityView(kCustOpenSrv_13084, &CSecuritySettingView::OnNoConfirmRangeAdded);
    ToSecurityView(kCustOpenSrv_13085, &CSecuritySettingView::OnNoConfirmRangeDeleted);
    // A refusal is shown right here and needs no view; a result code of 0 is passed on to the
    // view.
    On<ServiceReply>(kCustOpenSrv_13046, [](std::unique_ptr<ServiceReply> reply, std::uint32_t) {
        if (reply->responsemsg().rescode() != 0) {
            ShowInfoMessage(FromGbk(reply->responsemsg().resmsg()));
            return;
        }
        PostToSecurityView(std::move(reply), WM_APP_CFCA_SETTING_REPLY, 0);
    });
    // The server's unasked notice of a change: only the security view takes it, never as
    // a password verdict (lParam 1 marks it).
    On<ServiceReply>(kCustOpenSrv_13049, [](std::unique_ptr<ServiceReply> reply, std::uint32_t) {
        PostToSecurityView(std::move(reply), WM_APP_REPLY_OK, 1);
    });
    // Posted without a look at the result code, so the receiver has to check it.
    On<ServiceReply>(kCustOpenSrv_13086, [](std::unique_ptr<ServiceReply> reply, std::uint32_t) {
        PostToSecurityView(std::move(reply), WM_APP_REPLY_VALUE, 0);
    });
}

void RegisterSecurityViews()
{
    // When RegisterArea returns false, none of the three views is registered.
    if (!RegisterArea(QStringLiteral("security")))
        return;
    RegisterView<CViewPassManager>();
    RegisterView<CCustInfoQueryView>();
    RegisterView<CSecuritySettingView>();
}
