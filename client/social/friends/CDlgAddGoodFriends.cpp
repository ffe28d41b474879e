/*
 * Collects a new friend's data, checks it and sends it in a single save request. The constructor
 * fills the group combo, which OnSave relies on for the group id. OnSave does not wait for an
 * answer: a detail reply arrives later as an application event, and event() then opens
 * CSelGroupDlg with the customer from the reply and the remark text still in this form. The fields
 * therefore have to stay as they are between the two steps.
 */
#include "social/friends/CDlgAddGoodFriends.h"

#include "MyGoodFriend.pb.h"
#include "app/CclaimdeskApp.h"
#include "app/OperLogBuilder.h"
#include "net/AppMessage.h"
#include "net/AppMessageIds.h"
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
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>

namespace pb = com::quorvel::tc::common::buff;

CDlgAddGoodFriends::CDlgAddGoodFriends(QWidget* parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("CDlgAddGoodFriends"));
    social::StyleDialog(this);
    m_name = social::NewEdit(this, 1016, QStringLiteral("名称"));
    m_remarkName = social::NewEdit(this, 1012, QStringLiteral("备注姓名"));
    m_mobile = social::NewEdit(this, 1017, QStringLiteral("手机号"));
    m_group = social::NewCombo(this, 1020, QStringLiteral("分组"));
    m_remark = social::NewTextEdit(this, 1011, QStringLiteral("备注信息"));
    m_btnSave = social::NamedButton<QPushButton>(this, 1006, QStringLiteral("确定"));

    auto star = [this](int id) { return social::NewRequiredMark(this, id); };
    auto* grid = social::NewFormGrid(this);
    grid->addWidget(new QLabel(QStringLiteral("名称："), this), 0, 0, Qt::AlignRight);
    grid->addWidget(m_name, 0, 1);
    grid->addWidget(star(1041), 0, 2);
    grid->addWidget(new QLabel(QStringLiteral("备注姓名："), this), 1, 0, Qt::AlignRight);
    grid->addWidget(m_remarkName, 1, 1);
    grid->addWidget(new QLabel(QStringLiteral("手机号："), this), 2, 0, Qt::AlignRight);
    grid->addWidget(m_mobile, 2, 1);
    grid->addWidget(star(1043), 2, 2);
    grid->addWidget(new QLabel(QStringLiteral("分组："), this), 3, 0, Qt::AlignRight);
    grid->addWidget(m_group, 3, 1);
    grid->addWidget(star(1042), 3, 2);
    grid->addWidget(new QLabel(QStringLiteral("备注信息："), this), 4, 0, Qt::AlignRight | Qt::AlignTop);
    grid->addWidget(m_remark, 4, 1);
    grid->addWidget(m_btnSave, 5, 1, Qt::AlignRight);
    grid->setColumnStretch(1, 1);

    LimitTextBytes(m_name, 50);
    LimitTextBytes(m_remarkName, 20);
    LimitTextBytes(m_remark, 100);
    // Digits only: 11 characters are 11 bytes.
    m_mobile->setInputMethodHints(Qt::ImhDigitsOnly);
    m_mobile->setMaxLength(11);
    // The pattern also accepts an empty or short text, so OnSave still has to check the number
    // before sending. The edit owns the validator and deletes it.
    m_mobile->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), m_mobile));
    InitGroups();
    connect(m_btnSave, &QPushButton::clicked, this, &CDlgAddGoodFriends::OnSave);
}

// Clears the combo first, so a repeated call does not add the groups twice. Without any group the
// index stays -1, which OnSave refuses.
void CDlgAddGoodFriends::InitGroups()
{
    m_group->clear();
    social::AddFriendGroups(m_group);
    if (m_group->count() > 0)
        m_group->setCurrentIndex(0);
}

