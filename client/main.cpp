// qvledger: start-up and shutdown of the client.
#include <QApplication>
#include <google/protobuf/stubs/common.h>
#include <memory>

#include "StartupWiring.h"
#include "app/CclaimdeskApp.h"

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
