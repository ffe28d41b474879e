/*
 * A table list that paints its own cells and wraps QTableWidget in calls that clamp or check their
 * indexes. The delegate asks GetRowColors for each cell it paints; that method and
 * OnGetCellBkColor are virtual, so a subclass can recolour rows without a delegate of its own.
 * Cell items are created on first use by SetItemText, and a row's number is kept on its item in
 * column 0. viewportEvent supplies tooltips for texts wider than their cell.
 */
#include "ui/CMyListCtrl.h"

#include <QApplication>
#include <QHeaderView>
#include <QHelpEvent>
#include <QPainter>
#include <QStyledItemDelegate>
#include <QToolTip>

namespace {

// Paints each cell with the colours its list chooses for the row, so the selection
// highlight of the style never shows through.
class ListRowDelegate : public QStyledItemDelegate {
public:
    explicit ListRowDelegate(CMyListCtrl* list)
        : QStyledItemDelegate(list)
        , list_(list)
    {
    }

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        const bool selected = option.state & QStyle::State_Selected;
        const auto colors = list_->GetRowColors(index.row(), selected);
        painter->save();
        painter->fillRect(option.rect, colors.background);
        // r is the space still free: the check box, then the icon, cut their part off its left
        // side and the text gets the rest. The 4-pixel margins are the 8 pixels that viewportEvent
        // subtracts.
        QRect r = option.rect.adjusted(4, 0, -4, 0);
        // A row check box (a checkable item) where the style's click test looks for it.
        const QVariant check = index.data(Qt::CheckStateRole);
        if (check.isValid()) {
            QStyleOptionViewItem opt(option);
            // This fills in the item's check feature, which the style needs to work out where the
            // box sits.
            initStyleOption(&opt, index);
            const QWidget* w = option.widget;
            QStyle* style = w ? w->style() : QApplication::style();
            QStyleOptionViewItem box(opt);
            box.rect = style->subElementRect(QStyle::SE_ItemViewItemCheckIndicator, &opt, w);
            box.state &= ~QStyle::State_HasFocus;
            // Anything but Checked, a partial check included, is drawn as off.
            box.state |= check.toInt() == Qt::Checked ? QStyle::State_On : QStyle::State_Off;
            style->drawPrimitive(QStyle::PE_IndicatorItemViewItemCheck, &box, painter, w);
            r.setLeft(box.rect.right() + 4);
        }
        const QVariant deco = index.data(Qt::DecorationRole);
        if (deco.canConvert<QIcon>()) {
            const QIcon icon = deco.value<QIcon>();
            if (!icon.isNull()) {
                // The icon is a square no taller than the cell. In a cell 24 high with a
                // decoration height of 16 it sits 4 pixels down, and the text moves 20 to the
                // right.
                const int s = qMin(r.height(), option.decorationSize.height());
                icon.paint(painter, QRect(r.left(), r.top() + (r.height() - s) / 2, s, s));
                r.setLeft(r.left() + s + 4);
            }
        }
        const QVariant alignData = index.data(Qt::TextAlignmentRole);
        Qt::Alignment align = alignData.isValid() ? Qt::Alignment(alignData.toInt()) : Qt::AlignLeft;
        // Only the horizontal part of the item's alignment counts; the text is always centred
        // vertically.
        align = (align & Qt::AlignHorizontal_Mask) | Qt::AlignVCenter;
        painter->setFont(option.font);
        painter->setPen(colors.text);
        const QString text
            = option.fontMetrics.elidedText(index.data(Qt::DisplayRole).toString(), Qt::ElideRight, r.width());
        painter->drawText(r, int(align) | Qt::TextSingleLine, text);
        painter->restore();
    }

private:
    CMyListCtrl* list_;
};

} // namespace

CMyListCtrl::CMyListCtrl(QWidget* parent)
    : QTableWidget(parent)
    , textColor_(Qt::black)
{
    setItemDelegate(new ListRowDelegate(this));
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setShowGrid(true);
    setWordWrap(false);
    setCornerButtonEnabled(false);
    verticalHeader()->hide();
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    horizontalHeader()->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    horizontalHeader()->setHighlightSections(false);
    horizontalHeader()->setStretchLastSection(false);
    SetRowHeight(24);
}

int CMyListCtrl::InsertColumn(int column, const QString& heading, Qt::Alignment align, int width)
{
    // Out-of-range positions are clamped: with three columns, -1 becomes 0 and 99 becomes 3.
    // Callers should go on with the returned index.
    column = qBound(0, column, columnCount());
    insertColumn(column);
    auto* header = new QTableWidgetItem(heading);
    // SetItemText copies this alignment to the cells it creates, so the heading also decides how
    // its column is aligned.
    header->setTextAlignment((align & Qt::AlignHorizontal_Mask) | Qt::AlignVCenter);
    setHorizontalHeaderItem(column, header);
    // A negative width keeps the header's default size.
    if (width >= 0)
        setColumnWidth(column, width);
    return column;
}

bool CMyListCtrl::DeleteColumn(int column)
{
    if (column < 0 || column >= columnCount())
        return false;
    removeColumn(column);
    return true;
}

void CMyListCtrl::SetColumnWidth(int column, int width)
{
    if (column >= 0 && column < columnCount())
        setColumnWidth(column, width);
}

