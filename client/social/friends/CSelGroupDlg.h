#pragma once
// The invitation form "添加好友": invites a customer to become a friend, with the friend
// group, a remark name, a remark text and a verification message (13006).
#include <QDialog>

class QComboBox;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

class CSelGroupDlg : public QDialog {
    Q_OBJECT
public:
    explicit CSelGroupDlg(QWidget* parent = nullptr);

    // The invited customer; call before running. The remark name starts as the name.
    void SetInvitee(long long custId, const QString& name);
    // Presets the remark text.
    void SetRemark(const QString& remark);
    void OnSend();

    QComboBox* GroupCombo() const { return m_group; }
    QLineEdit* RemarkNameEdit() const { return m_remarkName; }
    QPlainTextEdit* RemarkEdit() const { return m_remark; }
    QPlainTextEdit* VerifyEdit() const { return m_verify; }
    QPushButton* SendButton() const { return m_btnSend; }

protected:
    void showEvent(QShowEvent* e) override;

private:
    long long m_custId = 0;
    QString m_name;
    QComboBox* m_group = nullptr;
    QLineEdit* m_remarkName = nullptr;
    QPlainTextEdit* m_remark = nullptr;
    QPlainTextEdit* m_verify = nullptr;
    QPushButton* m_btnSend = nullptr;
    QPushButton* m_btnCancel = nullptr;
};
