/*
 * Runs a modal dialog that fills two lists and turns the right one into a single request text.
 * InitDialog empties everything and asks for the friend groups. FillGroupCombo takes that answer
 * and calls OnGroupSelChanged, whose request is answered through FillFriendList. The reply kept in
 * m_kept is the shared state: rows hold only a friend id as item data, and OnPick and
 * PickedFriendsText turn that id back into a record through FindFriend. SetGroup has to come
 * before Run, because the title, the friend query and the final request use the group it stores.
 */
#include "social/friends/CCustGatherAdd.h"

#include "net/MsgTypes.h"
#include "platform/text/TextCodec.h"
#include "social/NamedButton.h"
#include "social/friends/SocialCommon.h"
#include "ui/CColorButton.h"
#include "ui/CMyListCtrl.h"
#include "ui/CMyListCtrlEx.h"
#include "ui/WidgetHelpers.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QSignalBlocker>
#include <QVBoxLayout>

#include <algorithm>

namespace pb = com::quorvel::tc::common::buff;

namespace {
// Gives both lists the same column layout: 0 is hidden, 1 holds the running number, 2 the name.
// The other methods rely on these positions: AppendRow passes its texts in this order and OnUnpick
// rewrites column 1.
void PrepareList(CMyListCtrl* list, const QString& nameHeader, int nameWidth)
{
    list->InsertColumn(0, QString(), Qt::AlignCenter, 0);
    list->InsertColumn(1, QStringLiteral("序号"), Qt::AlignLeft, 60);
    list->InsertColumn(2, nameHeader, Qt::AlignLeft, nameWidth);
    list->SetTextColor(QColor(social::kTextR, social::kTextG, social::kTextB));
    list->SetRowHeight(33);
    // Several rows can be marked at once, as the hint label tells the user; OnPick and OnUnpick
    // therefore loop over all selected rows.
    list->setSelectionMode(QAbstractItemView::ExtendedSelection);
    list->horizontalHeader()->setStretchLastSection(true);
    list->setColumnHidden(0, true); // the empty first column takes no room
}

// The show name wins when there is one, otherwise the customer name is used. This is for display
// only: PickedFriendsText sends custname() even when the list shows another name.
QString ShownName(const pb::CustFriendBean& f)
{
    return FromGbk(!f.showname().empty() ? f.showname() : f.custname());
}

// A name or number inside the picked-friends text: its separators made harmless. The
// replacement works on characters, not GBK bytes ("|" is also a GBK trail byte).
std::string EntryText(const std::string& gbk)
{
    QString text = FromGbk(gbk);
    text.replace(QLatin1Char('|'), QChar(0xFF5C)).replace(QLatin1Char(','), QChar(0xFF0C));
    return ToGbk(text);
}

CColorButton* CustGatherAddMakeButton(QWidget* parent, int id, const QString& text)
{
    auto* b = social::NamedButton<CColorButton>(parent, id, text);
    b->setMinimumSize(80, 28);
    return b;
}
} // namespace

