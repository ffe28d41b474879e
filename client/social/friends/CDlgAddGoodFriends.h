#pragma once
// The manual add-friend form: a friend entered by hand (name, group, mobile number,
// remark name, remark text), saved as a new friend (13007). When the server answers that
// the number belongs to a registered customer and the user agrees, the reply comes back
// here (WM_APP_REPLY_DETAIL) and the invitation form opens for that customer.
#include <QWidget>

class QComboBox;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

class CDlgAddGoodFriends : public QWidget {
    Q_OBJECT
public:
    explicit CDlgAddGoodFriends(QWidget* parent = nullptr);

    // Fills the group combo from the kept friend groups (selects the first).
    void InitGroups();
    void OnSave();

    QLineEdit* NameEdit() const { return m_name; }
    QLineEdit* RemarkNameEdit() const { return m_remarkName; }
    QLineEdit* MobileEdit() const { return m_mobile; }
    QComboBox* GroupCombo() const { return m_group; }
    QPlainTextEdit* RemarkEdit() const { return m_remark; }
    QPushButton* SaveButton() const { return m_btnSave; }

protected:
    bool event(QEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;

private:
    int m_nFriendId = 0; // nothing sets it: a new friend
    std::string m_friendCustNo; // nothing sets it either
    QLineEdit* m_name = nullptr;
    QLineEdit* m_remarkName = nullptr;
    QLineEdit* m_mobile = nullptr;
    QComboBox* m_group = nullptr;
    QPlainTextEdit* m_remark = nullptr;
    QPushButton* m_btnSave = nullptr;
};
