/*
 * Gathers the registrations of the ledger's parts behind two calls, one for reply cases and one
 * for views. The reply side first equips the application's claim windows, then adds each part's
 * cases.
 */
#include "ledger/LedgerArea.h"

#include "app/CclaimdeskApp.h"
#include "app/ViewRegistry.h"
#include "ledger/confirm/ConfirmArea.h"
#include "ledger/confirm/ConfirmReplies.h"
#include "ledger/declarations/CPayApplyView.h"
#include "ledger/declarations/DeclarationReplies.h"
#include "ledger/declarations/ViewCrdRecord.h"
#include "ledger/expiry/ExpiryReplies.h"
#include "ledger/holdings/HoldingsReplies.h"
#include "ledger/offsets/OffsetReplies.h"
#include "ledger/transfers/TransferRecordReplies.h"

void RegisterLedgerReplies()
{
    // The claim windows that pushed claim replies run are in place with the cases.
    if (CclaimdeskApp* app = theAppPtr())
        RegisterClaimDetailDialogs(*app);
    RegisterDeclarationReplies();
    RegisterConfirmReplies();
    RegisterHoldingsReplies();
    RegisterOffsetReplies();
    RegisterTransferRecordReplies();
    RegisterExpiryReplies();
}

void RegisterLedgerArea()
{
    // When RegisterArea returns false, none of the ledger's views is registered.
    if (!RegisterArea(QStringLiteral("ledger")))
        return;
    RegisterView<ViewCrdRecord>();
    RegisterView<CPayApplyView>();
    RegisterConfirmViews();
    RegisterHoldingsViews();
    RegisterOffsetViews();
    RegisterTransferRecordViews();
    RegisterExpiryViews();
}
