/*
 * Shows friends under their groups and handles adding, deleting, grouping and messaging.
 * FillFriendList rebuilds the whole list from m_friendGroups and m_friends, so both should be set
 * before it runs. A friend row's id is the friend's id plus an offset, and FindFriend maps the
 * selected row back to its record for the button handlers. Selection changes and refills are
 * reported to m_notify as an application message, carrying either the record's address or a
 * request without a record.
 */
#include "social/qvMyFriendDlg.h"

#include "frame/SessionRequests.h"
#include "net/AppMessage.h"
#include "net/AppMessageIds.h"
#include "net/MsgTypes.h"
#include "platform/text/TextCodec.h"
#include "social/CAddFdTab.h"
#include "social/CMySendMsg.h"
#include "social/PaneCommon.h"
#include "social/SocialCommon.h"
#include "ui/CListBoxEx.h"
#include "ui/WidgetHelpers.h"

#include <QPushButton>
#include <QSignalBlocker>

namespace {
qvMyFriendDlg::FriendGroupsOpener& GroupsOpener()
{
    static qvMyFriendDlg::FriendGroupsOpener opener;
    return opener;
}

// Friend 7 gets row id 100007, while group rows keep their plain id. FindFriend has to add the
// same value.
constexpr int kRowIdOffset = 100000;

QPushButton* MakeButton(QWidget* parent, int id, const QString& text, int icon)
{
    auto* b = new QPushButton(text, parent);
    b->setObjectName(QStringLiteral("btn%1").arg(id));
    b->setAccessibleName(text);
    SetIconButtonStyle(b, icon);
    return b;
}
} // namespace

qvMyFriendDlg::qvMyFriendDlg(QWidget* parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("qvMyFriendDlg"));
    m_list = new CListBoxEx(this);
    m_list->setObjectName(QStringLiteral("list1064"));
    m_list->setAccessibleName(QStringLiteral("好友列表"));
    m_btnAdd = MakeButton(this, 1048, QStringLiteral("添加"), 7016);
    m_btnDelete = MakeButton(this, 1049, QStringLiteral("删除"), 7017);
    m_btnGroups = MakeButton(this, 1070, QStringLiteral("分组"), 7020);
    m_btnSend = MakeButton(this, 1071, QStringLiteral("发送消息"), 7019);
    social::StylePane(this, m_list);
    connect(m_btnAdd, &QPushButton::clicked, this, &qvMyFriendDlg::OnAddFriend);
    connect(m_btnDelete, &QPushButton::clicked, this, &qvMyFriendDlg::OnDeleteFriend);
    connect(m_btnGroups, &QPushButton::clicked, this, &qvMyFriendDlg::OnFriendGroups);
    connect(m_btnSend, &QPushButton::clicked, this, &qvMyFriendDlg::OnSendMessage);
    social::OnListSelection(m_list, this, [this] { OnListSelChange(); });
}

qvMyFriendDlg::~qvMyFriendDlg()
{
    // Covers a dialog that is still open when the pane goes away. The pointer is null if it has
    // already been destroyed.
    delete m_pAddFriendTab.data();
}

void qvMyFriendDlg::SetFriendGroupsOpener(FriendGroupsOpener opener)
{
    GroupsOpener() = std::move(opener);
}

void qvMyFriendDlg::resizeEvent(QResizeEvent* e)
{
    QWidget::resizeEvent(e);
    social::LayoutListPane(this, { m_btnAdd, m_btnDelete, m_btnGroups, m_btnSend }, m_list);
}

bool qvMyFriendDlg::HasGroup(long long groupId) const
{
    // Compared at 64 bits, so a large id can't match a group by losing its upper bits.
    for (const auto& g : m_friendGroups.configlist())
        if (static_cast<long long>(g.id()) == groupId)
            return true;
    return false;
}

