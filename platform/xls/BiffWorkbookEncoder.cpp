#include "platform/xls/BiffWorkbookEncoder.h"

#include "platform/xls/BiffRecordWriter.h"
#include "platform/xls/XlsWorkbook.h"
#include <QHash>
#include <algorithm>

namespace {

namespace Id {
    constexpr std::uint16_t kBof = 0x0809;
    constexpr std::uint16_t kEof = 0x000A;
    constexpr std::uint16_t kCodePage = 0x0042;
    constexpr std::uint16_t kWindow1 = 0x003D;
    constexpr std::uint16_t kDateMode = 0x0022;
    constexpr std::uint16_t kFont = 0x0031;
    constexpr std::uint16_t kXf = 0x00E0;
    constexpr std::uint16_t kStyle = 0x0293;
    constexpr std::uint16_t kBoundSheet = 0x0085;
    constexpr std::uint16_t kExtSst = 0x00FF;
    constexpr std::uint16_t kColInfo = 0x007D;
    constexpr std::uint16_t kDimensions = 0x0200;
    constexpr std::uint16_t kRow = 0x0208;
    constexpr std::uint16_t kLabelSst = 0x00FD;
    constexpr std::uint16_t kBlank = 0x0201;
    constexpr std::uint16_t kWindow2 = 0x023E;
    constexpr std::uint16_t kMergedCells = 0x00E5;
} // namespace Id

constexpr std::uint16_t kUtf16CodePage = 1200;
constexpr std::uint16_t kGlobalsSubstream = 0x0005;
constexpr std::uint16_t kWorksheetSubstream = 0x0010;
constexpr int kRowsPerBlock = 32;
constexpr int kMergesPerRecord = 1026;
constexpr std::uint16_t kDefaultRowHeight = 255; // twips: 12.75 pt, Arial 10's row
constexpr std::uint16_t kPatternColours = 64 | 65 << 7; // window text on window background

using W = BiffRecordWriter;

QByteArray Bof(std::uint16_t substream)
{
    QByteArray p;
    W::PutU16(p, 0x0600); // BIFF8
    W::PutU16(p, substream);
    W::PutU16(p, 0x0DBB); // build
    W::PutU16(p, 0x07CC); // year
    W::PutU32(p, 0); // file history
    W::PutU32(p, 0x06); // lowest version that can read it: BIFF8
    return p;
}

QByteArray U16(std::uint16_t value)
{
    QByteArray p;
    W::PutU16(p, value);
    return p;
}

QByteArray Window1()
{
    QByteArray p;
    W::PutU16(p, 360); // left, twips
    W::PutU16(p, 270); // top
    W::PutU16(p, 14940); // width
    W::PutU16(p, 9150); // height
    W::PutU16(p, 0x0038); // horizontal and vertical scroll bars, sheet tabs
    W::PutU16(p, 0); // active sheet
    W::PutU16(p, 0); // first visible tab
    W::PutU16(p, 1); // selected sheets
    W::PutU16(p, 600); // tab bar width, per mille
    return p;
}

QByteArray Font(const XlsFont& f)
{
    QByteArray p;
    W::PutU16(p, f.height);
    W::PutU16(p, f.options);
    W::PutU16(p, f.colourIndex);
    W::PutU16(p, f.weight);
    W::PutU16(p, f.escapement);
    W::PutU8(p, f.underline);
    W::PutU8(p, f.family);
    W::PutU8(p, f.charset);
    W::PutU8(p, 0);
    W::PutShortString(p, f.name);
    return p;
}

// A style format of the built-in set. The Normal style defines every attribute; the
// others leave them all to the cell.
QByteArray StyleXf(std::uint16_t font, bool normal)
{
    QByteArray p;
    W::PutU16(p, font);
    W::PutU16(p, 0); // number format
    W::PutU16(p, 0xFFF5); // locked, a style, no parent
    W::PutU8(p, 0x20); // general, bottom
    W::PutU8(p, 0); // rotation
    W::PutU8(p, 0); // indent, shrink, reading order
    W::PutU8(p, normal ? 0x00 : 0xF4);
    W::PutU32(p, 0);
    W::PutU32(p, 0);
    W::PutU16(p, kPatternColours);
    return p;
}

QByteArray CellXf(const XlsCellFormat& f, bool ownAttributes)
{
    QByteArray p;
    W::PutU16(p, std::uint16_t(f.font));
    W::PutU16(p, f.numberFormat);
    W::PutU16(p, 0x0001); // locked; parent style 0 (Normal)
    W::PutU8(p, std::uint8_t(std::uint8_t(f.horizontal) | (f.wrap ? 0x08 : 0) | std::uint8_t(f.vertical) << 4));
    W::PutU8(p, f.rotation);
    W::PutU8(p, 0);
    // Which attribute groups (number format, font, alignment, borders, fill,
    // protection) the cell sets rather than takes from its style.
    W::PutU8(p, ownAttributes ? 0xFC : 0x00);
    const std::uint32_t colour = f.borderColour & 0x7F;
    const XlsBorders& b = f.borders;
    W::PutU32(p,
        std::uint32_t(b.left) | std::uint32_t(b.right) << 4 | std::uint32_t(b.top) << 8 | std::uint32_t(b.bottom) << 12
            | colour << 16 | colour << 23);
    W::PutU32(p, colour | colour << 7 | std::uint32_t(f.fillPattern & 0x3F) << 26);
    W::PutU16(p, std::uint16_t((f.patternColour & 0x7F) | (f.patternBackground & 0x7F) << 7));
    return p;
}

// The shared strings of all sheets, each once, in the order they are first met.
struct StringTable {
    std::vector<QString> strings;
    QHash<QString, std::uint32_t> index;
    std::uint32_t references = 0;

