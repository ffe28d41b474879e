/*
 * Routes server replies and pushes to the windows that show them. RegisterFinancingOrderReplies
 * ties a reply code to a small function through On, and a push code to a lambda built from the
 * kPushes table. ViewOf looks the window up when a message arrives, so views may come and go after
 * registration.
 */
#include "market/sellside/FinancingOrderReplies.h"

#include "app/CclaimdeskApp.h"
#include "market/financing/CFinancingFormView.h"
#include "market/sellside/CFinancingDownFormView.h"
#include "market/sellside/CViewTransferHoldCrdEle.h"
#include "net/Dispatcher.h"
#include "net/MsgTypes.h"
#include "platform/text/TextCodec.h"

#include "MyHoldCredit.pb.h"
#include "MyTradeInfo.pb.h"

namespace qvpb = com::quorvel::tc::common::buff;

namespace {

template <class V> V* ViewOf()
{
    CclaimdeskApp* app = theAppPtr();
    return app ? app->GetViewOfClass<V>() : nullptr;
}

// The handler receives the reply as a unique_ptr and so owns it. The reply is freed when the
// handler returns, so a view must have copied what it needs from it by then.
template <class T> void On(std::uint32_t code, void (*fn)(std::unique_ptr<T>))
{
    Dispatcher::Instance().RegisterReply<T>(code, [fn](std::unique_ptr<T> r, std::uint32_t) { fn(std::move(r)); });
}

void RefreshOrders()
{
    if (auto* pane = ViewOf<CFinancingDownFormView>())
        pane->Refresh();
}

void RefreshFinancing()
{
    if (auto* view = ViewOf<CFinancingFormView>())
        view->Refresh();
}

void OnSaling(std::unique_ptr<qvpb::SalingCrdMsg_Response> reply)
{
    if (auto* pane = ViewOf<CFinancingDownFormView>())
        pane->FillTransferingList(*reply);
}

void OnHistory(std::unique_ptr<qvpb::QueryPayOrderMsg_Response> reply)
{
    if (auto* pane = ViewOf<CFinancingDownFormView>())
        pane->FillHistoryList(*reply);
}

void OnCancelSale(std::unique_ptr<qvpb::CancelSaleCrdMsg_Response> reply)
{
    if (reply->responsemsg().rescode() != 0) {
        ShowInfoMessage(FromGbk(reply->responsemsg().resmsg()));
        return;
    }
    RefreshOrders();
    RefreshFinancing();
}

void OnHoldings(std::unique_ptr<qvpb::MyHoldCreditTransfer_Response> reply)
{
    if (auto* view = ViewOf<CViewTransferHoldCrdEle>())
        view->FillList(*reply);
}

struct Push {
    std::uint32_t code;
    const char* title;
    bool financingToo;
};
// A new push needs its row here and its code in FinancingOrderReplyCodes as well; the two lists
// are kept in step by hand.
constexpr Push kPushes[] = {
    { kPush_13118, "债权锁定提醒", false },
    { kPush_13121, "订单取消提醒", false },
    { kPush_13122, "融资过期提醒", true },
    { kPush_13123, "订单取消提醒", false },
    { kPush_13124, "系统提醒", true },
    { kPush_13126, "系统提醒", false },
};

} // namespace

const std::vector<std::uint32_t>& FinancingOrderReplyCodes()
{
    static const std::vector<std::uint32_t> codes = { kSalingCrd_13757, kQueryPayOrder_13760, kCancelSaleCrd_13756,
        kMyHoldCreditTransfer_13815, kPush_13118, kPush_13121, kPush_13122, kPush_13123, kPush_13124, kPush_13126 };
    return codes;
}

void RegisterFinancingOrderReplies()
{
    On<qvpb::SalingCrdMsg_Response>(kSalingCrd_13757, OnSaling);
    On<qvpb::QueryPayOrderMsg_Response>(kQueryPayOrder_13760, OnHistory);
    On<qvpb::CancelSaleCrdMsg_Response>(kCancelSaleCrd_13756, OnCancelSale);
    On<qvpb::MyHoldCreditTransfer_Response>(kMyHoldCreditTransfer_13815, OnHoldings);
    for (const Push& p : kPushes) {
        // Title and flag are copied into the lambda, which outlives this loop. The title is
        // converted from UTF-8 once, here, while the payload is GBK and is converted on each push.
        const QString title = QString::fromUtf8(p.title);
        const bool financingToo = p.financingToo;
        Dispatcher::Instance().Register(p.code, [title, financingToo](std::uint32_t, int, const std::string& text) {
            if (financingToo)
                RefreshFinancing();
            RefreshOrders();
            // The popup doesn't depend on the views: with neither window open the refreshes do
            // nothing and the text still appears.
            if (CclaimdeskApp* app = theAppPtr())
                app->ShowNewsPopup(title, FromGbk(text));
        });
    }
}
