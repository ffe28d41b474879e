/*
 * Connects reply codes to the transfer record and receipt views. Registration binds each code to a
 * handler, which either fills the view directly or posts the reply to it as an application
 * message. Which view gets a reply depends on the code, not on the reply's type.
 */
#include "ledger/transfers/TransferRecordReplies.h"

#include "app/ViewRegistry.h"
#include "ledger/LedgerReplyKit.h"
#include "ledger/transfers/CCustStockReceiptView.h"
#include "ledger/transfers/CCustTranferRegView.h"
#include "net/AppMessageIds.h"
#include "net/MsgTypes.h"
#include "platform/text/TextCodec.h"

#include "CustStockReceipt.pb.h"
#include "MyTransferInfo.pb.h"

namespace pb = com::quorvel::tc::common::buff;

using namespace ledgerreplies;

namespace {

void OnTransferRecords(std::unique_ptr<pb::MyTransferReg_Response> reply)
{
    // Without such a view the reply is dropped, and freed with its unique_ptr.
    if (auto* view = ViewOf<CCustTranferRegView>())
        view->FillList(*reply);
}

// 13129: a refusal is shown by the view (information icon); an accepted contract is kept
// by the view and shown from its own event.
void TransferRecordReplyOnContract(std::unique_ptr<pb::MyInContact_Response> reply)
{
    auto* view = ViewOf<CCustTranferRegView>();
    if (!view)
        return;
    if (reply->responsemsg().rescode() != 0) {
        PostAppMessage(view, WM_APP_REPLY_ERROR_TEXT, 0, 0, nullptr, GbkToUtf8(reply->responsemsg().resmsg()));
        return;
    }
    // The message carries no text, so the contract must be stored in the view before it is posted.
    view->SetContractText(FromGbk(reply->myhtml()));
    PostAppMessage(view, WM_APP_REPLY_TEXT);
}

void OnReceipts(std::unique_ptr<pb::CustStockReceiptMsg_Response> reply)
{
    if (auto* view = ViewOf<CCustStockReceiptView>())
        view->FillList(*reply);
}

} // namespace

const std::vector<std::uint32_t>& TransferRecordReplyCodes()
{
    // Nothing ties this list to the registrations below, so a code added there has to be added
    // here too.
    static const std::vector<std::uint32_t> codes = { kMyTransferReg_13128, kMyInContact_13129, kMyTransferReg_13130,
        kCustStockReceipt_13570, kCustStockReceipt_13577 };
    return codes;
}

void RegisterTransferRecordReplies()
{
    using Records = pb::MyTransferReg_Response;
    using Receipts = pb::CustStockReceiptMsg_Response;
    On<Records>(kMyTransferReg_13128, OnTransferRecords);
    On<pb::MyInContact_Response>(kMyInContact_13129, TransferRecordReplyOnContract);
    // Same reply type as 13128, but this one reaches the view as an export and leaves the list
    // alone.
    On<Records>(kMyTransferReg_13130, PostToView<CCustTranferRegView, WM_APP_EXPORT_REPLY, Records>);
    On<Receipts>(kCustStockReceipt_13570, OnReceipts);
    // Goes to the transfer records view, unlike 13570 with the same type.
    On<Receipts>(kCustStockReceipt_13577, PostToView<CCustTranferRegView, WM_APP_RECEIPT_LIST_REPLY, Receipts>);
}

void RegisterTransferRecordViews()
{
    RegisterView<CCustTranferRegView>();
    RegisterView<CCustStockReceiptView>();
}
