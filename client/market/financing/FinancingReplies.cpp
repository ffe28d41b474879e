/*
 * Routes each financing reply from the dispatcher to the window that needs it. The handlers look
 * up their target when the reply arrives, since the view or dialog that asked may be gone by then,
 * and a reply without a target is dropped. Some targets are called directly; others get the reply
 * as a posted message that takes over its ownership. The publish and fee replies also act outside
 * the view, on the orders pane and on the application's fee record.
 */
#include "market/financing/FinancingReplies.h"

#include "app/CclaimdeskApp.h"
#include "app/ViewRegistry.h"
#include "market/financing/CFinancingFormView.h"
#include "market/financing/DirectedSaleDlg.h"
#include "market/financing/PublishPane.h"
#include "net/AppMessage.h"
#include "net/AppMessageIds.h"
#include "net/Dispatcher.h"
#include "platform/text/TextCodec.h"

#include <QMetaObject>

namespace pb = com::quorvel::tc::common::buff;

namespace {

// Null when there is no application object or no such view, so callers test the result before
// using it.
CFinancingFormView* FinancingView()
{
    CclaimdeskApp* app = theAppPtr();
    return app ? app->GetViewOfClass<CFinancingFormView>() : nullptr;
}

template <class T> void OnFinancingReply(std::uint32_t code, void (*fn)(std::unique_ptr<T>))
{
    // Wraps a plain function as the dispatcher's callback and drops the second argument, which
    // none of these handlers uses.
    Dispatcher::Instance().RegisterReply<T>(code, [fn](std::unique_ptr<T> r, std::uint32_t) { fn(std::move(r)); });
}

void OnClaims(std::unique_ptr<pb::CanSaleCrdMsg_Response> reply)
{
    if (CFinancingFormView* view = FinancingView())
        view->FillList(*reply);
}

// The directed-customers dialog's replies reach it only while it is open.
template <int Msg, class T> void ToDirectedCustomers(std::unique_ptr<T> reply)
{
    // Posting lets this case return before the dialog handles the reply, which matters for 13753,
    // where the handler runs a modal picker.
    if (CSpecialDirectionDlg* dlg = CSpecialDirectionDlg::OpenDialog())
        PostAppMessage(dlg, Msg, 0, 0, std::move(reply));
}

void OnGroups(std::unique_ptr<pb::CustGroupMsg_Response> reply)
{
    if (CFinancingFormView* view = FinancingView())
        PostAppMessage(view->Pane(), WM_APP_CUST_GROUPS_REPLY, 0, 0, std::move(reply));
}

void OnPublish(std::unique_ptr<pb::SaleCrdMsg_Response> reply)
{
    const int code = reply->responsemsg().rescode();
    CFinancingFormView* view = FinancingView();
    if (code == 0) {
        if (view)
            view->Refresh();
        // The financing orders pane below, when it exists.
        CclaimdeskApp* app = theAppPtr();
        // The orders view is found by class name and refreshed through the meta-object, so this
        // code needs no header of it. Its Refresh must stay a slot or Q_INVOKABLE, or the call by
        // name finds nothing.
        if (const ViewClassInfo* cls = FindViewClass(QStringLiteral("CFinancingDownFormView")); cls && app)
            if (QWidget* orders = app->GetViewOfClass(cls->meta))
                QMetaObject::invokeMethod(orders, "Refresh");
        return;
    }
    if (code == 12 || code == 13) {
        // The view queues the binding prompt; this case does not wait for it.
        if (view)
            SendAppMessage(view, WM_APP_PAYEE_ACCOUNT_STATE, 0, 0, reply.get());
        return;
    }
    ShowInfoMessage(FromGbk(reply->responsemsg().resmsg()));
}

void OnFeeInfo(std::unique_ptr<pb::SaleCrdFeeInfoMsg_Response> reply)
{
    const auto& b = reply->rspbean();
    if (CclaimdeskApp* app = theAppPtr()) {
        SaleFeeInfo& f = app->m_saleFeeInfo;
        f.THIRDPAYID = b.thirdpayid();
        f.FEETYPE = b.feetype();
        f.MINAMOUNT = b.minamount();
        f.MAXAMOUNT = b.maxamount();
        f.FEE = b.fee();
        f.EFFTDATE = b.efftdate();
        f.EXPDATE = b.expdate();
        f.PAYTYPE = b.paytype();
        // Not taken from the reply: the rate is set to this fixed text each time fee information
        // arrives.
        f.FEERATE = "0.00";
        f.STARTLIMITMONEY = b.startlimitmoney();
        f.HIGHLIMITMONEY = b.highlimitmoney();
    }
    if (CFinancingFormView* view = FinancingView())
        view->Pane()->SetTransferLimits(FromGbk(b.startlimitmoney()), FromGbk(b.highlimitmoney()));
}

void OnTradeControl(std::unique_ptr<pb::CrdTradeControlMsg_Response> reply)
{
    // A refused request leaves the pane's trade control as it was, with no message to the user.
    if (reply->responsemsg().rescode() != 0)
        return;
    if (CFinancingFormView* view = FinancingView())
        view->Pane()->SetTradeControl(*reply);
}

} // namespace

const std::vector<std::uint32_t>& FinancingReplyCodes()
{
    // Holds the same seven codes that RegisterFinancingReplies registers; a change to one list
    // needs the same change in the other.
    static const std::vector<std::uint32_t> codes = { kCanSaleCrd_13751, kDirectionCust_13753, kCustGroup_13754,
        kSaleCrd_13755, kSaleCrdFeeInfo_13759, kPublishCust_13761, kCrdTradeControl_13763 };
    return codes;
}

void RegisterFinancingReplies()
{
    OnFinancingReply<pb::CanSaleCrdMsg_Response>(kCanSaleCrd_13751, OnClaims);
    OnFinancingReply<pb::DirectionCustMsg_Response>(
        kDirectionCust_13753, ToDirectedCustomers<WM_APP_REPLY_DETAIL, pb::DirectionCustMsg_Response>);
    OnFinancingReply<pb::CustGroupMsg_Response>(kCustGroup_13754, OnGroups);
    OnFinancingReply<pb::SaleCrdMsg_Response>(kSaleCrd_13755, OnPublish);
    OnFinancingReply<pb::SaleCrdFeeInfoMsg_Response>(kSaleCrdFeeInfo_13759, OnFeeInfo);
    OnFinancingReply<pb::PublishCustMsg_Response>(
        kPublishCust_13761, ToDirectedCustomers<WM_APP_REPLY_OK, pb::PublishCustMsg_Response>);
    OnFinancingReply<pb::CrdTradeControlMsg_Response>(kCrdTradeControl_13763, OnTradeControl);
}

void RegisterFinancingViews()
{
    RegisterView<CFinancingFormView>();
}
