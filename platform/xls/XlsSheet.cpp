/*
 * Keeps cells and widths in ordered maps that hold only what was set, and checks positions before
 * they become keys.
 */
#include "platform/xls/XlsSheet.h"

#include <algorithm>

namespace {

// Keys rely on this check: column 256 of row 0 would give key 256, the same as column 0 of row 1.
bool InGrid(int row, int column)
{
    return row >= 0 && row < XlsSheet::kRowCount && column >= 0 && column < XlsSheet::kColumnCount;
}

} // namespace

XlsCell* XlsSheet::Cell(int row, int column)
{
    if (!InGrid(row, column))
        return nullptr;
    return &cells_[Key(row, column)];
}

const XlsCell* XlsSheet::FindCell(int row, int column) const
{
    if (!InGrid(row, column))
        return nullptr;
    const auto it = cells_.find(Key(row, column));
    return it == cells_.end() ? nullptr : &it->second;
}

void XlsSheet::SetColumnWidth(int column, int width)
{
    if (column < 0 || column >= kColumnCount)
        return;
    widths_[column] = std::clamp(width, 0, 0xFFFF);
}

int XlsSheet::ColumnWidth(int column) const
{
    const auto it = widths_.find(column);
    return it == widths_.end() ? -1 : it->second;
}
