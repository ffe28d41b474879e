#pragma once
// The screen lock's backdrop: a black, 60 % transparent window over the whole screen
// except its bottom 30 pixels (the task bar stays visible). The unlock panel
// (CLockDlgChildEx) runs modally on top of it until the server accepts the password.
#include <QDialog>

class CLockDlgChildEx;

class CLockDlg : public QDialog {
    Q_OBJECT
public:
    explicit CLockDlg(QWidget* parent = nullptr);

    // The lock command (ID_LOCK_SCREEN): shows a new backdrop over the screen of
    // `frame`, then runs the unlock panel modally; returns when the lock has ended.
    static void LockScreen(QWidget* frame);
    // Makes the main frame's lock command (ID_LOCK_SCREEN) run LockScreen.
    static void InstallLockCommand();
    // The backdrop of the running lock, or null.
    static CLockDlg* Current();

    // Places the window: the screen's top-left, its width, its height less 30 pixels.
    void PlaceOverScreen();

protected:
    void resizeEvent(QResizeEvent* e) override;
    void showEvent(QShowEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;
    void closeEvent(QCloseEvent* e) override;

private:
    bool placing_ = false;
};