CCustGatherAdd::CCustGatherAdd(QWidget* parent)
    : CClusterResultDlg(parent)
{
    setObjectName(QStringLiteral("CCustGatherAdd"));
    setWindowTitle(QStringLiteral("添加群成员"));
    social::StyleDialog(this);

    m_combo = social::NewCombo(this, 1532, QStringLiteral("好友分组"));
    m_friends = new CMyListCtrlEx(this);
    m_friends->setObjectName(QStringLiteral("list1428"));
    m_friends->setAccessibleName(QStringLiteral("好友列表"));
    PrepareList(m_friends, QStringLiteral("好友名称"), 145);
    // Added after PrepareList, so this becomes the last column and stretches over the remaining
    // width; 150 is only its starting width.
    m_friends->InsertColumn(3, QStringLiteral("群内成员"), Qt::AlignLeft, 150);
    m_friends->SetColorMode(CMyListCtrlEx::ColorNoGreen);
    m_picked = new CMyListCtrl(this);
    m_picked->setObjectName(QStringLiteral("list1429"));
    m_picked->setAccessibleName(QStringLiteral("已选好友"));
    PrepareList(m_picked, QStringLiteral("好友名称"), 232);
    m_btnPick = CustGatherAddMakeButton(this, 1530, QStringLiteral(">>>"));
    m_btnUnpick = CustGatherAddMakeButton(this, 1325, QStringLiteral("<<<"));
    m_btnConfirm = CustGatherAddMakeButton(this, 1531, QStringLiteral("确认"));
    m_title = social::PlainLabel(this);
    m_title->setObjectName(QStringLiteral("static1438"));
    m_hint = social::PlainLabel(this, QStringLiteral("注：按住Ctrl键可多选"));
    m_hint->setObjectName(QStringLiteral("static1439"));
    SetRedStaticStyle(m_title);
    SetRedStaticStyle(m_hint);

    auto* root = new QVBoxLayout(this);
    root->setContentsMargins(14, 12, 14, 12);
    root->addWidget(m_title);
    auto* comboRow = new QHBoxLayout;
    comboRow->addWidget(new QLabel(QStringLiteral("好友分组："), this));
    comboRow->addWidget(m_combo, 1);
    comboRow->addStretch(1);
    root->addLayout(comboRow);
    auto* lists = new QHBoxLayout;
    lists->addWidget(m_friends, 1);
    auto* middle = new QVBoxLayout;
    middle->addStretch(1);
    middle->addWidget(m_btnPick);
    middle->addSpacing(16);
    middle->addWidget(m_btnUnpick);
    middle->addStretch(1);
    lists->addLayout(middle);
    lists->addWidget(m_picked, 1);
    root->addLayout(lists, 1);
    auto* bottom = new QHBoxLayout;
    bottom->addWidget(m_hint);
    bottom->addStretch(1);
    bottom->addWidget(m_btnConfirm);
    root->addLayout(bottom);
    resize(900, 460);

    // FillGroupCombo and InitDialog block this signal while they change the combo, so it reports
    // the user's choices and not the refilling.
    connect(m_combo, &QComboBox::currentIndexChanged, this, &CCustGatherAdd::OnGroupSelChanged);
    connect(m_btnPick, &QPushButton::clicked, this, &CCustGatherAdd::OnPick);
    connect(m_btnUnpick, &QPushButton::clicked, this, &CCustGatherAdd::OnUnpick);
    connect(m_btnConfirm, &QPushButton::clicked, this, &CCustGatherAdd::OnConfirm);
    connect(m_friends, &QTableWidget::cellDoubleClicked, this, &CCustGatherAdd::OnPick);
    connect(m_picked, &QTableWidget::cellDoubleClicked, this, &CCustGatherAdd::OnUnpick);
}

// Only stores the values. The title and lists change at the next InitDialog, and an empty id makes
// InitDialog stop before its request and OnConfirm refuse to send.
void CCustGatherAdd::SetGroup(const std::string& groupId, const QString& groupName)
{
    m_groupId = groupId;
    m_groupName = groupName;
}

void CCustGatherAdd::InitDialog()
{
    m_title->setText(QStringLiteral("添加") + m_groupName + QStringLiteral("的群成员"));
    {
        const QSignalBlocker block(m_combo);
        m_combo->clear();
    }
    m_friends->DeleteAllItems();
    m_picked->DeleteAllItems();
    // The kept reply goes together with the rows, so FindFriend cannot return a friend from an
    // earlier run.
    m_kept.Clear();
    if (m_groupId.empty())
        return;
    pb::QueryCustFriendMsg_Request req;
    req.set_custid(social::OwnCustId());
    social::Send(req, kQueryCustFriend_13060);
}

int CCustGatherAdd::Run()
{
    // The form is reset and the first request sent before exec() blocks; the fill methods then do
    // their work while the modal loop is running.
    InitDialog();
    return exec();
}

QString CCustGatherAdd::SuccessText() const
{
    return QStringLiteral("群邀请请求发送成功，等待对方验证！");
}

void CCustGatherAdd::FillGroupCombo(const FriendsReply& reply)
{
    if (reply.responsemsg().rescode() != 0) {
        social::Warn(this, FromGbk(reply.responsemsg().resmsg()));
        return;
    }
    // With no friend groups in the reply the combo stays as it is, not even "全部" is added, and no
    // friends are asked for.
    if (reply.custfriendlist_size() == 0)
        return;
    {
        // Adding the first item to an empty combo makes it current and would emit
        // currentIndexChanged. Unblocked, that would send one friend query from inside the refill
        // and a second from the explicit call below.
        const QSignalBlocker block(m_combo);
        m_combo->clear();
        // "全部" carries the group id 0, which OnGroupSelChanged sends like any other group id.
        m_combo->addItem(QStringLiteral("全部"), qint64(0));
        for (const auto& g : reply.custfriendlist())
            m_combo->addItem(FromGbk(g.groupname()), qint64(g.groupid()));
        m_combo->setCurrentIndex(0);
    }
    OnGroupSelChanged();
}

void CCustGatherAdd::OnGroupSelChanged()
{
    // An empty combo has the index -1 and no item data to send.
    if (m_combo->currentIndex() < 0)
        return;
    pb::QueryCustFriendMsg_Request req;
    req.set_groupid(static_cast<std::int32_t>(GetComboSelectedData(m_combo)));
    // The id of the group being added to goes along with the friend group, and the reply's
    // custclusterid() is then read as the mark of who is already a member.
    req.set_clusterid(m_groupId);
    req.set_custid(social::OwnCustId());
    social::Send(req, kQueryCustFriend_13055);
}

