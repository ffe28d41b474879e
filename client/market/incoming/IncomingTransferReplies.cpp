#include "market/incoming/IncomingTransferReplies.h"

#include "app/CclaimdeskApp.h"
#include "app/MessageBox.h"
#include "market/incoming/CCViewConfirmTransfer.h"
#include "market/incoming/CDlgInTransferConfirm.h"
#include "net/AppMessage.h"
#include "net/AppMessageIds.h"
#include "net/Dispatcher.h"
#include "net/MsgTypes.h"
#include "platform/text/TextCodec.h"

#include "MyHoldCredit.pb.h"
#include "MyTransferInfo.pb.h"

namespace qvpb = com::quorvel::tc::common::buff;

namespace {

const QString kIncomingTransferReplyTitle = QStringLiteral("提示");

CCViewConfirmTransfer* View()
{
    CclaimdeskApp* app = theAppPtr();
    return app ? app->GetViewOfClass<CCViewConfirmTransfer>() : nullptr;
}

CDlgInTransferConfirm* Dialog(CCViewConfirmTransfer* view)
{
    return view ? view->ConfirmDialog() : nullptr;
}

// A decision on the transfer (13810, 13812, 13813) for the dialog that runs: a refusal
// over the dialog, which stays; a success shows `success` over `owner`, asks for page 1
// again and closes the dialog. With no dialog open nothing is done.
void OnDecision(const qvpb::MyInTransfer_Response& reply, const QString& success, bool ownedByView)
{
    CCViewConfirmTransfer* view = View();
    QPointer<CDlgInTransferConfirm> dlg = Dialog(view);
    if (!dlg)
        return;
    if (reply.responsemsg().rescode() != 0) {
        ShowMessage(dlg, FromGbk(reply.responsemsg().resmsg()), kIncomingTransferReplyTitle, QMessageBox::Warning);
        return;
    }
    ShowMessage(ownedByView ? static_cast<QWidget*>(view) : dlg.data(), success, kIncomingTransferReplyTitle, QMessageBox::Information);
    view->QueryFirstPage();
    if (dlg)
        PostAppMessage(dlg, WM_APP_REPLY_OK, 0, 0);
}

QString AcceptedText(const qvpb::MyInTransfer_Response& reply)
{
    if (reply.state() == "5")
        return QStringLiteral(
            "受让提交成功，债权转让尚未最终完成，请等待出让人支付服务费，出让人支付完成时该笔债权才实际转让成功，"
            "请留意您的债权账户余额变动提醒短信。");
    return QStringLiteral("您已成功受让该笔债权，\n您可以在“查询-持有明细”中查看此债权信息。");
}

} // namespace

const std::vector<std::uint32_t>& IncomingTransferReplyCodes()
{
    static const std::vector<std::uint32_t> codes { kMyHoldTransferSign_13808, kMyInContact_13809, kMyInTransfer_13810,
        kMyInTransfer_13812, kMyInTransfer_13813, kPush_13237 };
    return codes;
}

void RegisterIncomingTransferReplies()
{
    Dispatcher& d = Dispatcher::Instance();
    d.RegisterReply<qvpb::MyHoldTransferSign_Response>(
        kMyHoldTransferSign_13808, [](std::unique_ptr<qvpb::MyHoldTransferSign_Response> r, std::uint32_t) {
            if (CCViewConfirmTransfer* view = View())
                view->FillList(*r);
        });
    d.RegisterReply<qvpb::MyInContact_Response>(
        kMyInContact_13809, [](std::unique_ptr<qvpb::MyInContact_Response> r, std::uint32_t) {
            // The contract text is taken whatever the result says.
            if (CDlgInTransferConfirm* dlg = Dialog(View())) {
                dlg->SetContractHtml(FromGbk(r->myhtml()));
                PostAppMessage(dlg, WM_APP_REPLY_TEXT, 0, 0);
            }
        });
    d.RegisterReply<qvpb::MyInTransfer_Response>(kMyInTransfer_13810,
        [](std::unique_ptr<qvpb::MyInTransfer_Response> r, std::uint32_t) { OnDecision(*r, AcceptedText(*r), true); });
    for (std::uint32_t code : { kMyInTransfer_13812, kMyInTransfer_13813 })
        d.RegisterReply<qvpb::MyInTransfer_Response>(
            code, [](std::unique_ptr<qvpb::MyInTransfer_Response> r, std::uint32_t) {
                OnDecision(*r, QStringLiteral("债权转让取消成功！"), false);
            });
    // The service-fee push: the list shows the new state, and the popup says why.
    d.Register(kPush_13237, [](std::uint32_t, int, const std::string& payload) {
        if (CCViewConfirmTransfer* view = View())
            view->QueryFirstPage();
        if (CclaimdeskApp* app = theAppPtr())
            app->ShowNewsPopup(QStringLiteral("系统服务费支付提醒"), FromGbk(payload));
    });
}
