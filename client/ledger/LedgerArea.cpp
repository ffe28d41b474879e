#include "ledger/LedgerArea.h"

#include "app/ViewRegistry.h"
#include "ledger/CPayApplyView.h"
#include "ledger/DeclarationReplies.h"
#include "ledger/ViewCrdRecord.h"

void RegisterLedgerReplies()
{
    RegisterDeclarationReplies();
}

void RegisterLedgerArea()
{
    RegisterView<ViewCrdRecord>();
    RegisterView<CPayApplyView>();
}
