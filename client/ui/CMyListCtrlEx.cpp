/*
 * Adds row buttons, text colours by mode and fixed column widths to the list. A button is known by
 * one number, a base for its kind plus its row; AddRowButton places it, and a click runs through
 * ForwardButtonClick, which recovers the row, messages the parent widget and emits the matching
 * signal. Colours reach the screen through the GetRowColors override, which the inherited delegate
 * calls.
 */
#include "ui/CMyListCtrlEx.h"

#include "app/Skin.h"
#include "net/AppMessage.h"

#include <google/protobuf/message.h>

#include <QHBoxLayout>
#include <QHeaderView>
#include <QPushButton>

CMyListCtrlEx::CMyListCtrlEx(QWidget* parent)
    : CMyListCtrl(parent)
{
    // Whether a column is fixed depends on its index, and inserting or removing one shifts those
    // after it, so the modes are set again for all columns.
    connect(model(), &QAbstractItemModel::columnsInserted, this, &CMyListCtrlEx::ApplyColumnModes);
    connect(model(), &QAbstractItemModel::columnsRemoved, this, &CMyListCtrlEx::ApplyColumnModes);
    connect(model(), &QAbstractItemModel::modelReset, this, &CMyListCtrlEx::ApplyColumnModes);
}

CMyListCtrlEx::~CMyListCtrlEx()
{
    // The table's model outlives this part of the object while it is torn down.
    disconnect(model(), nullptr, this, nullptr);
}

void CMyListCtrlEx::SetColorMode(int mode)
{
    // The mode is not checked; a value without a case in GetRowColors keeps the normal text
    // colour.
    colorMode_ = mode;
    viewport()->update();
}

bool CMyListCtrlEx::IsFixedColumn(int column)
{
    // Columns 12 to 21, and those from 29 on, stay resizable by the user.
    return (column >= 0 && column <= 11) || (column >= 22 && column <= 28);
}

void CMyListCtrlEx::ApplyColumnModes()
{
    QHeaderView* header = horizontalHeader();
    for (int c = 0; c < columnCount(); ++c)
        header->setSectionResizeMode(c, IsFixedColumn(c) ? QHeaderView::Fixed : QHeaderView::Interactive);
}

bool CMyListCtrlEx::ForwardButtonClick(int id)
{
    QWidget* parent = parentWidget();
    // Without a parent the message is skipped, but the signal is still emitted.
    auto send = [&](int msg, int row) {
        if (parent)
            SendAppMessage(parent, msg, row, 0);
    };
    if (id >= kOpenButtonBase && id < kOpenButtonBase + kButtonRange) {
        const int row = id - kOpenButtonBase;
        // The list lets go of the focus first, as the owner's open window takes it.
        clearFocus();
        send(kMsgRowOpen, row);
        emit rowOpenClicked(row);
        return true;
    }
    if (id >= kDeleteButtonBase && id < kDeleteButtonBase + kButtonRange) {
        const int row = id - kDeleteButtonBase;
        send(kMsgRowDelete, row);
        emit rowDeleteClicked(row);
        return true;
    }
    if (id >= kOkButtonBase && id < kOkButtonBase + kButtonRange) {
        const int row = id - kOkButtonBase;
        send(kMsgRowOk, row);
        emit rowOkClicked(row);
        return true;
    }
    return false;
}

void CMyListCtrlEx::AttachRowButton(QAbstractButton* button, int id)
{
    if (!button)
        return;
    button->setProperty("qvRowButtonId", id);
    // The number is captured here, so a button goes on naming its original row even after rows
    // above it are inserted or deleted.
    connect(button, &QAbstractButton::clicked, this, [this, id] { ForwardButtonClick(id); });
}

QPushButton* CMyListCtrlEx::AddRowButton(int id, int column, const QString& text)
{
    // Decodes the number as ForwardButtonClick does, so the three ranges must not overlap. A
    // number outside them leaves -1 and no button is made.
    int row = -1;
    for (int base : { kOpenButtonBase, kDeleteButtonBase, kOkButtonBase })
        if (id >= base && id < base + kButtonRange)
            row = id - base;
    if (row < 0 || row >= rowCount() || column < 0 || column >= columnCount())
        return nullptr;
    QWidget* cell = cellWidget(row, column);
    // The property marks cells built here. Any other widget in the cell is replaced, which is also
    // what makes the cast to QHBoxLayout below valid.
    if (!cell || !cell->property("qvRowButtonCell").toBool()) {
        cell = new QWidget;
        cell->setProperty("qvRowButtonCell", true);
        auto* layout = new QHBoxLayout(cell);
        layout->setContentsMargins(2, 2, 2, 2);
        layout->setSpacing(4);
        // Two stretches centre the buttons. Each button goes in before the last stretch, so they
        // stand in the order they were added.
        layout->addStretch();
        layout->addStretch();
        setCellWidget(row, column, cell);
    }
    auto* button = new QPushButton(text, cell);
    auto* layout = static_cast<QHBoxLayout*>(cell->layout());
    layout->insertWidget(layout->count() - 1, button);
    AttachRowButton(button, id);
    return button;
}

CMyListCtrl::RowColors CMyListCtrlEx::GetRowColors(int row, bool selected) const
{
    RowColors colors { OnGetCellBkColor(row, 0), GetTextColor() };
    const QColor green(34, 177, 76);
    switch (colorMode_) {
    case ColorOpenedGreen:
        // The displayed text decides, so moving this column or rewording its cells changes the
        // colouring. A missing cell reads as empty and does not match.
        if (GetItemText(row, 4) == QStringLiteral("已开户"))
            colors.text = green;
        break;
    case ColorNoGreen:
        if (GetItemText(row, 3) == QStringLiteral("否"))
            colors.text = green;
        break;
    case ColorCreatorRed:
        if (GetItemText(row, 2).contains(QStringLiteral("（创建者）")))
            colors.text = QColor(255, 0, 0);
        break;
    default:
        break;
    }
    // Tested last, so the selection colours override those of the mode.
    if (selected)
        colors = { SelectedBkColor(), SelectedTextColor() };
    return colors;
}

QColor CMyListCtrlEx::OnGetCellBkColor(int, int) const
{
    return Skin::Current();
}

#include "moc_CMyListCtrlEx.cpp"
