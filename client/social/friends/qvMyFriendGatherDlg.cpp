/*
 * Builds a two-level list from two kept replies and turns the pane's buttons into a message dialog
 * or a call to an installed opener. FillClusterList(false) starts the list and adds group rows;
 * FillClusterList(true) appends member rows, so it has to come second. Members are matched to
 * their group through m_clusters, which must therefore be set before members are filled. Row ids
 * lead back to the data: a group row carries its cluster id, a member row its own id plus an
 * offset that FindMember compares against when a message is to be sent.
 */
#include "social/friends/qvMyFriendGatherDlg.h"

#include "frame/SessionRequests.h"
#include "net/AppMessage.h"
#include "net/AppMessageIds.h"
#include "platform/text/TextCodec.h"
#include "social/friends/CMySendMsg.h"
#include "social/friends/SocialCommon.h"
#include "ui/CListBoxEx.h"
#include "ui/WidgetHelpers.h"

#include <QDialog>
#include <QPushButton>
#include <QSignalBlocker>

namespace {
qvMyFriendGatherDlg::GatherManagerOpener& ManagerOpener()
{
    // Built on first use, so an opener can be installed at any point of start-up. All panes share
    // this one.
    static qvMyFriendGatherDlg::GatherManagerOpener opener;
    return opener;
}

// Added to member ids only: member 42 becomes row 100042, while group 42 stays 42. FillClusterList
// and FindMember must use the same value.
constexpr long long kGatherRowIdOffset = 100000;
} // namespace

qvMyFriendGatherDlg::qvMyFriendGatherDlg(QWidget* parent)
    : CFriendListPane(parent, WM_APP_FILL_CLUSTER_LIST, QStringLiteral("list1075"), QStringLiteral("群列表"))
{
    setObjectName(QStringLiteral("qvMyFriendGatherDlg"));
    m_btnManage = AddRowButton(1048, QStringLiteral("群管理"), 7022);
    m_btnSend = AddRowButton(1049, QStringLiteral("发送消息"), 7019);
    connect(m_btnManage, &QPushButton::clicked, this, &qvMyFriendGatherDlg::OnManageClusters);
    connect(m_btnSend, &QPushButton::clicked, this, &qvMyFriendGatherDlg::OnSendMessage);
}

qvMyFriendGatherDlg::~qvMyFriendGatherDlg()
{
    // The QPointer turns null if the window has already been destroyed, and deleting null does
    // nothing.
    delete m_pGatherManager.data();
}

void qvMyFriendGatherDlg::SetGatherManagerOpener(GatherManagerOpener opener)
{
    ManagerOpener() = std::move(opener);
}

void qvMyFriendGatherDlg::FillClusterList(bool members)
{
    {
        CListBoxEx* list = List();
        // Keeps the list's signals quiet while rows are added, so selection handlers don't run on
        // a half-filled list. The inner scope ends the block before Notify.
        const QSignalBlocker block(list);
        if (!members) {
            StartList();
            for (const auto& c : m_clusters.configlist()) {
                const auto id = social::ParseId(c.id());
                // Skips ids that don't parse or don't fit the int row id. Of two groups with the
                // same id the first one stays.
                if (!id || *id > 0x7fffffffLL || list->FindRecordRow(1, static_cast<int>(*id)) >= 0)
                    continue;
                ListBoxExItem row;
                row.kind = 1;
                row.id = static_cast<int>(*id);
                row.name = FromGbk(c.name());
                row.flags = ListBoxExItem::kCollapsedFlags;
                list->AddItem(row);
            }
        } else {
            for (const auto& m : m_clusterMembers.configlist()) {
                const QString groupName = FindClusterName(m.clusterid());
                const auto id = social::ParseId(m.id());
                const auto cluster = social::ParseId(m.clusterid());
                // The sum is checked before it is narrowed: the largest member id that fits is
                // 2147383647. A group whose name comes back empty counts as unknown here too.
                if (groupName.isEmpty() || !id || !cluster || *id + kGatherRowIdOffset > 0x7fffffffLL)
                    continue; // a member of an unknown group is left out
                ListBoxExItem row;
                row.kind = 0;
                row.id = static_cast<int>(*id + kGatherRowIdOffset);
                row.groupId = static_cast<int>(*cluster);
                row.name = FromGbk(!m.showname().empty() ? m.showname() : m.custname());
                row.secondLine = FromGbk(m.custno());
                row.flags = 0x5432FFFFu;
                if (social::SameId(m.createcustid(), m.custid())) {
                    row.nameSuffix = QStringLiteral("  （创建者）");
                    row.textColor = QColor(255, 0, 0);
                }
                SetAvatar(m.custlogo(), row);
                list->AddItem(row);
            }
            RequestAvatars(m_bRequestAvatars);
        }
    }
    Notify(nullptr);
}

QString qvMyFriendGatherDlg::FindClusterName(const std::string& clusterId) const
{
    const auto id = social::ParseId(clusterId);
    if (!id)
        return {};
    for (const auto& c : m_clusters.configlist())
        if (social::ParseId(c.id()) == id)
            return FromGbk(c.name());
    return {};
}

const qvMyFriendGatherDlg::Member* qvMyFriendGatherDlg::FindMember(const ListBoxExItem& row) const
{
    if (row.isGroup())
        return nullptr;
    for (const auto& m : m_clusterMembers.configlist()) {
        const auto id = social::ParseId(m.id());
        // Undoes the offset by comparison: row 100042 matches member id 42. The returned pointer
        // aims into m_clusterMembers and is good only until that reply is replaced.
        if (id && *id + kGatherRowIdOffset == row.id)
            return &m;
    }
    return nullptr;
}

void qvMyFriendGatherDlg::OnSendMessage()
{
    const auto rec = SelectedRecord();
    if (!rec || List()->count() == 0) {
        social::Warn(this, QStringLiteral("请选择一个发送对象！"));
        return;
    }
    CMySendMsg dlg(this);
    if (rec->isGroup()) {
        // A group is addressed by its cluster id, with 0 in the customer's place. The row id can
        // be used directly because group rows carry no offset.
        dlg.SetTarget(0, rec->name, 3, rec->name, rec->id);
    } else {
        const Member* m = FindMember(*rec);
        if (!m)
            return;
        if (social::SameId(m->custid(), social::OwnCustId())) {
            social::Warn(this, QStringLiteral("不支持给本人发消息！"));
            return;
        }
        // The message goes to the customer id, which is a different field from the member id
        // behind the row.
        const auto custId = social::ParseId(m->custid());
        const auto cluster = social::ParseId(m->clusterid());
        if (!custId || !cluster)
            return;
        dlg.SetTarget(*custId, rec->name, 2, FindClusterName(m->clusterid()), *cluster);
    }
    dlg.exec();
}

void qvMyFriendGatherDlg::OnManageClusters()
{
    // Calling an empty std::function would throw, so without an opener the button does nothing.
    if (ManagerOpener())
        ManagerOpener()(*this);
}

#include "moc_qvMyFriendGatherDlg.cpp"
