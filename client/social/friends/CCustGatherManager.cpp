/*
 * Shows the customer's groups in a tree and the chosen group's members page by page, and starts
 * every change to them. InitDialog asks for the groups, FillClusterTree builds the tree, a
 * selection leads through OnClusterSelChanged to QueryMembers, and FillMemberList shows the page
 * that comes back. Tree nodes and member rows hold only ids; the records stay in m_clusters and
 * m_memberPage and are looked up again on each use, because a new reply replaces them as a whole.
 * After a group is saved, dissolved or left, the groups are asked for again instead of being
 * patched locally.
 */
#include "social/friends/CCustGatherManager.h"

#include "app/ImageRes.h"
#include "app/Skin.h"
#include "net/MsgTypes.h"
#include "platform/text/TextCodec.h"
#include "social/NamedButton.h"
#include "social/friends/CCustGatherAdd.h"
#include "social/friends/CCustGatherClusterAdd.h"
#include "social/friends/CCustGatherModifyShowName.h"
#include "social/friends/SocialCommon.h"
#include "ui/CColorButton.h"
#include "ui/CMyListCtrlEx.h"
#include "ui/CPagerBar.h"
#include "ui/WidgetHelpers.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace pb = com::quorvel::tc::common::buff;

namespace {
// Used for the pager and as the row count of each member request. The two must agree, or the
// pager's page numbers would not match the pages that are fetched.
constexpr int kPageSize = 10;
// The node's group id is stored under this role as a 64-bit number.
constexpr int kIdRole = Qt::UserRole;
} // namespace

