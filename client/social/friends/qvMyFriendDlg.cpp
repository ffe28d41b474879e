/*
 * Shows friends as rows under their group rows and turns the pane's buttons into requests or
 * dialogs. The list is rebuilt from the two kept replies, m_friendGroups and m_friends; both need
 * to be in place before FillFriendList, because a friend whose group is not among the kept groups
 * is left out. Button handlers go from the selected row back to the kept friend through
 * FindFriend, since the row does not carry the customer ids that requests need.
 */
#include "social/friends/qvMyFriendDlg.h"

#include "app/SessionCustId.h"
#include "frame/SessionRequests.h"
#include "net/AppMessage.h"
#include "net/AppMessageIds.h"
#include "net/MsgTypes.h"
#include "platform/text/TextCodec.h"
#include "social/friends/CAddFdTab.h"
#include "social/friends/CMySendMsg.h"
#include "social/friends/SocialCommon.h"
#include "ui/CListBoxEx.h"
#include "ui/WidgetHelpers.h"

#include <QPushButton>
#include <QSignalBlocker>

namespace {
qvMyFriendDlg::FriendGroupsOpener& GroupsOpener()
{
    // Built on first use, so an opener can be set before any pane exists; all panes share it.
    static qvMyFriendDlg::FriendGroupsOpener opener;
    return opener;
}

// Keeps friend row ids apart from group row ids in the one list: group 5 gets row id 5, friend 5
// gets 100005.
constexpr int kQvMyFriendDlgRowIdOffset = 100000;
} // namespace

qvMyFriendDlg::qvMyFriendDlg(QWidget* parent)
    : CFriendListPane(parent, WM_APP_FILL_FRIEND_LIST, QStringLiteral("list1064"), QStringLiteral("好友列表"))
{
    setObjectName(QStringLiteral("qvMyFriendDlg"));
    m_btnAdd = AddRowButton(1048, QStringLiteral("添加"), 7016);
    m_btnDelete = AddRowButton(1049, QStringLiteral("删除"), 7017);
    m_btnGroups = AddRowButton(1070, QStringLiteral("分组"), 7020);
    m_btnSend = AddRowButton(1071, QStringLiteral("发送消息"), 7019);
    connect(m_btnAdd, &QPushButton::clicked, this, &qvMyFriendDlg::OnAddFriend);
    connect(m_btnDelete, &QPushButton::clicked, this, &qvMyFriendDlg::OnDeleteFriend);
    connect(m_btnGroups, &QPushButton::clicked, this, &qvMyFriendDlg::OnFriendGroups);
    connect(m_btnSend, &QPushButton::clicked, this, &qvMyFriendDlg::OnSendMessage);
}

qvMyFriendDlg::~qvMyFriendDlg()
{
    // Runs before the base class deletes child widgets. The QPointer is null if the tab is already
    // gone, and deleting null does nothing.
    delete m_pAddFriendTab.data();
}

void qvMyFriendDlg::SetFriendGroupsOpener(FriendGroupsOpener opener)
{
    GroupsOpener() = std::move(opener);
}

bool qvMyFriendDlg::HasGroup(long long groupId) const
{
    for (const auto& g : m_friendGroups.configlist())
        if (static_cast<long long>(g.id()) == groupId)
            return true;
    return false;
}