    explicit StringTable(const XlsWorkbook& book)
    {
        for (int s = 0; s < book.SheetCount(); ++s)
            for (const auto& [key, cell] : book.Sheet(s)->Cells()) {
                if (cell.Text().isEmpty())
                    continue;
                ++references;
                if (index.contains(cell.Text()))
                    continue;
                index.insert(cell.Text(), std::uint32_t(strings.size()));
                strings.push_back(cell.Text());
            }
    }
};

class SheetEncoder {
public:
    SheetEncoder(W& out, const XlsWorkbook& book, const StringTable& sst)
        : out_(out)
        , book_(book)
        , sst_(sst)
    {
    }

    void Write(const XlsSheet& sheet, bool active)
    {
        Collect(sheet);
        out_.Record(Id::kBof, Bof(kWorksheetSubstream));
        for (const auto& [column, width] : sheet.ColumnWidths())
            out_.Record(Id::kColInfo, ColInfo(column, width));
        out_.Record(Id::kDimensions, Dimensions());
        for (std::size_t first = 0; first < rows_.size(); first += kRowsPerBlock) {
            const std::size_t end = std::min(rows_.size(), first + kRowsPerBlock);
            for (std::size_t r = first; r < end; ++r)
                out_.Record(Id::kRow, Row(rows_[r]));
            for (std::size_t r = first; r < end; ++r)
                for (const CellRecord& c : rows_[r].cells)
                    WriteCell(rows_[r].row, c);
        }
        out_.Record(Id::kWindow2, Window2(active));
        for (std::size_t first = 0; first < merges_.size(); first += kMergesPerRecord)
            out_.Record(Id::kMergedCells, MergedCells(first, std::min(merges_.size(), first + kMergesPerRecord)));
        out_.Record(Id::kEof, {});
    }

private:
    struct CellRecord {
        int column;
        std::uint16_t xf;
        std::int64_t string; // index in the string table; -1 for a blank
    };
    struct RowRecord {
        int row;
        std::vector<CellRecord> cells;
    };
    struct Merge {
        int row, firstColumn, lastColumn;
    };

