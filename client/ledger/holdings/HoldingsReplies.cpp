/*
 * Ties reply codes to typed handlers and registers the two views those handlers serve. A handler
 * looks its view up when the reply arrives, so nothing here holds a view pointer. Four holdings
 * codes share one message type; the code picks the route, and the posted ones reach the view under
 * different message ids.
 */
#include "ledger/holdings/HoldingsReplies.h"

#include "app/ViewRegistry.h"
#include "ledger/LedgerReplyKit.h"
#include "ledger/holdings/CViewAccountDetail.h"
#include "ledger/holdings/CViewIamInvestor.h"
#include "net/AppMessageIds.h"

#include "MyHoldCredit.pb.h"

namespace pb = com::quorvel::tc::common::buff;

using namespace ledgerreplies;

namespace {

void OnAccountDetails(std::unique_ptr<pb::MyAccountDetailMsg_Response> reply)
{
    // The rows go in first, then the pager gets the record total; a reply without page information
    // counts as a total of 0.
    if (CViewAccountDetail* view = ViewOf<CViewAccountDetail>()) {
        view->FillList(*reply);
        view->UpdatePager(reply->has_pageinfo() ? reply->pageinfo().total() : 0);
    }
}

void OnHoldings(std::unique_ptr<pb::CustHoldCrdMsg_Response> reply)
{
    if (CViewIamInvestor* view = ViewOf<CViewIamInvestor>())
        view->FillList(*reply);
}

} // namespace

const std::vector<std::uint32_t>& HoldingsReplyCodes()
{
    // Built once, on the first call. The list is kept by hand beside RegisterHoldingsReplies, so a
    // code added there must be added here too.
    static const std::vector<std::uint32_t> codes
        = { kMyAccountDetail_13013, kCustHoldCrd_13014, kMyAccountDetail_13034, kCustHoldCrd_13035,
              kCustHoldDetail_13045, kMyAccountPrint_13061, kCustHoldCrd_13574, kCustHoldCrd_13575 };
    return codes;
}

void RegisterHoldingsReplies()
{
    using Holdings = pb::CustHoldCrdMsg_Response;
    On<pb::MyAccountDetailMsg_Response>(kMyAccountDetail_13013, OnAccountDetails);
    On<Holdings>(kCustHoldCrd_13014, OnHoldings);
    On<pb::MyAccountDetailMsg_Response>(
        kMyAccountDetail_13034, PostToView<CViewAccountDetail, WM_APP_EXPORT_REPLY, pb::MyAccountDetailMsg_Response>);
    On<Holdings>(kCustHoldCrd_13035, PostToView<CViewIamInvestor, WM_APP_EXPORT_REPLY, Holdings>);
    On<pb::CustHoldDetailMsg_Response>(
        kCustHoldDetail_13045, PostToView<CViewIamInvestor, WM_APP_HOLD_DETAIL_REPLY, pb::CustHoldDetailMsg_Response>);
    On<pb::MyAccountPrintMsg_Response>(
        kMyAccountPrint_13061, PostToView<CViewAccountDetail, WM_APP_PRINT_REPLY, pb::MyAccountPrintMsg_Response>);
    // Voucher and certificate answers have the same type, so the message id tells the view which
    // one came.
    On<Holdings>(kCustHoldCrd_13574, PostToView<CViewIamInvestor, WM_APP_REPLY_ATTACHMENT, Holdings>);
    On<Holdings>(kCustHoldCrd_13575, PostToView<CViewIamInvestor, WM_APP_REPLY_RECORDS, Holdings>);
}

void RegisterHoldingsViews()
{
    RegisterView<CViewIamInvestor>();
    RegisterView<CViewAccountDetail>();
}
