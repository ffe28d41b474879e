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
    if (CclaimdeskApp* app = theAppPtr())
        CreateClaimDetailDialogs(*app);
    RegisterHoldingsViews();
    RegisterOffsetViews();
    RegisterTransferRecordViews();
    RegisterExpiryViews();
}