    std::uint16_t XfOf(const XlsCell& cell) const
    {
        const int f = cell.Format();
        const bool known = f == XlsWorkbook::kDefaultFormat
            || (f >= XlsWorkbook::kFirstFormat && f < XlsWorkbook::kFirstFormat + int(book_.Formats().size()));
        return std::uint16_t(known ? f : XlsWorkbook::kDefaultFormat);
    }

    // Cells that make a record (text, or a format on an empty cell) grouped by row,
    // and the spans, of which one that overlaps an earlier span of its row is dropped.
    void Collect(const XlsSheet& sheet)
    {
        int mergedUpTo = -1;
        int mergeRow = -1;
        for (const auto& [key, cell] : sheet.Cells()) {
            const int row = XlsSheet::RowOf(key);
            const int column = XlsSheet::ColumnOf(key);
            if (!cell.Text().isEmpty() || cell.Format() >= 0) {
                if (rows_.empty() || rows_.back().row != row)
                    rows_.push_back({ row, {} });
                const std::int64_t string = cell.Text().isEmpty() ? -1 : std::int64_t(sst_.index.value(cell.Text()));
                rows_.back().cells.push_back({ column, XfOf(cell), string });
            }
            if (row != mergeRow) {
                mergeRow = row;
                mergedUpTo = -1;
            }
            const int last = std::min(column + cell.MergedColumns() - 1, XlsSheet::kColumnCount - 1);
            if (last > column && column > mergedUpTo) {
                merges_.push_back({ row, column, last });
                mergedUpTo = last;
            }
        }
    }

    QByteArray ColInfo(int column, int width) const
    {
        QByteArray p;
        W::PutU16(p, std::uint16_t(column));
        W::PutU16(p, std::uint16_t(column));
        W::PutU16(p, std::uint16_t(width));
        W::PutU16(p, XlsWorkbook::kDefaultFormat);
        W::PutU16(p, 0); // not hidden, no outline
        W::PutU16(p, 0);
        return p;
    }

    QByteArray Dimensions() const
    {
        std::uint32_t firstRow = 0, endRow = 0;
        std::uint16_t firstColumn = 0, endColumn = 0;
        if (!rows_.empty()) {
            firstRow = std::uint32_t(rows_.front().row);
            endRow = std::uint32_t(rows_.back().row) + 1;
            firstColumn = 0xFFFF;
            for (const RowRecord& r : rows_) {
                firstColumn = std::min(firstColumn, std::uint16_t(r.cells.front().column));
                endColumn = std::max(endColumn, std::uint16_t(r.cells.back().column + 1));
            }
        }
        QByteArray p;
        W::PutU32(p, firstRow);
        W::PutU32(p, endRow);
        W::PutU16(p, firstColumn);
        W::PutU16(p, endColumn);
        W::PutU16(p, 0);
        return p;
    }

    static QByteArray Row(const RowRecord& r)
    {
        QByteArray p;
        W::PutU16(p, std::uint16_t(r.row));
        W::PutU16(p, std::uint16_t(r.cells.front().column));
        W::PutU16(p, std::uint16_t(r.cells.back().column + 1));
        W::PutU16(p, kDefaultRowHeight);
        W::PutU16(p, 0);
        W::PutU16(p, 0);
        // Bit 8 is always set; the default cell format in bits 16-27.
        W::PutU32(p, 0x0100 | std::uint32_t(XlsWorkbook::kDefaultFormat) << 16);
        return p;
    }

    void WriteCell(int row, const CellRecord& c)
    {
        scratch_.resize(0); // keeps its capacity: one allocation for all cells
        W::PutU16(scratch_, std::uint16_t(row));
        W::PutU16(scratch_, std::uint16_t(c.column));
        W::PutU16(scratch_, c.xf);
        if (c.string >= 0) {
            W::PutU32(scratch_, std::uint32_t(c.string));
            out_.Record(Id::kLabelSst, scratch_);
        } else {
            out_.Record(Id::kBlank, scratch_);
        }
    }