// The three child dialogs are created once and reused for every run, so their inputs have to be
// set again before each Run. As children of this window they are deleted with it.
CCustGatherManager::CCustGatherManager(QWidget* parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("CCustGatherManager"));
    setWindowTitle(QStringLiteral("群成员管理"));
    social::StyleDialog(this);

    m_tree = new QTreeWidget(this);
    m_tree->setObjectName(QStringLiteral("tree1449"));
    m_tree->setAccessibleName(QStringLiteral("群列表"));
    m_tree->setHeaderHidden(true);
    m_tree->setRootIsDecorated(true);
    m_tree->setIconSize(QSize(24, 24));
    m_tree->setSelectionMode(QAbstractItemView::SingleSelection);
    m_tree->setMinimumWidth(200);
    QPalette tp = m_tree->palette();
    tp.setColor(QPalette::Base, Skin::Current());
    tp.setColor(QPalette::Text, QColor(social::kTextR, social::kTextG, social::kTextB));
    m_tree->setPalette(tp);

    m_label = social::PlainLabel(this);
    m_label->setObjectName(QStringLiteral("static1450"));
    SetRedStaticStyle(m_label);

    m_members = new CMyListCtrlEx(this);
    m_members->setObjectName(QStringLiteral("list1428"));
    m_members->setAccessibleName(QStringLiteral("群成员"));
    m_members->InsertColumn(0, QString(), Qt::AlignCenter, 0);
    m_members->InsertColumn(1, QStringLiteral("序号"), Qt::AlignLeft, 60);
    m_members->InsertColumn(2, QStringLiteral("客户名称"), Qt::AlignLeft, 240);
    m_members->InsertColumn(3, QStringLiteral("客户号"), Qt::AlignLeft, 120);
    m_members->InsertColumn(4, QStringLiteral("群备注名称"), Qt::AlignLeft, 180);
    m_members->SetTextColor(QColor(social::kTextR, social::kTextG, social::kTextB));
    m_members->SetColorMode(CMyListCtrlEx::ColorCreatorRed);
    m_members->SetRowHeight(33);
    m_members->horizontalHeader()->setStretchLastSection(true);
    m_members->setColumnHidden(0, true); // the empty first column takes no room

    // No page edit in this window: "跳转" stays hidden.
    m_pager = new CPagerBar(this, kPageSize);
    m_pager->setObjectName(QStringLiteral("pager1238"));
    m_pager->SetClampIndex(true);
    m_pager->SetJumpVisible(false);

    // The order of these calls is the order of the buttons on screen, because the layout below
    // walks m_buttons.
    AddButton(kCreate, QStringLiteral("创建群"));
    AddButton(kEdit, QStringLiteral("编辑群"));
    AddButton(kDissolve, QStringLiteral("解散群"));
    AddButton(kQuit, QStringLiteral("退出群"));
    AddButton(kAddMembers, QStringLiteral("添加成员"));
    AddButton(kDeleteMember, QStringLiteral("删除成员"));
    AddButton(kShowName, QStringLiteral("修改群备注名称"));

    auto* right = new QVBoxLayout;
    right->addWidget(m_label);
    right->addWidget(m_members, 1);
    right->addWidget(m_pager);
    auto* top = new QHBoxLayout;
    top->addWidget(m_tree);
    top->addLayout(right, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    for (CColorButton* b : m_buttons)
        buttons->addWidget(b);
    auto* root = new QVBoxLayout(this);
    root->setContentsMargins(12, 12, 12, 12);
    root->addLayout(top, 1);
    root->addLayout(buttons);
    resize(1000, 560);

    m_clusterAdd = new CCustGatherClusterAdd(this);
    m_memberAdd = new CCustGatherAdd(this);
    m_showName = new CCustGatherModifyShowName(this);

    // Also reports the loss of a selection, for example when the tree is cleared.
    // OnClusterSelChanged therefore has to cope with no node being selected.
    connect(m_tree, &QTreeWidget::itemSelectionChanged, this, &CCustGatherManager::OnClusterSelChanged);
    connect(m_members, &QTableWidget::itemSelectionChanged, this, &CCustGatherManager::OnMemberItemChanged);
    // The pager only announces that a page is wanted; QueryMembers reads which one from the pager
    // itself.
    connect(m_pager, &CPagerBar::pageRequested, this, &CCustGatherManager::QueryMembers);
    connect(Button(kCreate), &QPushButton::clicked, this, &CCustGatherManager::OnCreateCluster);
    connect(Button(kEdit), &QPushButton::clicked, this, &CCustGatherManager::OnEditCluster);
    connect(Button(kDissolve), &QPushButton::clicked, this, &CCustGatherManager::OnDissolveCluster);
    connect(Button(kQuit), &QPushButton::clicked, this, &CCustGatherManager::OnQuitCluster);
    connect(Button(kAddMembers), &QPushButton::clicked, this, &CCustGatherManager::OnAddMembers);
    connect(Button(kDeleteMember), &QPushButton::clicked, this, &CCustGatherManager::OnDeleteMember);
    connect(Button(kShowName), &QPushButton::clicked, this, &CCustGatherManager::OnModifyShowName);
}

CCustGatherManager::~CCustGatherManager() = default;

CColorButton* CCustGatherManager::AddButton(int id, const QString& text)
{
    auto* b = social::NamedButton<CColorButton>(this, id, text);
    b->setProperty("buttonId", id);
    // The width follows the caption: a text 60 pixels wide gives a button at least 88 wide.
    b->setMinimumSize(b->fontMetrics().horizontalAdvance(text) + 28, 30);
    m_buttons << b;
    return b;
}

// Finds a button by the id AddButton stored on it. Callers use the result unchecked, so an id
// passed here must be one that the constructor has added.
CColorButton* CCustGatherManager::Button(int id) const
{
    for (CColorButton* b : m_buttons)
        if (b->property("buttonId").toInt() == id)
            return b;
    return nullptr;
}

// ---- Start and requests ----

void CCustGatherManager::InitDialog()
{
    // The old tree stays visible until the answer arrives. With the flag down, selecting a node in
    // it changes the buttons and the label but sends no member request.
    m_bTreeFilled = false;
    m_pager->Pager().SetPageIndex(0);
    m_pager->Reset();
    QueryCustFriendClusters();
}

int CCustGatherManager::Run()
{
    InitDialog();
    return exec();
}

