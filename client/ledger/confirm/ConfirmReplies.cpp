/*
 * Connects eight reply codes to their handlers. Registration wraps each handler through On for the
 * Dispatcher, which later calls it with an owned, typed reply. The confirmation list and the
 * decision's answer act directly on the active confirmation view; the others are posted as
 * application messages. The active view is looked up when a reply arrives, not when its request
 * was sent, so handlers must cope with a different view being there.
 */
#include "ledger/confirm/ConfirmReplies.h"

#include "app/ReplyWaiter.h"

#include "app/CclaimdeskApp.h"
#include "app/MessageBox.h"
#include "ledger/confirm/CConfirmViewBase.h"
#include "net/AppMessage.h"
#include "net/AppMessageIds.h"
#include "net/Dispatcher.h"
#include "platform/text/TextCodec.h"

#include "MyRecvAndPay.pb.h"
#include "MyTradeInfo.pb.h"

#include <QDialog>

namespace qvpb = com::quorvel::tc::common::buff;

namespace {

// Adapts a plain function to the dispatcher's callback and drops the second argument, which no
// handler here uses. T must be the reply type that belongs to the code.
template <class T> void On(std::uint32_t code, void (*fn)(std::unique_ptr<T>))
{
    Dispatcher::Instance().RegisterReply<T>(code, [fn](std::unique_ptr<T> r, std::uint32_t) { fn(std::move(r)); });
}

// The reply goes to the active view as it is, whatever its result (the view judges).
template <class T, int Msg> void PostToActiveView(std::unique_ptr<T> reply)
{
    // The message takes over the reply, so nothing may use it here after the post.
    PostAppMessage(GetActiveMainView(), Msg, 0, 0, std::move(reply));
}

// Null when there is no active view or it is of another kind; a list reply is then dropped.
CConfirmViewBase* ActiveConfirmView()
{
    return qobject_cast<CConfirmViewBase*>(GetActiveMainView());
}

void OnConfirmList(std::unique_ptr<qvpb::MyRecvAndPayMsg_Response> reply)
{
    if (CConfirmViewBase* view = ActiveConfirmView())
        view->FillList(*reply);
}

void OnDecision(std::unique_ptr<qvpb::MyAccountPayMsg_Response> reply)
{
    QWidget* view = GetActiveMainView();
    const auto& res = reply->responsemsg();
    // A refused decision returns before the close below, so the confirmation window keeps what the
    // customer entered.
    if (res.rescode() != 0) {
        ShowMessage(view, FromGbk(res.resmsg()), QStringLiteral("提示"), QMessageBox::Warning);
        return;
    }
    if (CConfirmViewBase* confirm = qobject_cast<CConfirmViewBase*>(view)) {
        confirm->CloseConfirmDialog();
        // The list on screen was loaded before the decision, so the page is asked for again to
        // pick up the record's new state.
        confirm->QueryPage();
    }
}

// The withholding letter goes to the window that asked for it while it waits (the bank-card
// view, whichever view is active), else to the active view.
void OnWithholdingText(std::unique_ptr<qvpb::WithholdingProtocolMsg_Response> reply)
{
    QObject* waiter = ReplyWaiter::Take(kWithholdingProtocol_13730);
    // The letter and the disclosure text share one message and differ in its first parameter: 0
    // here, 1 in OnDisclosure. Only the text travels, converted to UTF-8; the reply itself ends
    // with this handler.
    PostAppMessage(waiter ? waiter : GetActiveMainView(), WM_APP_REPLY_TEXT, 0, 0, nullptr, GbkToUtf8(reply->myhtml()));
}

void OnDisclosure(std::unique_ptr<qvpb::CrdDisclosureMsg_Response> reply)
{
    const auto& res = reply->responsemsg();
    if (res.rescode() != 0) {
        // Owned by the claim-information window while it is open, else by the main window.
        CclaimdeskApp* app = theAppPtr();
        // Existing() can give null, and a window that is merely hidden is passed over as owner
        // too.
        QWidget* info = app ? app->m_dlgCreditBaseInfo.Existing() : nullptr;
        QWidget* owner = info && info->isVisible() ? info : (app ? app->MessageOwner() : nullptr);
        ShowMessage(owner, FromGbk(res.resmsg()), QStringLiteral("提示"), QMessageBox::Warning);
        return;
    }
    PostAppMessage(GetActiveMainView(), WM_APP_REPLY_TEXT, 1, 0, nullptr, GbkToUtf8(reply->myhtml()));
}

} // namespace

const std::vector<std::uint32_t>& ConfirmReplyCodes()
{
    // Kept by hand next to the registrations below, so a code added there belongs here as well.
    // Being static, the vector outlives the call and the returned reference stays valid.
    static const std::vector<std::uint32_t> codes
        = { kMyRecvAndPay_13518, kMyAccountPay_13519, kMyAccountPay_13520, kGetOrderDetail_13708, kDealRecord_13710,
              kWithholdingProtocol_13730, kCrdDisclosure_13735, kCanSaleCrdDetail_13752 };
    return codes;
}

void RegisterConfirmReplies()
{
    On<qvpb::MyRecvAndPayMsg_Response>(kMyRecvAndPay_13518, OnConfirmList);
    // 13519 and 13520 share a reply type but not a meaning: the first brings a record for the
    // view, the second the answer to a decision.
    On<qvpb::MyAccountPayMsg_Response>(
        kMyAccountPay_13519, PostToActiveView<qvpb::MyAccountPayMsg_Response, WM_APP_REPLY_RECORD>);
    On<qvpb::MyAccountPayMsg_Response>(kMyAccountPay_13520, OnDecision);
    On<qvpb::GetOrderDetailMsg_Response>(
        kGetOrderDetail_13708, PostToActiveView<qvpb::GetOrderDetailMsg_Response, WM_APP_REPLY_RECORD>);
    On<qvpb::DealRecordMsg_Response>(
        kDealRecord_13710, PostToActiveView<qvpb::DealRecordMsg_Response, WM_APP_REPLY_RECORDS>);
    On<qvpb::WithholdingProtocolMsg_Response>(kWithholdingProtocol_13730, OnWithholdingText);
    On<qvpb::CrdDisclosureMsg_Response>(kCrdDisclosure_13735, OnDisclosure);
    On<qvpb::CanSaleCrdDetailMsg_Response>(
        kCanSaleCrdDetail_13752, PostToActiveView<qvpb::CanSaleCrdDetailMsg_Response, WM_APP_REPLY_DETAIL>);
}
