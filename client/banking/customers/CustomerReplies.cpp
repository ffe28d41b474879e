/*
 * Ties each customer reply code to the window that shows it. A reply is either posted to its view,
 * which then owns it, or handled at once inside the dispatcher's call. The view is looked up when
 * the reply arrives, not at registration, so registering does not need the windows to exist.
 */
#include "banking/customers/CustomerReplies.h"

#include "app/CclaimdeskApp.h"
#include "banking/customers/CFavoriteCustView.h"
#include "banking/customers/CMerchantQueryView.h"
#include "banking/customers/CViewVocherLook.h"
#include "banking/customers/CViewVoucherEvaluation.h"
#include "banking/customers/CViewVoucherFinancial.h"
#include "net/AppMessage.h"
#include "net/AppMessageIds.h"
#include "net/Dispatcher.h"
#include "net/MsgTypes.h"

namespace {

// Null when there is no application object, so callers that use the view directly test it first.
template <class V> V* ViewOf()
{
    CclaimdeskApp* app = theAppPtr();
    return app ? app->GetViewOfClass<V>() : nullptr;
}

// The reply goes to view V as a posted message carrying its code.
template <class V, class R> void PostTo(std::uint32_t code)
{
    // The reply moves into the message and so outlives this call. The code goes along because
    // several codes can share one reply type, as 13026 to 13028 do.
    Dispatcher::Instance().RegisterReply<R>(code, [](std::unique_ptr<R> reply, std::uint32_t c) {
        PostAppMessage(ViewOf<V>(), WM_APP_REPLY_RECORDS, static_cast<std::intptr_t>(c), 0, std::move(reply));
    });
}

// fn gets a reference that is valid only during the call: the reply is destroyed when the handler
// returns.
template <class R, class Fn> void OnCustomerReply(std::uint32_t code, Fn fn)
{
    Dispatcher::Instance().RegisterReply<R>(code, [fn](std::unique_ptr<R> reply, std::uint32_t) { fn(*reply); });
}

} // namespace

// The list is kept by hand and matches the twelve registrations below; a code added in one place
// belongs in the other too.
const std::vector<std::uint32_t>& CustomerReplyCodes()
{
    static const std::vector<std::uint32_t> codes = { kMyCustFavoritBuf_13026, kMyCustFavoritBuf_13027,
        kMyCustFavoritBuf_13028, kMerchantInfo_13031, kMerchantInfo_13032, kMerchantDetailInfo_13033,
        kQueryMerchantCouponsInfo_13071, kQueryMerchantCouponsInfo_13072, kQueryMerchantCouponsInfo_13073,
        kCustComment_13075, kQueryUseCustCouponInfo_13935, kChangeUseCustCouponInfoBz_13936 };
    return codes;
}

void RegisterCustomerReplies()
{
    using Favorites = CFavoriteCustView::Reply;
    PostTo<CFavoriteCustView, Favorites>(kMyCustFavoritBuf_13026);
    PostTo<CFavoriteCustView, Favorites>(kMyCustFavoritBuf_13027);
    PostTo<CFavoriteCustView, Favorites>(kMyCustFavoritBuf_13028);

    // The merchant search shows no boxes: its replies fill the view at once.
    OnCustomerReply<CMerchantQueryView::Reply>(kMerchantInfo_13031, [](const auto& reply) {
        if (auto* view = ViewOf<CMerchantQueryView>())
            view->FillIndustryCombo(reply);
    });
    OnCustomerReply<CMerchantQueryView::Reply>(kMerchantInfo_13032, [](const auto& reply) {
        if (auto* view = ViewOf<CMerchantQueryView>())
            view->FillMerchantList(reply);
    });
    OnCustomerReply<CMerchantQueryView::DetailReply>(kMerchantDetailInfo_13033, [](const auto& reply) {
        if (auto* view = ViewOf<CMerchantQueryView>())
            view->ShowMerchantDetail(reply);
    });

    PostTo<CViewVocherLook, CViewVocherLook::Reply>(kQueryMerchantCouponsInfo_13071);
    // The answer to a save in CVoucherIssue comes to the list view, not to the dialog that sent
    // it.
    PostTo<CViewVocherLook, CViewVocherLook::Reply>(kQueryMerchantCouponsInfo_13072);
    PostTo<CViewVocherLook, CViewVocherLook::Reply>(kQueryMerchantCouponsInfo_13073);

    OnCustomerReply<CViewVoucherEvaluation::Reply>(kCustComment_13075, [](const auto& reply) {
        if (CViewVoucherEvaluation* view = CViewVoucherEvaluation::LiveInstance())
            view->FillList(reply);
    });

    // Two different reply types reach this view, so its message handler has to go by the code
    // before it reads the record.
    PostTo<CViewVoucherFinancial, CViewVoucherFinancial::Reply>(kQueryUseCustCouponInfo_13935);
    PostTo<CViewVoucherFinancial, CViewVoucherFinancial::RemarkReply>(kChangeUseCustCouponInfoBz_13936);
}
