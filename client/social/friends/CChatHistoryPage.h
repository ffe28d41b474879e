#pragma once
// One chat-history page of the message centre: at the left the tree of conversation
// partners with their unread counts, at the right one page of ten history entries of the
// selected partner (the unread ones set apart by a separator line), below the paging row.
// The friends', groups' and temporary sessions' pages differ only by the policy their
// subclasses give (tree levels, request, what selecting a node does).
#include "ui/CPager.h"

#include <QWidget>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "MessageInfo.pb.h"

class CMyTreeCtrl;
class CMyMsgRichEdit;
class QLabel;
class QPushButton;
class QTreeWidgetItem;

class CChatHistoryPage : public QWidget {
    Q_OBJECT
public:
    // What a tree item stands for; items carry kind and id so a group and a partner with
    // the same number are told apart.
    enum class NodeKind { Root = 0, Group = 1, Partner = 2, Unselectable = 3 };
    static constexpr int kKindRole = Qt::UserRole;
    static constexpr int kIdRole = Qt::UserRole + 1;

    static inline const QString kSeparator = QStringLiteral("--------------------以上为历史消息--------------------");

    // Fills the history from a history reply (the last entry first).
    void FillHistory(const com::quorvel::tc::common::buff::SessionMsgInfoMsg_Response& reply);
    // Shown again by the frame: paging cleared, tree rebuilt from the kept list reply,
    // history emptied. The selected partner and the marker stay.
    void ResetView();
    // The next list fill empties the tree first.
    void RequestRebuild() { m_bRebuild = true; }

    // Depth-first search from `start` (its children, then its following siblings).
    static QTreeWidgetItem* FindItemByData(QTreeWidgetItem* start, NodeKind kind, long long id);

    CMyTreeCtrl* Tree() const { return m_tree; }
    CMyMsgRichEdit* History() const { return m_history; }
    QLabel* PageLabel() const { return m_pageText; }
    QPushButton* PagingButton(int i) const { return m_buttons[i]; } // 0 first .. 3 last
    const CPager& Pager() const { return m_pager; }
    const std::string& PartnerId() const { return m_partnerId; }
    int Marker() const { return m_marker; }

    void OnFirstPage();
    void OnPreviousPage();
    void OnNextPage();
    void OnLastPage();

protected:
    // One partner of the list reply; `group*` only on two-level trees.
    struct Entry {
        std::optional<long long> groupId;
        QString groupText;
        std::optional<long long> id; // none or not above 0: no selectable node
        std::string idText;
        QString text;
        std::string countText;
    };

    // `historyType`: the history request's code; `byCluster`: the partner goes in CLUSTERID
    // (groups) instead of SENDCUSTID.
    CChatHistoryPage(const QString& rootText, std::uint32_t historyType, bool byCluster, QWidget* parent);

    // The kept list reply as entries.
    virtual std::vector<Entry> Entries() const = 0;
    // The temporary sessions empty their tree at every list fill.
    virtual bool EmptiesAtEveryFill() const { return false; }
    // The temporary sessions drop the "(count)" of a selected node.
    virtual bool CutsCountOnSelection() const { return false; }

    // Fills the tree from the kept list reply.
    void FillTree();
    // A node text: the name, with "(count)" when the count is above 0.
    static QString NodeText(const QString& name, const std::string& countText);
    void UseHistoryFontOnTree();

    void resizeEvent(QResizeEvent* event) override;

private:
    void OnSelected(QTreeWidgetItem* item);
    void LookUpUnreadCount(long long id);
    void QueryHistory();
    void AppendHistoryEntry(QString& text, const QString& name, const QString& time, const QString& content);
    void UpdatePager();
    void LayOut();

    QString m_rootText;
    std::uint32_t m_historyType;
    bool m_byCluster;
    CMyTreeCtrl* m_tree;
    CMyMsgRichEdit* m_history;
    QPushButton* m_buttons[4];
    QLabel* m_pageText;
    QTreeWidgetItem* m_root = nullptr;
    std::string m_partnerId;
    CPager m_pager { 10, CPager::Format::Wide };
    int m_entriesOnPage = 0;
    int m_marker = 0;
    bool m_bRebuild = true;
};
