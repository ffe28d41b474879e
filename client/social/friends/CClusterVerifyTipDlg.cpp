/*
 * Shows one group invitation and sends the customer's answer to it. SetMessage() has to come
 * before Run(), because InitDialog() fills the fields from the stored record and SendAnswer()
 * takes the ids from it. Accepting and rejecting both send and then close at once, without waiting
 * for a reply. Cancelling goes straight to QDialog::reject and sends nothing.
 */
#include "social/friends/CClusterVerifyTipDlg.h"

#include "MessageInfo.pb.h"
#include "net/MsgTypes.h"
#include "platform/text/TextCodec.h"
#include "social/friends/SocialCommon.h"
#include "ui/TextLimit.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

CClusterVerifyTipDlg::CClusterVerifyTipDlg(QWidget* parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("CClusterVerifyTipDlg"));
    setWindowTitle(QStringLiteral("接受群"));
    social::StyleDialog(this);

    m_message = social::NewTextEdit(this, 1333, QStringLiteral("邀请信息"));
    m_message->setReadOnly(true);
    m_message->setTabChangesFocus(true);
    m_time = social::NewEdit(this, 1453, QStringLiteral("邀请时间"));
    m_time->setReadOnly(true);
    m_showName = social::NewEdit(this, 1002, QStringLiteral("备注姓名"));
    for (QWidget* w :
        { static_cast<QWidget*>(m_message), static_cast<QWidget*>(m_time), static_cast<QWidget*>(m_showName) }) {
        QPalette p = w->palette();
        p.setColor(QPalette::Base, Qt::white);
        p.setColor(QPalette::Text, QColor(social::kTextR, social::kTextG, social::kTextB));
        w->setPalette(p);
    }
    m_btnAccept = new QPushButton(QStringLiteral("接受"), this);
    m_btnAccept->setObjectName(QStringLiteral("btn1"));
    m_btnReject = new QPushButton(QStringLiteral("拒绝"), this);
    m_btnReject->setObjectName(QStringLiteral("btn1004"));
    m_btnCancel = new QPushButton(QStringLiteral("取消"), this);
    m_btnCancel->setObjectName(QStringLiteral("btn2"));
    for (QPushButton* b : { m_btnAccept, m_btnReject, m_btnCancel }) {
        b->setAccessibleName(b->text());
        // Buttons in a QDialog are auto-default unless told otherwise, and a focused one would
        // then take Enter over from the default button set below.
        b->setAutoDefault(false);
    }
    // Enter answers "接受" and Escape cancels, as the dialog's OK and Cancel.
    m_btnAccept->setDefault(true);

    auto* grid = social::NewFormGrid(this);
    grid->addWidget(new QLabel(QStringLiteral("邀请信息："), this), 0, 0, Qt::AlignRight | Qt::AlignTop);
    grid->addWidget(m_message, 0, 1);
    grid->addWidget(new QLabel(QStringLiteral("邀请时间："), this), 1, 0, Qt::AlignRight);
    grid->addWidget(m_time, 1, 1);
    grid->addWidget(new QLabel(QStringLiteral("备注姓名："), this), 2, 0, Qt::AlignRight);
    grid->addWidget(m_showName, 2, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(m_btnAccept);
    buttons->addWidget(m_btnReject);
    buttons->addWidget(m_btnCancel);
    grid->addLayout(buttons, 3, 0, 1, 2);
    grid->setColumnStretch(1, 1);
    // Spare height goes to the invitation text in row 0, while the other rows keep their natural
    // height.
    grid->setRowStretch(0, 1);
    resize(420, 280);

    LimitTextBytes(m_showName, 32);
    connect(m_btnAccept, &QPushButton::clicked, this, &CClusterVerifyTipDlg::OnAccept);
    connect(m_btnReject, &QPushButton::clicked, this, &CClusterVerifyTipDlg::OnReject);
    connect(m_btnCancel, &QPushButton::clicked, this, &QDialog::reject);
}

void CClusterVerifyTipDlg::SetMessage(const Invitation& message)
{
    // Keeps its own copy, so the answer does not depend on the caller's object still existing.
    m_record = message;
}

// Refills the fields on each Run(), so a show name typed for an earlier invitation does not carry
// over to the next.
void CClusterVerifyTipDlg::InitDialog()
{
    m_message->setPlainText(FromGbk(m_record.msgcontent()));
    m_time->setText(FromGbk(m_record.receivetime()));
    m_showName->setText(FromGbk(social::OwnCustName()));
    m_showName->setFocus();
    // Puts the cursor behind the preset name without selecting it, so typing appends and does not
    // replace.
    m_showName->end(false);
}

int CClusterVerifyTipDlg::Run()
{
    InitDialog();
    return exec();
}

void CClusterVerifyTipDlg::SendAnswer(bool accept)
{
    com::quorvel::tc::common::buff::CustClusterInvitedInfoMsg_Request req;
    auto* info = req.mutable_custclusterinvitedinfo();
    // The invitation's id is the record's linkid.
    info->set_inviteid(m_record.linkid());
    info->set_clusterid(m_record.clusterid());
    info->set_custid(social::OwnCustId());
    info->set_invitercustid(m_record.invitercustid());
    info->set_custname(social::OwnCustName());
    info->set_invitestate(accept ? "1" : "2");
    // A rejection carries state "2" and neither show name nor customer number; an acceptance
    // carries "1" and both.
    if (accept) {
        // Sent as typed, also when emptied.
        info->set_showname(ToGbk(m_showName->text()));
        info->set_custno(social::OwnCustNo());
    }
    social::Send(req, kCustClusterInvitedInfo_13992);
}

void CClusterVerifyTipDlg::OnAccept()
{
    SendAnswer(true);
    accept();
}

void CClusterVerifyTipDlg::OnReject()
{
    SendAnswer(false);
    // Ends with the same result code as cancelling, so the value from Run() does not tell whether
    // a rejection was sent.
    reject();
}

#include "moc_CClusterVerifyTipDlg.cpp"
