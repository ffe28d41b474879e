/*
 * Connects the reply codes of the claim and debt declarations to typed handlers that look up the
 * view concerned when a reply arrives and pass it on. Save, change and detail replies share
 * templates that differ only in the view class, so payables and receivable records follow the same
 * path. The picker and the offset-service check also depend on application state, the open dialog
 * and the stored requester, read on arrival and not when the request was sent.
 * RegisterDeclarationReplies installs the handlers, and DeclarationReplyCodes lists the same codes
 * by hand, so a new reply needs an entry in both.
 */
#include "ledger/declarations/DeclarationReplies.h"

#include "app/CclaimdeskApp.h"
#include "app/Decimal.h"
#include "app/MessageBox.h"
#include "files/CoreReplies.h"
#include "frame/SessionRequests.h"
#include "ledger/declarations/CDlgSelectCustInfo.h"
#include "ledger/declarations/CPayApplyView.h"
#include "ledger/declarations/ViewCrdRecord.h"
#include "net/AppMessage.h"
#include "net/AppMessageIds.h"
#include "net/Dispatcher.h"
#include "net/MsgTypes.h"
#include "platform/text/TextCodec.h"

#include "MyRecvAndPay.pb.h"
#include "MyTradeInfo.pb.h"

namespace pb = com::quorvel::tc::common::buff;

namespace {

// Looked up anew for each reply, so no handler keeps a view pointer between replies. The result is
// null without an application object, and callers test it before use.
template <class V> V* View()
{
    CclaimdeskApp* app = theAppPtr();
    return app ? app->GetViewOfClass<V>() : nullptr;
}

void Refused(QWidget* owner, const pb::ResponseBean& result)
{
    ShowMessage(owner, FromGbk(result.resmsg()), QStringLiteral("提示"), QMessageBox::Warning);
}

template <class T> void OnDeclarationReply(std::uint32_t code, std::function<void(std::unique_ptr<T>, std::uint32_t)> fn)
{
    Dispatcher::Instance().RegisterReply<T>(code, std::move(fn));
}

// 13511 / 13522: the form's result, the list again and the upload. Without the view
// no new local file is uploaded: only the view knows which file its form chose.
template <class V> void OnSaveReply(std::unique_ptr<pb::SaveRecvAndPayMsg_Response> reply, bool fromFirstPage)
{
    // The view takes ownership of the reply whatever its result code is; this function tests the
    // code only on the path without a view.
    if (V* view = View<V>()) {
        view->OnSaveReply(std::move(reply), fromFirstPage);
        return;
    }
    if (reply->responsemsg().rescode() == 0)
        CDeclarationListView::StartUploads(std::move(reply), QString());
}

// 13512, 13514, 13532, 13533: refused -> RESMSG owned by the active view; done -> the
// active view's list again when it is the view of the code.
template <class V> void OnRecordChanged(std::unique_ptr<pb::MyRecvAndPayMsg_Response> reply)
{
    QWidget* active = GetActiveMainView();
    if (reply->responsemsg().rescode() != 0) {
        Refused(active, reply->responsemsg());
        return;
    }
    // qobject_cast yields null for a null pointer or another class, so a reply that arrives after
    // the user has moved to a different page queries nothing.
    if (auto* view = qobject_cast<V*>(active))
        view->QueryPage();
}

// 13513 / 13524: the record into the view's form, then the form's run.
template <class V> void OnDetail(std::unique_ptr<pb::MyRecvAndPayMsg_Response> reply)
{
    V* view = View<V>();
    // LoadDetail must finish with the reply here, because the reply is destroyed when this
    // function returns and the form runs later from the posted message. The 1 sets this message
    // apart from the 0 that the service check posts under the same id.
    if (view && view->LoadDetail(*reply))
        PostAppMessage(view, WM_APP_REPLY_DETAIL, 1);
}

void OnServiceCheck(std::unique_ptr<pb::CancelSaleCrdMsg_Response> reply)
{
    CclaimdeskApp* app = theAppPtr();
    // Without an application object the requester is -1, which matches no case below.
    const int requester = app ? app->m_nServiceCheckRequester : -1;
    // ERRORMSG read as atoi reads it: 1 or more means the service is open.
    if (Decimal::Leading(reply->errormsg()).ToInt64() >= 1) {
        // Requester 0 is answered by a message to whichever main view is active now; 1 and 2
        // resume the re-declaration in one particular view, if it is there.
        switch (requester) {
        case 0:
            PostAppMessage(GetActiveMainView(), WM_APP_REPLY_DETAIL, 0, 0);
            break;
        case 1:
            if (auto* view = View<ViewCrdRecord>())
                view->ReDeclareSelected();
            break;
        case 2:
            if (auto* view = View<CPayApplyView>())
                view->ReDeclareSelected();
            break;
        default:
            break;
        }
        return;
    }
    // Reached for any number below 1. Text without leading digits counts as 0, so it also leads to
    // this question.
    if (AskYesNo(OffsetConfirmOwner(), QStringLiteral("您尚未开通此项服务，是否立即开通？")))
        RequestOffsetServiceOpening();
}

} // namespace

