/*
 * Shows one friend record and, where the reply allows it, lets it be edited and sent back.
 * SetReply is the way in: it keeps the reply, rebuilds the group choices and calls LoadFriend,
 * which fills the fields and decides what can be edited or pressed. OnSave builds its request from
 * the fields plus the id and account number of the kept record. OnInviteAgain reads the kept
 * record alone, so unsaved edits do not reach the invitation form. Neither of them changes the
 * kept reply or closes the dialog.
 */
#include "social/friends/CFriendInfoDlg.h"

#include "app/CclaimdeskApp.h"
#include "app/OperLogBuilder.h"
#include "net/MsgTypes.h"
#include "platform/text/TextCodec.h"
#include "social/NamedButton.h"
#include "social/friends/CSelGroupDlg.h"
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
#include <QRegularExpressionValidator>

namespace pb = com::quorvel::tc::common::buff;

CFriendInfoDlg::CFriendInfoDlg(QWidget* parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("CFriendInfoDlg"));
    setWindowTitle(QStringLiteral("好友资料"));
    social::StyleDialog(this);
    auto edit = [this](int id, const QString& label) { return social::NewEdit(this, id, label); };
    m_name = social::PlainLabel(this);
    m_name->setObjectName(QStringLiteral("friendName"));
    m_remarkName = edit(1035, QStringLiteral("备注名称"));
    m_mobile = edit(1038, QStringLiteral("手机号"));
    m_mobile->setMaxLength(11);
    // The validator filters typing only: setText in LoadFriend bypasses it, though the maximum
    // length still applies there. The pattern also accepts an empty text, so OnSave tests for that
    // itself.
    m_mobile->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), m_mobile));
    m_province = edit(1036, QStringLiteral("省"));
    m_city = edit(1033, QStringLiteral("市"));
    m_state = edit(1032, QStringLiteral("开户状态"));
    for (QLineEdit* e : { m_province, m_city, m_state })
        e->setReadOnly(true);
    m_remark = social::NewTextEdit(this, 1039, QStringLiteral("备注信息"));
    m_group = social::NewCombo(this, 1034, QStringLiteral("分组"));
    m_star = social::NewRequiredMark(this, 1042);
    m_btnSave = social::NamedButton<QPushButton>(this, 1003, QStringLiteral("保存"));
    m_btnInvite = social::NamedButton<QPushButton>(this, 1004, QStringLiteral("加为好友"));

    auto* grid = social::NewFormGrid(this);
    auto label = [this](const QString& t) { return new QLabel(t, this); };
    int r = 0;
    grid->addWidget(label(QStringLiteral("名称：")), r, 0, Qt::AlignRight);
    grid->addWidget(m_name, r, 1, 1, 3);
    ++r;
    grid->addWidget(label(QStringLiteral("备注名称：")), r, 0, Qt::AlignRight);
    grid->addWidget(m_remarkName, r, 1);
    grid->addWidget(label(QStringLiteral("开户状态：")), r, 2, Qt::AlignRight);
    grid->addWidget(m_state, r, 3);
    ++r;
    grid->addWidget(label(QStringLiteral("手机号：")), r, 0, Qt::AlignRight);
    grid->addWidget(m_mobile, r, 1);
    grid->addWidget(label(QStringLiteral("分组：")), r, 2, Qt::AlignRight);
    auto* groupBox = new QHBoxLayout;
    groupBox->addWidget(m_group, 1);
    groupBox->addWidget(m_star);
    grid->addLayout(groupBox, r, 3);
    ++r;
    grid->addWidget(label(QStringLiteral("省：")), r, 0, Qt::AlignRight);
    grid->addWidget(m_province, r, 1);
    grid->addWidget(label(QStringLiteral("市：")), r, 2, Qt::AlignRight);
    grid->addWidget(m_city, r, 3);
    ++r;
    grid->addWidget(label(QStringLiteral("备注信息：")), r, 0, Qt::AlignRight | Qt::AlignTop);
    grid->addWidget(m_remark, r, 1, 1, 3);
    ++r;
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(m_btnSave);
    buttons->addWidget(m_btnInvite);
    grid->addLayout(buttons, r, 0, 1, 4);
    grid->setColumnStretch(1, 1);
    grid->setColumnStretch(3, 1);
    resize(520, 340);

    LimitTextBytes(m_remarkName, 20);
    LimitTextBytes(m_remark, 100);
    connect(m_btnSave, &QPushButton::clicked, this, &CFriendInfoDlg::OnSave);
    connect(m_btnInvite, &QPushButton::clicked, this, &CFriendInfoDlg::OnInviteAgain);
}

void CFriendInfoDlg::SetReply(const Reply& reply)
{
    m_reply = reply;
    // The groups have to be in place before LoadFriend, which selects the friend's group by
    // searching the items. Clearing first keeps a second reply from doubling the entries.
    m_group->clear();
    social::AddFriendGroups(m_group);
    LoadFriend();
}

