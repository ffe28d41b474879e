/*
 * Shows a friend invitation and sends the user's answer to it. SetInvitation stores the record,
 * showEvent fills the widgets from it through LoadInvitation, and both buttons go through
 * SendAnswer before the dialog closes. The record has to be set before the dialog is shown, since
 * the widgets are filled at that moment.
 */
#include "social/CAcceptFriendDlg.h"

#include "MessageInfo.pb.h"
#include "net/MsgTypes.h"
#include "platform/text/TextCodec.h"
#include "social/FriendGroupCombo.h"
#include "social/SocialCommon.h"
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
    m_group = new QComboBox(this);
    m_group->setObjectName(QStringLiteral("combo1197"));
    m_group->setAccessibleName(QStringLiteral("分组"));
    m_btnAccept = new QPushButton(QStringLiteral("接受"), this);
    m_btnAccept->setObjectName(QStringLiteral("btn1399"));
    m_btnAccept->setAccessibleName(QStringLiteral("接受"));
    m_btnReject = new QPushButton(QStringLiteral("拒绝"), this);
    m_btnReject->setObjectName(QStringLiteral("btn1026"));
    m_btnReject->setAccessibleName(QStringLiteral("拒绝"));
    // Push buttons in a QDialog are auto-default unless told otherwise, and Enter in a line edit
    // would then press one of them and send an answer.
    for (QPushButton* b : { m_btnAccept, m_btnReject })
        b->setAutoDefault(false);
    m_remarkName = new QLineEdit(this);
    m_remarkName->setObjectName(QStringLiteral("edit1415"));
    m_remarkName->setAccessibleName(QStringLiteral("备注姓名"));
    m_remark = new QPlainTextEdit(this);
    m_remark->setObjectName(QStringLiteral("edit1332"));
    m_remark->setAccessibleName(QStringLiteral("备注信息"));
    m_inviter = social::PlainLabel(this);
    m_inviter->setObjectName(QStringLiteral("static1418"));
    m_time = new QLineEdit(this);
    m_time->setObjectName(QStringLiteral("edit1453"));
    m_time->setAccessibleName(QStringLiteral("邀请时间"));
    m_time->setReadOnly(true);
    m_message = new QPlainTextEdit(this);
    m_message->setObjectName(QStringLiteral("edit1333"));
    m_message->setAccessibleName(QStringLiteral("邀请信息"));
    m_message->setReadOnly(true);
    auto* star = new QLabel(QStringLiteral("*"), this);
    star->setObjectName(QStringLiteral("static1350"));
    SetRedStaticStyle(star);

    auto* grid = new QGridLayout(this);
    grid->setContentsMargins(16, 14, 16, 12);
    grid->setVerticalSpacing(8);
    int r = 0;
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

// Stores the record without touching the widgets. Calling this while the dialog is visible would
// leave the old invitation on screen while SendAnswer already uses the new ids.
void CAcceptFriendDlg::SetInvitation(const Invitation& record)
{
    m_record = record;
}

void CAcceptFriendDlg::LoadInvitation()
{
    // The list is rebuilt at each show; without the clear, a second show would add the groups
    // twice.
    m_group->clear();
    // The value -1 marks the blank entry as no group, which OnAccept tests for.
    m_group->addItem(QString(), qint64(-1));
    social::AddFriendGroups(m_group);
    m_group->setCurrentIndex(0);
    // More than one entry means at least one group follows the blank one, so the first group is
    // preselected. With no groups the blank entry stays selected and OnAccept refuses.
    if (m_group->count() > 1)
        m_group->setCurrentIndex(1);
    const QString inviter = FromGbk(m_record.invitercustname());
    m_inviter->setText(inviter);
    // The inviter's own name is the starting value of the remark name; the user may change it
    // before accepting.
    m_remarkName->setText(inviter);
    m_remark->clear();
    m_message->setPlainText(FromGbk(m_record.invitedmsg()));
    m_time->setText(FromGbk(m_record.invitedtime()));
}

void CAcceptFriendDlg::showEvent(QShowEvent* e)
{
    LoadInvitation();
    QDialog::showEvent(e);
    m_remarkName->setFocus();
    // Moves the cursor behind the prefilled name without selecting it, so typing adds to the name
    // instead of replacing it.
    m_remarkName->end(false);
}

void CAcceptFriendDlg::keyPressEvent(QKeyEvent* e)
{
    // QDialog would close on Escape and could press a default button on Enter. Swallowing these
    // keys here keeps the dialog from being dismissed by a stray key press.
    if (e->key() == Qt::Key_Escape || e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter)
        return;
    QDialog::keyPressEvent(e);
}

void CAcceptFriendDlg::SendAnswer(bool accept)
{
    com::quorvel::tc::common::buff::CustFriendCheckedInfoMsg_Request req;
    // The invitation's linkid goes back as the invitedid of the answer.
    req.set_invitedid(m_record.linkid());
    req.set_invitercustid(m_record.invitercustid());
    req.set_inviteecustid(social::OwnCustId());
    req.set_verifystate(accept ? "1" : "2");
    // A refusal carries just the ids and state "2"; remark, name and group stay unset. An
    // acceptance sends the group as decimal text, so a selected value of 12 goes out as "12".
    if (accept) {
        req.set_remark(ToGbk(m_remark->toPlainText()));
        req.set_showname(ToGbk(m_remarkName->text()));
        req.set_custgroupid(std::to_string(GetComboSelectedData(m_group)));
    }
    social::Send(req, kCustFriendCheckedInfo_13991);
}

void CAcceptFriendDlg::OnAccept()
{
    // Tested before anything is sent, and the dialog stays open so the user can pick a group and
    // try again.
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