void qvMyFriendDlg::FillFriendList()
{
    {
        CListBoxEx* list = List();
        // Silences the list while rows are added. The enclosing block ends before
        // NotifySelectionChanged, so the selection is reported once, with the list complete and
        // its signals working again.
        const QSignalBlocker block(list);
        StartList();

        for (const auto& g : m_friendGroups.configlist()) {
            const int id = static_cast<int>(g.id());
            // Skips a group already listed and an id that does not fit an int: 4294967301 would
            // narrow to 5 and pass for group 5.
            if (list->FindRecordRow(1, id) >= 0 || static_cast<long long>(g.id()) != id)
                continue;
            ListBoxExItem row;
            row.kind = 1;
            row.id = id;
            row.groupId = 0;
            row.name = FromGbk(g.name());
            row.flags = ListBoxExItem::kCollapsedFlags;
            row.textColor = QColor(0, 0, 0);
            list->AddItem(row);
        }
        for (const auto& f : m_friends.custfriendlist()) {
            // Added in 64 bits so the sum can be tested before narrowing; the largest friend id
            // that still fits is 2147383647.
            const long long rowId = static_cast<long long>(f.id()) + kQvMyFriendDlgRowIdOffset;
            if (!HasGroup(f.groupid()) || rowId > 0x7fffffffLL)
                continue; // a friend of an unknown group is not shown
            ListBoxExItem row;
            row.kind = 0;
            row.id = static_cast<int>(rowId);
            row.groupId = static_cast<int>(f.groupid());
            // The first non-empty of showname, custname and friendname wins; friendname is used
            // even when it is empty.
            const std::string& name
                = !f.showname().empty() ? f.showname() : (!f.custname().empty() ? f.custname() : f.friendname());
            row.name = FromGbk(name);
            row.secondLine = FromGbk(f.friendcustno());
            row.flags = 0x5432FFFFu;
            // Tested before ispassed, so a friend with a number of under two bytes gets this
            // suffix even if the invitation is also pending. Either suffix turns the row red
            // below.
            if (f.friendcustno().size() < 2)
                row.nameSuffix = QStringLiteral("  （未开户）");
            else if (f.ispassed() == 0)
                row.nameSuffix = QStringLiteral("  （待邀请）");
            row.textColor = row.nameSuffix.isEmpty() ? QColor(0, 0, 0) : QColor(255, 0, 0);
            SetAvatar(f.custlogo(), row);
            list->AddItem(row);
        }
    }
    RequestAvatars(m_bRequestAvatars);
    NotifySelectionChanged();
}

const qvMyFriendDlg::Friend* qvMyFriendDlg::FindFriend(const ListBoxExItem& row) const
{
    // Needed because a group row with id 100005 would otherwise match friend 5. The returned
    // pointer points into m_friends and is valid only until that reply is changed or replaced.
    if (row.isGroup())
        return nullptr;
    for (const auto& f : m_friends.custfriendlist())
        if (static_cast<long long>(f.id()) + kQvMyFriendDlgRowIdOffset == row.id)
            return &f;
    return nullptr;
}

void qvMyFriendDlg::OnDeleteFriend()
{
    const auto rec = SelectedRecord();
    if (!rec || List()->count() == 0 || rec->isGroup()) {
        social::Warn(this, QStringLiteral("请选择要删除的好友。"));
        return;
    }
    if (!social::AskYesNo(this, QStringLiteral("确定删除该好友？")))
        return;
    // Looked up after the question is answered, so the pointer need not survive while the box is
    // open. The row stays until the list is next rebuilt.
    if (const Friend* f = FindFriend(*rec)) {
        com::quorvel::tc::common::buff::DelFriendMsg_Request req;
        req.set_id(f->id());
        req.set_custid(social::OwnCustId());
        req.set_fcustid(f->friendcustid());
        social::Send(req, kDelFriend_13008);
    }
    Notify(nullptr);
}

void qvMyFriendDlg::OnSendMessage()
{
    const auto rec = SelectedRecord();
    if (!rec || List()->count() == 0 || rec->isGroup()) {
        social::Warn(this, QStringLiteral("请选择一个好友！"));
        return;
    }
    const Friend* f = FindFriend(*rec);
    if (!f)
        return;
    // Without a session customer id the comparison is with 0. A match ends silently, with no
    // message box.
    if (f->friendcustid() == SessionCustIdAs<std::uint64_t>().value_or(0))
        return; // oneself
    if (f->friendcustno().empty()) {
        social::Warn(this, QStringLiteral("此好友还未开户！"));
        return;
    }
    CMySendMsg dlg(this);
    dlg.SetTarget(f->friendcustid(), rec->name, 1, QString(), 0);
    dlg.exec();
}

void qvMyFriendDlg::OnAddFriend()
{
    // Removes a leftover tab first, so the pane holds at most one. While exec() runs,
    // AddFriendTab() returns the new tab; if it is destroyed meanwhile, the QPointer turns null
    // and the second delete does nothing.
    delete m_pAddFriendTab.data();
    auto* tab = new CAddFdTab(this);
    m_pAddFriendTab = tab;
    tab->exec();
    delete m_pAddFriendTab.data();
    m_pAddFriendTab = nullptr;
}

void qvMyFriendDlg::OnFriendGroups()
{
    // Calling an empty std::function throws, so until an opener is set the button does nothing.
    if (GroupsOpener())
        GroupsOpener()(*this);
}

#include "moc_qvMyFriendDlg.cpp"