void CCustGatherAdd::FillFriendList(const FriendsReply& reply)
{
    if (reply.responsemsg().rescode() != 0) {
        social::Warn(this, FromGbk(reply.responsemsg().resmsg()));
        return;
    }
    // Painting is held back until all rows are in, so a long list is not redrawn row by row. The
    // refusal above returns before this point and leaves the old rows and m_kept together.
    m_friends->setUpdatesEnabled(false);
    m_friends->DeleteAllItems();
    m_kept = reply;
    int n = 0;
    for (const auto& f : m_kept.custfriendlist()) {
        const int row = m_friends->AppendRow({ QString(), QString::number(++n), ShownName(f),
            f.custclusterid().empty() ? QStringLiteral("否") : QStringLiteral("是") });
        // The friend id is the row's key: FindFriend looks it up in m_kept, so the row and the
        // kept reply must come from the same answer.
        m_friends->SetItemData(row, f.friendcustid());
    }
    m_friends->setUpdatesEnabled(true);
}

// A linear search over the kept reply. The pointer leads into m_kept and is valid only until the
// next FillFriendList or InitDialog replaces or clears it; null means the id is not there.
const CCustGatherAdd::Friend* CCustGatherAdd::FindFriend(long long friendCustId) const
{
    for (const auto& f : m_kept.custfriendlist())
        if (static_cast<long long>(f.friendcustid()) == friendCustId)
            return &f;
    return nullptr;
}

void CCustGatherAdd::OnPick()
{
    for (int row : m_friends->GetSelectedRows()) {
        const qint64 id = m_friends->GetItemData(row);
        const Friend* f = FindFriend(id);
        if (!f || !f->custclusterid().empty())
            continue; // unknown, or already in the group
        bool picked = false;
        // Compares ids, not names, so a friend picked twice is added once while two friends of the
        // same name can both be picked.
        for (int p = 0; p < m_picked->GetItemCount() && !picked; ++p)
            picked = m_picked->GetItemData(p) == id;
        if (picked)
            continue;
        // The number is taken before the row exists: with 3 rows in the list the new one gets 4.
        const int added
            = m_picked->AppendRow({ QString(), QString::number(m_picked->GetItemCount() + 1), ShownName(*f) });
        m_picked->SetItemData(added, id);
    }
}

void CCustGatherAdd::OnUnpick()
{
    QList<int> rows = m_picked->GetSelectedRows();
    // Rows are removed from the highest index down, because each removal shifts the rows below it
    // up. With rows 1 and 3 selected, 3 goes first and 1 still means the same row.
    std::sort(rows.begin(), rows.end());
    m_picked->setUpdatesEnabled(false);
    for (auto it = rows.crbegin(); it != rows.crend(); ++it)
        m_picked->DeleteItem(*it);
    // Closes the gaps in the numbers. OnPick numbers by row count, so without this a later pick
    // could repeat a number already shown.
    for (int row = 0; row < m_picked->GetItemCount(); ++row)
        m_picked->SetItemText(row, 1, QString::number(row + 1));
    m_picked->setUpdatesEnabled(true);
}

std::string CCustGatherAdd::PickedFriendsText() const
{
    std::string text;
    for (int row = 0; row < m_picked->GetItemCount(); ++row) {
        const Friend* f = FindFriend(m_picked->GetItemData(row));
        if (!f)
            continue;
        // Two friends give, for example, "1001|A|88,1002|B|89," at the end of the loop; the last
        // comma is cut off below. The id is a number and needs no EntryText.
        text += std::to_string(f->friendcustid()) + "|" + EntryText(f->custname()) + "|" + EntryText(f->friendcustno())
            + ",";
    }
    if (!text.empty())
        text.pop_back();
    return text;
}

void CCustGatherAdd::OnConfirm()
{
    const std::string picked = PickedFriendsText();
    // The missing group is reported before the empty selection, so only one warning appears when
    // both apply.
    if (m_groupId.empty()) {
        social::Warn(this, QStringLiteral("群信息未获取到！"));
        return;
    }
    if (picked.empty()) {
        social::Warn(this, QStringLiteral("请选择要添加的成员到列表！"));
        return;
    }
    pb::CustClusterMsg_Request req;
    req.set_clusterid(m_groupId);
    req.set_arrcustid(picked);
    req.set_custid(social::OwnCustId());
    social::Send(req, kCustCluster_13056);
}

void CCustGatherAdd::keyPressEvent(QKeyEvent* e)
{
    // Enter sends nothing and closes nothing: the invitations go out by "确认" only.
    if (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter)
        return;
    CClusterResultDlg::keyPressEvent(e);
}

#include "moc_CCustGatherAdd.cpp"
