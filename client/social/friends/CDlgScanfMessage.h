#pragma once
// "查看消息": one conversation message read in full (source, sender, time, type and the
// text, the text focused with the caret at its end). Enter and Escape do nothing; "关闭"
// closes. The friend and group viewers differ only by the source text and the group
// name field (their subclasses).
#include <QDialog>

#include "Bean.pb.h"

class QLineEdit;
class QPlainTextEdit;
class QPushButton;

class CDlgScanfMessage : public QDialog {
    Q_OBJECT
public:
    using Message = com::quorvel::tc::common::buff::CustSendMessageBean;

    void SetMessage(const Message& message) { m_message = message; }

    QLineEdit* SourceEdit() const { return m_source; }
    QLineEdit* SenderEdit() const { return m_sender; }
    QLineEdit* TimeEdit() const { return m_time; }
    QLineEdit* TypeEdit() const { return m_type; }
    QLineEdit* GroupNameEdit() const { return m_groupName; } // null on the friend viewer
    QPlainTextEdit* ContentEdit() const { return m_content; }
    QPushButton* CloseButton() const { return m_close; }

protected:
    // `source`: "来至好友" or "来至群"; `withGroupName`: the (never filled) group name field.
    CDlgScanfMessage(const QString& source, bool withGroupName, QWidget* parent);

    void showEvent(QShowEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    QString m_sourceText;
    Message m_message;
    QLineEdit* m_source;
    QLineEdit* m_sender;
    QLineEdit* m_time;
    QLineEdit* m_type;
    QLineEdit* m_groupName = nullptr;
    QPlainTextEdit* m_content;
    QPushButton* m_close;
};