    static QByteArray Window2(bool active)
    {
        QByteArray p;
        // Grid lines, headers, zeros, default grid colour, outline symbols; the
        // active sheet is also selected and shown.
        W::PutU16(p, active ? 0x06B6 : 0x00B6);
        W::PutU16(p, 0); // top row
        W::PutU16(p, 0); // left column
        W::PutU16(p, 64); // grid line colour index
        W::PutU16(p, 0);
        W::PutU16(p, 0); // page break preview zoom (default)
        W::PutU16(p, 0); // normal view zoom (default)
        W::PutU32(p, 0);
        return p;
    }

    QByteArray MergedCells(std::size_t first, std::size_t end) const
    {
        QByteArray p;
        W::PutU16(p, std::uint16_t(end - first));
        for (std::size_t i = first; i < end; ++i) {
            W::PutU16(p, std::uint16_t(merges_[i].row));
            W::PutU16(p, std::uint16_t(merges_[i].row));
            W::PutU16(p, std::uint16_t(merges_[i].firstColumn));
            W::PutU16(p, std::uint16_t(merges_[i].lastColumn));
        }
        return p;
    }

    W& out_;
    const XlsWorkbook& book_;
    const StringTable& sst_;
    std::vector<RowRecord> rows_;
    std::vector<Merge> merges_;
    QByteArray scratch_;
};

} // namespace

QByteArray BiffWorkbookEncoder::Encode(const XlsWorkbook& book)
{
    W out;
    out.Record(Id::kBof, Bof(kGlobalsSubstream));
    out.Record(Id::kCodePage, U16(kUtf16CodePage));
    out.Record(Id::kWindow1, Window1());
    out.Record(Id::kDateMode, U16(0)); // dates count from 1900
    for (const XlsFont& f : book.Fonts())
        out.Record(Id::kFont, Font(f));

    // The built-in formats: the Normal style (0), fourteen styles (1-14) and the
    // default cell format (15); then the workbook's own.
    static constexpr std::uint16_t kStyleFonts[15] = { 0, 1, 1, 2, 2, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0 };
    for (int i = 0; i < 15; ++i)
        out.Record(Id::kXf, StyleXf(kStyleFonts[i], i == 0));
    out.Record(Id::kXf, CellXf(XlsCellFormat {}, false));
    for (const XlsCellFormat& f : book.Formats())
        out.Record(Id::kXf, CellXf(f, true));
    QByteArray normal;
    W::PutU16(normal, 0x8000); // built-in style on format 0
    W::PutU8(normal, 0); // "Normal"
    W::PutU8(normal, 0xFF); // no outline level
    out.Record(Id::kStyle, normal);

    std::vector<qsizetype> sheetOffsets;
    for (int s = 0; s < book.SheetCount(); ++s) {
        QByteArray p;
        W::PutU32(p, 0); // patched when the sheet is written
        W::PutU8(p, 0); // visible
        W::PutU8(p, 0); // worksheet
        W::PutShortString(p, book.Sheet(s)->Name());
        sheetOffsets.push_back(out.Position() + 4);
        out.Record(Id::kBoundSheet, p);
    }

    const StringTable sst(book);
    // At most 128 buckets of at least 8 strings.
    const int bucketSize = std::max<int>(8, int((sst.strings.size() + 127) / 128));
    const auto buckets = out.StringTable(sst.strings, sst.references, bucketSize);
    QByteArray ext;
    W::PutU16(ext, std::uint16_t(bucketSize));
    for (const auto& b : buckets) {
        W::PutU32(ext, b.streamOffset);
        W::PutU16(ext, b.recordOffset);
        W::PutU16(ext, 0);
    }
    out.Record(Id::kExtSst, ext);
    out.Record(Id::kEof, {});

    for (int s = 0; s < book.SheetCount(); ++s) {
        out.PatchU32(sheetOffsets[s], std::uint32_t(out.Position()));
        SheetEncoder(out, book, sst).Write(*book.Sheet(s), s == 0);
    }
    out.PadTo(kMinStreamSize);
    return out.Bytes();
}
