/*
 * Runs a dialog in which the user ticks rows of a list. Showing it clears the old rows and has the
 * subclass refill them through AddRow; the marks live in the items of column 0, and CheckedRows
 * reads them back. Confirming lets the subclass collect its result before the dialog closes,
 * whereas cancelling skips that step.
 */
#include "market/financing/CCheckListPicker.h"

#include "app/Skin.h"
#include "ui/CMyListCtrl.h"
#include "ui/WidgetHelpers.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QPushButton>
#include <QVBoxLayout>

// The columns passed in include column 0, which holds the check box and row number, so a
// subclass's cells start at column 1. The summed widths set the minimum list width and the initial
// dialog width.
CCheckListPicker::CCheckListPicker(
    QWidget* parent, const QString& caption, const QList<Column>& columns, const QString& selectAllId)
    : QDialog(parent)
{
    setWindowTitle(caption);
    m_list = new CMyListCtrl(this);
    m_list->setObjectName(QStringLiteral("1025"));
    m_list->setAccessibleName(caption);
    m_list->SetRowHeight(33);
    m_list->SetTextColor(kStaticTextColor);
    m_list->SetBkColor(Skin::Current());
    int total = 0;
    for (int i = 0; i < columns.size(); ++i) {
        m_list->InsertColumn(i, columns[i].header, Qt::AlignCenter, columns[i].width);
        total += columns[i].width;
    }
    m_list->setMinimumWidth(total + 24);
    m_list->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_list->setEditTriggers(QAbstractItemView::NoEditTriggers);

    m_selectAll = new QCheckBox(QStringLiteral("全选"), this);
    m_selectAll->setObjectName(selectAllId);
    m_selectAll->setAccessibleName(QStringLiteral("全选"));
    m_btnOk = new QPushButton(QStringLiteral("确定"), this);
    m_btnCancel = new QPushButton(QStringLiteral("取消"), this);
    for (QPushButton* b : { m_btnOk, m_btnCancel }) {
        // Keeps Enter from pressing one of these buttons merely because it is a push button in a
        // dialog.
        b->setAutoDefault(false);
        StyleTextButton(b);
    }

    auto* row = new QHBoxLayout;
    row->addWidget(m_selectAll);
    row->addStretch(1);
    row->addWidget(m_btnOk);
    row->addWidget(m_btnCancel);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_list, 1);
    layout->addLayout(row);
    resize(total + 60, 380);

    connect(m_selectAll, &QCheckBox::toggled, this, &CCheckListPicker::OnSelectAll);
    connect(m_btnOk, &QPushButton::clicked, this, &CCheckListPicker::OnOK);
    connect(m_btnCancel, &QPushButton::clicked, this, &QDialog::reject);
}

void CCheckListPicker::showEvent(QShowEvent* e)
{
    // The rows are made afresh at every opening, nothing checked beyond what the
    // subclass checks.
    m_selectAll->blockSignals(true);
    // Signals are blocked here, otherwise clearing the box would run OnSelectAll over the rows of
    // the previous opening.
    m_selectAll->setChecked(false);
    m_selectAll->blockSignals(false);
    m_list->DeleteAllItems();
    FillRows();
    QDialog::showEvent(e);
}

int CCheckListPicker::AddRow(const QStringList& cells, qint64 data)
{
    // The count before insertion is the new index: on an empty list, three cells give row 0,
    // numbered "1", with the cells in columns 1 to 3.
    const int row = m_list->GetItemCount();
    m_list->InsertItem(row, QString::number(row + 1));
    for (int c = 0; c < cells.size(); ++c)
        m_list->SetItemText(row, c + 1, cells[c]);
    m_list->SetItemData(row, data);
    if (QTableWidgetItem* item = m_list->item(row, 0)) {
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        // Qt draws a check box only once an item has a check state, so the flag alone would show
        // none.
        item->setCheckState(Qt::Unchecked);
    }
    return row;
}

bool CCheckListPicker::IsRowChecked(int row) const
{
    // A row without an item in column 0 counts as unchecked.
    const QTableWidgetItem* item = m_list->item(row, 0);
    return item && item->checkState() == Qt::Checked;
}

void CCheckListPicker::SetRowChecked(int row, bool checked)
{
    if (QTableWidgetItem* item = m_list->item(row, 0))
        item->setCheckState(checked ? Qt::Checked : Qt::Unchecked);
}

QList<int> CCheckListPicker::CheckedRows() const
{
    // Indices come out in ascending row order; the list is empty when nothing is checked.
    QList<int> rows;
    for (int r = 0; r < m_list->GetItemCount(); ++r)
        if (IsRowChecked(r))
            rows.append(r);
    return rows;
}

void CCheckListPicker::OnSelectAll(bool checked)
{
    // The link runs one way here: unchecking a single row afterwards does not clear the select-all
    // box.
    for (int r = 0; r < m_list->GetItemCount(); ++r)
        SetRowChecked(r, checked);
}

void CCheckListPicker::OnOK()
{
    // Must precede accept(), so that the result is ready when the caller's exec() returns.
    TakeResult();
    accept();
}

#include "moc_CCheckListPicker.cpp"
