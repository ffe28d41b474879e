#include "banking/BankingArea.h"

#include "app/CclaimdeskApp.h"
#include "app/ViewRegistry.h"
#include "banking/CMyMoneyView.h"
#include "banking/cards/BankCardReplies.h"
#include "banking/cards/CMyBankCardFormView.h"
#include "banking/customers/CFavoriteCustView.h"
#include "banking/customers/CMerchantQueryView.h"
#include "banking/customers/CViewVocherLook.h"
#include "banking/customers/CViewVoucherFinancial.h"
#include "banking/customers/CustomerReplies.h"
#include "net/AppMessage.h"
#include "net/AppMessageIds.h"
#include "net/Dispatcher.h"

namespace {

// 13784: only for the funds view while it is the active view; the view shows the
// custody-upgrade notice (a modal box) from its own event, never inside this case.
void OnMyMoney(std::unique_ptr<CMyMoneyView::Reply> reply, std::uint32_t)
{
    if (auto* view = qobject_cast<CMyMoneyView*>(GetActiveMainView()))
        PostAppMessage(view, WM_APP_REPLY_DETAIL, 0, 0, std::move(reply));
}

} // namespace

void RegisterBankingReplies()
{
    RegisterBankCardReplies();
    RegisterCustomerReplies();
    Dispatcher::Instance().RegisterReply<CMyMoneyView::Reply>(kMyMoney_13784, OnMyMoney);
}

void RegisterBankingArea()
{
    if (!RegisterArea(QStringLiteral("banking")))
        return;
    RegisterView<CMyBankCardFormView>();
    RegisterView<CMyMoneyView>();
    RegisterView<CFavoriteCustView>();
    RegisterView<CMerchantQueryView>();
    RegisterView<CViewVocherLook>();
    RegisterView<CViewVoucherFinancial>();
}

const std::vector<std::uint32_t>& BankingReplyCodes()
{
    static const std::vector<std::uint32_t> codes = { kMyMoney_13784 };
    return codes;
}