void CFriendInfoDlg::LoadFriend()
{
    const pb::CustFriendBean& f = m_reply.friend_();
    const bool editable = m_reply.optype() != 0;
    m_group->setEnabled(editable);
    m_remarkName->setReadOnly(!editable);
    m_remark->setReadOnly(!editable);
    // Only a friend without an account can get another mobile number.
    m_mobile->setReadOnly(!(editable && f.friendcustid() == 0 && f.friendcustno().empty()));
    m_btnSave->setVisible(editable);
    m_star->setVisible(editable);

    m_name->setText(FromGbk(f.friendname()));
    m_province->setText(FromGbk(f.province()));
    m_city->setText(FromGbk(f.city()));
    // Finds the group by the id in the item data. When no item matches, the selection stays as
    // AddFriendGroups left it.
    for (int i = 0; i < m_group->count(); ++i)
        if (m_group->itemData(i).toLongLong() == static_cast<qint64>(f.groupid()))
            m_group->setCurrentIndex(i);
    m_mobile->setText(FromGbk(f.mobile()));
    m_remark->setPlainText(FromGbk(f.remarks()));
    const QString showName = FromGbk(f.showname());
    // A remark name that is empty or only blanks is replaced by the friend's own name, and a save
    // then sends that name as the remark name.
    m_remarkName->setText(showName.trimmed().isEmpty() ? FromGbk(f.friendname()) : showName);
    m_nId = static_cast<int>(f.id());
    // No account number gives "未开户". With a number, a passed friend or a read-only record gives
    // "已开户", which leaves "待邀请" for an editable friend who has not passed. For example, OPTYPE 1
    // with a number and ispassed 0 shows "待邀请", while the same record under OPTYPE 0 shows "已开户".
    if (f.friendcustno().empty())
        m_state->setText(QStringLiteral("未开户"));
    else if (f.ispassed() != 0 || !editable)
        m_state->setText(QStringLiteral("已开户"));
    else
        m_state->setText(QStringLiteral("待邀请"));
    // Enabled in exactly the case that shows "待邀请" above.
    m_btnInvite->setEnabled(editable && f.ispassed() == 0 && !f.friendcustno().empty());
}

void CFriendInfoDlg::OnSave()
{
    const qint64 groupId = GetComboSelectedData(m_group);
    // The index is tested as well as the data, so the check does not depend on what the helper
    // returns when nothing is selected. An entry whose data is 0 passes.
    if (m_group->currentIndex() < 0 || groupId < 0) {
        social::Inform(this, QStringLiteral("请选择分组"));
        return;
    }
    const QString mobile = m_mobile->text();
    if (mobile.isEmpty()) {
        social::Inform(this, QStringLiteral("请输入好友手机号！"));
        m_mobile->clear();
        m_mobile->setFocus();
        return;
    }
    CclaimdeskApp* app = theAppPtr();
    // CheckMobileNumber has the last word on the number; when it refuses, nothing is sent and the
    // fields stay as typed.
    if (!app || !app->CheckMobileNumber(mobile))
        return;
    const pb::CustFriendBean& kept = m_reply.friend_();
    pb::SaveCustFriendMsg_Request req;
    auto* f = req.mutable_friend_();
    // The id and the account number come from the kept record because no field holds them; number,
    // group, remark name and remarks are taken as they stand in the form, and the creator is the
    // own customer id.
    f->set_id(static_cast<std::uint32_t>(m_nId));
    f->set_mobile(ToGbk(mobile));
    f->set_groupid(static_cast<std::uint32_t>(groupId));
    f->set_showname(ToGbk(m_remarkName->text()));
    f->set_remarks(ToGbk(m_remark->toPlainText()));
    f->set_createcustid(social::OwnCustId());
    f->set_friendcustno(kept.friendcustno());
    *req.mutable_operlogbean()
        = MakeOperLogBean({ QStringLiteral("我的好友"), QStringLiteral("加为好友"), QStringLiteral("添加好友"),
            FromGbk(social::OwnCustName()) + QStringLiteral("通过PC客户端更新好友") + FromGbk(kept.friendname())
                + QStringLiteral("资料"),
            {} });
    social::Send(req, kSaveCustFriend_13010);
}

void CFriendInfoDlg::OnInviteAgain()
{
    // Refers into m_reply, which a new SetReply could overwrite while the form's event loop runs,
    // so it is read only before exec.
    const pb::CustFriendBean& f = m_reply.friend_();
    CSelGroupDlg form(this);
    form.SetInvitee(f.friendcustid(), FromGbk(f.friendname()));
    form.SetRemark(FromGbk(f.remarks()));
    form.exec();
}

void CFriendInfoDlg::keyPressEvent(QKeyEvent* e)
{
    // Elsewhere Enter is dropped, because QDialog would use it to press a default button. The
    // remark field is excepted; while editable it takes Enter itself as a new line. Escape still
    // goes to QDialog and closes the window.
    if ((e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) && focusWidget() != m_remark)
        return;
    QDialog::keyPressEvent(e);
}

#include "moc_CFriendInfoDlg.cpp"
