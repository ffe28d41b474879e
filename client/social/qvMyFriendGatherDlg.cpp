/*
 * Shows the customer's clusters and their members in one list and tells the view which row is
 * selected. FillClusterList(false) has to come first: it resets the list and adds the cluster
 * rows, and the later call with true appends members to them. A cluster row carries the cluster's
 * own id, a member row the member id plus an offset, which FindMember takes into account when it
 * maps a row back to the kept reply. A selection runs through OnListSelChange, SelectedRecord and
 * Notify to the target; sending a message starts from the same selected record.
 */
#include "social/qvMyFriendGatherDlg.h"

#include "frame/SessionRequests.h"
#include "net/AppMessage.h"
#include "net/AppMessageIds.h"
#include "platform/text/TextCodec.h"
#include "social/CMySendMsg.h"
#include "social/PaneCommon.h"
#include "social/SocialCommon.h"
#include "ui/CListBoxEx.h"
#include "ui/WidgetHelpers.h"

#include <QDialog>
#include <QPushButton>
#include <QSignalBlocker>

namespace {
// One opener is shared by all panes. It is created on first use and stays empty until
// SetGatherManagerOpener is called.
qvMyFriendGatherDlg::GatherManagerOpener& ManagerOpener()
{
    static qvMyFriendGatherDlg::GatherManagerOpener opener;
    return opener;
}

// Added to a member's id to form its row id: member 25 becomes row 100025.
constexpr long long kRowIdOffset = 100000;

QPushButton* MakeButton(QWidget* parent, int id, const QString& text, int icon)
{
    auto* b = new QPushButton(text, parent);
    b->setObjectName(QStringLiteral("btn%1").arg(id));
    b->setAccessibleName(text);
    SetIconButtonStyle(b, icon);
    return b;
}
} // namespace

qvMyFriendGatherDlg::qvMyFriendGatherDlg(QWidget* parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("qvMyFriendGatherDlg"));
    m_btnManage = MakeButton(this, 1048, QStringLiteral("群管理"), 7022);
    m_btnSend = MakeButton(this, 1049, QStringLiteral("发送消息"), 7019);
    m_list = new CListBoxEx(this);
    m_list->setObjectName(QStringLiteral("list1075"));
    m_list->setAccessibleName(QStringLiteral("群列表"));
    social::StylePane(this, m_list);
    connect(m_btnManage, &QPushButton::clicked, this, &qvMyFriendGatherDlg::OnManageClusters);
    connect(m_btnSend, &QPushButton::clicked, this, &qvMyFriendGatherDlg::OnSendMessage);
    social::OnListSelection(m_list, this, [this] { OnListSelChange(); });
}

qvMyFriendGatherDlg::~qvMyFriendGatherDlg()
{
    // The QPointer is null if the window has already been destroyed, and deleting null does
    // nothing.
    delete m_pGatherManager.data();
}

void qvMyFriendGatherDlg::SetGatherManagerOpener(GatherManagerOpener opener)
{
    ManagerOpener() = std::move(opener);
}

void qvMyFriendGatherDlg::resizeEvent(QResizeEvent* e)
{
    QWidget::resizeEvent(e);
    social::LayoutListPane(this, { m_btnManage, m_btnSend }, m_list);
}

// The avatar names are cleared with the rows, because the member pass that follows collects them
// again.
void qvMyFriendGatherDlg::StartList()
{
    m_list->ResetAll();
    m_list->AddBitmapImage(7011);
    m_list->AddBitmapImage(7012);
    m_logoNames.clear();
    m_list->AddBitmapImage(103);
}

void qvMyFriendGatherDlg::FillClusterList(bool members)
{
    {
        // The list emits no signals while rows are added. The inner scope ends before the message
        // to the view, so signals are back on by then.
        const QSignalBlocker block(m_list);
        if (!members) {
            StartList();
            for (const auto& c : m_clusters.configlist()) {
                const auto id = social::ParseId(c.id());
                // Skips an id that does not parse or does not fit the row's int (2147483648 is the
                // first too large), and a cluster already in the list, so the first of two
                // duplicates stays.
                if (!id || *id > 0x7fffffffLL || m_list->FindRecordRow(1, static_cast<int>(*id)) >= 0)
                    continue;
                ListBoxExItem row;
                row.kind = 1;
                row.id = static_cast<int>(*id);
                row.name = FromGbk(c.name());
                row.flags = ListBoxExItem::kCollapsedFlags;
                m_list->AddItem(row);
            }
        } else {
            for (const auto& m : m_clusterMembers.configlist()) {
                const QString groupName = FindClusterName(m.clusterid());
                const auto id = social::ParseId(m.id());
                const auto cluster = social::ParseId(m.clusterid());
                // The sum is tested, not the id alone, because the row stores the sum as an int:
                // 2147383647 is the largest member id that passes. A cluster with an empty name
                // counts as unknown here.
                if (groupName.isEmpty() || !id || !cluster || *id + kRowIdOffset > 0x7fffffffLL)
                    continue; // a member of an unknown group is left out
                ListBoxExItem row;
                row.kind = 0;
                row.id = static_cast<int>(*id + kRowIdOffset);
                row.groupId = static_cast<int>(*cluster);
                row.name = FromGbk(!m.showname().empty() ? m.showname() : m.custname());
                row.secondLine = FromGbk(m.custno());
                row.flags = 0x5432FFFFu;
                if (social::SameId(m.createcustid(), m.custid())) {
                    row.nameSuffix = QStringLiteral("  （创建者）");
                    row.textColor = QColor(255, 0, 0);
                }
                const QString path = social::AvatarPath(m.custlogo());
                // Without a path the row keeps its default image, and the name is not collected
                // for the avatar request.
                if (!path.isEmpty()) {
                    m_logoNames << FromGbk(m.custlogo());
                    row.picturePath = path;
                    row.imageIndex = m_list->AddImageFile(path);
                }
                m_list->AddItem(row);
            }
            // The customer's own avatar joins the names before the request below, so one request
            // covers it too.
            const std::string& own = social::OwnCustLogo();
            if (own.size() > 1 && social::IsPlainLogoName(own))
                m_logoNames << FromGbk(own);
            if (m_bRequestAvatars)
                RequestCustomerLogos(m_logoNames);
            // The flag serves one member fill; whoever wants avatars again must set it before the
            // next.
            m_bRequestAvatars = false;
        }
    }
    // The same arguments as Notify(nullptr): nothing is selected.
    if (m_notify)
        SendAppMessage(m_notify, WM_APP_FILL_CLUSTER_LIST, 0, 1);
}