void CCustGatherManager::QueryCustFriendClusters()
{
    pb::CustFriendClusterMsg_Request req;
    req.set_custid(social::OwnCustId());
    social::Send(req, kCustFriendCluster_13050);
}

void CCustGatherManager::QueryMembers()
{
    // The selected node comes first; without one, the group remembered by OnEditCluster is used,
    // since rebuilding the tree drops the selection. With neither, the id is empty and nothing is
    // sent.
    const QString groupId = SelectedNode() ? NodeGroupId() : m_lastGroupId;
    if (groupId.isEmpty())
        return;
    pb::CustClusterMsg_Request req;
    req.set_showcount(kPageSize);
    req.set_currentpage(m_pager->Pager().RequestPage());
    req.set_clusterid(groupId.toStdString());
    social::Send(req, kCustCluster_13051);
}

// ---- Lookups ----

QTreeWidgetItem* CCustGatherManager::SelectedNode() const
{
    const QList<QTreeWidgetItem*> nodes = m_tree->selectedItems();
    return nodes.isEmpty() ? nullptr : nodes.first();
}

QString CCustGatherManager::NodeGroupId() const
{
    const QTreeWidgetItem* node = SelectedNode();
    // The stored number is turned back into text, so 57 gives "57" whatever the server's own
    // spelling was. An empty string means no selection.
    return node ? QString::number(node->data(0, kIdRole).toLongLong()) : QString();
}

int CCustGatherManager::FindCluster(const QString& id) const
{
    const auto wanted = social::ParseId(id);
    // An id that does not parse must stop here. Two empty optionals compare equal, so the loop
    // would otherwise match the first group whose own id is unreadable.
    if (!wanted)
        return -1;
    for (int i = 0; i < m_clusters.configlist_size(); ++i)
        if (social::ParseId(m_clusters.configlist(i).id()) == wanted)
            return i;
    return -1;
}

// Works like FindCluster on the current member page. The id is the member record's id(), not the
// customer id.
int CCustGatherManager::FindMember(const QString& id) const
{
    const auto wanted = social::ParseId(id);
    if (!wanted)
        return -1;
    for (int i = 0; i < m_memberPage.configlist_size(); ++i)
        if (social::ParseId(m_memberPage.configlist(i).id()) == wanted)
            return i;
    return -1;
}

// The pointer leads into m_clusters and is valid only until the next FillClusterTree. Code that
// opens a dialog must take what it needs first. Null means no selection or a group that is not in
// the kept list.
const CCustGatherManager::Cluster* CCustGatherManager::SelectedCluster() const
{
    const int i = FindCluster(NodeGroupId());
    return i >= 0 ? &m_clusters.configlist(i) : nullptr;
}

const CCustGatherManager::Member* CCustGatherManager::SelectedMember() const
{
    const QList<int> rows = m_members->GetSelectedRows();
    if (rows.isEmpty())
        return nullptr;
    // With several rows selected, the last one in the returned list counts. The pointer leads into
    // m_memberPage and ends with the next FillMemberList.
    const int i = FindMember(QString::number(m_members->GetItemData(rows.last())));
    return i >= 0 ? &m_memberPage.configlist(i) : nullptr;
}

bool CCustGatherManager::IsCreator(const Cluster& cluster) const
{
    return social::SameId(cluster.createcustid(), social::OwnCustId());
}

// ---- Filling ----

void CCustGatherManager::ShowSelectedName(const QString& name)
{
    m_label->setText(name.isEmpty() ? QString() : QStringLiteral("当前选中群：") + name);
}

void CCustGatherManager::ClearMembers()
{
    if (m_members->GetItemCount() > 0)
        m_members->DeleteAllItems();
    // Comes after the rows are deleted, because UpdatePager looks at how many rows the list holds.
    UpdatePager(0);
}

