/*
 * Connects the deal-record and investment-report views to their replies and registers their
 * classes so that they can be looked up.
 */
#include "market/records/RecordReplies.h"

#include "app/CclaimdeskApp.h"
#include "app/ViewRegistry.h"
#include "market/records/CViewDealRecord.h"
#include "market/records/CViewInvestReport.h"
#include "net/Dispatcher.h"

namespace {

template <class V> V* RecordReplyViewOf()
{
    CclaimdeskApp* app = theAppPtr();
    return app ? app->GetViewOfClass<V>() : nullptr;
}

// The reply fills view V's list; dropped when V does not exist.
template <class V> void FillView(std::uint32_t code)
{
    // V::Reply picks the message type, so a view used here must declare Reply and a matching
    // FillList. The view is looked up on arrival, not at registration.
    Dispatcher::Instance().RegisterReply<typename V::Reply>(
        code, [](std::unique_ptr<typename V::Reply> reply, std::uint32_t) {
            if (V* view = RecordReplyViewOf<V>())
                view->FillList(*reply);
        });
}

} // namespace

const std::vector<std::uint32_t>& RecordReplyCodes()
{
    // Must name the same codes as RegisterRecordReplies below.
    static const std::vector<std::uint32_t> codes = { kDealRecordNew_13824, kDealRecordNew_13825 };
    return codes;
}

void RegisterRecordReplies()
{
    FillView<CViewDealRecord>(kDealRecordNew_13824);
    FillView<CViewInvestReport>(kDealRecordNew_13825);
}

void RegisterRecordViews()
{
    RegisterView<CViewDealRecord>();
    RegisterView<CViewInvestReport>();
}
