// qvledger: start-up and shutdown of the client.
#include <QApplication>
#include <google/protobuf/stubs/common.h>
#include <memory>

#include "core/CAppMessageFilter.h"
#include "core/CclaimdeskApp.h"
#include "core/Dispatcher.h"
#include "core/CoreReplies.h"
#include "core/FileWorker.h"
#include "core/FrameReplies.h"
#include "core/LoginFlow.h"
#include "core/LoginReplies.h"
#include "core/NetSession.h"
#include "core/SessionRequests.h"
#include "platform/qr/QrImage.h"
#include "ui/CImgCtrl.h"
#include "ui/CPdfReadeDlg.h"
#include "social/NewsPopupInstall.h"
#include "social/NoticesArea.h"

namespace {
// Connects the start-up steps that the other parts of the client provide (login dialog,
// reply cases, message filter, views, main frame, busy window, start page, first
// requests, network start and close). A step left empty ends the start-up cleanly at
// its place (see CclaimdeskApp::StartupHooks).
void InstallStartupHooks(CclaimdeskApp& app)
{
    auto& hooks = app.Hooks();
    hooks.startNetwork = [](CclaimdeskApp&) {
        Dispatcher::Instance();
        Net().Run();
    };
    hooks.registerReplies = [](CclaimdeskApp&) {
        RegisterLoginReplies();
        RegisterFrameReplies();
        RegisterCoreReplies();
    };
    hooks.registerViews = [](CclaimdeskApp&) { RegisterNoticesArea(); };
    hooks.installMessageFilter = InstallAppMessageFilter;
    InstallLoginHooks(app);
    InstallNewsPopup(app);
    InstallFrameHooks(app);
    // The receipt viewer's download runs the frame's download tip; picture controls
    // draw QR codes with the platform generator.
    CPdfReadeDlg::SetHooks({ [](QWidget*) { ReplaceDownloadTip(); }, [](QWidget*) { RunDownloadTip(); } });
    CImgCtrl::SetQrGenerator([](const QString& text) { return MakeQrImageFromText(text); });
    hooks.closeNetwork = [](CclaimdeskApp&) {
        // Workers finish their file before the network goes away.
        FileWorker::WaitForAll(5000);
        Net().Close();
    };
}
}

int main(int argc, char** argv)
{
    GOOGLE_PROTOBUF_VERIFY_VERSION;
    // The client runs on X11 (XWayland under Wayland) unless a platform is chosen.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "xcb");

    QApplication qapp(argc, argv);
    QApplication::setOrganizationName(QStringLiteral("Quorvel"));
    QApplication::setApplicationName(QStringLiteral("qvledger"));
    QApplication::setApplicationVersion(CclaimdeskApp::GetFileVersionText());
    // The login dialog closes before the main frame exists: that must not end the program.
    QApplication::setQuitOnLastWindowClosed(false);

    int rc = 0;
    {
        auto app = std::make_unique<CclaimdeskApp>();
        InstallStartupHooks(*app);
        if (app->InitInstance()) {
            QApplication::setQuitOnLastWindowClosed(true);
            rc = QApplication::exec();
        }
        const int exitRc = app->ExitInstance();
        if (rc == 0)
            rc = exitRc;
        app.reset();
    }
    google::protobuf::ShutdownProtobufLibrary();
    return rc;
}