void CCustGatherManager::FillClusterTree(const ClustersReply& reply)
{
    if (reply.responsemsg().rescode() != 0) {
        social::Warn(this, FromGbk(reply.responsemsg().resmsg()));
        return;
    }
    // Keeps selection changes during the rebuild from sending member requests; it is raised again
    // once the tree and the kept reply match. A refused reply returns earlier and leaves the old
    // tree usable.
    m_bTreeFilled = false;
    m_clusters = reply;
    m_tree->clear();
    const QIcon icon(LoadResImage(493, QSize(24, 24)));
    for (const auto& c : m_clusters.configlist()) {
        auto* node = new QTreeWidgetItem(m_tree, QStringList { FromGbk(c.name()) });
        node->setIcon(0, icon);
        // A group whose id is no number cannot be managed: it is marked -1.
        node->setData(0, kIdRole, qlonglong(social::ParseId(c.id()).value_or(-1)));
    }
    // The rebuilt tree has no selected node, so the name and the members of the former selection
    // are removed too.
    ShowSelectedName(QString());
    ClearMembers();
    m_bTreeFilled = true;
}

void CCustGatherManager::OnClusterSelChanged()
{
    QTreeWidgetItem* node = SelectedNode();
    if (!node)
        return;
    ShowSelectedName(node->text(0));
    // For a node marked -1 there is no id to send, so the group actions are switched off, the
    // member list is emptied and no request follows.
    if (node->data(0, kIdRole).toLongLong() == -1) {
        for (int id : { kAddMembers, kEdit, kDissolve, kQuit })
            Button(id)->setEnabled(false);
        m_members->DeleteAllItems();
        UpdatePager(0);
        return;
    }
    if (const Cluster* c = SelectedCluster()) {
        // The creator may edit and dissolve but not quit, any other member the reverse. Deleting
        // and renaming wait until a member row is selected, which OnMemberItemChanged handles.
        const bool creator = IsCreator(*c);
        Button(kAddMembers)->setEnabled(true);
        Button(kDeleteMember)->setEnabled(false);
        Button(kShowName)->setEnabled(false);
        Button(kEdit)->setEnabled(creator);
        Button(kDissolve)->setEnabled(creator);
        Button(kQuit)->setEnabled(!creator);
    }
    if (m_bTreeFilled) {
        // The page index belongs to the group shown before. Left at page 5, it would ask a small
        // group for a page it does not have.
        m_pager->Pager().SetPageIndex(0);
        QueryMembers();
    }
}

void CCustGatherManager::FillMemberList(const MembersReply& reply)
{
    if (reply.responsemsg().rescode() != 0) {
        social::Warn(this, FromGbk(reply.responsemsg().resmsg()));
        return;
    }
    m_members->setUpdatesEnabled(false);
    m_members->DeleteAllItems();
    // The reply is kept before the rows are built from it, so each row's id can be found again by
    // FindMember.
    m_memberPage = reply;
    // The numbers start at 1 on each page; they are not positions in the whole group.
    int n = 0;
    for (const auto& m : m_memberPage.configlist()) {
        QString name = FromGbk(m.custname());
        // The creator is recognised by comparing the two customer ids in the same record, so the
        // mark does not depend on who is logged in.
        if (social::SameId(m.custid(), m.createcustid()))
            name += QStringLiteral("（创建者）");
        const int row = m_members->AppendRow(
            { QString(), QString::number(++n), name, FromGbk(m.custno()), FromGbk(m.showname()) });
        m_members->SetItemData(row, social::ParseId(m.id()).value_or(-1));
    }
    m_members->setUpdatesEnabled(true);
    // Has to follow the filling, since UpdatePager reads the row count. The total is that of the
    // whole group, for example 23 members while the page shows 10.
    UpdatePager(m_memberPage.pageinfo().total());
}

void CCustGatherManager::UpdatePager(long long total)
{
    m_pager->SetTotal(total, m_members->GetItemCount() > 0);
}

