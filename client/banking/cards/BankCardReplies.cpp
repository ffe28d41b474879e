/*
 * Ties the server's bank-card reply codes to the windows that show their results. Each case looks
 * its window up when the reply arrives, starting from View(), because the view or dialog may have
 * been closed since the request. List replies are passed by reference to a fill method, while
 * results meant for a dialog or the view are handed over with their ownership through
 * PostAppMessage. After a successful change the list concerned is queried again, not edited in
 * place.
 */
#include "banking/cards/BankCardReplies.h"

#include "app/CclaimdeskApp.h"
#include "banking/cards/BankCardRequests.h"
#include "banking/cards/CAddBankCardDlg.h"
#include "banking/cards/CBindWithholdAccDlg.h"
#include "banking/cards/CMyBankCardFormView.h"
#include "banking/cards/CSelectBankDlg.h"
#include "banking/cards/CSettlementAccDlg.h"
#include "banking/cards/CWithHoldingDlg.h"
#include "banking/cards/RegionCombos.h"
#include "net/AppMessage.h"
#include "net/AppMessageIds.h"
#include "net/Dispatcher.h"
#include "net/MsgTypes.h"
#include "platform/text/TextCodec.h"

#include "MyGoodFriend.pb.h"
#include "MyTradeInfo.pb.h"

namespace pb = com::quorvel::tc::common::buff;

namespace {

// While this is set it replaces the application's lookup completely, even when it returns null.
std::function<CMyBankCardFormView*()> g_viewLookup;

CMyBankCardFormView* View()
{
    if (g_viewLookup)
        return g_viewLookup();
    CclaimdeskApp* app = theAppPtr();
    return app ? app->GetViewOfClass<CMyBankCardFormView>() : nullptr;
}

CWithHoldingDlg* WithholdingPage()
{
    CMyBankCardFormView* view = View();
    return view ? view->WithholdingPage() : nullptr;
}

CAddBankCardDlg* AddCardDialog()
{
    CMyBankCardFormView* view = View();
    // The settlement page is used without a null check here and in case 13722, so a view must have
    // that page for as long as it can be found.
    return view ? view->SettlementPage()->OpenAddCardDlg() : nullptr;
}

// Wraps a handler that needs only the reply, dropping the dispatcher's second argument. The
// handler becomes the owner of the reply. Callers must name T, since it cannot be deduced from a
// lambda.
template <class T> void On(std::uint32_t code, std::function<void(std::unique_ptr<T>)> fn)
{
    Dispatcher::Instance().RegisterReply<T>(
        code, [fn = std::move(fn)](std::unique_ptr<T> reply, std::uint32_t) { fn(std::move(reply)); });
}

// Delete and default change: the list again on success, the server's text otherwise.
template <class T> void RefreshOrTell(std::unique_ptr<T> reply)
{
    if (reply->responsemsg().rescode() == 0)
        QuerySettlementAccounts();
    else
        ShowInfoMessage(FromGbk(reply->responsemsg().resmsg()));
}

// The withholding page, its binding dialog and the card-photo upload.
void RegisterWithholdingReplies()
{
    On<pb::CustBankCardAuthMsg_Response>(kCustBankCardAuth_13721, [](auto reply) {
        if (CWithHoldingDlg* page = WithholdingPage())
            page->FillCardList(*reply);
    });
    On<pb::CustBankCardAuthAddMsg_Response>(kCustBankCardAuthAdd_13723, [](auto reply) {
        CWithHoldingDlg* page = WithholdingPage();
        // The code must be read before the reply is moved into PostAppMessage below, since the
        // pointer is null after that.
        if (page && reply->responsemsg().rescode() == 0)
            page->QueryCards();
        // The dialog gets the reply after a failure too, not only after a success.
        PostAppMessage(page ? page->OpenBindDlg() : nullptr, WM_APP_REPLY_OK, 0, 0, std::move(reply));
    });
    On<pb::CustBankCardAuthDeleteMsg_Response>(kCustBankCardAuthDelete_13724, [](auto reply) {
        if (CWithHoldingDlg* page = WithholdingPage(); page && reply->responsemsg().rescode() == 0)
            page->QueryCards();
        // The server's text is shown for success and failure alike, and also when the withholding
        // page is not there.
        ShowInfoMessage(FromGbk(reply->responsemsg().resmsg()));
    });
    On<pb::ChinaUnionPaySupportBankMsg_Response>(kChinaUnionPaySupportBank_13727, [](auto reply) {
        CWithHoldingDlg* page = WithholdingPage();
        if (CBindWithholdAccDlg* bind = page ? page->OpenBindDlg() : nullptr)
            bind->FillBankCombo(*reply);
    });
    On<pb::CustLogoMsg_Response>(
        kCustLogo_13076, [](auto reply) { PostAppMessage(View(), WM_APP_REPLY_READY, 0, 0, std::move(reply)); });
}

} // namespace

