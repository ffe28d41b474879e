/*
 * Manages the customer's friend groups in a list with one name field. Run() asks for the groups,
 * and FillGroupList() stores the reply, fills the rows and returns to the new-group state.
 * Selecting a row copies its id, name and member marker into the dialog, and OnSave() and
 * OnDelete() work from that state. m_selectedId decides what a save means: "0" adds a group,
 * another id renames that one. The list itself changes only when a new reply is filled in, not
 * when a request is sent.
 */
#include "social/friends/CCustFriendGroup.h"

#include "app/SessionCustId.h"
#include "net/MsgTypes.h"
#include "platform/text/TextCodec.h"
#include "social/NamedButton.h"
#include "social/friends/SocialCommon.h"
#include "ui/CMyListCtrl.h"
#include "ui/TextLimit.h"
#include "ui/WidgetHelpers.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QVBoxLayout>

namespace pb = com::quorvel::tc::common::buff;

namespace {
QPushButton* MakeButton(QWidget* parent, int id, const QString& text)
{
    auto* b = social::NamedButton<QPushButton>(parent, id, text);
    b->setMinimumWidth(72);
    return b;
}
} // namespace

CCustFriendGroup::CCustFriendGroup(QWidget* parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("CCustFriendGroup"));
    setWindowTitle(QStringLiteral("分组管理"));
    social::StyleDialog(this);

    m_list = new CMyListCtrl(this);
    m_list->setObjectName(QStringLiteral("list1096"));
    m_list->setAccessibleName(QStringLiteral("分组列表"));
    m_list->InsertColumn(0, QStringLiteral("序号"), Qt::AlignCenter, 60);
    m_list->InsertColumn(1, QStringLiteral("分组名称"), Qt::AlignLeft, 260);
    m_list->SetTextColor(QColor(social::kTextR, social::kTextG, social::kTextB));
    m_list->SetRowHeight(33);
    m_nameEdit = social::NewEdit(this, 1439, QStringLiteral("分组名称"));
    m_btnAdd = MakeButton(this, 1324, QStringLiteral("新增"));
    m_btnSave = MakeButton(this, 1026, QStringLiteral("保存"));
    m_btnDelete = MakeButton(this, 1526, QStringLiteral("删除"));
    auto* star = social::NewRequiredMark(this, 1448);

    auto* root = new QVBoxLayout(this);
    root->setContentsMargins(14, 12, 14, 12);
    root->addWidget(m_list, 1);
    auto* nameRow = new QHBoxLayout;
    nameRow->addWidget(new QLabel(QStringLiteral("分组名称："), this));
    nameRow->addWidget(m_nameEdit, 1);
    nameRow->addWidget(star);
    root->addLayout(nameRow);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(m_btnAdd);
    buttons->addWidget(m_btnSave);
    buttons->addWidget(m_btnDelete);
    root->addLayout(buttons);
    resize(400, 420);

    LimitTextBytes(m_nameEdit, 12);
    // The viewport gets the filter, not the list, because its width also changes when a scroll bar
    // appears.
    m_list->viewport()->installEventFilter(this);
    connect(m_list, &QTableWidget::itemSelectionChanged, this, &CCustFriendGroup::OnSelChanged);
    connect(m_btnAdd, &QPushButton::clicked, this, &CCustFriendGroup::OnAdd);
    connect(m_btnSave, &QPushButton::clicked, this, &CCustFriendGroup::OnSave);
    connect(m_btnDelete, &QPushButton::clicked, this, &CCustFriendGroup::OnDelete);
}

void CCustFriendGroup::ApplyColumnWidths()
{
    // A viewport 300 wide gives columns of 51 and 225; the remaining 8 percent stays free.
    const int width = m_list->viewport()->width();
    m_list->SetColumnWidth(0, width * 17 / 100);
    m_list->SetColumnWidth(1, width * 75 / 100);
}

bool CCustFriendGroup::eventFilter(QObject* watched, QEvent* e)
{
    // The column fractions follow the list's own width.
    if (watched == m_list->viewport() && e->type() == QEvent::Resize)
        ApplyColumnWidths();
    return QDialog::eventFilter(watched, e);
}

void CCustFriendGroup::FocusName()
{
    m_nameEdit->setFocus();
    m_nameEdit->end(false);
}

void CCustFriendGroup::InitDialog()
{
    FocusName();
    QueryGroups();
}

int CCustFriendGroup::Run()
{
    InitDialog();
    return exec();
}

void CCustFriendGroup::QueryGroups()
{
    // Brings back whichever button a save or delete had switched off. FillGroupList() disables
    // "删除" again until a row is selected.
    m_btnSave->setEnabled(true);
    m_btnDelete->setEnabled(true);
    const auto custId = SessionCustIdAs<std::uint32_t>();
    if (!custId)
        return;
    pb::CustFriendGroupMsg_Request req;
    req.set_custid(*custId);
    social::Send(req, kCustFriendGroup_13101);
}

