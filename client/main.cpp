// qvledger: start-up and shutdown of the client.
#include <QApplication>
#include <fontconfig/fontconfig.h>
#include <google/protobuf/stubs/common.h>
#include <memory>
#include <thread>

#include "StartupWiring.h"
#include "app/CclaimdeskApp.h"

int main(int argc, char** argv)
{
    GOOGLE_PROTOBUF_VERIFY_VERSION;
    // The client runs on X11 (XWayland under Wayland) unless a platform is chosen.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "xcb");

    // Fontconfig reads its configuration and font caches (milliseconds of work that the
    // first text of the login dialog would otherwise wait for) on a thread of its own while
    // the application object connects to the display.
    std::thread fontconfig([] { FcInit(); });
    QApplication qapp(argc, argv);
    fontconfig.join();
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
