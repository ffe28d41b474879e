#pragma once
// One worksheet: a sparse grid of cells and the widths of its columns. The grid is
// BIFF8's: rows 0 to 65,535 and columns 0 to 255.
#include "platform/xls/XlsCell.h"
#include <QString>
#include <cstdint>
#include <map>

class XlsSheet {
public:
    static constexpr int kRowCount = 65536;
    static constexpr int kColumnCount = 256;

    explicit XlsSheet(QString name)
        : name_(std::move(name))
    {
    }

    const QString& Name() const { return name_; }

    // The cell at (row, column), made empty when it does not exist yet; null outside
    // the grid. The pointer stays valid as long as the sheet.
    XlsCell* Cell(int row, int column);
    // The cell when it exists, else null.
    const XlsCell* FindCell(int row, int column) const;

    // Width in 1/256 of the width of the character "0" of the default font (clamped
    // to 0..65,535); columns outside the grid are ignored.
    void SetColumnWidth(int column, int width);
    // -1 for a column whose width was never set.
    int ColumnWidth(int column) const;

    // Cells by key (row << 8 | column): in row order, then column order.
    const std::map<std::uint32_t, XlsCell>& Cells() const { return cells_; }
    const std::map<int, int>& ColumnWidths() const { return widths_; }

    static constexpr std::uint32_t Key(int row, int column) { return std::uint32_t(row) << 8 | std::uint32_t(column); }
    static constexpr int RowOf(std::uint32_t key) { return int(key >> 8); }
    static constexpr int ColumnOf(std::uint32_t key) { return int(key & 0xFF); }

private:
    friend class XlsWorkbook;
    QString name_;
    std::map<std::uint32_t, XlsCell> cells_;
    std::map<int, int> widths_;
};
