// The client's start-up wiring: every area's reply cases and start-up steps.
#include "StartupWiring.h"

#include "frame/CAppMessageFilter.h"
#include "app/CclaimdeskApp.h"
#include "app/Settings.h"
#include "banking/BankingArea.h"
#include "banking/cards/BankingUi.h"
#include "net/Dispatcher.h"
#include "files/CoreReplies.h"
#include "files/FileWorker.h"
#include "frame/FrameReplies.h"
#include "ledger/LedgerArea.h"
#include "login/LoginFlow.h"
#include "login/LoginReplies.h"
#include "net/NetSession.h"
#include "security/SecurityReplies.h"
#include "frame/SessionRequests.h"
#include "platform/qr/QrImage.h"
#include "security/AvatarUpload.h"
#include "security/SettingsReplies.h"
#include "ui/CImgCtrl.h"
#include "ui/CPdfReadeDlg.h"
#include "market/financing/CFinanceFeeDlg.h"
#include "market/MarketArea.h"
#include "social/NewsPopupInstall.h"
#include "social/notices/NoticesArea.h"
#include "social/friends/FriendsArea.h"
#include "social/friends/SocialReplies.h"

void RegisterAllReplies()
{
    RegisterLoginReplies();
    RegisterSessionReplies();
}

void RegisterSessionReplies()
{
    RegisterFrameReplies();
    RegisterSocialReplies();
    RegisterCoreReplies();
    RegisterSecurityReplies();
    RegisterLedgerReplies();
    RegisterMarketReplies();
    RegisterBankingReplies();
}

// Connects the start-up steps that the other parts of the client provide (login dialog,
// reply cases, message filter, views, main frame, busy window, start page, first
// requests, network start and close). A step left empty ends the start-up cleanly at
// its place (see CclaimdeskApp::StartupHooks).
void InstallStartupHooks(CclaimdeskApp& app)
{
    auto& hooks = app.Hooks();
    hooks.startNetwork = [](CclaimdeskApp&) {
        Dispatcher::Instance().SetQueueLimit(AppSettings::ReceiveQueueLimit());
        Net().Run();
    };
    hooks.registerReplies = [](CclaimdeskApp&) { RegisterLoginReplies(); };
    hooks.registerSessionReplies = [](CclaimdeskApp&) { RegisterSessionReplies(); };
    hooks.registerViews = [](CclaimdeskApp& a) {
        RegisterNoticesArea();
        RegisterSecurityViews();
        RegisterLedgerArea();
        RegisterMarketArea(a);
        RegisterBankingArea();
        RegisterFriendsArea();
    };
    hooks.installMessageFilter = InstallAppMessageFilter;
    InstallLoginHooks(app);
    InstallNewsPopup(app);
    InstallFrameHooks(app);
    // The receipt viewer's download runs the frame's download tip; picture controls
    // draw QR codes with the platform generator.
    CPdfReadeDlg::SetHooks({ [](QWidget*) { ReplaceDownloadTip(); }, [](QWidget*) { RunDownloadTip(); } });
    CImgCtrl::SetQrGenerator([](const QString& text) { return MakeQrImageFromText(text); });
    // The withholding windows' "业务说明" opens the market's fee page.
    BankingUi::SetFeeDescriptionOpener([](QWidget* owner) {
        CFinanceFeeDlg page(owner);
        page.exec();
    });
    // A new avatar replaces the old one only once the server has accepted its upload.
    CoreReplyHooks::SetLogoUploadOutcome(AvatarUpload::OnOutcome);
    hooks.closeNetwork = [](CclaimdeskApp&) {
        // Workers finish their file before the network goes away.
        FileWorker::WaitForAll(5000);
        Net().Close();
    };
}
