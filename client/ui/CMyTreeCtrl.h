#pragma once
// Tree of the history pages: the standard tree with every item 20 pixels high.
#include <QTreeWidget>

class CMyTreeCtrl : public QTreeWidget {
    Q_OBJECT
public:
    static constexpr int kItemHeight = 20;

    explicit CMyTreeCtrl(QWidget* parent = nullptr);

    // Tree operations of the pages: a child of `parent` (top level when null).
    QTreeWidgetItem* InsertItem(const QString& text, QTreeWidgetItem* parent = nullptr);
    void SetItemHeight(int height);
    int GetItemHeight() const { return itemHeight_; }

private:
    int itemHeight_ = kItemHeight;
};