// Built on the first call and kept for the life of the program, so the returned reference stays
// valid.
const std::vector<std::uint32_t>& DeclarationReplyCodes()
{
    static const std::vector<std::uint32_t> codes = { kMyRecvAndPay_13510, kSaveRecvAndPay_13511, kMyRecvAndPay_13512,
        kMyRecvAndPay_13513, kMyRecvAndPay_13514, kMyRecvAndPay_13521, kSaveRecvAndPay_13522, kMyRecvAndPay_13524,
        kSelectCustInfo_13526, kCancelSaleCrd_13530, kMyRecvAndPay_13532, kMyRecvAndPay_13533 };
    return codes;
}

void RegisterDeclarationReplies()
{
    using ListReply = pb::MyRecvAndPayMsg_Response;
    using SaveReply = pb::SaveRecvAndPayMsg_Response;

    // Payables.
    OnDeclarationReply<ListReply>(kMyRecvAndPay_13510, [](std::unique_ptr<ListReply> r, std::uint32_t) {
        if (auto* view = View<CPayApplyView>())
            view->FillList(*r);
    });
    OnDeclarationReply<SaveReply>(kSaveRecvAndPay_13511,
        [](std::unique_ptr<SaveReply> r, std::uint32_t) { OnSaveReply<CPayApplyView>(std::move(r), false); });
    for (std::uint32_t code : { kMyRecvAndPay_13512, kMyRecvAndPay_13514 })
        OnDeclarationReply<ListReply>(
            code, [](std::unique_ptr<ListReply> r, std::uint32_t) { OnRecordChanged<CPayApplyView>(std::move(r)); });
    OnDeclarationReply<ListReply>(kMyRecvAndPay_13513, [](std::unique_ptr<ListReply> r, std::uint32_t) {
        // A reply without records ends here, so LoadDetail is not called and no form is opened.
        if (r->recvandpaylist_size() > 0)
            OnDetail<CPayApplyView>(std::move(r));
    });

    // Receivable records.
    OnDeclarationReply<ListReply>(kMyRecvAndPay_13521, [](std::unique_ptr<ListReply> r, std::uint32_t) {
        if (auto* view = View<ViewCrdRecord>())
            view->FillList(*r);
    });
    OnDeclarationReply<SaveReply>(kSaveRecvAndPay_13522,
        [](std::unique_ptr<SaveReply> r, std::uint32_t) { OnSaveReply<ViewCrdRecord>(std::move(r), true); });
    OnDeclarationReply<ListReply>(kMyRecvAndPay_13524,
        [](std::unique_ptr<ListReply> r, std::uint32_t) { OnDetail<ViewCrdRecord>(std::move(r)); });
    for (std::uint32_t code : { kMyRecvAndPay_13532, kMyRecvAndPay_13533 })
        OnDeclarationReply<ListReply>(
            code, [](std::unique_ptr<ListReply> r, std::uint32_t) { OnRecordChanged<ViewCrdRecord>(std::move(r)); });

    // The customer picker, reached only while it runs.
    OnDeclarationReply<pb::SelectCustInfoMsg_Response>(
        kSelectCustInfo_13526, [](std::unique_ptr<pb::SelectCustInfoMsg_Response> r, std::uint32_t) {
            CclaimdeskApp* app = theAppPtr();
            // A reply that comes after the picker has closed finds null here and is dropped.
            auto* picker = app ? qobject_cast<CDlgSelectCustInfo*>(app->m_pSelectCustDlg.data()) : nullptr;
            if (!picker)
                return;
            picker->FillList(*r);
            // Runs after FillList, so that an empty result shows a total of 0 and the pager is
            // redrawn to match.
            if (r->custinfolist_size() == 0) {
                picker->SetTotal(0);
                picker->UpdatePager();
            }
        });

    // Is the offset service open?
    OnDeclarationReply<pb::CancelSaleCrdMsg_Response>(kCancelSaleCrd_13530,
        [](std::unique_ptr<pb::CancelSaleCrdMsg_Response> r, std::uint32_t) { OnServiceCheck(std::move(r)); });
}
