#pragma once
// "好友资料": the record the friends view's information request returned. The customer's
// own friend record (OPTYPE not 0) can be edited and saved (13010), and a registered
// friend who has not confirmed yet can be invited again; another customer's data
// (OPTYPE 0) is shown read-only.
#include <QDialog>

#include "MyGoodFriend.pb.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

class CFriendInfoDlg : public QDialog {
    Q_OBJECT
public:
    using Reply = com::quorvel::tc::common::buff::CustFriendInfoMsg_Response;

    explicit CFriendInfoDlg(QWidget* parent = nullptr);

    // Copies the reply in and shows it.
    void SetReply(const Reply& reply);
    const Reply& Kept() const { return m_reply; }
    void LoadFriend();
    void OnSave();
    void OnInviteAgain();

    QLineEdit* RemarkNameEdit() const { return m_remarkName; }
    QLineEdit* MobileEdit() const { return m_mobile; }
    QPlainTextEdit* RemarkEdit() const { return m_remark; }
    QLineEdit* ProvinceEdit() const { return m_province; }
    QLineEdit* CityEdit() const { return m_city; }
    QLineEdit* StateEdit() const { return m_state; }
    QLabel* NameLabel() const { return m_name; }
    QComboBox* GroupCombo() const { return m_group; }
    QLabel* RequiredMark() const { return m_star; }
    QPushButton* SaveButton() const { return m_btnSave; }
    QPushButton* InviteButton() const { return m_btnInvite; }

protected:
    void keyPressEvent(QKeyEvent* e) override;

private:
    QLineEdit* m_remarkName = nullptr;
    QLineEdit* m_mobile = nullptr;
    int m_nId = 0;
    QLabel* m_name = nullptr;
    QPlainTextEdit* m_remark = nullptr;
    QLineEdit* m_province = nullptr;
    QLineEdit* m_city = nullptr;
    QLineEdit* m_state = nullptr;
    QComboBox* m_group = nullptr;
    QLabel* m_star = nullptr;
    QPushButton* m_btnSave = nullptr;
    QPushButton* m_btnInvite = nullptr;
    Reply m_reply;
};
