/*
 * Gives a tree one adjustable row height through a delegate that asks the tree for it at each
 * measurement.
 */
#include "ui/CMyTreeCtrl.h"

#include <QStyledItemDelegate>

namespace {
class FixedHeightDelegate : public QStyledItemDelegate {
public:
    explicit FixedHeightDelegate(CMyTreeCtrl* tree)
        : QStyledItemDelegate(tree)
        , tree_(tree)
    {
    }
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        QSize s = QStyledItemDelegate::sizeHint(option, index);
        // Only the height is replaced; the width stays as the standard delegate measured it.
        s.setHeight(tree_->GetItemHeight());
        return s;
    }

private:
    CMyTreeCtrl* tree_;
};
} // namespace

CMyTreeCtrl::CMyTreeCtrl(QWidget* parent)
    : QTreeWidget(parent)
{
    setItemDelegate(new FixedHeightDelegate(this));
    setUniformRowHeights(true);
    setHeaderHidden(true);
}

QTreeWidgetItem* CMyTreeCtrl::InsertItem(const QString& text, QTreeWidgetItem* parent)
{
    auto* item = parent ? new QTreeWidgetItem(parent) : new QTreeWidgetItem(this);
    item->setText(0, text);
    return item;
}

void CMyTreeCtrl::SetItemHeight(int height)
{
    // Zero or a negative height restores the default of 20.
    itemHeight_ = height > 0 ? height : kItemHeight;
    // The delegate's answer takes effect during layout, so existing rows need a new one to change.
    doItemsLayout();
}

#include "moc_CMyTreeCtrl.cpp"
