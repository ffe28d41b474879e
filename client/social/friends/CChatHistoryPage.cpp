/*
 * Shows a tree of conversation partners beside one page of the chosen partner's messages. A
 * subclass supplies the partners through Entries(), and FillTree() turns them into tagged nodes.
 * Selecting a partner node stores its id, takes its unread count as the marker and sends a history
 * request; the paging slots change the page index and send the same kind of request. The reply
 * enters through FillHistory(), which writes the text, places the separator by the marker, uses
 * the marker up and refreshes the paging row. The marker therefore has to be set before the reply
 * is filled in.
 */
#include "social/friends/CChatHistoryPage.h"

#include "app/CclaimdeskApp.h"
#include "app/Skin.h"
#include "platform/text/TextCodec.h"
#include "social/MessageContentConverter.h"
#include "social/NamedButton.h"
#include "social/friends/MessageCentreQueries.h"
#include "social/friends/SocialCommon.h"
#include "ui/CMyListBox.h"
#include "ui/CMyMsgRichEdit.h"
#include "ui/CMyTreeCtrl.h"

#include <QLabel>
#include <QPushButton>
#include <QScrollBar>
#include <QTimer>

namespace pb = com::quorvel::tc::common::buff;

namespace {
constexpr int kTreeWidth = 128;
constexpr int kButtonW = 75, kButtonH = 25;
const int kButtonIds[4] = { 1004, 1008, 1019, 1086 };

// An item without role data reads as 0, which is Root, so a new item must go through Tag() before
// it can be found as a group or partner.
CChatHistoryPage::NodeKind KindOf(const QTreeWidgetItem* item)
{
    return static_cast<CChatHistoryPage::NodeKind>(item->data(0, CChatHistoryPage::kKindRole).toInt());
}

void Tag(QTreeWidgetItem* item, CChatHistoryPage::NodeKind kind, long long id)
{
    item->setData(0, CChatHistoryPage::kKindRole, static_cast<int>(kind));
    item->setData(0, CChatHistoryPage::kIdRole, id);
}
} // namespace

// Leaves the tree empty: Entries() is pure virtual here, so FillTree() can only run once the
// subclass is constructed.
CChatHistoryPage::CChatHistoryPage(const QString& rootText, std::uint32_t historyType, bool byCluster, QWidget* parent)
    : QWidget(parent)
    , m_rootText(rootText)
    , m_historyType(historyType)
    , m_byCluster(byCluster)
    , m_tree(new CMyTreeCtrl(this))
    , m_history(new CMyMsgRichEdit(this))
    , m_pageText(new QLabel(this))
{
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, Qt::white);
    pal.setColor(QPalette::WindowText, QColor(social::kTextR, social::kTextG, social::kTextB));
    setPalette(pal);

    m_tree->setAccessibleName(rootText);
    QPalette treePal = m_tree->palette();
    treePal.setColor(QPalette::Base, Skin::Current());
    m_tree->setPalette(treePal);
    m_tree->setRootIsDecorated(true);

    m_history->setReadOnly(true);
    m_history->setAcceptRichText(false);
    m_history->setFont(CMyListBox::ItemFont(Skin::ScreenHeight()));
    m_history->setAccessibleName(QStringLiteral("历史消息"));

    const QString captions[4]
        = { QStringLiteral("首页"), QStringLiteral("上一页"), QStringLiteral("下一页"), QStringLiteral("尾页") };
    for (int i = 0; i < 4; ++i) {
        m_buttons[i] = social::NamedButton<QPushButton>(this, kButtonIds[i], captions[i]);
        m_buttons[i]->resize(kButtonW, kButtonH);
        m_buttons[i]->setEnabled(false);
    }
    connect(m_buttons[0], &QPushButton::clicked, this, &CChatHistoryPage::OnFirstPage);
    connect(m_buttons[1], &QPushButton::clicked, this, &CChatHistoryPage::OnPreviousPage);
    connect(m_buttons[2], &QPushButton::clicked, this, &CChatHistoryPage::OnNextPage);
    connect(m_buttons[3], &QPushButton::clicked, this, &CChatHistoryPage::OnLastPage);
    m_pageText->setTextFormat(Qt::PlainText);
    m_pageText->setObjectName(QStringLiteral("pageText"));

    connect(m_tree, &QTreeWidget::currentItemChanged, this,
        [this](QTreeWidgetItem* current, QTreeWidgetItem*) { OnSelected(current); });
    LayOut();
}

void CChatHistoryPage::UseHistoryFontOnTree()
{
    m_tree->setFont(m_history->font());
}

QString CChatHistoryPage::NodeText(const QString& name, const std::string& countText)
{
    if (social::UnreadCount(countText) < 1)
        return name;
    // Both values go into one arg() call, so a name that itself contains "%2" is not filled in a
    // second time. "Work" with a count of 3 gives "Work(3)".
    return QStringLiteral("%1(%2)").arg(name, FromGbk(countText));
}

