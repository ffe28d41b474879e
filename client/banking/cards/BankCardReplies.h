#pragma once
// The dispatcher cases of the receiving bank cards: the account list (13722), the
// results of adding, deleting and making default (13725, 13726, 13733), the province and
// city lists (13728, 13729), the bank list of the picker (13732) and the card's bank
// check (13737); the withholding list (13721), binding (13723), unbinding (13724), the
// quick payment's banks (13727) and the card photo's upload (13076). A reply whose window
// is not open is dropped.
#include <functional>

class CMyBankCardFormView;

void RegisterBankCardReplies();

namespace BankCardReplyHooks {
// How the cases find the bank-card view (default: the application's view of that class).
void SetViewLookup(std::function<CMyBankCardFormView*()> lookup);
} // namespace BankCardReplyHooks
