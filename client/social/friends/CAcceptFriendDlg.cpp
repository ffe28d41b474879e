/*
 * Answers one friend invitation at a time. The host stores a record first; showing the dialog then
 * copies it into the controls and rebuilds the group list. Either button ends in the same send
 * routine, which combines ids from the stored record with what the user entered, and the dialog
 * closes without waiting for a reply.
 */
#include "social/friends/CAcceptFriendDlg.h"

#include "MessageInfo.pb.h"
#include "net/MsgTypes.h"
#include "platform/text/TextCodec.h"
#include "social/NamedButton.h"
#include "social/friends/FriendGroupCombo.h"
#include "social/friends/SocialCommon.h"
#include "ui/TextLimit.h"
#include "ui/WidgetHelpers.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

CAcceptFriendDlg::CAcceptFriendDlg(QWidget* parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("CAcceptFriendDlg"));
    setWindowTitle(QStringLiteral("接受好友"));
    social::StyleDialog(this);
    m_group = social::NewCombo(this, 1197, QStringLiteral("分组"));
    m_btnAccept = social::NamedButton<QPushButton>(this, 1399, QStringLiteral("接受"));
    m_btnReject = social::NamedButton<QPushButton>(this, 1026, QStringLiteral("拒绝"));
    m_remarkName = social::NewEdit(this, 1415, QStringLiteral("备注姓名"));
    m_remark = social::NewTextEdit(this, 1332, QStringLiteral("备注信息"));
    m_inviter = social::PlainLabel(this);
    m_inviter->setObjectName(QStringLiteral("static1418"));
    m_time = social::NewEdit(this, 1453, QStringLiteral("邀请时间"));
    m_time->setReadOnly(true);
    m_message = social::NewTextEdit(this, 1333, QStringLiteral("邀请信息"));
    m_message->setReadOnly(true);
    auto* star = social::NewRequiredMark(this, 1350);

    auto* grid = social::NewFormGrid(this);
    int r = 0;
    // r moves on only with the last widget of a row, so a label and its field share a row; the
    // group row has a third widget, the required mark in column 2.
    grid->addWidget(new QLabel(QStringLiteral("名称："), this), r, 0, Qt::AlignRight);
    grid->addWidget(m_inviter, r++, 1);
    grid->addWidget(new QLabel(QStringLiteral("邀请时间："), this), r, 0, Qt::AlignRight);
    grid->addWidget(m_time, r++, 1);
    grid->addWidget(new QLabel(QStringLiteral("邀请信息："), this), r, 0, Qt::AlignRight | Qt::AlignTop);
    grid->addWidget(m_message, r++, 1);
    grid->addWidget(new QLabel(QStringLiteral("分组："), this), r, 0, Qt::AlignRight);
    grid->addWidget(m_group, r, 1);
    grid->addWidget(star, r++, 2);
    grid->addWidget(new QLabel(QStringLiteral("备注姓名："), this), r, 0, Qt::AlignRight);
    grid->addWidget(m_remarkName, r++, 1);
    grid->addWidget(new QLabel(QStringLiteral("备注信息："), this), r, 0, Qt::AlignRight | Qt::AlignTop);
    grid->addWidget(m_remark, r++, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(m_btnAccept);
    buttons->addWidget(m_btnReject);
    grid->addLayout(buttons, r, 0, 1, 3);
    grid->setColumnStretch(1, 1);
    resize(420, 400);

    LimitTextBytes(m_remarkName, 50);
    LimitTextBytes(m_remark, 100);
    connect(m_btnAccept, &QPushButton::clicked, this, &CAcceptFriendDlg::OnAccept);
    connect(m_btnReject, &QPushButton::clicked, this, &CAcceptFriendDlg::OnReject);
}

void CAcceptFriendDlg::SetInvitation(const Invitation& record)
{
    // Only stores a copy; the controls change at the next LoadInvitation, so call this before
    // showing the dialog.
    m_record = record;
}

void CAcceptFriendDlg::LoadInvitation()
{
    m_group->clear();
    // The blank row carries -1, the value OnAccept refuses as no group chosen.
    m_group->addItem(QString(), qint64(-1));
    social::AddFriendGroups(m_group);
    m_group->setCurrentIndex(0);
    // Preselects the first real group. With no groups the count is 1, the blank row stays selected
    // and accepting is refused.
    if (m_group->count() > 1)
        m_group->setCurrentIndex(1);
    const QString inviter = FromGbk(m_record.invitercustname());
    m_inviter->setText(inviter);
    // The inviter's own name is the starting remark name; the user may overwrite it.
    m_remarkName->setText(inviter);
    m_remark->clear();
    m_message->setPlainText(FromGbk(m_record.invitedmsg()));
    m_time->setText(FromGbk(m_record.invitedtime()));
}

void CAcceptFriendDlg::showEvent(QShowEvent* e)
{
    // Reloading on show drops what was typed for an earlier invitation, since one dialog object
    // serves many.
    LoadInvitation();
    QDialog::showEvent(e);
    m_remarkName->setFocus();
    // Puts the cursor after the prefilled name without selecting it, so typing appends instead of
    // replacing.
    m_remarkName->end(false);
}

void CAcceptFriendDlg::keyPressEvent(QKeyEvent* e)
{
    // QDialog would close on Escape and could press a default button on Enter; swallowing these
    // keys leaves the answer to an explicit button press.
    if (e->key() == Qt::Key_Escape || e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter)
        return;
    QDialog::keyPressEvent(e);
}

void CAcceptFriendDlg::SendAnswer(bool accept)
{
    com::quorvel::tc::common::buff::CustFriendCheckedInfoMsg_Request req;
    req.set_invitedid(m_record.linkid());
    req.set_invitercustid(m_record.invitercustid());
    req.set_inviteecustid(social::OwnCustId());
    req.set_verifystate(accept ? "1" : "2");
    // A rejection carries only the ids and state "2"; remark, name and group stay unset.
    if (accept) {
        req.set_remark(ToGbk(m_remark->toPlainText()));
        req.set_showname(ToGbk(m_remarkName->text()));
        req.set_custgroupid(std::to_string(GetComboSelectedData(m_group)));
    }
    social::Send(req, kCustFriendCheckedInfo_13991);
}

void CAcceptFriendDlg::OnAccept()
{
    // Checked before anything is sent, so the dialog stays open with its input intact.
    if (GetComboSelectedData(m_group) == -1) {
        social::Warn(this, QStringLiteral("请选择分组！"));
        return;
    }
    SendAnswer(true);
    close();
}

void CAcceptFriendDlg::OnReject()
{
    SendAnswer(false);
    close();
}

#include "moc_CAcceptFriendDlg.cpp"
