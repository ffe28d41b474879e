/*
 * Routes the server replies of an outgoing transfer, by message code, to the dialog that is
 * current when they arrive. RegisterTransferReplies binds the codes; each handler owns its reply
 * and looks the dialog up afresh, since it may have closed meanwhile. The fee, registration and
 * final handlers take a nonzero rescode as a refusal and show the server's text. Accepted replies
 * update the dialog directly or post it a message that moves the chain on, and an accepted final
 * reply also refreshes the host view.
 */
#include "market/transfer/TransferReplies.h"

#include "app/MessageBox.h"
#include "market/transfer/CDlgCustSel.h"
#include "market/transfer/CDlgTransferregEleConfirm.h"
#include "market/transfer/TransferDialogRunner.h"
#include "net/AppMessage.h"
#include "net/AppMessageIds.h"
#include "net/Dispatcher.h"
#include "net/MsgTypes.h"
#include "platform/text/TextCodec.h"
#include "security/TradePasswordCheck.h"

#include "MyCustFavorit.pb.h"
#include "MyTradeInfo.pb.h"
#include "MyTransferInfo.pb.h"

namespace qvpb = com::quorvel::tc::common::buff;

namespace {

void RefusedBox(QWidget* owner, const qvpb::ResponseBean& result)
{
    ShowMessage(owner, FromGbk(result.resmsg()), QStringLiteral("提示"), QMessageBox::Warning);
}

void OnFavorites(std::unique_ptr<qvpb::MyCustFavoritBuf_Response> reply, std::uint32_t)
{
    CDlgTransferregEleConfirm* dialog = TransferDialogRunner::Current();
    // The picker is a QPointer, so a favourites list that arrives after it was destroyed is
    // dropped.
    if (dialog && dialog->m_pCustSelDlg)
        dialog->m_pCustSelDlg->FillList(*reply);
}

void OnFee(std::unique_ptr<qvpb::GetFeeInfoMsg_Response> reply, std::uint32_t)
{
    CDlgTransferregEleConfirm* dialog = TransferDialogRunner::Current();
    if (!dialog)
        return;
    if (reply->responsemsg().rescode() != 0) {
        dialog->OnFeeRefused();
        RefusedBox(dialog, reply->responsemsg());
        return;
    }
    dialog->m_fee.m_bFeeInfoOk = 1;
    dialog->SetFeeInfo(*reply);
}

void OnRegistered(std::unique_ptr<qvpb::MyOutTransfer_Response> reply, std::uint32_t)
{
    CDlgTransferregEleConfirm* dialog = TransferDialogRunner::Current();
    if (!dialog)
        return;
    if (reply->responsemsg().rescode() != 0) {
        // Ends the chain before the box appears, so the confirm button is usable again; no message
        // is posted, and the chain goes no further.
        dialog->OnChainStopped();
        RefusedBox(dialog, reply->responsemsg());
        return;
    }
    // Level "3" must sign the HTML in this reply, so the reply travels with the message. Other
    // levels need nothing from it and get a bare message, which despite its name follows an
    // accepted registration.
    if (dialog->m_strVerifyLevel == QLatin1String("3"))
        PostAppMessage(dialog, WM_APP_TRANSFER_SIGN, 0, 0, std::move(reply));
    else
        PostAppMessage(dialog, WM_APP_REPLY_ERROR_TEXT);
}

void OnContract(std::unique_ptr<qvpb::MyOutTransfer_Response> reply, std::uint32_t)
{
    CDlgTransferregEleConfirm* dialog = TransferDialogRunner::Current();
    if (!dialog)
        return;
    // Shown as plain HTML without scripts or remote loads by the viewer.
    dialog->m_strContractHtml = FromGbk(reply->myhtml());
    PostAppMessage(dialog, WM_APP_REPLY_TEXT);
}

void OnTransferred(std::unique_ptr<qvpb::MyOutTransfer_Response> reply, std::uint32_t)
{
    const bool accepted = reply->responsemsg().rescode() == 0;
    QWidget* view = TransferDialogRunner::HostView();
    if (CDlgTransferregEleConfirm* dialog = TransferDialogRunner::Current()) {
        if (accepted) {
            if (auto* host = dynamic_cast<TransferHoldHost*>(view))
                host->SetLastTransferee(dialog->TransfereeNo(), dialog->TransfereeName());
        } else {
            RefusedBox(dialog, reply->responsemsg());
        }
        // Goes out after a refusal as well as an acceptance: it marks the final reply, not
        // success.
        PostAppMessage(dialog, WM_APP_REPLY_OK);
    }
    if (!accepted)
        return;
    // Runs even when no dialog is current, because the accepted transfer has changed the listed
    // holdings. A null view fails the cast and is skipped.
    if (auto* host = dynamic_cast<TransferHoldHost*>(view)) {
        host->QueryFirstPage();
        PostAppMessage(view, WM_APP_TRANSFER_DONE, 0, 0, std::move(reply));
    }
}

template <class T> void OnTransferReply(std::uint32_t code, std::function<void(std::unique_ptr<T>, std::uint32_t)> fn)
{
    Dispatcher::Instance().RegisterReply<T>(code, std::move(fn));
}

} // namespace

void RegisterTransferReplies()
{
    OnTransferReply<qvpb::MyCustFavoritBuf_Response>(kMyCustFavoritBuf_13913, OnFavorites);
    OnTransferReply<qvpb::GetFeeInfoMsg_Response>(kGetFeeInfo_13821, OnFee);
    // The verdict goes to the dialog that asked (TradePasswordCheck keeps the askers).
    OnTransferReply<qvpb::CheckTradePwdMsg_Response>(
        kCheckTradePwd_13819, [](std::unique_ptr<qvpb::CheckTradePwdMsg_Response> reply, std::uint32_t code) {
            TradePasswordCheck::Deliver(code, std::move(reply));
        });
    // These three codes share one reply type, so only the code tells registration, contract and
    // final reply apart; swapped handlers would still compile.
    OnTransferReply<qvpb::MyOutTransfer_Response>(kMyOutTransfer_13814, OnRegistered);
    OnTransferReply<qvpb::MyOutTransfer_Response>(kMyOutTransfer_13807, OnContract);
    OnTransferReply<qvpb::MyOutTransfer_Response>(kMyOutTransfer_13805, OnTransferred);
}
