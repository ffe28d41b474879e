#pragma once
// "接受好友": answers another customer's friend invitation: accept into a friend group
// with a remark name and text, or reject (13991). Hosts keep one and run it for each
// invitation after SetInvitation.
#include <QDialog>

#include "MyGoodFriend.pb.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

class CAcceptFriendDlg : public QDialog {
    Q_OBJECT
public:
    using Invitation = com::quorvel::tc::common::buff::CustFriendInvitedInfobean;

    explicit CAcceptFriendDlg(QWidget* parent = nullptr);

    void SetInvitation(const Invitation& record);
    // Fills the controls from the record and the kept friend groups (each run).
    void LoadInvitation();
    void OnAccept();
    void OnReject();

    QComboBox* GroupCombo() const { return m_group; }
    QLineEdit* RemarkNameEdit() const { return m_remarkName; }
    QPlainTextEdit* RemarkEdit() const { return m_remark; }
    QLabel* InviterLabel() const { return m_inviter; }
    QLineEdit* TimeEdit() const { return m_time; }
    QPlainTextEdit* MessageEdit() const { return m_message; }
    QPushButton* AcceptButton() const { return m_btnAccept; }
    QPushButton* RejectButton() const { return m_btnReject; }

protected:
    void showEvent(QShowEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;

private:
    void SendAnswer(bool accept);

    QComboBox* m_group = nullptr;
    QPushButton* m_btnAccept = nullptr;
    QPushButton* m_btnReject = nullptr;
    Invitation m_record;
    QLineEdit* m_remarkName = nullptr;
    QPlainTextEdit* m_remark = nullptr;
    QLabel* m_inviter = nullptr;
    QLineEdit* m_time = nullptr;
    QPlainTextEdit* m_message = nullptr;
};