// Tests the item, then its subtree, then steps to the next sibling; child() and topLevelItem()
// give null past the last index, which ends the loop. Kind and id must both match, and the first
// match in tree order wins.
QTreeWidgetItem* CChatHistoryPage::FindItemByData(QTreeWidgetItem* start, NodeKind kind, long long id)
{
    for (QTreeWidgetItem* item = start; item;) {
        if (KindOf(item) == kind && item->data(0, kIdRole).toLongLong() == id)
            return item;
        for (int i = 0; i < item->childCount(); ++i)
            if (QTreeWidgetItem* found = FindItemByData(item->child(i), kind, id))
                return found;
        QTreeWidgetItem* parent = item->parent();
        const int index = parent ? parent->indexOfChild(item) : item->treeWidget()->indexOfTopLevelItem(item);
        item = parent ? parent->child(index + 1) : item->treeWidget()->topLevelItem(index + 1);
    }
    return nullptr;
}

void CChatHistoryPage::FillTree()
{
    // An empty list leaves the old tree standing and m_bRebuild as it was, so a requested rebuild
    // waits for a list that has entries.
    const std::vector<Entry> entries = Entries();
    if (entries.empty())
        return;
    if (m_bRebuild || EmptiesAtEveryFill() || !m_root) {
        // clear() deletes the items, m_root included, so the pointer must be replaced before the
        // loop uses it. Without a rebuild, nodes are updated in place and a partner gone from the
        // list keeps its node.
        m_tree->clear();
        m_root = m_tree->InsertItem(m_rootText);
        Tag(m_root, NodeKind::Root, 0);
        m_bRebuild = false;
    }
    for (const Entry& e : entries) {
        QTreeWidgetItem* parent = m_root;
        if (e.groupId) {
            // Entries of one group share a node: the first with groupId 7 creates it, the next
            // finds it and just refreshes its text.
            QTreeWidgetItem* group = FindItemByData(m_root, NodeKind::Group, *e.groupId);
            if (group) {
                if (group->parent() == m_root)
                    group->setText(0, e.groupText);
            } else {
                group = m_tree->InsertItem(e.groupText, m_root);
                Tag(group, NodeKind::Group, *e.groupId);
            }
            parent = group;
        }
        // Tested after the group step, so a group still gets its node when its entry has no usable
        // partner.
        if (!e.id || *e.id <= 0) {
            // Two-level trees show no node for such a partner; one-level trees show one
            // that cannot be selected.
            if (!e.groupId)
                Tag(m_tree->InsertItem(e.text, m_root), NodeKind::Unselectable, 0);
            continue;
        }
        if (QTreeWidgetItem* node = FindItemByData(m_root, NodeKind::Partner, *e.id))
            node->setText(0, e.text); // a partner found under another group stays there
        else
            Tag(m_tree->InsertItem(e.text, parent), NodeKind::Partner, *e.id);
    }
    m_root->setExpanded(true);
    m_tree->viewport()->update();
}

void CChatHistoryPage::OnSelected(QTreeWidgetItem* item)
{
    if (!item || KindOf(item) != NodeKind::Partner)
        return;
    const long long id = item->data(0, kIdRole).toLongLong();
    if (id < 1)
        return;
    if (CutsCountOnSelection()) {
        const QString text = item->text(0);
        // "Work(3)" is cut at index 4 and becomes "Work"; a text without a bracket stays whole.
        const int cut = text.indexOf(QLatin1Char('('));
        item->setText(0, cut < 0 ? text : text.left(cut));
    }
    // Must come before the reply is filled in, which places the separator by m_marker.
    LookUpUnreadCount(id);
    m_partnerId = std::to_string(id);
    QueryHistory();
}

// Sets the marker to the partner's unread count, or to 0 when the list does not hold the partner.
// An empty list leaves the previous marker.
void CChatHistoryPage::LookUpUnreadCount(long long id)
{
    const std::vector<Entry> entries = Entries();
    if (entries.empty())
        return;
    m_marker = 0;
    for (const Entry& e : entries)
        if (e.id && *e.id == id) {
            m_marker = social::UnreadCount(e.countText);
            return;
        }
}

void CChatHistoryPage::QueryHistory()
{
    if (m_partnerId.empty())
        return;
    pb::SessionMsgInfoMsg_Request req;
    req.set_custid(social::OwnCustId());
    if (m_byCluster)
        req.set_clusterid(m_partnerId);
    else
        req.set_sendcustid(m_partnerId);
    req.set_showcount(m_pager.PageSize());
    req.set_currentpage(m_pager.RequestPage());
    social::Send(req, m_historyType);
}