int CMyListCtrl::InsertItem(int row, const QString& text)
{
    row = qBound(0, row, rowCount());
    insertRow(row);
    // Without columns there is no cell to hold the text: the row is added and the text dropped.
    if (columnCount() == 0)
        return row;
    SetItemText(row, 0, text);
    return row;
}

int CMyListCtrl::AppendRow(const QStringList& texts)
{
    // value(0) yields an empty text for an empty list, so a blank row is still added. Texts beyond
    // the last column are refused by SetItemText: five texts in a three-column list lose the last
    // two.
    const int row = InsertItem(rowCount(), texts.value(0));
    for (int c = 1; c < texts.size(); ++c)
        SetItemText(row, c, texts.at(c));
    return row;
}

bool CMyListCtrl::SetItemText(int row, int column, const QString& text)
{
    if (row < 0 || row >= rowCount() || column < 0 || column >= columnCount())
        return false;
    QTableWidgetItem* it = item(row, column);
    // A cell has no item until it is first written. The heading's alignment is taken over only at
    // that moment, so a later change to the heading leaves existing cells alone. setItem passes
    // ownership to the table.
    if (!it) {
        it = new QTableWidgetItem;
        if (QTableWidgetItem* header = horizontalHeaderItem(column))
            it->setTextAlignment(Qt::Alignment(header->textAlignment()));
        setItem(row, column, it);
    }
    it->setText(text);
    return true;
}

QString CMyListCtrl::GetItemText(int row, int column) const
{
    const QTableWidgetItem* it = item(row, column);
    return it ? it->text() : QString();
}

bool CMyListCtrl::SetItemData(int row, qint64 data)
{
    if (row < 0 || row >= rowCount() || columnCount() == 0)
        return false;
    // The number needs an item to sit on, so a blank one is made in column 0. Removing that
    // column, or inserting another before it, parts the rows from their numbers.
    if (!item(row, 0))
        SetItemText(row, 0, QString());
    item(row, 0)->setData(Qt::UserRole, data);
    return true;
}

qint64 CMyListCtrl::GetItemData(int row) const
{
    const QTableWidgetItem* it = item(row, 0);
    // 0 also stands for a missing row or a number never set, so a stored 0 cannot be told apart
    // from these.
    return it ? it->data(Qt::UserRole).toLongLong() : 0;
}

bool CMyListCtrl::DeleteItem(int row)
{
    if (row < 0 || row >= rowCount())
        return false;
    removeRow(row);
    return true;
}

void CMyListCtrl::DeleteAllItems()
{
    setRowCount(0);
}

int CMyListCtrl::GetSelectedRow() const
{
    const QList<int> rows = GetSelectedRows();
    return rows.isEmpty() ? -1 : rows.first();
}

QList<int> CMyListCtrl::GetSelectedRows() const
{
    QList<int> rows;
    for (const QModelIndex& i : selectionModel()->selectedRows())
        rows.append(i.row());
    // The selection model promises no row order; sorting makes GetSelectedRow return the topmost
    // row.
    std::sort(rows.begin(), rows.end());
    return rows;
}

void CMyListCtrl::SelectRow(int row)
{
    // Any row outside the list, such as -1, clears the selection.
    if (row < 0 || row >= rowCount()) {
        clearSelection();
        return;
    }
    selectRow(row);
}

void CMyListCtrl::SetRowHeight(int height)
{
    // The header's minimum never exceeds the requested height: it is 10 for a height of 24 and 6
    // for a height of 6.
    verticalHeader()->setMinimumSectionSize(qMin(height, 10));
    verticalHeader()->setDefaultSectionSize(height);
}

int CMyListCtrl::GetRowHeight() const
{
    return verticalHeader()->defaultSectionSize();
}

void CMyListCtrl::SetTextColor(const QColor& color)
{
    textColor_ = color;
    // The cells are drawn on the viewport, so that is the widget to repaint.
    viewport()->update();
}

void CMyListCtrl::SetBkColor(const QColor& color)
{
    QPalette p = palette();
    p.setColor(QPalette::Base, color);
    setPalette(p);
}

CMyListCtrl::RowColors CMyListCtrl::GetRowColors(int row, bool selected) const
{
    if (selected)
        return { SelectedBkColor(), SelectedTextColor() };
    // Column 0 is asked on behalf of the whole row, so an override that varies by column has no
    // effect on painting through here.
    return { OnGetCellBkColor(row, 0), textColor_ };
}

QColor CMyListCtrl::OnGetCellBkColor(int row, int) const
{
    return (row & 1) ? QColor(246, 250, 253) : QColor(227, 239, 255);
}

bool CMyListCtrl::viewportEvent(QEvent* event)
{
    if (event->type() == QEvent::ToolTip) {
        auto* help = static_cast<QHelpEvent*>(event);
        const QModelIndex index = indexAt(help->pos());
        const QString text = index.data(Qt::DisplayRole).toString();
        const QRect cell = visualRect(index);
        // A text 95 wide in a cell 100 wide exceeds the 92 left between the margins and gets a
        // tip; one 90 wide hides any tip still showing.
        if (index.isValid() && fontMetrics().horizontalAdvance(text) > cell.width() - 8)
            QToolTip::showText(help->globalPos(), text, viewport(), cell);
        else
            QToolTip::hideText();
        // The event ends here, so the base class does not show an item's own tooltip text.
        return true;
    }
    return QTableWidget::viewportEvent(event);
}

#include "moc_CMyListCtrl.cpp"