namespace BankCardReplyHooks {
void SetViewLookup(std::function<CMyBankCardFormView*()> lookup)
{
    // An empty function brings back the default lookup through the application object.
    g_viewLookup = std::move(lookup);
}
} // namespace BankCardReplyHooks

// Several message types serve two codes, so the code alone tells the lists apart: 13721 fills the
// withholding page and 13722 the settlement page with the same type. The same holds for 13723 and
// 13725, 13724 and 13726, and 13727 and 13732.
void RegisterBankCardReplies()
{
    On<pb::CustBankCardAuthMsg_Response>(kCustBankCardAuth_13722, [](auto reply) {
        if (CMyBankCardFormView* view = View())
            view->SettlementPage()->FillAccountList(*reply);
    });
    On<pb::CustBankCardAuthAddMsg_Response>(kCustBankCardAuthAdd_13725, [](auto reply) {
        // As in case 13723, the result is read before the reply is moved away.
        if (reply->responsemsg().rescode() == 0)
            QuerySettlementAccounts();
        PostAppMessage(AddCardDialog(), WM_APP_REPLY_OK, 0, 0, std::move(reply));
    });
    On<pb::CustBankCardAuthDeleteMsg_Response>(
        kCustBankCardAuthDelete_13726, RefreshOrTell<pb::CustBankCardAuthDeleteMsg_Response>);
    On<pb::ChangeDefaultBankCardMsg_Response>(
        kChangeDefaultBankCard_13733, RefreshOrTell<pb::ChangeDefaultBankCardMsg_Response>);
    On<pb::ProvinceListMsg_Response>(kProvinceList_13728, [](auto reply) {
        CMyBankCardFormView* view = View();
        if (RegionCombos* combos = view ? view->OpenRegionCombos() : nullptr)
            combos->FillProvinces(*reply);
    });
    On<pb::CityListMsg_Response>(kCityList_13729, [](auto reply) {
        CMyBankCardFormView* view = View();
        if (RegionCombos* combos = view ? view->OpenRegionCombos() : nullptr)
            combos->FillCities(*reply);
    });
    // The picker belongs to the add-card dialog, so both must be open for the banks to be shown.
    On<pb::ChinaUnionPaySupportBankMsg_Response>(kChinaUnionPaySupportBank_13732, [](auto reply) {
        CAddBankCardDlg* add = AddCardDialog();
        if (CSelectBankDlg* picker = add ? add->OpenPicker() : nullptr)
            picker->FillBankList(*reply);
    });
    RegisterWithholdingReplies();
    // This case and 13725 both post to the add-card dialog; WM_APP_REPLY_VALUE marks the bank
    // check and WM_APP_REPLY_OK the result of adding.
    On<pb::BankCardCheckMsg_Response>(kBankCardCheck_13737, [](auto reply) {
        // A failed check changes nothing: the dialog keeps the bank it has.
        if (reply->responsemsg().rescode() == 0)
            PostAppMessage(AddCardDialog(), WM_APP_REPLY_VALUE, 0, 0, std::move(reply));
    });
}
