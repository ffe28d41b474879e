/*
 * Darkens the screen and holds the lock for as long as the unlock panel runs. LockScreen creates
 * both windows and blocks in the panel's nested event loop; when that returns, it takes the
 * backdrop down. g_backdrop marks a running lock: it stops a second one and lets the panel find
 * the window to hide.
 */
#include "frame/CLockDlg.h"

#include "frame/CLockDlgChildEx.h"
#include "frame/CMainFrame.h"

#include <QCloseEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QPointer>
#include <QScreen>

namespace {
QPointer<CLockDlg> g_backdrop;
// 102 / 255 is 0.4, so the backdrop is 40 % opaque.
constexpr double kAlpha = 102.0 / 255.0;
constexpr int kTaskBarStrip = 30;
} // namespace

CLockDlg::CLockDlg(QWidget* parent)
    : QDialog(parent, Qt::Window | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint)
{
    setObjectName(QStringLiteral("CLockDlg"));
    QPalette pal = palette();
    pal.setColor(QPalette::Window, Qt::black);
    setPalette(pal);
    setAutoFillBackground(true);
    setWindowOpacity(kAlpha); // stays opaque black where the desktop cannot blend windows
}

CLockDlg* CLockDlg::Current()
{
    return g_backdrop;
}

void CLockDlg::PlaceOverScreen()
{
    // setGeometry can raise a resize event, whose handler calls this method again; the flag ends
    // that recursion. On a 1920 x 1080 screen the window becomes 1920 x 1050.
    if (placing_)
        return;
    placing_ = true;
    QScreen* screen = this->screen() ? this->screen() : QGuiApplication::primaryScreen();
    if (screen) {
        const QRect g = screen->geometry();
        setGeometry(g.x(), g.y(), g.width(), g.height() - kTaskBarStrip);
    }
    placing_ = false;
}

void CLockDlg::resizeEvent(QResizeEvent* e)
{
    QDialog::resizeEvent(e);
    PlaceOverScreen();
}

void CLockDlg::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    PlaceOverScreen();
}

void CLockDlg::keyPressEvent(QKeyEvent* e)
{
    // Escape must not end the lock.
    if (e->key() == Qt::Key_Escape) {
        e->accept();
        return;
    }
    QDialog::keyPressEvent(e);
}

void CLockDlg::closeEvent(QCloseEvent* e)
{
    // Only the accepted unlock (which hides the backdrop itself) ends the lock.
    if (CLockDlgChildEx::Current()) {
        e->ignore();
        return;
    }
    QDialog::closeEvent(e);
}

void CLockDlg::InstallLockCommand()
{
    CMainFrame::SetLockScreenHook([](CMainFrame* frame) { LockScreen(frame); });
}

void CLockDlg::LockScreen(QWidget* frame)
{
    if (g_backdrop)
        return; // already locked
    auto* backdrop = new CLockDlg(nullptr);
    // Set before the event loop runs, since the lock command can arrive again while the panel is
    // open.
    g_backdrop = backdrop;
    // PlaceOverScreen reads the window's screen, so the screen must be chosen first.
    if (frame && frame->screen())
        backdrop->setScreen(frame->screen());
    backdrop->PlaceOverScreen();
    backdrop->show();

    auto* panel = new CLockDlgChildEx(backdrop);
    panel->exec();

    // The accepted unlock has already hidden the backdrop; hiding it again covers every other way
    // out of exec.
    backdrop->hide();
    g_backdrop = nullptr;
    backdrop->deleteLater(); // with the panel
}

#include "moc_CLockDlg.cpp"
