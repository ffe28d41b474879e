/*
 * Builds a read-only form for one message and fills it when the dialog is shown. The constructor
 * creates the fields and their layout but reads nothing from the message; showEvent converts the
 * kept bean's strings and writes them into the fields. SetMessage only stores the bean, so it has
 * to be called before the dialog is shown: a message set while it is visible appears at the next
 * show.
 */
#include "social/friends/CDlgScanfMessage.h"

#include "platform/text/TextCodec.h"
#include "social/NamedButton.h"
#include "social/friends/SocialCommon.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

namespace {
QLineEdit* ReadOnlyEdit(QWidget* parent, int id, const QString& label)
{
    auto* e = new QLineEdit(parent);
    e->setObjectName(QStringLiteral("edit%1").arg(id));
    e->setAccessibleName(label);
    e->setReadOnly(true);
    return e;
}
} // namespace

CDlgScanfMessage::CDlgScanfMessage(const QString& source, bool withGroupName, QWidget* parent)
    : QDialog(parent)
    , m_sourceText(source)
{
    setWindowTitle(QStringLiteral("查看消息"));
    social::StyleDialog(this);
    m_source = ReadOnlyEdit(this, 1020, QStringLiteral("消息来源"));
    m_sender = ReadOnlyEdit(this, 1021, QStringLiteral("发送人"));
    m_time = ReadOnlyEdit(this, 1023, QStringLiteral("发送时间"));
    m_type = ReadOnlyEdit(this, 1025, QStringLiteral("消息类型"));
    // Without the group name the pointer keeps its null default, and the same test further down
    // leaves out the form row.
    if (withGroupName)
        m_groupName = ReadOnlyEdit(this, 1024, QStringLiteral("群名称"));
    m_content = social::NewTextEdit(this, 1022, QStringLiteral("消息内容"));
    m_content->setReadOnly(true);
    m_close = social::NamedButton<QPushButton>(this, 1029, QStringLiteral("关闭"));
    connect(m_close, &QPushButton::clicked, this, &QDialog::accept);

    auto* form = new QFormLayout(this);
    form->setContentsMargins(16, 14, 16, 12);
    form->addRow(QStringLiteral("消息来源："), m_source);
    if (m_groupName)
        form->addRow(QStringLiteral("群名称："), m_groupName);
    form->addRow(QStringLiteral("发送人："), m_sender);
    form->addRow(QStringLiteral("发送时间："), m_time);
    form->addRow(QStringLiteral("消息类型："), m_type);
    form->addRow(QStringLiteral("消息内容："), m_content);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(m_close);
    form->addRow(buttons);
    resize(460, 360);
}

void CDlgScanfMessage::showEvent(QShowEvent* event)
{
    m_source->setText(m_sourceText);
    m_sender->setText(FromGbk(m_message.sendcustname()));
    m_time->setText(FromGbk(m_message.senddate()));
    m_type->setText(FromGbk(m_message.messagetypename()));
    m_content->setPlainText(FromGbk(m_message.msgcontent()));
    QDialog::showEvent(event);
    // Comes after the texts are set, because setPlainText puts the caret back at the start.
    m_content->setFocus();
    m_content->moveCursor(QTextCursor::End);
}

void CDlgScanfMessage::keyPressEvent(QKeyEvent* event)
{
    // QDialog would close on Escape and press a default button on Enter, so those keys are dropped
    // when they reach the dialog.
    if (event->key() == Qt::Key_Escape || event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter)
        return;
    QDialog::keyPressEvent(event);
}

#include "moc_CDlgScanfMessage.cpp"
