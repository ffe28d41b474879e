#include "security/SettingsReplies.h"

#include "app/CclaimdeskApp.h"
#include "app/MessageBox.h"
#include "app/ViewRegistry.h"
#include "net/Dispatcher.h"
#include "net/MsgTypes.h"
#include "platform/text/TextCodec.h"
#include "security/CCustInfoQueryView.h"
#include "security/CPasswordPage.h"
#include "security/CViewPassManager.h"

#include "CustQuery.pb.h"
#include "MyTransferInfo.pb.h"

namespace qvpb = com::quorvel::tc::common::buff;

namespace {

template <class V> V* View()
{
    CclaimdeskApp* app = theAppPtr();
    return app ? app->GetViewOfClass<V>() : nullptr;
}

template <class T> void On(std::uint32_t code, std::function<void(std::unique_ptr<T>, std::uint32_t)> fn)
{
    Dispatcher::Instance().RegisterReply<T>(code, std::move(fn));
}

// 13903-13905: the server's text, then the page that sent the change is emptied.
void OnPasswordChanged(std::unique_ptr<qvpb::ModifyPassWordMsg_Response> reply, std::uint32_t code)
{
    CViewPassManager* view = View<CViewPassManager>();
    const QString text = FromGbk(reply->responsemsg().resmsg());
    if (reply->responsemsg().rescode() != 0) {
        ShowMessage(view, text, QStringLiteral("提示"), QMessageBox::Warning);
        return;
    }
    ShowMessage(view, text, QStringLiteral("提示"), QMessageBox::Information);
    if (view)
        if (CPasswordPage* page = view->PageForCode(code))
            page->OnClear();
}

void OnCustInfo(std::unique_ptr<qvpb::CustInfoQueryMsg_Response> reply, std::uint32_t)
{
    if (CCustInfoQueryView* view = View<CCustInfoQueryView>())
        view->FillDetail(*reply);
}

} // namespace

const std::vector<std::uint32_t>& SettingsReplyCodes()
{
    static const std::vector<std::uint32_t> codes = { kCustInfoQuery_13036, kModifyPassWord_13903,
        kModifyPassWord_13904, kModifyPassWord_13905 };
    return codes;
}

void RegisterSettingsReplies()
{
    On<qvpb::CustInfoQueryMsg_Response>(kCustInfoQuery_13036, OnCustInfo);
    for (std::uint32_t code : { kModifyPassWord_13903, kModifyPassWord_13904, kModifyPassWord_13905 })
        On<qvpb::ModifyPassWordMsg_Response>(code, OnPasswordChanged);
}

void RegisterSecurityViews()
{
    RegisterView<CViewPassManager>();
    RegisterView<CCustInfoQueryView>();
}