void CCustGatherManager::OnMemberItemChanged()
{
    QTreeWidgetItem* node = SelectedNode();
    if (!node)
        return;
    // Covers the -1 mark as well as 0: without a real group id no member action is offered.
    if (node->data(0, kIdRole).toLongLong() < 1) {
        Button(kDeleteMember)->setEnabled(false);
        Button(kShowName)->setEnabled(false);
        return;
    }
    const Cluster* c = SelectedCluster();
    if (!c)
        return;
    const bool rowSelected = !m_members->GetSelectedRows().isEmpty();
    // For the creator, selecting a row enables both actions, and losing the selection leaves them
    // as they are. OnDeleteMember and OnModifyShowName check for a selected row themselves.
    if (IsCreator(*c)) {
        if (rowSelected) {
            Button(kDeleteMember)->setEnabled(true);
            Button(kShowName)->setEnabled(true);
        }
        return;
    }
    // Someone who did not create the group may change only the show name of their own row and may
    // delete nobody.
    if (const Member* m = rowSelected ? SelectedMember() : nullptr)
        Button(kShowName)->setEnabled(social::SameId(m->custid(), social::OwnCustId()));
    Button(kDeleteMember)->setEnabled(false);
}

// ---- Buttons ----

void CCustGatherManager::OnCreateCluster()
{
    // The id "0" is what puts the shared form into its create mode; the empty texts replace those
    // of an earlier edit.
    m_clusterAdd->SetInputs(QStringLiteral("0"), QString(), QString(), QString());
    m_clusterAdd->Run();
}

void CCustGatherManager::OnEditCluster()
{
    if (!SelectedNode()) {
        social::Warn(this, QStringLiteral("请选择要编辑的群！"));
        return;
    }
    const Cluster* c = SelectedCluster();
    if (!c)
        return;
    if (!IsCreator(*c)) {
        social::Warn(this, QStringLiteral("只能编辑自己创建的群！"));
        return;
    }
    // Copied before the modal run. While the form is open OnClusterSaved may ask for the groups
    // again, and the new tree has neither this selection nor the record c points to, so c is not
    // used after Run.
    const QString groupId = NodeGroupId();
    m_clusterAdd->SetInputs(groupId, FromGbk(c->name()), FromGbk(c->type()), FromGbk(c->remark()));
    m_clusterAdd->Run();
    // The tree may have been rebuilt meanwhile: the members of this group are asked for
    // by its id.
    m_lastGroupId = groupId;
    m_pager->Pager().SetPageIndex(0);
    QueryMembers();
    // A rebuild of the tree clears the label, so the name is put back from the form.
    ShowSelectedName(m_clusterAdd->Name());
}

void CCustGatherManager::OnDissolveCluster()
{
    QTreeWidgetItem* node = SelectedNode();
    if (!node) {
        social::Warn(this, QStringLiteral("请选择要解散的群！"));
        return;
    }
    // A group missing from the kept list is not checked here: the server decides.
    const Cluster* c = SelectedCluster();
    if (c && !IsCreator(*c)) {
        social::Warn(this, QStringLiteral("只能解散自己创建的群！"));
        return;
    }
    if (!social::AskYesNo(this, QStringLiteral("确定解散") + node->text(0) + QStringLiteral("？")))
        return;
    // Set only after the user has agreed. OnClusterOpResult handles the answers to both dissolving
    // and quitting and chooses its message by this value.
    m_pendingOp = kDissolveOp;
    pb::CustFriendClusterMsg_Request req;
    auto* model = req.mutable_custfriendclustmodel();
    model->set_id(NodeGroupId().toStdString());
    model->set_createcustid(social::OwnCustId());
    social::Send(req, kCustFriendCluster_13053);
}

void CCustGatherManager::OnQuitCluster()
{
    if (!SelectedNode()) {
        social::Warn(this, QStringLiteral("请选择要退出的群！"));
        return;
    }
    const Cluster* c = SelectedCluster();
    // The reverse of the check for dissolving: the creator is turned away here. A group missing
    // from the kept list passes, as it does there.
    if (c && IsCreator(*c)) {
        social::Warn(this, QStringLiteral("不能退出自己创建的群！"));
        return;
    }
    if (!social::AskYesNo(this, QStringLiteral("确定要退出该群？")))
        return;
    m_pendingOp = kQuitOp;
    pb::CustFriendClusterMsg_Request req;
    req.set_custid(social::OwnCustId());
    req.mutable_custfriendclustmodel()->set_id(NodeGroupId().toStdString());
    social::Send(req, kCustFriendCluster_13054);
}