void qvMyFriendDlg::FillFriendList()
{
    {
        // Clearing and adding rows would otherwise trigger selection handling on a half-built
        // list. The block ends with this scope, ahead of the notification below.
        const QSignalBlocker block(m_list);
        m_list->ResetAll();
        m_list->AddBitmapImage(7011);
        m_list->AddBitmapImage(7012);
        m_logoNames.clear();
        const int defaultImage = m_list->AddBitmapImage(103);

        for (const auto& g : m_friendGroups.configlist()) {
            const int id = static_cast<int>(g.id());
            // Leaves out repeated groups and ids that change when narrowed to int: 4294967301
            // would become 5 and pass for another group.
            if (m_list->FindRecordRow(1, id) >= 0 || static_cast<long long>(g.id()) != id)
                continue;
            ListBoxExItem row;
            row.kind = 1;
            row.id = id;
            row.groupId = 0;
            row.name = FromGbk(g.name());
            row.flags = ListBoxExItem::kCollapsedFlags;
            row.textColor = QColor(0, 0, 0);
            m_list->AddItem(row);
        }
        for (const auto& f : m_friends.custfriendlist()) {
            const long long rowId = static_cast<long long>(f.id()) + kRowIdOffset;
            // The sum is formed at 64 bits and must fit an int, so the largest friend id shown is
            // 2147383647.
            if (!HasGroup(f.groupid()) || rowId > 0x7fffffffLL)
                continue; // a friend of an unknown group is not shown
            ListBoxExItem row;
            row.kind = 0;
            row.id = static_cast<int>(rowId);
            // Ties the friend to its group row, whose id is the same unshifted number.
            row.groupId = static_cast<int>(f.groupid());
            // Takes the first name that isn't empty: showname, then custname, then friendname,
            // which may itself be empty.
            const std::string& name
                = !f.showname().empty() ? f.showname() : (!f.custname().empty() ? f.custname() : f.friendname());
            row.name = FromGbk(name);
            row.secondLine = FromGbk(f.friendcustno());
            row.flags = 0x5432FFFFu;
            // A customer number shorter than two characters marks the friend as having no account.
            // This is tested first, so such a friend isn't shown as awaiting an invitation even
            // when ispassed is 0.
            if (f.friendcustno().size() < 2)
                row.nameSuffix = QStringLiteral("  （未开户）");
            else if (f.ispassed() == 0)
                row.nameSuffix = QStringLiteral("  （待邀请）");
            // Either suffix turns the row red; without one it stays black.
            row.textColor = row.nameSuffix.isEmpty() ? QColor(0, 0, 0) : QColor(255, 0, 0);
            const QString path = social::AvatarPath(f.custlogo());
            if (!path.isEmpty()) {
                // Only logos that yield a path are collected, and they are requested together
                // after the list is built.
                m_logoNames << FromGbk(f.custlogo());
                row.picturePath = path;
                row.imageIndex = m_list->AddImageFile(path);
            } else {
                row.imageIndex = defaultImage == 0 ? 2 : defaultImage;
            }
            m_list->AddItem(row);
        }
    }
    // The user's own logo joins the same request, though it belongs to no row here.
    const std::string& own = social::OwnCustLogo();
    if (own.size() > 1 && social::IsPlainLogoName(own))
        m_logoNames << FromGbk(own);
    if (m_bRequestAvatars)
        RequestCustomerLogos(m_logoNames);
    // The flag is good for one fill, so later refills don't ask for the pictures again unless it
    // is set anew.
    m_bRequestAvatars = false;
    // The selection signals were blocked during the rebuild, so the receiver has to be told of the
    // outcome here.
    NotifySelectionChanged();
}

std::optional<ListBoxExItem> qvMyFriendDlg::SelectedRecord() const
{
    const int row = m_list->currentRow();
    // A list can have a current row that isn't selected, and that counts as no selection.
    if (row < 0 || !m_list->item(row) || !m_list->item(row)->isSelected())
        return std::nullopt;
    const ListBoxExItem* rec = m_list->RecordForRow(row);
    if (!rec)
        return std::nullopt;
    // Returned as a copy, so callers can keep using it after the list changes its rows.
    return *rec;
}

const qvMyFriendDlg::Friend* qvMyFriendDlg::FindFriend(const ListBoxExItem& row) const
{
    if (row.isGroup())
        return nullptr;
    for (const auto& f : m_friends.custfriendlist())
        if (static_cast<long long>(f.id()) + kRowIdOffset == row.id)
            return &f;
    return nullptr;
}

