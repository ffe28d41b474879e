#include "banking/BankingArea.h"

#include "app/ViewRegistry.h"
#include "banking/BankCardReplies.h"
#include "banking/CMyBankCardFormView.h"

void RegisterBankingReplies()
{
    RegisterBankCardReplies();
}

void RegisterBankingArea()
{
    RegisterView<CMyBankCardFormView>();
}