void CChatHistoryPage::FillHistory(const pb::SessionMsgInfoMsg_Response& reply)
{
    m_entriesOnPage = 0;
    // UpdatePager() reads the total back from the pager, so it is stored here first; a reply
    // without page info counts as 0.
    m_pager.SetTotal(reply.has_pageinfo() ? reply.pageinfo().total() : 0, false);
    QString text;
    const int n = reply.sessionmsglist_size();
    // Entry 0 ends up at the bottom. With 10 entries and a marker of 3, entries 9 to 3 are written
    // first, the separator follows entry 3, and the unread 2, 1 and 0 stand below it. A marker of
    // 0 puts the separator at the very end; one of 10 or more matches no index and gives none.
    for (int i = n - 1; i >= 0; --i) {
        const auto& bean = reply.sessionmsglist(i);
        QString content = FromGbk(MessageContentConverter(bean.msgcontent()));
        if (i == m_marker)
            content += QStringLiteral("\n\n") + kSeparator;
        AppendHistoryEntry(text, FromGbk(bean.showname()), FromGbk(bean.receivetime()), content);
    }
    m_history->SetWindowText(text);
    // -1 matches no index, so later fills show no separator until a selection or a return to the
    // first page sets the marker again.
    m_marker = -1;
    m_entriesOnPage = n;
    UpdatePager();
    // Scrolled to the bottom once the new text is laid out.
    QTimer::singleShot(0, m_history, [h = m_history] { h->ScrollToEnd(); });
}

void CChatHistoryPage::AppendHistoryEntry(
    QString& text, const QString& name, const QString& time, const QString& content)
{
    text += QStringLiteral("%1    %2\n    %3\n\n").arg(name, time, content);
}

void CChatHistoryPage::UpdatePager()
{
    m_pager.SetTotal(m_pager.Total(), m_entriesOnPage > 0);
    m_pageText->setText(m_pager.PageText());
    m_pageText->adjustSize();
    m_buttons[0]->setEnabled(m_pager.CanFirst());
    m_buttons[1]->setEnabled(m_pager.CanPrevious());
    m_buttons[2]->setEnabled(m_pager.CanNext());
    m_buttons[3]->setEnabled(m_pager.CanLast());
    LayOut();
}

void CChatHistoryPage::OnFirstPage()
{
    m_pager.SetPageIndex(0);
    m_marker = 0;
    QueryHistory();
}

void CChatHistoryPage::OnPreviousPage()
{
    if (m_pager.PageIndex() <= 0)
        return;
    m_pager.SetPageIndex(m_pager.PageIndex() - 1);
    if (m_pager.PageIndex() == 0)
        m_marker = 0;
    QueryHistory();
}

void CChatHistoryPage::OnNextPage()
{
    // Page indexes start at 0: with 3 pages, index 2 gives 2 + 1 >= 3 and the step is refused.
    if (m_pager.PageIndex() + 1 >= m_pager.PageCount())
        return;
    m_pager.SetPageIndex(m_pager.PageIndex() + 1);
    QueryHistory();
}

void CChatHistoryPage::OnLastPage()
{
    m_pager.SetPageIndex(m_pager.PageCount() - 1);
    QueryHistory();
}

void CChatHistoryPage::ResetView()
{
    m_entriesOnPage = 0;
    m_pager.SetPageIndex(0);
    m_pager.SetTotal(0, false);
    m_pageText->clear();
    for (QPushButton* b : m_buttons)
        b->setEnabled(false);
    // Has to be set before FillTree(), which would otherwise keep the existing nodes and only
    // update their texts.
    m_bRebuild = true;
    FillTree();
    m_history->clear();
}

void CChatHistoryPage::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    LayOut();
}

void CChatHistoryPage::LayOut()
{
    const QRect r = rect();
    m_tree->setGeometry(0, 0, kTreeWidth, r.height());
    const int w = m_buttons[3]->width(), h = m_buttons[3]->height();
    const int right = r.width(), bottom = r.height();
    // In a page 600 wide with buttons 75 wide, the last button starts at 505, and k = 0, 1, 2
    // place the others leftwards at 420, 335 and 250, each 10 apart.
    m_buttons[3]->move(right - w - 20, bottom - h - 10);
    for (int k = 0; k < 3; ++k)
        m_buttons[2 - k]->move(right - (k + 2) * w - 10 * k - 30, bottom - h - 10);
    // Read after the tree got its geometry; the viewport width leaves out the tree's frame and
    // scroll bar.
    const int left = m_tree->viewport()->width() + 20;
    // qMax keeps the size from going negative while the page is smaller than the tree and button
    // row.
    m_history->setGeometry(left, 0, qMax(0, right - left), qMax(0, bottom - h - 20));
    m_pageText->move(left, bottom - h - 5);
}

#include "moc_CChatHistoryPage.cpp"