void qvMyFriendDlg::Notify(const ListBoxExItem* record)
{
    if (!m_notify)
        return;
    if (record) {
        ListBoxExItem copy = *record; // valid during the call only
        // The record's address travels as an integer, so the receiver must copy what it needs
        // before returning. Having no record is sent as 0 with a second value of 1.
        SendAppMessage(m_notify, WM_APP_FILL_FRIEND_LIST, reinterpret_cast<std::intptr_t>(&copy), 0);
    } else {
        SendAppMessage(m_notify, WM_APP_FILL_FRIEND_LIST, 0, 1);
    }
}

void qvMyFriendDlg::NotifySelectionChanged()
{
    const auto rec = SelectedRecord();
    Notify(rec ? &*rec : nullptr);
}

void qvMyFriendDlg::OnListSelChange()
{
    auto rec = SelectedRecord();
    if (!rec) {
        Notify(nullptr);
        return;
    }
    if (rec->isGroup()) {
        // Expanding or collapsing changes rows and could move the selection; the block keeps this
        // handler from being entered again.
        const QSignalBlocker block(m_list);
        const int row = m_list->currentRow();
        // The lowest flag bit says whether the group is open: set means collapse, clear means
        // expand.
        if (rec->flags & 1u)
            m_list->CollapseGroup(*rec, row);
        else
            m_list->ExpandGroup(*rec, row);
    }
    Notify(&*rec);
}

void qvMyFriendDlg::OnDeleteFriend()
{
    const auto rec = SelectedRecord();
    if (!rec || m_list->count() == 0 || rec->isGroup()) {
        social::Warn(this, QStringLiteral("请选择要删除的好友。"));
        return;
    }
    if (!social::AskYesNo(this, QStringLiteral("确定删除该好友？")))
        return;
    // Looked up after the question is answered, so no pointer into m_friends is held while the
    // dialog is open. If the friend is gone by then, no request is sent.
    if (const Friend* f = FindFriend(*rec)) {
        com::quorvel::tc::common::buff::DelFriendMsg_Request req;
        req.set_id(f->id());
        req.set_custid(social::OwnCustId());
        req.set_fcustid(f->friendcustid());
        social::Send(req, kDelFriend_13008);
    }
    // Reports no record, so the receiver drops the details without waiting for the server's
    // answer.
    if (m_notify)
        SendAppMessage(m_notify, WM_APP_FILL_FRIEND_LIST, 0, 1);
}

void qvMyFriendDlg::OnSendMessage()
{
    const auto rec = SelectedRecord();
    if (!rec || m_list->count() == 0 || rec->isGroup()) {
        social::Warn(this, QStringLiteral("请选择一个好友！"));
        return;
    }
    const Friend* f = FindFriend(*rec);
    if (!f)
        return;
    // A message to oneself is dropped without a warning, and this is decided before the account
    // check.
    if (static_cast<long long>(f->friendcustid()) == social::OwnCustIdNumber())
        return;
    if (f->friendcustno().empty()) {
        social::Warn(this, QStringLiteral("此好友还未开户！"));
        return;
    }
    CMySendMsg dlg(this);
    // The record supplies the customer id and the row supplies the displayed name, which already
    // went through the fallback. The group arguments stay empty for a single friend.
    dlg.SetTarget(f->friendcustid(), rec->name, 1, QString(), 0);
    dlg.exec();
}

void qvMyFriendDlg::OnAddFriend()
{
    delete m_pAddFriendTab.data();
    auto* tab = new CAddFdTab(this);
    // Stored before exec, because exec blocks and the destructor needs the pointer in the
    // meantime.
    m_pAddFriendTab = tab;
    tab->exec();
    // The dialog is a child of the pane, so without this it would stay in memory after closing
    // until the pane is destroyed.
    delete m_pAddFriendTab.data();
    m_pAddFriendTab = nullptr;
}

void qvMyFriendDlg::OnFriendGroups()
{
    // An empty opener is skipped, since calling it would throw.
    if (GroupsOpener())
        GroupsOpener()(*this);
}
