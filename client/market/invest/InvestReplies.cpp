/*
 * Brings the answers and pushes of the buying side to the views that show them.
 * RegisterInvestReplies ties each code to a handler, and the handler looks its view up when the
 * message arrives, so a closed view means the message is dropped. A successful purchase or
 * cancellation starts new queries, whose answers return through the same handlers. A payment's
 * answer is posted on to the waiting dialog together with its ownership.
 */
#include "market/invest/InvestReplies.h"

#include "app/CSDIApp.h"
#include "app/CclaimdeskApp.h"
#include "app/MessageBox.h"
#include "app/ViewRegistry.h"
#include "market/invest/CInCompleteOrderDlg.h"
#include "market/invest/CInvestmentDownFormView.h"
#include "market/invest/CInvestmentFormView.h"
#include "market/invest/CPayInfoDlg.h"
#include "market/invest/CWaitReceiveDlg.h"
#include "net/AppMessage.h"
#include "net/AppMessageIds.h"
#include "net/Dispatcher.h"
#include "net/MsgTypes.h"
#include "platform/text/TextCodec.h"

#include "MyTradeInfo.pb.h"

namespace qvpb = com::quorvel::tc::common::buff;

namespace {

// Null stands both for a missing application object and for a view that is not open, so callers
// need a single test.
template <class V> V* InvestReplyViewOf()
{
    CSDIApp* app = CSDIApp::Instance();
    return app ? app->GetViewOfClass<V>() : nullptr;
}

// Adapts a plain function to the dispatcher: the code argument is dropped, and the function
// becomes the owner of the message.
template <class T> void OnInvestReply(std::uint32_t code, void (*fn)(std::unique_ptr<T>))
{
    Dispatcher::Instance().RegisterReply<T>(code, [fn](std::unique_ptr<T> r, std::uint32_t) { fn(std::move(r)); });
}

void QueryOrders()
{
    if (auto* pane = InvestReplyViewOf<CInvestmentDownFormView>())
        pane->IncompletePage()->QueryOrders();
}

void OnOffers(std::unique_ptr<qvpb::BuyOrderMsg_Response> reply)
{
    if (auto* view = InvestReplyViewOf<CInvestmentFormView>()) {
        view->FillList(*reply);
        view->UpdatePager(reply->pageinfo().total());
    }
}

void OnBuyAnswer(std::unique_ptr<qvpb::BuyCrdMsg_Response> reply)
{
    auto* view = InvestReplyViewOf<CInvestmentFormView>();
    if (!view)
        return;
    // The text is shown before the result code is tested, so a refusal and a success both reach
    // the customer.
    ShowMessage(view, FromGbk(reply->responsemsg().resmsg()), QStringLiteral("提示"), QMessageBox::Information);
    if (reply->responsemsg().rescode() != 0)
        return;
    // Looked up again because the view may have been closed while the message box was open; the
    // earlier pointer could dangle.
    if ((view = InvestReplyViewOf<CInvestmentFormView>()))
        view->QueryPage(0);
    // Outside the test above, since QueryOrders finds its own pane and works without the
    // investment view.
    QueryOrders();
}

void OnOrders(std::unique_ptr<qvpb::QueryPayOrderMsg_Response> reply)
{
    if (auto* pane = InvestReplyViewOf<CInvestmentDownFormView>())
        pane->FillIncompleteList(*reply);
}

void OnCancelAnswer(std::unique_ptr<qvpb::CancelOrderMsg_Response> reply)
{
    auto* pane = InvestReplyViewOf<CInvestmentDownFormView>();
    if (!pane)
        return;
    // Unlike a purchase, a cancellation shows the server's text only when it is refused; a success
    // is seen from the refreshed lists.
    if (reply->responsemsg().rescode() != 0) {
        ShowMessage(pane, FromGbk(reply->responsemsg().resmsg()), QStringLiteral("提示"), QMessageBox::Information);
        return;
    }
    pane->IncompletePage()->QueryOrders();
    if (auto* view = InvestReplyViewOf<CInvestmentFormView>())
        view->QueryPage(0);
}

void OnPayAnswer(std::unique_ptr<qvpb::PayOrderMsg_Response> reply)
{
    // This test comes first, so without the investment view neither the wait dialog nor the
    // refresh message gets anything.
    if (!InvestReplyViewOf<CInvestmentFormView>())
        return;
    // The payment wait dialog of the orders pane, when it still exists; without it the
    // reply goes.
    auto* pane = InvestReplyViewOf<CInvestmentDownFormView>();
    // The reply moves into the posted message and must not be used below this point.
    if (CPayInfoDlg* wait = pane ? pane->PayInfoDialog() : nullptr)
        PostAppMessage(wait, WM_APP_PAY_ORDER_REPLY, 0, 0, std::move(reply));
    // Sent whatever the payment's result, and also when no wait dialog exists.
    if (QWidget* active = GetActiveMainView())
        PostAppMessage(active, WM_APP_REFRESH);
}

void OnAwaitingTransferee(std::unique_ptr<qvpb::QueryPayOrderMsg_Response> reply)
{
    // The financing orders pane is found by its class name: it lives beside this code.
    const ViewClassInfo* cls = FindViewClass(QStringLiteral("CFinancingDownFormView"));
    CSDIApp* app = CSDIApp::Instance();
    // An unregistered class, a missing application object or a closed pane all end in null here,
    // and the reply is then dropped.
    QWidget* pane = cls && app ? app->GetViewOfClass(cls->meta) : nullptr;
    if (auto* page = pane ? pane->findChild<CWaitReceiveDlg*>() : nullptr)
        page->FillList(*reply);
}

} // namespace

const std::vector<std::uint32_t>& InvestReplyCodes()
{
    // Kept by hand beside the registrations: a code added to or removed from RegisterInvestReplies
    // must change here too.
    static const std::vector<std::uint32_t> codes = { kBuyOrder_13781, kBuyCrd_13782, kQueryPayOrder_13702,
        kCancelOrder_13705, kPush_13117, kPush_13125, kQueryPayOrder_13758, kPayOrder_13701 };
    return codes;
}

void RegisterInvestReplies()
{
    OnInvestReply<qvpb::BuyOrderMsg_Response>(kBuyOrder_13781, OnOffers);
    OnInvestReply<qvpb::BuyCrdMsg_Response>(kBuyCrd_13782, OnBuyAnswer);
    OnInvestReply<qvpb::QueryPayOrderMsg_Response>(kQueryPayOrder_13702, OnOrders);
    OnInvestReply<qvpb::CancelOrderMsg_Response>(kCancelOrder_13705, OnCancelAnswer);
    // Carries the same message type as 13702, so the code alone decides which list is filled.
    OnInvestReply<qvpb::QueryPayOrderMsg_Response>(kQueryPayOrder_13758, OnAwaitingTransferee);
    OnInvestReply<qvpb::PayOrderMsg_Response>(kPayOrder_13701, OnPayAnswer);
    // Text pushes: the payload is the text (GBK).
    Dispatcher::Instance().Register(kPush_13117, [](std::uint32_t, int, const std::string&) {
        if (auto* view = InvestReplyViewOf<CInvestmentFormView>())
            view->QueryPage(1);
    });
    Dispatcher::Instance().Register(kPush_13125, [](std::uint32_t, int, const std::string& payload) {
        QueryOrders();
        if (CclaimdeskApp* app = theAppPtr())
            app->ShowNewsPopup(QStringLiteral("系统提醒"), FromGbk(payload));
    });
}
