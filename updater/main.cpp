// QuorvelAutoUpdate: brings the client's folder to the version the update
// server lists, then starts the client again.
//
//   QuorvelAutoUpdate "token,address,port,client,systemid"   (token optional)
//   QuorvelAutoUpdate DELETESELF <pid> <path of own .bak>    (started by itself)

#include "CMainFrameWnd.h"
#include "ModulePaths.h"
#include "RemoveOldImage.h"
#include "TermSignalWatcher.h"
#include "UpdateWorker.h"
#include "UpdaterArgs.h"
#include "UpdaterOptions.h"

#include <QApplication>
#include <QMessageBox>

#include <cstdio>

namespace {

void ShowIncompleteArguments(bool testing)
{
    const QString title = QStringLiteral("错误");
    const QString text = QStringLiteral("信息不全,升级失败");
    if (testing) {
        std::printf("MESSAGEBOX %s: %s\n", title.toUtf8().constData(), text.toUtf8().constData());
        std::fflush(stdout);
        return;
    }
    QMessageBox::critical(nullptr, title, text);
}

} // namespace

int main(int argc, char** argv)
{
    // The own file, before an install can rename it.
    const ModulePaths own = ModulePaths::Current();
    const UpdaterOptions options = UpdaterOptions::FromEnvironment();

    QStringList arguments;
    for (int i = 1; i < argc; ++i)
        arguments.append(QString::fromLocal8Bit(argv[i]));
    if (!arguments.isEmpty() && arguments.first() == QLatin1String("DELETESELF"))
        return RemoveOldImage(arguments, options.deleteSelfDelayMs, options.testing);

    // Placing the window needs X11 (XWayland under Wayland) unless a platform is chosen.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "xcb");
    QApplication app(argc, argv);
    app.setQuitOnLastWindowClosed(false);

    const std::optional<UpdaterArgs> args = UpdaterArgs::Parse(CommandTextFromArguments(arguments));
    if (!args) {
        ShowIncompleteArguments(options.testing);
        return 0;
    }

    CMainFrameWnd window(*args, own.folder, options.testing);
    UpdateWorker worker(*args, options, own.folder, own.fileName, &window);
    window.AttachWorker(&worker.Gate(), [&worker] { worker.Resume(); });
    QObject::connect(&window, &CMainFrameWnd::quitRequested, &app, &QCoreApplication::quit, Qt::QueuedConnection);
    TermSignalWatcher termination;
    QObject::connect(&termination, &TermSignalWatcher::terminateRequested, &window, &CMainFrameWnd::RequestQuit);

    window.PlaceBottomRight();
    window.show();
    worker.start();
    app.exec();
    worker.Stop();
    return 0;
}
