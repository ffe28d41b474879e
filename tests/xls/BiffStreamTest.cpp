// The records of the "Workbook" stream as the file format lays them out: the order
// of the globals and of a sheet, the formats' bytes, sheet offsets, the padding, and
// the shared string table split over CONTINUE records.
#include "platform/xls/BiffRecordWriter.h"
#include "platform/xls/BiffWorkbookEncoder.h"
#include "xls/XlsTestSupport.h"

#include <QtEndian>

namespace biffstreamtest {

namespace {

constexpr std::uint16_t kBof = 0x0809, kEof = 0x000A, kCodePage = 0x0042, kWindow1 = 0x003D, kDateMode = 0x0022,
                        kFont = 0x0031, kXf = 0x00E0, kStyle = 0x0293, kBoundSheet = 0x0085, kSst = 0x00FC,
                        kContinue = 0x003C, kExtSst = 0x00FF, kColInfo = 0x007D, kDimensions = 0x0200, kRow = 0x0208,
                        kLabelSst = 0x00FD, kBlank = 0x0201, kWindow2 = 0x023E, kMergedCells = 0x00E5;

struct Rec {
    std::uint16_t id;
    qsizetype offset; // of the record header in the stream
    QByteArray data;
};

std::uint16_t U16(const QByteArray& b, qsizetype at)
{
    return qFromLittleEndian<quint16>(b.constData() + at);
}
std::uint32_t U32(const QByteArray& b, qsizetype at)
{
    return qFromLittleEndian<quint32>(b.constData() + at);
}

// Records up to the zero padding at the end.
std::vector<Rec> Records(const QByteArray& stream)
{
    std::vector<Rec> recs;
    qsizetype at = 0;
    while (at + 4 <= stream.size()) {
        const std::uint16_t id = U16(stream, at), size = U16(stream, at + 2);
        if (id == 0 && size == 0)
            break;
        recs.push_back({ id, at, stream.mid(at + 4, size) });
        at += 4 + size;
    }
    for (qsizetype i = at; i < stream.size(); ++i)
        if (stream.at(i) != 0)
            ADD_FAILURE() << "data after the records at " << i;
    return recs;
}

std::vector<std::uint16_t> Ids(const std::vector<Rec>& recs, std::size_t from, std::size_t to)
{
    std::vector<std::uint16_t> ids;
    for (std::size_t i = from; i < to; ++i)
        if (ids.empty() || ids.back() != recs[i].id
            || (recs[i].id != kFont && recs[i].id != kXf && recs[i].id != kContinue && recs[i].id != kColInfo
                && recs[i].id != kRow && recs[i].id != kLabelSst && recs[i].id != kBlank))
            ids.push_back(recs[i].id); // runs of repeatable records count once
    return ids;
}

// The shared string table read back by the rules the writer must keep, failing
// the test where a rule is broken. Also gives where each string starts.
struct ParsedSst {
    std::uint32_t references = 0;
    std::vector<QString> strings;
    std::vector<qsizetype> starts; // stream offsets of each string's header
};

ParsedSst ParseSst(const std::vector<Rec>& recs)
{
    ParsedSst out;
    std::size_t r = 0;
    while (r < recs.size() && recs[r].id != kSst)
        ++r;
    if (r == recs.size()) {
        ADD_FAILURE() << "no SST record";
        return out;
    }
    out.references = U32(recs[r].data, 0);
    const std::uint32_t unique = U32(recs[r].data, 4);
    qsizetype pos = 8;
    for (std::uint32_t k = 0; k < unique; ++k) {
        if (pos == recs[r].data.size()) {
            ++r;
            pos = 0;
            if (recs[r].id != kContinue)
                return ADD_FAILURE() << "string table ends early", out;
        }
        if (pos + 3 > recs[r].data.size())
            return ADD_FAILURE() << "header of string " << k << " split", out;
        out.starts.push_back(recs[r].offset + 4 + pos);
        const std::uint16_t count = U16(recs[r].data, pos);
        const std::uint8_t flags = std::uint8_t(recs[r].data.at(pos + 2));
        EXPECT_EQ(flags & ~1, 0) << "string " << k;
        const int unit = (flags & 1) ? 2 : 1;
        pos += 3;
        QString text;
        while (text.size() < count) {
            if (pos == recs[r].data.size()) {
                EXPECT_FALSE(!text.isEmpty() && text.back().isHighSurrogate()) << "pair split in string " << k;
                ++r;
                if (recs[r].id != kContinue)
                    return ADD_FAILURE() << "string " << k << " runs out of the table", out;
                EXPECT_EQ(std::uint8_t(recs[r].data.at(0)), flags) << "option byte after a split, string " << k;
                pos = 1;
            }
            const qsizetype room = recs[r].data.size() - pos;
            const qsizetype take = std::min<qsizetype>(room / unit, count - text.size());
            if (take < count - text.size()) {
                EXPECT_EQ(room % unit, 0) << "unit split in string " << k;
            }
            for (qsizetype i = 0; i < take; ++i)
                text += QChar(unit == 2 ? U16(recs[r].data, pos + 2 * i) : std::uint8_t(recs[r].data.at(pos + i)));
            pos += take * unit;
        }
        out.strings.push_back(text);
    }
    EXPECT_EQ(pos, recs[r].data.size()) << "bytes after the last string";
    EXPECT_EQ(recs[r + 1].id, kExtSst);
    return out;
}

} // namespace

TEST(BiffStream, GlobalsAndSheetFollowTheRecordOrder)
{
    XlsWorkbook book(2);
    ASSERT_TRUE(book.RenameSheet(0, QStringLiteral("债权持有明细")));
    XlsFont title;
    title.weight = 900;
    const int font = book.FontIndex(title);
    const int f = book.FormatIndex(XlsCellFormat().WithFont(font));
    XlsSheet* sheet = book.Sheet(0);
    sheet->SetColumnWidth(0, 4000);
    sheet->SetColumnWidth(3, 2000);
    sheet->Cell(0, 0)->SetText(QStringLiteral("标题"));
    sheet->Cell(0, 0)->SetMergedColumns(4);
    for (int c = 1; c < 4; ++c)
        sheet->Cell(0, c)->SetFormat(f);
    sheet->Cell(40, 2)->SetText(QStringLiteral("标题")); // shared with (0,0)
    sheet->Cell(40, 9)->SetFormat(99); // not a format of the book: the default

    const QByteArray stream = BiffWorkbookEncoder::Encode(book);
    EXPECT_GE(stream.size(), BiffWorkbookEncoder::kMinStreamSize);
    const auto recs = Records(stream);
    for (const Rec& r : recs)
        EXPECT_LE(r.data.size(), BiffRecordWriter::kMaxRecordData);

    std::size_t globalsEnd = 0;
    while (recs[globalsEnd].id != kEof)
        ++globalsEnd;
    EXPECT_EQ(Ids(recs, 0, globalsEnd + 1),
        (std::vector<std::uint16_t> {
            kBof, kCodePage, kWindow1, kDateMode, kFont, kXf, kStyle, kBoundSheet, kBoundSheet, kSst, kExtSst, kEof }));
    EXPECT_EQ(U16(recs[0].data, 0), 0x0600);
    EXPECT_EQ(U16(recs[0].data, 2), 0x0005);
    EXPECT_EQ(U16(recs[1].data, 0), 1200);
    EXPECT_EQ(std::count_if(recs.begin(), recs.end(), [](const Rec& r) { return r.id == kFont; }), 5);
    EXPECT_EQ(std::count_if(recs.begin(), recs.end(), [](const Rec& r) { return r.id == kXf; }), 17);

    // Each sheet entry points at its sheet's BOF.
    std::vector<std::size_t> sheetStarts;
    for (const Rec& r : recs)
        if (r.id == kBoundSheet) {
            const auto at = std::find_if(
                recs.begin(), recs.end(), [&](const Rec& x) { return x.offset == qsizetype(U32(r.data, 0)); });
            ASSERT_NE(at, recs.end());
            EXPECT_EQ(at->id, kBof);
            EXPECT_EQ(U16(at->data, 2), 0x0010);
            sheetStarts.push_back(std::size_t(at - recs.begin()));
        }
    ASSERT_EQ(sheetStarts.size(), 2u);
    EXPECT_EQ(sheetStarts[0], globalsEnd + 1);
    EXPECT_EQ(Ids(recs, sheetStarts[0], sheetStarts[1]),
        (std::vector<std::uint16_t> { kBof, kColInfo, kDimensions, kRow, kLabelSst, kBlank, kLabelSst, kBlank, kWindow2,
            kMergedCells, kEof })); // rows 0 and 40 in one block: their ROW records, then their cells
    EXPECT_EQ(
        Ids(recs, sheetStarts[1], recs.size()), (std::vector<std::uint16_t> { kBof, kDimensions, kWindow2, kEof }));

    const auto find = [&](std::uint16_t id, std::size_t from) {
        return std::find_if(recs.begin() + long(from), recs.end(), [id](const Rec& r) { return r.id == id; });
    };
    const auto dim = find(kDimensions, sheetStarts[0]);
    EXPECT_EQ(U32(dim->data, 0), 0u);
    EXPECT_EQ(U32(dim->data, 4), 41u);
    EXPECT_EQ(U16(dim->data, 8), 0);
    EXPECT_EQ(U16(dim->data, 10), 10);
    const auto blank
        = std::find_if(recs.begin(), recs.end(), [](const Rec& r) { return r.id == kBlank && U16(r.data, 0) == 40; });
    EXPECT_EQ(U16(blank->data, 4), XlsWorkbook::kDefaultFormat);
    const auto merged = find(kMergedCells, sheetStarts[0]);
    ASSERT_EQ(merged->data.size(), 10);
    EXPECT_EQ(U16(merged->data, 0), 1); // one range: row 0, columns 0 to 3
    EXPECT_EQ(U16(merged->data, 2), 0);
    EXPECT_EQ(U16(merged->data, 4), 0);
    EXPECT_EQ(U16(merged->data, 6), 0);
    EXPECT_EQ(U16(merged->data, 8), 3);

    const ParsedSst sst = ParseSst(recs);
    EXPECT_EQ(sst.references, 2u);
    EXPECT_EQ(sst.strings, std::vector<QString> { QStringLiteral("标题") });
}

TEST(BiffStream, FormatRecordsHoldTheAlignmentBorderAndPatternWords)
{
    XlsWorkbook book;
    XlsFont title;
    title.weight = 900;
    ASSERT_EQ(book.FontIndex(title), 5);
    const XlsBorders all = XlsBorders::All(XlsLine::Thin);
    const XlsCellFormat header = XlsCellFormat().WithAlignment(XlsHorizontal::Left, XlsVertical::Centre);
    struct Case {
        XlsCellFormat format;
        std::uint16_t font;
        std::uint8_t alignment;
        std::uint16_t borders;
    };
    const Case cases[] = {
        { header, 0, 0x11, 0x0000 },
        { header.WithBorders(all), 0, 0x11, 0x1111 },
        { header.WithBorders(all).WithAlignment(XlsHorizontal::Right, XlsVertical::Centre), 0, 0x13, 0x1111 },
        { XlsCellFormat()
                .WithFont(5)
                .WithAlignment(XlsHorizontal::Centre, XlsVertical::Top)
                .WithBorders({ XlsLine::Thin, XlsLine::Thin, XlsLine::Thin, XlsLine::None }),
            5, 0x02, 0x0111 },
    };
    for (const Case& c : cases)
        book.FormatIndex(c.format);

    std::vector<QByteArray> xfs;
    for (const Rec& r : Records(BiffWorkbookEncoder::Encode(book)))
        if (r.id == kXf)
            xfs.push_back(r.data);
    ASSERT_EQ(xfs.size(), 20u);
    for (std::size_t i = 0; i < xfs.size(); ++i) {
        SCOPED_TRACE(i);
        ASSERT_EQ(xfs[i].size(), 20);
        EXPECT_EQ(U16(xfs[i], 18), 0x20C0); // pattern colours 64 and 65
        const bool style = i < 15;
        EXPECT_EQ(U16(xfs[i], 4), style ? 0xFFF5 : 0x0001);
    }
    EXPECT_EQ(std::uint8_t(xfs[15].at(6)), 0x20); // default cell: general, bottom
    for (std::size_t k = 0; k < std::size(cases); ++k) {
        const QByteArray& x = xfs[16 + k];
        SCOPED_TRACE(k);
        EXPECT_EQ(U16(x, 0), cases[k].font);
        EXPECT_EQ(U16(x, 2), 0); // General
        EXPECT_EQ(std::uint8_t(x.at(6)), cases[k].alignment);
        EXPECT_EQ(std::uint8_t(x.at(7)), 0); // rotation
        EXPECT_EQ(std::uint8_t(x.at(9)), 0xFC); // every attribute the cell's own
        EXPECT_EQ(U32(x, 10), cases[k].borders); // line styles; colours 0
        EXPECT_EQ(U32(x, 14), 0u);
    }
}

// Strings placed so that the table meets each boundary case: a header that no longer
// fits, splits of one-byte and of UTF-16 strings, a surrogate pair at the split and
// a record left with an odd byte.
TEST(BiffStream, StringTableSplitsOnlyWhereTheFormatAllows)
{
    const int max = BiffRecordWriter::kMaxRecordData;
    const QString s1(max - 8 - 3 - 2, u'a'); // leaves 2 bytes: no room for the next header
    const QString s2 = ChineseText(4109) + PairCharacter() + ChineseText(5000 - 4111); // pair where it would split
    const QString s3(9000, u'b'); // one-byte split
    const QString s4 = ChineseText(3000); // UTF-16 split
    const QString s5 = QStringLiteral("cd");
    const QString s6 = ChineseText(5000); // starts at an odd offset
    const std::vector<QString> texts { s1, s2, s3, s4, s5, s6 };

    XlsWorkbook book;
    for (std::size_t i = 0; i < texts.size(); ++i)
        book.Sheet(0)->Cell(int(i), 0)->SetText(texts[i]);
    for (int i = 0; i < 20; ++i) // more strings than one EXTSST bucket
        book.Sheet(0)->Cell(10 + i, 1)->SetText(QStringLiteral("短%1").arg(i));

    const auto recs = Records(BiffWorkbookEncoder::Encode(book));
    const ParsedSst sst = ParseSst(recs);
    ASSERT_EQ(sst.strings.size(), 26u);
    EXPECT_EQ(sst.references, 26u);
    EXPECT_TRUE(std::equal(texts.begin(), texts.end(), sst.strings.begin()));

    std::vector<qsizetype> sizes;
    std::size_t r = 0;
    while (recs[r].id != kSst)
        ++r;
    for (; recs[r].id != kExtSst; ++r)
        sizes.push_back(recs[r].data.size());
    ASSERT_GE(sizes.size(), 6u);
    EXPECT_EQ(sizes[0], max - 2); // s1 alone; s2 begins in the next record
    EXPECT_EQ(sizes[1], 3 + 4109 * 2); // the pair went on whole in the record after
    EXPECT_EQ(sizes[2], max); // s3 split
    EXPECT_EQ(sizes[3], max); // s4 split
    EXPECT_EQ(sizes[4], max - 1); // s6's units leave one byte unused

    // EXTSST: 8 strings a bucket, each pointing at its first string.
    const Rec& ext = recs[r];
    EXPECT_EQ(U16(ext.data, 0), 8);
    ASSERT_EQ(ext.data.size(), 2 + 8 * 4);
    for (int b = 0; b < 4; ++b) {
        const qsizetype at = U32(ext.data, 2 + 8 * b);
        EXPECT_EQ(at, sst.starts[std::size_t(b) * 8]) << "bucket " << b;
        const auto rec = std::find_if(
            recs.begin(), recs.end(), [&](const Rec& x) { return x.offset == at - U16(ext.data, 6 + 8 * b); });
        ASSERT_NE(rec, recs.end());
        EXPECT_TRUE(rec->id == kSst || rec->id == kContinue);
    }
}

TEST_F(XlsReadBackTest, StringTableBoundaryCasesReadBack)
{
    const int max = BiffRecordWriter::kMaxRecordData;
    const std::vector<QString> texts { QString(max - 13, u'a'), ChineseText(4109) + PairCharacter() + ChineseText(889),
        QString(9000, u'b'), ChineseText(3000), QStringLiteral("cd"), ChineseText(5000) };
    XlsWorkbook book;
    for (std::size_t i = 0; i < texts.size(); ++i)
        book.Sheet(0)->Cell(int(i), 0)->SetText(texts[i]);
    const QJsonArray cells = Sheet(SaveAndRead(book)).value(QStringLiteral("cells")).toArray();
    ASSERT_EQ(cells.size(), qsizetype(texts.size()));
    for (std::size_t i = 0; i < texts.size(); ++i)
        EXPECT_EQ(cells.at(qsizetype(i)).toArray().at(3).toString(), texts[i]) << "string " << i;
}

} // namespace biffstreamtest