void CCustFriendGroup::FillGroupList(const GroupsReply& reply)
{
    // An error reply leaves the rows, the kept reply and the selected id as they were.
    if (reply.responsemsg().rescode() != 0) {
        social::Warn(this, FromGbk(reply.responsemsg().resmsg()));
        return;
    }
    {
        // Removing a selected row can raise itemSelectionChanged, which would run OnSelChanged()
        // while m_kept still holds the old reply.
        const QSignalBlocker block(m_list);
        m_list->DeleteAllItems();
    }
    m_kept = reply;
    m_btnDelete->setEnabled(false);
    m_nameEdit->clear();
    // A save made before a row is selected therefore adds a group.
    m_selectedId = "0";
    m_membersMarker.clear();
    int n = 0;
    for (const auto& g : m_kept.configlist()) {
        const int row = m_list->AppendRow({ QString::number(++n), FromGbk(g.name()).trimmed() });
        // The row carries the group's id, so OnSelChanged() finds the group by id and not by the
        // running number in the first column.
        m_list->SetItemData(row, g.id());
    }
    FocusName();
}

void CCustFriendGroup::OnSelChanged()
{
    const QList<int> rows = m_list->GetSelectedRows();
    if (rows.isEmpty()) {
        // The id stays: a later save renames the group last selected.
        m_membersMarker.clear();
        m_btnDelete->setEnabled(false);
        return;
    }
    // Should several rows be selected, the last one in the returned list counts.
    const qint64 id = m_list->GetItemData(rows.last());
    m_selectedId = std::to_string(id);
    m_btnDelete->setEnabled(true);
    for (const auto& g : m_kept.configlist()) {
        if (static_cast<qint64>(g.id()) == id) {
            m_nameEdit->setText(FromGbk(g.name()).trimmed());
            // OnDelete() takes a non-empty groupid as the sign that the group has members.
            m_membersMarker = g.groupid();
            break;
        }
    }
}

// Only prepares the input; nothing is sent until OnSave() runs with the id "0".
void CCustFriendGroup::OnAdd()
{
    m_selectedId = "0";
    m_nameEdit->clear();
    m_nameEdit->setFocus();
    m_btnSave->setEnabled(true);
    m_btnDelete->setEnabled(false);
}

void CCustFriendGroup::OnSave()
{
    const QString name = m_nameEdit->text();
    const QString trimmed = name.trimmed();
    if (trimmed.isEmpty()) {
        // A field left empty and one holding just spaces get different texts. Both return before
        // "保存" is disabled, so the customer can correct the name and save again.
        social::Warn(
            this, name.isEmpty() ? QStringLiteral("分组名称不能为空！") : QStringLiteral("分组名称不能为空格！"));
        m_nameEdit->clear();
        m_nameEdit->setFocus();
        return;
    }
    if (!m_btnSave->isEnabled())
        return; // one save at a time (Enter while the last one is out)
    m_btnSave->setEnabled(false);
    const auto custId = SessionCustIdAs<std::uint32_t>();
    if (!custId)
        return; // as after a send that did not go out
    pb::CustFriendGroupMsg_Request req;
    // After OnAdd() this is "0" and asks for a new group; after a selection it names the group to
    // rename.
    req.set_id(m_selectedId);
    req.set_custid(*custId);
    // The group name travels in the custname field, trimmed and converted to GBK.
    req.set_custname(ToGbk(trimmed));
    social::Send(req, kCustFriendGroup_13102);
}

void CCustFriendGroup::OnDelete()
{
    // Decided from the kept list reply, so a group known to have members is refused without a
    // request.
    if (!m_membersMarker.empty()) {
        social::Warn(this, QStringLiteral("组内有成员不能删除！"));
        return;
    }
    if (!social::AskYesNo(this, QStringLiteral("确定删除该记录？")))
        return;
    // Disabled only after the customer has confirmed; answering no leaves the button usable.
    m_btnDelete->setEnabled(false);
    pb::CustFriendGroupMsg_Request req;
    req.set_id(m_selectedId);
    social::Send(req, kCustFriendGroup_13103);
}

void CCustFriendGroup::OnEditRefused(const QString& text, bool enableButtons)
{
    // The typed name and the selected id are left alone, so a refused save can be corrected and
    // sent again.
    social::Warn(this, text);
    if (enableButtons) {
        m_btnSave->setEnabled(true);
        m_btnDelete->setEnabled(true);
    }
}

// Enter that reaches the dialog runs OnSave() and does not press a default button. Escape is
// swallowed, since QDialog would close the dialog on it; other keys keep their usual handling.
void CCustFriendGroup::keyPressEvent(QKeyEvent* e)
{
    switch (e->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        OnSave();
        return;
    case Qt::Key_Escape:
        return;
    default:
        QDialog::keyPressEvent(e);
    }
}

#include "moc_CCustFriendGroup.cpp"