// Checks the name, the group and the mobile number in that order and stops at the first one that
// fails, so the user sees one message at a time and nothing is sent until they all pass.
void CDlgAddGoodFriends::OnSave()
{
    const QString name = m_name->text();
    if (name.isEmpty()) {
        social::Inform(this, QStringLiteral("请输入好友名称！"));
        m_name->clear();
        m_name->setFocus();
        return;
    }
    // Group id 0 is accepted; a missing selection or a negative id is not. The check also protects
    // the cast to uint32 below, which would turn -1 into 4294967295.
    const qint64 groupId = GetComboSelectedData(m_group);
    if (m_group->currentIndex() < 0 || groupId < 0) {
        social::Inform(this, QStringLiteral("请选择分组！"));
        return;
    }
    const QString mobile = m_mobile->text();
    if (mobile.isEmpty()) {
        social::Inform(this, QStringLiteral("请输入好友手机号！"));
        m_mobile->setFocus();
        return;
    }
    // When the application object is missing or the number is refused, the method ends here
    // without a message of its own.
    CclaimdeskApp* app = theAppPtr();
    if (!app || !app->CheckMobileNumber(mobile))
        return;
    pb::SaveCustFriendMsg_Request req;
    // The trailing underscore comes from protobuf, which adds it because "friend" is a C++
    // keyword.
    auto* f = req.mutable_friend_();
    f->set_id(static_cast<std::uint32_t>(m_nFriendId));
    f->set_friendname(ToGbk(name));
    f->set_mobile(ToGbk(mobile));
    f->set_groupid(static_cast<std::uint32_t>(groupId));
    // A blank remark name falls back to the friend's name: with the name "Li Lei" and no remark
    // name, friendname and showname are both "Li Lei".
    f->set_showname(ToGbk(m_remarkName->text().isEmpty() ? name : m_remarkName->text()));
    f->set_remarks(ToGbk(m_remark->toPlainText()));
    f->set_createcustid(social::OwnCustId());
    f->set_friendcustno(m_friendCustNo);
    *req.mutable_operlogbean() = MakeOperLogBean({ QStringLiteral("我的好友"), QStringLiteral("加为好友"),
        QStringLiteral("添加好友"),
        FromGbk(social::OwnCustName()) + QStringLiteral("通过PC客户端添加") + name + QStringLiteral("为好友"), {} });
    social::Send(req, kSaveCustFriend_13007);
}

// Handles the one application message this form waits for and passes other events to QWidget.
// AppEvent::Is has to come first, since the static_cast is valid for an AppEvent alone. A reply of
// another type makes the dynamic_cast give null; the event then still counts as handled, but no
// form opens.
bool CDlgAddGoodFriends::event(QEvent* e)
{
    if (AppEvent::Is(e) && static_cast<AppEvent*>(e)->msg() == WM_APP_REPLY_DETAIL) {
        auto* app = static_cast<AppEvent*>(e);
        // takeReply hands over ownership, and `owned` lives until the end of this block, so
        // `reply` stays valid while the modal form runs.
        std::unique_ptr<google::protobuf::Message> owned = app->takeReply();
        auto* reply = dynamic_cast<pb::SaveCustFriendMsg_Response*>(owned.get());
        if (reply) {
            CSelGroupDlg form(this);
            form.SetInvitee(reply->custid(), FromGbk(reply->custname()));
            // The remark is read when the reply arrives, not when the request was sent, so a text
            // changed in between is the one passed on.
            form.SetRemark(m_remark->toPlainText());
            form.exec();
        }
        return true;
    }
    return QWidget::event(e);
}

// Returning without the base call leaves the event accepted, so Escape, Return and Enter do not
// travel on to a parent, such as a dialog that would close on them. QWidget's own handler ignores
// keys and lets them pass upwards.
void CDlgAddGoodFriends::keyPressEvent(QKeyEvent* e)
{
    if (e->key() == Qt::Key_Escape || e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter)
        return;
    QWidget::keyPressEvent(e);
}

#include "moc_CDlgAddGoodFriends.cpp"
