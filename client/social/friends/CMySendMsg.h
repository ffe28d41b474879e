#pragma once
// "发送消息": writes a message of at most 100 bytes to a friend (kind 1), a group member
// (kind 2, sent to the member) or a whole group (kind 3). Enter sends, Shift+Enter starts
// a new line. A message that could not go out (link down) keeps the dialog open with its
// text.
#include <QDialog>

class QLabel;
class QPlainTextEdit;
class QPushButton;

class CMySendMsg : public QDialog {
    Q_OBJECT
public:
    static constexpr int kMaxBytes = 100;

    explicit CMySendMsg(QWidget* parent = nullptr);

    void SetTarget(long long custId, const QString& displayName, int kind, const QString& groupName, long long groupId);
    void OnSend();

    QPlainTextEdit* ContentEdit() const { return m_content; }
    QLabel* RecipientLabel() const { return m_recipient; }
    QPushButton* SendButton() const { return m_btnSend; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    QPlainTextEdit* m_content = nullptr;
    QLabel* m_recipient = nullptr;
    QLabel* m_star = nullptr;
    QPushButton* m_btnSend = nullptr;
    long long m_custId = 0;
    QString m_displayName;
    int m_kind = 0;
    long long m_groupId = 0;
    QString m_groupName;
};