void CCustGatherManager::OnAddMembers()
{
    QTreeWidgetItem* node = SelectedNode();
    if (!node) {
        social::Warn(this, QStringLiteral("请先选择一个群！"));
        return;
    }
    // The dialog gets the group by value of the node, id and caption, and needs no record from
    // m_clusters. The members are not asked for again afterwards: the request only sends
    // invitations that the other side has yet to accept.
    m_memberAdd->SetGroup(NodeGroupId().toStdString(), node->text(0));
    m_memberAdd->Run();
}

void CCustGatherManager::OnDeleteMember()
{
    if (m_members->GetSelectedRows().isEmpty()) {
        social::Warn(this, QStringLiteral("请选择要删除的群成员！"));
        return;
    }
    const Member* m = SelectedMember();
    if (!m)
        return;
    // The creator's own row can be selected too, and the delete button is then enabled, so this is
    // where removing oneself is stopped.
    if (social::SameId(m->custid(), social::OwnCustId())) {
        social::Warn(this, QStringLiteral("不能删除自己！"));
        return;
    }
    const Member member = *m; // the page may be replaced while the question is open
    if (!social::AskYesNo(this, QStringLiteral("确定删除该成员？")))
        return;
    pb::CustClusterMsg_Request req;
    req.set_arrcustid(member.custid());
    // Group and customer both come from the copied record and not from the tree, so the request
    // still fits the member the user was asked about if the selection changes meanwhile.
    req.set_clusterid(member.clusterid());
    req.set_custid(social::OwnCustId());
    social::Send(req, kCustCluster_13057);
}

void CCustGatherManager::OnModifyShowName()
{
    if (m_members->GetSelectedRows().isEmpty()) {
        social::Warn(this, QStringLiteral("请选择要修改的群成员！"));
        return;
    }
    const Member* m = SelectedMember();
    if (!m)
        return;
    m_showName->SetInputs(m->custid(), m->clusterid(), FromGbk(m->showname()));
    m_showName->Run();
    // The first page is loaded again after every run, whether or not the name was changed. m is
    // not used after Run, because a new page would have replaced the record.
    m_pager->Pager().SetPageIndex(0);
    QueryMembers();
}

// ---- Results ----

void CCustGatherManager::DisableClusterButtons()
{
    // For the time when no group is selected. Adding members is not in the list; OnAddMembers
    // checks for a selected node itself.
    for (int id : { kEdit, kDissolve, kQuit, kDeleteMember, kShowName })
        Button(id)->setEnabled(false);
}

void CCustGatherManager::OnClusterOpResult(const ClustersReply& reply)
{
    // A refusal changes nothing: the tree, the selection and the buttons stay, so the user can try
    // again at once.
    if (reply.responsemsg().rescode() != 0) {
        social::Warn(this, FromGbk(reply.responsemsg().resmsg()));
        return;
    }
    if (m_pendingOp == kDissolveOp)
        social::Inform(this, QStringLiteral("群解散成功！"));
    else if (m_pendingOp == kQuitOp)
        social::Inform(this, QStringLiteral("退出群成功！"));
    // The group that was dissolved or left is still in the tree until the new list arrives. Its
    // buttons are switched off so that no second request is started for it.
    DisableClusterButtons();
    QueryCustFriendClusters();
}

void CCustGatherManager::OnClusterSaved()
{
    // The answer rebuilds the tree without a selection, and the buttons are enabled again when a
    // group is selected.
    QueryCustFriendClusters();
    DisableClusterButtons();
}

// QDialog itself would close the window on Escape and click the default button on Enter, so these
// keys must not reach it.
void CCustGatherManager::keyPressEvent(QKeyEvent* e)
{
    // The window ends by its close box only.
    if (e->key() == Qt::Key_Escape || e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter)
        return;
    QDialog::keyPressEvent(e);
}

#include "moc_CCustGatherManager.cpp"
