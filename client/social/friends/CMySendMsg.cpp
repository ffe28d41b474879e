/*
 * Lets the user write one message and sends it to a person or a group. SetTarget must come first,
 * since OnSend takes the receiver and the kind of message from what it stored. The button and the
 * Enter key both end in OnSend, which closes the dialog unless the text is empty or the send
 * fails. Keys are caught in two places, in the editor's event filter and in the dialog's own
 * handler.
 */
#include "social/friends/CMySendMsg.h"

#include "MessageInfo.pb.h"
#include "app/Skin.h"
#include "net/MsgTypes.h"
#include "platform/text/TextCodec.h"
#include "social/NamedButton.h"
#include "social/friends/SocialCommon.h"
#include "ui/TextLimit.h"
#include "ui/WidgetHelpers.h"

#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>

CMySendMsg::CMySendMsg(QWidget* parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("CMySendMsg"));
    setWindowTitle(QStringLiteral("发送消息"));
    setAutoFillBackground(true);
    QPalette p = palette();
    p.setColor(QPalette::Window, Skin::Current());
    setPalette(p);

    auto* to = new QLabel(QStringLiteral("发送给："), this);
    m_recipient = new QLabel(this);
    m_recipient->setObjectName(QStringLiteral("static1021"));
    m_recipient->setTextFormat(Qt::PlainText);
    m_star = social::NewRequiredMark(this, 1105);
    auto* contentLabel = new QLabel(QStringLiteral("消息内容："), this);
    m_content = social::NewTextEdit(this, 1020, QStringLiteral("消息内容"));
    // The editor would take Enter as a new line before the dialog saw it, so its keys are filtered
    // here.
    m_content->installEventFilter(this);
    LimitTextBytes(m_content, kMaxBytes);
    auto* hint = new QLabel(QStringLiteral("(最多可输入100个字)"), this);
    m_btnSend = social::NamedButton<QPushButton>(this, 1001, QStringLiteral("发送"));
    for (QLabel* l : { to, m_recipient, contentLabel, hint }) {
        QPalette lp = l->palette();
        lp.setColor(QPalette::WindowText, Skin::StaticTextColor());
        l->setPalette(lp);
    }
    QPalette ep = m_content->palette();
    ep.setColor(QPalette::Text, Skin::StaticTextColor());
    m_content->setPalette(ep);

    auto* grid = social::NewFormGrid(this);
    grid->setHorizontalSpacing(6);
    grid->addWidget(to, 0, 0, Qt::AlignRight);
    grid->addWidget(m_recipient, 0, 1, 1, 2);
    grid->addWidget(contentLabel, 1, 0, Qt::AlignRight | Qt::AlignTop);
    grid->addWidget(m_content, 1, 1);
    grid->addWidget(m_star, 1, 2, Qt::AlignTop);
    grid->addWidget(hint, 2, 1);
    grid->addWidget(m_btnSend, 3, 1, Qt::AlignRight);
    grid->setColumnStretch(1, 1);
    resize(420, 240);

    connect(m_btnSend, &QPushButton::clicked, this, &CMySendMsg::OnSend);
}

void CMySendMsg::SetTarget(
    long long custId, const QString& displayName, int kind, const QString& groupName, long long groupId)
{
    m_custId = custId;
    m_displayName = displayName;
    m_kind = kind;
    m_groupName = groupName;
    m_groupId = groupId;
    m_recipient->setText(displayName);
}

void CMySendMsg::OnSend()
{
    // Trimming comes before the test, so a text of only spaces or line breaks counts as empty. The
    // trimmed text is also what is sent.
    const QString text = m_content->toPlainText().trimmed();
    if (text.isEmpty()) {
        social::Warn(this, QStringLiteral("消息内容不能为空！"));
        return;
    }
    namespace pb = com::quorvel::tc::common::buff;
    pb::InsertCustMessageSendBoxMsg_Request req;
    auto* box = req.mutable_custmessagesendboxinfo();
    box->set_sendcustid(social::OwnCustId());
    box->set_sendcustlogo(social::OwnCustLogo());
    // Stays 0 when the kind is none of 1 to 3; the send below is then skipped.
    std::uint32_t type = 0;
    // A friend and a group member are both addressed by customer id, so the two kinds share one
    // request and differ only in how SetTarget was called.
    if (m_kind == 1 || m_kind == 2) {
        box->set_sendcustname(social::OwnCustName());
        box->set_recvcustid(std::to_string(m_custId));
        box->set_msgcontent(ToGbk(text));
        box->set_iscluster("0");
        type = kInsertCustMessageSendBox_13927;
    } else if (m_kind == 3) {
        // For a whole group the receiver field carries the group id instead of a customer id, and
        // the "1" in iscluster tells the two apart.
        box->set_sendcustname(social::OwnCustName());
        box->set_recvcustid(std::to_string(m_groupId));
        box->set_recvcustname(ToGbk(m_groupName));
        box->set_msgcontent(ToGbk(text));
        box->set_iscluster("1");
        type = kInsertCustMessageSendBox_13928;
    }
    if (type != 0 && !social::Send(req, type)) {
        // Nothing went out: the text stays for another try.
        social::Warn(this, QStringLiteral("网络连接已断开，消息未发送。"));
        return;
    }
    // Closing through reject gives the result code Rejected after a successful send too, so a
    // caller cannot tell from exec whether a message went out.
    reject();
}

bool CMySendMsg::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_content && event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        if (key->matches(QKeySequence::SelectAll)) {
            m_content->selectAll();
            m_content->ensureCursorVisible();
            return true;
        }
        // Only the Shift bit is tested, so Ctrl+Enter and the keypad's Enter send as well. With
        // Shift the event falls through to the editor, which breaks the line.
        if ((key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) && !(key->modifiers() & Qt::ShiftModifier)) {
            OnSend();
            return true;
        }
        if (key->key() == Qt::Key_Escape)
            return true;
    }
    return QDialog::eventFilter(watched, event);
}

// Serves the keys that arrive while the focus is outside the editor. Both are handled before
// QDialog, which would close on Esc and press a default button on Enter.
void CMySendMsg::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Escape)
        return; // Esc does not close the dialog
    if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter)
        && !(event->modifiers() & Qt::ShiftModifier)) {
        OnSend();
        return;
    }
    QDialog::keyPressEvent(event);
}

#include "moc_CMySendMsg.cpp"
