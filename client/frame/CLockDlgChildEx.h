#pragma once
// The screen lock's unlock panel: "已锁定", the password field (at most 14 characters)
// and the unlock button "解锁". Unlock sends the password's MD5 digest with the
// customer number as 13915; the server's answer (CoreReplies) ends the lock or reports
// a wrong password here. Escape and closing the window do not end the lock.
#include <QDialog>
#include <QPixmap>

class QLabel;
class QLineEdit;
class QPushButton;

namespace com::quorvel::tc::common::buff {
class ModifyPassWordMsg_Response;
}

class CLockDlgChildEx : public QDialog {
    Q_OBJECT
public:
    explicit CLockDlgChildEx(QWidget* parent = nullptr);
    ~CLockDlgChildEx() override;

    static constexpr int kMaxPasswordChars = 14;
    static constexpr std::uint32_t kUnlockType = 13915;
    static constexpr int kWidth = 480;
    static constexpr int kHeight = 325;

    // The panel of the running lock, or null.
    static CLockDlgChildEx* Current();

    // The unlock button (also Enter).
    void OnUnlock();
    // The server's answer to 13915. Accepted (ERRORMSG at most one byte and a result code
    // of 0): the backdrop and the panel close. Otherwise the lock stays: a box, then the
    // password field is emptied and focused.
    void OnUnlockReply(const com::quorvel::tc::common::buff::ModifyPassWordMsg_Response& reply);
    // Whether a reply accepts the password.
    static bool IsAccepted(const com::quorvel::tc::common::buff::ModifyPassWordMsg_Response& reply);

    QLineEdit* PasswordEdit() const { return m_edtPassword; }
    QPushButton* UnlockButton() const { return m_btnUnlock; }

protected:
    void paintEvent(QPaintEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;
    void closeEvent(QCloseEvent* e) override;
    void showEvent(QShowEvent* e) override;
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    void EndLock();

    QPushButton* m_btnUnlock = nullptr;
    QLineEdit* m_edtPassword = nullptr;
    QLabel* m_lblLocked = nullptr;
    QLabel* m_lblPassword = nullptr;
    QPixmap m_background;
    QPixmap m_btnNormal;
    QPixmap m_btnHover;
    bool m_ending = false;
};
