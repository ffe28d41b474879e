#include "ledger/LedgerArea.h"

#include "app/CclaimdeskApp.h"
#include "app/ViewRegistry.h"
#include "ledger/CPayApplyView.h"
#include "ledger/ConfirmArea.h"
#include "ledger/ConfirmReplies.h"
#include "ledger/DeclarationReplies.h"
#include "ledger/ExpiryReplies.h"
#include "ledger/HoldingsReplies.h"
#include "ledger/OffsetReplies.h"
#include "ledger/TransferRecordReplies.h"
#include "ledger/ViewCrdRecord.h"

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