QString qvMyFriendGatherDlg::FindClusterName(const std::string& clusterId) const
{
    const auto id = social::ParseId(clusterId);
    // Without this return, an unreadable id would equal any kept cluster whose id is also
    // unreadable, since two empty optionals compare equal.
    if (!id)
        return {};
    for (const auto& c : m_clusters.configlist())
        if (social::ParseId(c.id()) == id)
            return FromGbk(c.name());
    return {};
}

// The result points into m_clusterMembers, so it must not be used after that reply is replaced.
const qvMyFriendGatherDlg::Member* qvMyFriendGatherDlg::FindMember(const ListBoxExItem& row) const
{
    if (row.isGroup())
        return nullptr;
    for (const auto& m : m_clusterMembers.configlist()) {
        const auto id = social::ParseId(m.id());
        if (id && *id + kRowIdOffset == row.id)
            return &m;
    }
    return nullptr;
}

std::optional<ListBoxExItem> qvMyFriendGatherDlg::SelectedRecord() const
{
    const int row = m_list->currentRow();
    // A list can keep a current row that is not selected, so both are tested.
    if (row < 0 || !m_list->item(row) || !m_list->item(row)->isSelected())
        return std::nullopt;
    const ListBoxExItem* rec = m_list->RecordForRow(row);
    if (!rec)
        return std::nullopt;
    return *rec;
}

void qvMyFriendGatherDlg::Notify(const ListBoxExItem* record)
{
    if (!m_notify)
        return;
    if (record) {
        // The message carries the address of this local copy. That works because the message is
        // delivered synchronously; the receiver must not keep the pointer after it returns.
        ListBoxExItem copy = *record;
        SendAppMessage(m_notify, WM_APP_FILL_CLUSTER_LIST, reinterpret_cast<std::intptr_t>(&copy), 0);
    } else {
        SendAppMessage(m_notify, WM_APP_FILL_CLUSTER_LIST, 0, 1);
    }
}

void qvMyFriendGatherDlg::NotifySelectionChanged()
{
    const auto rec = SelectedRecord();
    Notify(rec ? &*rec : nullptr);
}

void qvMyFriendGatherDlg::OnListSelChange()
{
    auto rec = SelectedRecord();
    if (!rec) {
        Notify(nullptr);
        return;
    }
    // Bit 0 of the flags means the group is open. Signals are blocked so that adding or removing
    // member rows does not re-enter this handler. The record was copied before the toggle, so the
    // view gets the flags from before it.
    if (rec->isGroup()) {
        const QSignalBlocker block(m_list);
        const int row = m_list->currentRow();
        if (rec->flags & 1u)
            m_list->CollapseGroup(*rec, row);
        else
            m_list->ExpandGroup(*rec, row);
    }
    Notify(&*rec);
}

void qvMyFriendGatherDlg::OnSendMessage()
{
    const auto rec = SelectedRecord();
    if (!rec || m_list->count() == 0) {
        social::Warn(this, QStringLiteral("请选择一个发送对象！"));
        return;
    }
    CMySendMsg dlg(this);
    // A group is addressed with customer id 0 and kind 3, a member with his own customer id and
    // kind 2. Both pass the cluster's name and id.
    if (rec->isGroup()) {
        dlg.SetTarget(0, rec->name, 3, rec->name, rec->id);
    } else {
        const Member* m = FindMember(*rec);
        if (!m)
            return;
        if (social::SameId(m->custid(), social::OwnCustId())) {
            social::Warn(this, QStringLiteral("不支持给本人发消息！"));
            return;
        }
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
    // Calling an empty std::function throws, so without an opener the button does nothing.
    if (ManagerOpener())
        ManagerOpener()(*this);
}
