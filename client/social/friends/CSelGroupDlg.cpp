#include "social/friends/CSelGroupDlg.h"

#include "MyGoodFriend.pb.h"
#include "app/OperLogBuilder.h"
#include "app/SessionCustId.h"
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
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

CSelGroupDlg::CSelGroupDlg(QWidget* parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("CSelGroupDlg"));
    setWindowTitle(QStringLiteral("添加好友"));
    social::StyleDialog(this);

    m_group = social::NewCombo(this, 1029, QStringLiteral("分组"));
    m_remarkName = social::NewEdit(this, 1028, QStringLiteral("备注姓名"));
    m_remark = social::NewTextEdit(this, 1030, QStringLiteral("备注信息"));
    m_verify = social::NewTextEdit(this, 1031, QStringLiteral("验证信息"));
    auto* star = social::NewRequiredMark(this, 1046);
    m_btnSend = social::NamedButton<QPushButton>(this, 1003, QStringLiteral("确定"));
    m_btnCancel = social::NamedButton<QPushButton>(this, 1004, QStringLiteral("取消"));

    auto* grid = social::NewFormGrid(this);
    grid->addWidget(new QLabel(QStringLiteral("分组："), this), 0, 0, Qt::AlignRight);
    grid->addWidget(m_group, 0, 1);
    grid->addWidget(star, 0, 2);
    grid->addWidget(new QLabel(QStringLiteral("备注姓名："), this), 1, 0, Qt::AlignRight);
    grid->addWidget(m_remarkName, 1, 1);
    grid->addWidget(new QLabel(QStringLiteral("备注信息："), this), 2, 0, Qt::AlignRight | Qt::AlignTop);
    grid->addWidget(m_remark, 2, 1);
    grid->addWidget(new QLabel(QStringLiteral("验证信息："), this), 3, 0, Qt::AlignRight | Qt::AlignTop);
    grid->addWidget(m_verify, 3, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(m_btnSend);
    buttons->addWidget(m_btnCancel);
    grid->addLayout(buttons, 4, 0, 1, 3);
    grid->setColumnStretch(1, 1);
    resize(400, 320);

    // The limits hold from the start: a preset name longer than 20 bytes is cut.
    social::AddFriendGroups(m_group);
    if (m_group->count() > 0)
        m_group->setCurrentIndex(0);
    LimitTextBytes(m_remarkName, 20);
    LimitTextBytes(m_verify, 100);
    LimitTextBytes(m_remark, 100);

    connect(m_btnSend, &QPushButton::clicked, this, &CSelGroupDlg::OnSend);
    connect(m_btnCancel, &QPushButton::clicked, this, &QDialog::reject);
}

void CSelGroupDlg::SetInvitee(long long custId, const QString& name)
{
    m_custId = custId;
    m_name = name;
    m_remarkName->setText(name);
}

void CSelGroupDlg::SetRemark(const QString& remark)
{
    m_remark->setPlainText(remark);
}

void CSelGroupDlg::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    m_remarkName->setFocus();
    m_remarkName->end(false);
}

void CSelGroupDlg::OnSend()
{
    const qint64 groupId = GetComboSelectedData(m_group);
    if (m_group->currentIndex() < 0 || groupId < 0) {
        social::Warn(this, QStringLiteral("请选择分组！"));
        m_group->setFocus();
        return;
    }
    // The window closes after a send whether or not it went out; an own id that
    // INVITERCUSTID cannot hold sends nothing.
    const auto ownId = SessionCustIdAs<std::uint32_t>();
    if (!ownId) {
        accept();
        return;
    }
    namespace pb = com::quorvel::tc::common::buff;
    pb::InvestFriendMsg_Request req;
    auto* inv = req.mutable_invited();
    inv->set_inviteecustid(static_cast<std::uint32_t>(m_custId));
    inv->set_groupid(static_cast<std::uint32_t>(groupId));
    inv->set_showname(ToGbk(m_remarkName->text()));
    inv->set_remarks(ToGbk(m_remark->toPlainText()));
    inv->set_invitedmsg(ToGbk(m_verify->toPlainText()));
    inv->set_invitercustid(*ownId);
    inv->set_invitercustname(social::OwnCustName());
    inv->set_inviteecustname(ToGbk(m_name));
    inv->set_groupname(ToGbk(m_group->currentText()));
    *req.mutable_operlogbean()
        = MakeOperLogBean({ QStringLiteral("我的好友"), QStringLiteral("加为好友"), QStringLiteral("邀请好友"),
            FromGbk(social::OwnCustName()) + QStringLiteral("通过PC客户端申请添加") + m_name + QStringLiteral("为好友"),
            {} });
    social::Send(req, kInvestFriend_13006);
    accept();
}

#include "moc_CSelGroupDlg.cpp"
