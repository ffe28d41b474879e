/*
 * Routes the replies of expiry management, by type code, to the view or dialog that shows them.
 * RegisterExpiryReplies pairs each code of ExpiryReplyCodes with a payload type and a handler. The
 * list and detail handlers look up their view when a reply arrives and fill it directly, while
 * export replies are posted to the view as WM_APP_EXPORT_REPLY. The two settlement dialogs are
 * reached through CExpireSecSettleView, which hands out the open one.
 */
#include "ledger/expiry/ExpiryReplies.h"

#include "app/ViewRegistry.h"
#include "ledger/LedgerReplyKit.h"
#include "ledger/expiry/CExpireMyIsSecTFView.h"
#include "ledger/expiry/CExpireRoleView.h"
#include "ledger/expiry/CExpireSecSetChangeDlg.h"
#include "ledger/expiry/CExpireSecSetDetailDlg.h"
#include "ledger/expiry/CExpireSecSettleView.h"
#include "net/AppMessageIds.h"
#include "net/MsgTypes.h"

using namespace ledgerreplies;

namespace {

using RoleReply = CExpireRoleView::Reply;
using SettleReply = CExpireSecSettleView::Reply;

// The three role views share one reply type, so the view is a template argument fixed at
// registration and not read from the reply. The handler owns the reply, which is freed on return
// whether or not a view took it.
template <class V> void OnRoleList(std::unique_ptr<RoleReply> reply)
{
    if (V* view = ViewOf<V>())
        view->FillList(*reply);
}

void OnClaims(std::unique_ptr<CExpireMyIsSecTFView::Reply> reply)
{
    if (auto* view = ViewOf<CExpireMyIsSecTFView>())
        view->FillList(*reply);
}

void OnSettlements(std::unique_ptr<SettleReply> reply)
{
    if (auto* view = ViewOf<CExpireSecSettleView>())
        view->FillList(*reply);
}

// Replies for a dialog that has closed are dropped.
void OnSettleDetail(std::unique_ptr<CExpireSecSetDetailDlg::Reply> reply)
{
    auto* view = ViewOf<CExpireSecSettleView>();
    // Without a view the conditional yields nullptr, so DetailDialog is not called on a null
    // pointer.
    if (CExpireSecSetDetailDlg* dlg = view ? view->DetailDialog() : nullptr)
        dlg->FillDetail(*reply);
}

void OnSettleChanges(std::unique_ptr<CExpireSecSetChangeDlg::Reply> reply)
{
    auto* view = ViewOf<CExpireSecSettleView>();
    if (CExpireSecSetChangeDlg* dlg = view ? view->ChangeDialog() : nullptr)
        dlg->FillDetail(*reply);
}

} // namespace

const std::vector<std::uint32_t>& ExpiryReplyCodes()
{
    // These are the same eleven codes that RegisterExpiryReplies handles, so a code added to one
    // belongs in the other. The vector is built on the first call and the returned reference stays
    // valid afterwards.
    static const std::vector<std::uint32_t> codes = { kExpireManagementList_13550, kExpireManagementList_13551,
        kExpireManagementList_13552, kExpireManagementList_13553, kExpireManagementList_13554,
        kExpireManagementList_13555, kExpireSecCrdList_13556, kExpireSecCrdList_13557, kExpireSecSettleDatile_13558,
        kExpireSecSettleChange_13559, kExpireSecCrdList_13560 };
    return codes;
}

void RegisterExpiryReplies()
{
    On<RoleReply>(kExpireManagementList_13550, OnRoleList<CExpireMyIsCreditorView>);
    On<RoleReply>(kExpireManagementList_13551, OnRoleList<CExpireMyIsDebtorView>);
    On<RoleReply>(kExpireManagementList_13552, OnRoleList<CExpireMyIsGuarantorView>);
    // The exports run their save dialog from a posted message, never inside the case.
    On<RoleReply>(kExpireManagementList_13553, PostToView<CExpireMyIsCreditorView, WM_APP_EXPORT_REPLY, RoleReply>);
    On<RoleReply>(kExpireManagementList_13554, PostToView<CExpireMyIsDebtorView, WM_APP_EXPORT_REPLY, RoleReply>);
    On<RoleReply>(kExpireManagementList_13555, PostToView<CExpireMyIsGuarantorView, WM_APP_EXPORT_REPLY, RoleReply>);
    On<CExpireMyIsSecTFView::Reply>(kExpireSecCrdList_13556, OnClaims);
    On<SettleReply>(kExpireSecCrdList_13557, OnSettlements);
    On<CExpireSecSetDetailDlg::Reply>(kExpireSecSettleDatile_13558, OnSettleDetail);
    On<CExpireSecSetChangeDlg::Reply>(kExpireSecSettleChange_13559, OnSettleChanges);
    // 13560 carries the same SettleReply as 13557; only the code decides that it is exported and
    // not listed.
    On<SettleReply>(kExpireSecCrdList_13560, PostToView<CExpireSecSettleView, WM_APP_EXPORT_REPLY, SettleReply>);
}

void RegisterExpiryViews()
{
    RegisterView<CExpireMyIsCreditorView>();
    RegisterView<CExpireMyIsDebtorView>();
    RegisterView<CExpireMyIsGuarantorView>();
    RegisterView<CExpireMyIsSecTFView>();
    RegisterView<CExpireSecSettleView>();
}
