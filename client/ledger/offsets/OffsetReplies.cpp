/*
 * Carries the server's replies about offsets to the view or window that shows them.
 * RegisterOffsetReplies ties each reply code to a handler, which owns the reply and looks its
 * target up on arrival, so a list or detail reply whose target has gone is simply dropped. Detail
 * replies take one step more, from the view to the window it is running. Contract replies are
 * passed on whole to HandleCreditContractReply. OffsetReplyCodes repeats the registered codes, so
 * the two must change together.
 */
#include "ledger/offsets/OffsetReplies.h"

#include "app/CclaimdeskApp.h"
#include "app/ViewRegistry.h"
#include "files/CoreReplies.h"
#include "ledger/offsets/CCrdOffSetConfirmDlg.h"
#include "ledger/offsets/CCrdOffSetConfirmView.h"
#include "ledger/offsets/CCrdOffsetRecordDlg.h"
#include "ledger/offsets/CCrdOffsetRecordView.h"
#include "net/Dispatcher.h"

#include "MyRecvAndPay.pb.h"
#include "MyTradeInfo.pb.h"

namespace qvpb = com::quorvel::tc::common::buff;

namespace {

// Null when there is no application object or no such view, so every caller tests the result.
template <class V> V* OffsetReplyView()
{
    CclaimdeskApp* app = theAppPtr();
    return app ? app->GetViewOfClass<V>() : nullptr;
}

// The dispatcher also passes a number with each reply; the lambda drops it, so the handlers take
// just the reply.
template <class T> void OnOffsetReply(std::uint32_t code, void (*fn)(std::unique_ptr<T>))
{
    Dispatcher::Instance().RegisterReply<T>(code, [fn](std::unique_ptr<T> r, std::uint32_t) { fn(std::move(r)); });
}

void OffsetReplyOnConfirmList(std::unique_ptr<qvpb::MyOffSetConfirmMsg_Response> reply)
{
    if (auto* view = OffsetReplyView<CCrdOffSetConfirmView>())
        view->FillList(*reply);
}

void OnConfirmDetail(std::unique_ptr<qvpb::MyOffSetConfirmDetailMsg_Response> reply)
{
    auto* view = OffsetReplyView<CCrdOffSetConfirmView>();
    CCrdOffSetConfirmDlg* dlg = view ? view->ConfirmDialog() : nullptr;
    // A reply without detail entries leaves the window as it stands.
    if (dlg && reply->offsetconfirmdetail_size() > 0)
        dlg->FillDetail(*reply);
}

void OnSignResult(std::unique_ptr<qvpb::OffSetSignConfirmSignMsg_Response> reply)
{
    auto* view = OffsetReplyView<CCrdOffSetConfirmView>();
    if (!view)
        return;
    // The window hears of every result, good or bad, before the list is touched.
    if (CCrdOffSetConfirmDlg* dlg = view->ConfirmDialog())
        dlg->OnSignResult(*reply);
    // Only result code 0 reloads the list, even if the window has closed meanwhile. QueryPage is
    // used rather than QueryFirstPage so the user stays on the current page.
    if (reply->responsemsg().rescode() == 0)
        view->QueryPage();
}

void OnRecordList(std::unique_ptr<qvpb::OffSetRecordMsg_Response> reply)
{
    if (auto* view = OffsetReplyView<CCrdOffsetRecordView>())
        view->FillList(*reply);
}

void OnRecordDetail(std::unique_ptr<qvpb::OffSetRecordInfo_Response> reply)
{
    auto* view = OffsetReplyView<CCrdOffsetRecordView>();
    // The window may have been closed before its details came; RecordDialog is then null.
    if (CCrdOffsetRecordDlg* dlg = view ? view->RecordDialog() : nullptr)
        dlg->FillDetail(*reply);
}

void OnContract(std::unique_ptr<qvpb::CreditContractMsg_Response> reply)
{
    HandleCreditContractReply(std::move(reply));
}

} // namespace

const std::vector<std::uint32_t>& OffsetReplyCodes()
{
    // Built on the first call and kept for the life of the program, so the returned reference
    // stays valid.
    static const std::vector<std::uint32_t> codes = { kMyOffSetConfirm_13515, kMyOffSetConfirmDetail_13516,
        kOffSetSignConfirmSign_13517, kOffSetRecord_13527, kOffSetRecordInfo_13528, kCreditContract_13534 };
    return codes;
}

void RegisterOffsetReplies()
{
    OnOffsetReply<qvpb::MyOffSetConfirmMsg_Response>(kMyOffSetConfirm_13515, OffsetReplyOnConfirmList);
    OnOffsetReply<qvpb::MyOffSetConfirmDetailMsg_Response>(kMyOffSetConfirmDetail_13516, OnConfirmDetail);
    OnOffsetReply<qvpb::OffSetSignConfirmSignMsg_Response>(kOffSetSignConfirmSign_13517, OnSignResult);
    OnOffsetReply<qvpb::OffSetRecordMsg_Response>(kOffSetRecord_13527, OnRecordList);
    OnOffsetReply<qvpb::OffSetRecordInfo_Response>(kOffSetRecordInfo_13528, OnRecordDetail);
    OnOffsetReply<qvpb::CreditContractMsg_Response>(kCreditContract_13534, OnContract);
}

void RegisterOffsetViews()
{
    RegisterView<CCrdOffSetConfirmView>();
    RegisterView<CCrdOffsetRecordView>();
}
