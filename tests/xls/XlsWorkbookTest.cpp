// Workbooks written by the .xls writer and read back by xlrd: texts of every form,
// the shared string table over many records, formats, spans, widths, the grid's
// edges, sheet names, and saves that fail without leaving a file.
#include "xls/XlsTestSupport.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <csignal>
#include <map>
#include <sys/resource.h>
#include <unistd.h>

namespace xlsworkbooktest {

namespace {

// One cell as the dump reports it. `kind` is compared as "text" or "blank", and `xf` is the cell's
// format index, to be matched with what FormatIndex returned.
struct ReadCell {
    QString kind;
    QString text;
    int xf = -1;
};

std::map<std::pair<int, int>, ReadCell> CellsOf(const QJsonObject& sheet)
{
    std::map<std::pair<int, int>, ReadCell> cells;
    for (const QJsonValue& v : sheet.value(QStringLiteral("cells")).toArray()) {
        const QJsonArray a = v.toArray();
        // The dump gives a cell as an array of row, column, kind, text and format index, in that
        // order. Keyed by row and column, a cell that was not written is simply missing, which the
        // tests use to check for absence.
        cells[{ a.at(0).toInt(), a.at(1).toInt() }] = { a.at(2).toString(), a.at(3).toString(), a.at(4).toInt() };
    }
    return cells;
}

QString Repeat(const QString& unit, int times)
{
    QString s;
    for (int i = 0; i < times; ++i)
        s += unit;
    return s;
}

struct TextCase {
    const char* what;
    QString text;
};

std::vector<TextCase> TextCases()
{
    // The pair counts as two UTF-16 units, so taking 2 off the limit makes this text exactly as
    // long as a cell may hold. One unit more and SetText would cut it and return false.
    QString longest = ChineseText(XlsCell::kMaxTextLength - 2) + PairCharacter();
    return {
        { "ASCII", QStringLiteral("Hello, World") },
        { "Chinese", QStringLiteral("债权持有明细") },
        { "Latin-1 kept in one byte per character", QStringLiteral("Café ±½ Ü") },
        { "mixed", QStringLiteral("客户名称: ABC-123 (测试)") },
        { "negative amount", QStringLiteral("-1234.50") },
        { "amount with separators", QStringLiteral("1,234,567.00") },
        { "zero amount", QStringLiteral("0.00") },
        { "leading zeros", QStringLiteral("007") },
        { "date without zeros", QStringLiteral("2019-1-4") },
        { "outside the basic plane", PairCharacter() + QStringLiteral("A") + PairCharacter() },
        { "line break and tab", QStringLiteral("第一行\n第二行\tX") },
        { "blanks kept", QStringLiteral("  padded  ") },
        { "ASCII over 255", Repeat(QStringLiteral("0123456789"), 30) },
        { "Chinese over 255", ChineseText(300) },
        { "5,000 Chinese characters", ChineseText(5000) },
        { "ASCII over one record", Repeat(QStringLiteral("abcdefghij"), 1000) },
        { "the longest a cell holds", longest },
    };
}

} // namespace

TEST_F(XlsReadBackTest, EveryTextReadsBackExactlyAsText)
{
    const auto cases = TextCases();
    XlsWorkbook book;
    XlsSheet* sheet = book.Sheet(0);
    const int bordered = book.FormatIndex(XlsCellFormat().WithBorders(XlsBorders::All(XlsLine::Thin)));
    // Case i takes row i, with four columns for the four states of a cell: text, format only,
    // merely asked for, and set to a null text. Only the first two may reach the file.
    for (std::size_t i = 0; i < cases.size(); ++i) {
        ASSERT_TRUE(sheet->Cell(int(i), 0)->SetText(cases[i].text)) << cases[i].what;
        sheet->Cell(int(i), 1)->SetFormat(bordered); // empty with a format: a blank cell
        sheet->Cell(int(i), 2); // empty without one: nothing
        sheet->Cell(int(i), 3)->SetText(QString()); // emptied: nothing
    }

    const QJsonObject read = SaveAndRead(book);
    const auto cells = CellsOf(Sheet(read));
    // Columns 2 and 3 were touched in every row, yet the sheet must end after column 1: cells with
    // neither text nor format do not widen it.
    EXPECT_EQ(Sheet(read).value(QStringLiteral("columns")).toInt(), 2);
    for (std::size_t i = 0; i < cases.size(); ++i) {
        SCOPED_TRACE(cases[i].what);
        const auto text = cells.find({ int(i), 0 });
        ASSERT_NE(text, cells.end());
        EXPECT_EQ(text->second.kind, QStringLiteral("text")); // never a number
        EXPECT_EQ(text->second.text, cases[i].text);
        EXPECT_EQ(text->second.xf, XlsWorkbook::kDefaultFormat);
        const auto blank = cells.find({ int(i), 1 });
        ASSERT_NE(blank, cells.end());
        EXPECT_EQ(blank->second.kind, QStringLiteral("blank"));
        EXPECT_EQ(blank->second.xf, bordered);
        // Both counts are 0 or 1, so a sum of 0 says that neither cell was written, not even as a
        // blank.
        EXPECT_EQ(cells.count({ int(i), 2 }) + cells.count({ int(i), 3 }), 0u);
    }
}

TEST_F(XlsReadBackTest, ManyRowsOfSharedStringsReadBackOverContinueRecords)
{
    // Thousands of distinct texts of every form, some repeated, so that the string
    // table runs over many records and splits strings of both forms.
    XlsWorkbook book;
    XlsSheet* sheet = book.Sheet(0);
    std::vector<QString> expected;
    std::uint32_t seed = 12345;
    // A linear congruential generator with a fixed seed, so each run builds the same workbook. The
    // comma expression first steps the seed, wrapping at 32 bits, and then returns bits 16 to 30,
    // a value from 0 to 32767; the lowest bits of such a generator repeat too soon to be useful.
    const auto next = [&seed] { return seed = seed * 1103515245u + 12345u, (seed >> 16) & 0x7FFF; };
    const int rows = 3000;
    for (int r = 0; r < rows; ++r) {
        QString text;
        switch (next() % 4) {
        case 0:
            // ASCII only, which fits the one-byte form; up to 599 letters follow the number.
            text = QStringLiteral("No.%1 ").arg(r) + Repeat(QStringLiteral("x"), int(next() % 600));
            break;
        case 1:
            // The row number makes the text distinct, and the Chinese characters put the whole
            // string, digits included, into the UTF-16 form.
            text = QString::number(r) + ChineseText(int(next() % 900));
            break;
        case 2:
            // Each repeat is three UTF-16 units, a surrogate pair and one plain character, so with
            // up to 299 repeats a record can end at any point of the group, also where a cut would
            // halve a pair.
            text = QString::number(r) + Repeat(PairCharacter() + QStringLiteral("债"), int(next() % 300));
            break;
        default:
            // At most 50 different texts come from this branch: rows 7 and 57 would both give 第7行
            // and must read back from the same table entry.
            text = QStringLiteral("第%1行").arg(r % 50); // repeats: one shared string each
        }
        sheet->Cell(r, 0)->SetText(text);
        // A second column with the row number alone adds thousands of short strings to the table
        // between the long ones.
        sheet->Cell(r, 1)->SetText(QStringLiteral("%1").arg(r));
        expected.push_back(text);
    }

    const QJsonObject read = SaveAndRead(book);
    const QJsonObject s = Sheet(read);
    // Stops here if rows are missing, because the lookups with at() below throw for a cell that is
    // not there.
    ASSERT_EQ(s.value(QStringLiteral("rows")).toInt(), rows);
    const auto cells = CellsOf(s);
    for (int r = 0; r < rows; ++r) {
        // Ends at the first wrong row. One misread split can shift all the strings after it, and
        // thousands of further failures would hide where it began.
        ASSERT_EQ(cells.at({ r, 0 }).text, expected[r]) << "row " << r;
        ASSERT_EQ(cells.at({ r, 1 }).text, QString::number(r)) << "row " << r;
    }
}

// The export's layout: a title row over N columns, header rows, column titles and
// records with the four formats, fonts 0 and 5, widths and spans.
TEST_F(XlsReadBackTest, FormatsSpansAndWidthsReadBack)
{
    XlsWorkbook book;
    ASSERT_TRUE(book.RenameSheet(0, QStringLiteral("债权持有明细")));
    XlsSheet* sheet = book.Sheet(0);
    const XlsFont base;
    XlsFont title;
    title.weight = 900;
    // The default font is already in the book as index 0. Fonts 0 to 3 are there from the start
    // and index 4 is skipped, so the first new font becomes 5, and asking again for the same one
    // gives 5 again.
    ASSERT_EQ(book.FontIndex(base), 0);
    ASSERT_EQ(book.FontIndex(title), 5);
    ASSERT_EQ(book.FontIndex(title), 5);

    const XlsBorders all = XlsBorders::All(XlsLine::Thin);
    // A With call leaves the constant it is called on unchanged and yields a new format. So `left`
    // is `header` plus four borders, and `right` keeps those borders and changes only the
    // horizontal alignment.
    const XlsCellFormat header = XlsCellFormat().WithAlignment(XlsHorizontal::Left, XlsVertical::Centre);
    const XlsCellFormat left = header.WithBorders(all);
    const XlsCellFormat right = left.WithAlignment(XlsHorizontal::Right, XlsVertical::Centre);
    // The last of the four lines is the bottom one: the title has a line on every side but that,
    // which reads back below as 1, 1, 1, 0.
    const XlsCellFormat titleFormat = XlsCellFormat()
                                          .WithFont(5)
                                          .WithAlignment(XlsHorizontal::Centre, XlsVertical::Top)
                                          .WithBorders({ XlsLine::Thin, XlsLine::Thin, XlsLine::Thin, XlsLine::None });
    const int fHeader = book.FormatIndex(header);
    const int fLeft = book.FormatIndex(left);
    const int fRight = book.FormatIndex(right);
    const int fTitle = book.FormatIndex(titleFormat);
    // Indices 0 to 15 belong to the book's built-in formats, so the four added here get 16 to 19
    // in the order of the calls. Formats() counts only the added ones.
    EXPECT_EQ(fHeader, 16);
    EXPECT_EQ(fTitle, 19);
    EXPECT_EQ(book.FormatIndex(left), fLeft); // one format per distinct description
    EXPECT_EQ(book.Formats().size(), 4u);

    const int n = 8;
    sheet->Cell(0, 0)->SetText(QStringLiteral("债权持有明细"));
    sheet->Cell(0, 0)->SetMergedColumns(n);
    sheet->Cell(1, 0)->SetText(QStringLiteral("客户名称:"));
    sheet->Cell(1, 1)->SetText(QStringLiteral("测试企业有限公司"));
    // A span counts its own first cell: 3 columns from column 1 cover columns 1 to 3, and the next
    // label can stand in column 4.
    sheet->Cell(1, 1)->SetMergedColumns(3);
    sheet->Cell(1, 4)->SetText(QStringLiteral("客户号:"));
    sheet->Cell(1, 5)->SetText(QStringLiteral("1001"));
    sheet->Cell(1, 5)->SetMergedColumns(3);
    // Column 5 is left out so that cell (1,5) has a text and a span but no format, and must come
    // back with the default one.
    for (int c = 0; c < 6; ++c)
        if (c != 5)
            sheet->Cell(1, c)->SetFormat(fHeader);
    for (int c = 0; c < n; ++c) {
        sheet->Cell(2, c)->SetText(QStringLiteral("列%1").arg(c));
        sheet->Cell(3, c)->SetText(c == n - 1 ? QStringLiteral("-1234.50") : QStringLiteral("值%1").arg(c));
        // Each column gets its own width, 3000, 3100 and so on up to 3700, so a width written to
        // the wrong column would show.
        sheet->SetColumnWidth(c, 3000 + 100 * c);
        // The title's format goes on all eight cells of the span, not just the first. The seven
        // without text are written as blanks, which carry the border along the merged range.
        sheet->Cell(0, c)->SetFormat(fTitle);
        for (int r = 2; r <= 3; ++r)
            sheet->Cell(r, c)->SetFormat(c == n - 1 ? fRight : fLeft);
    }

    const QJsonObject read = SaveAndRead(book);
    EXPECT_EQ(read.value(QStringLiteral("codepage")).toInt(), 1200);
    const QJsonObject s = Sheet(read);
    EXPECT_EQ(s.value(QStringLiteral("name")).toString(), QStringLiteral("债权持有明细"));
    // A merged range reads back as first row, end row, first column, end column, with the ends
    // exclusive. The span of 3 from (1,1) is therefore 1, 2, 1, 4.
    EXPECT_EQ(s.value(QStringLiteral("merged")).toArray(),
        QJsonArray({ QJsonArray { 0, 1, 0, n }, QJsonArray { 1, 2, 1, 4 }, QJsonArray { 1, 2, 5, 8 } }));
    const QJsonObject widths = s.value(QStringLiteral("widths")).toObject();
    for (int c = 0; c < n; ++c)
        EXPECT_EQ(widths.value(QString::number(c)).toInt(), 3000 + 100 * c) << "column " << c;

    const auto cells = CellsOf(s);
    EXPECT_EQ(cells.at({ 0, 0 }).xf, fTitle);
    EXPECT_EQ(cells.at({ 0, n - 1 }).kind, QStringLiteral("blank"));
    EXPECT_EQ(cells.at({ 0, n - 1 }).xf, fTitle);
    EXPECT_EQ(cells.at({ 1, 5 }).xf, XlsWorkbook::kDefaultFormat);
    EXPECT_EQ(cells.at({ 3, n - 1 }).kind, QStringLiteral("text"));
    EXPECT_EQ(cells.at({ 3, n - 1 }).xf, fRight);

    const QJsonArray fonts = read.value(QStringLiteral("fonts")).toArray();
    ASSERT_GE(fonts.size(), 6); // xlrd fills the unused index 4
    for (int i : { 0, 5 }) {
        const QJsonObject f = fonts.at(i).toObject();
        EXPECT_EQ(f.value(QStringLiteral("name")).toString(), QStringLiteral("Arial"));
        // The height is in twentieths of a point, so 200 is 10 pt. The title font differs from the
        // base font in weight only.
        EXPECT_EQ(f.value(QStringLiteral("height")).toInt(), 200);
        EXPECT_EQ(f.value(QStringLiteral("weight")).toInt(), i == 0 ? 400 : 900);
        EXPECT_EQ(f.value(QStringLiteral("colour")).toInt(), 0);
    }

    // The expected values are the file's own codes. Horizontal is 1 for left, 2 for centre and 3
    // for right; vertical is 0 for top and 1 for centre; a border is 0 for none and 1 for thin.
    struct Expect {
        int xf, font, horizontal, vertical, left, right, top, bottom;
    };
    const QJsonArray xfs = read.value(QStringLiteral("xfs")).toArray();
    // The 16 built-in formats plus the four added above.
    ASSERT_EQ(xfs.size(), 20);
    for (const Expect& e : { Expect { fHeader, 0, 1, 1, 0, 0, 0, 0 }, Expect { fLeft, 0, 1, 1, 1, 1, 1, 1 },
             Expect { fRight, 0, 3, 1, 1, 1, 1, 1 }, Expect { fTitle, 5, 2, 0, 1, 1, 1, 0 } }) {
        const QJsonObject x = xfs.at(e.xf).toObject();
        SCOPED_TRACE(e.xf);
        EXPECT_EQ(x.value(QStringLiteral("font")).toInt(), e.font);
        EXPECT_EQ(x.value(QStringLiteral("format")).toInt(), 0);
        EXPECT_EQ(x.value(QStringLiteral("horizontal")).toInt(), e.horizontal);
        EXPECT_EQ(x.value(QStringLiteral("vertical")).toInt(), e.vertical);
        EXPECT_EQ(x.value(QStringLiteral("left")).toInt(), e.left);
        EXPECT_EQ(x.value(QStringLiteral("right")).toInt(), e.right);
        EXPECT_EQ(x.value(QStringLiteral("top")).toInt(), e.top);
        EXPECT_EQ(x.value(QStringLiteral("bottom")).toInt(), e.bottom);
        EXPECT_EQ(x.value(QStringLiteral("borderColour")).toInt(), 0);
        // There is no fill pattern, yet the two colour fields still have to hold 64 and 65, the
        // system's foreground and background colours, rather than 0.
        EXPECT_EQ(x.value(QStringLiteral("fill")).toInt(), 0);
        EXPECT_EQ(x.value(QStringLiteral("patternColour")).toInt(), 64);
        EXPECT_EQ(x.value(QStringLiteral("patternBackground")).toInt(), 65);
    }
}

TEST_F(XlsReadBackTest, SpansOverlappingAnEarlierSpanOrPastTheGridAreCut)
{
    XlsWorkbook book;
    XlsSheet* sheet = book.Sheet(0);
    sheet->Cell(0, 0)->SetMergedColumns(4); // columns 0-3
    // This span would cover columns 2 to 5. It is dropped as a whole, not shortened to the free
    // part, and then no longer counts, which is why the next span can still take columns 4 and 5.
    sheet->Cell(0, 2)->SetMergedColumns(4); // overlaps: dropped
    sheet->Cell(0, 4)->SetMergedColumns(2); // 4-5
    // Columns 250 to 269 are asked for, but the grid ends at 255, so the range reads back with the
    // exclusive end 256.
    sheet->Cell(1, 250)->SetMergedColumns(20); // up to the last column
    sheet->Cell(2, 0)->SetMergedColumns(0); // no span
    // Only column 0 gets text. The spans at (0,4) and (1,250) start on cells with no text and must
    // be written all the same.
    for (int r = 0; r < 3; ++r)
        sheet->Cell(r, 0)->SetText(QStringLiteral("x"));

    const QJsonObject s = Sheet(SaveAndRead(book));
    EXPECT_EQ(s.value(QStringLiteral("merged")).toArray(),
        QJsonArray({ QJsonArray { 0, 1, 0, 4 }, QJsonArray { 0, 1, 4, 6 }, QJsonArray { 1, 2, 250, 256 } }));
}

TEST_F(XlsReadBackTest, TheGridEndsAtRow65535AndColumn255)
{
    XlsWorkbook book;
    XlsSheet* sheet = book.Sheet(0);
    // One step outside each of the four edges. Cell answers with a null pointer there, so a caller
    // working near the limits has to check it.
    for (const auto& [r, c] : std::vector<std::pair<int, int>> { { -1, 0 }, { 0, -1 }, { 65536, 0 }, { 0, 256 } })
        EXPECT_EQ(sheet->Cell(r, c), nullptr) << r << "," << c;
    XlsCell* last = sheet->Cell(65535, 255);
    ASSERT_NE(last, nullptr);
    // `last` was taken before this cell was made and is written through afterwards. Adding cells
    // must therefore leave earlier pointers valid, or this test and callers that keep a pointer
    // would write into freed memory.
    const XlsCell* before = sheet->Cell(0, 0);
    last->SetText(QStringLiteral("末行"));
    EXPECT_EQ(sheet->Cell(0, 0), before); // cells stay where they are
    sheet->Cell(0, 0)->SetText(QStringLiteral("首行"));
    sheet->SetColumnWidth(255, 70000); // clamped
    sheet->SetColumnWidth(256, 100); // outside: ignored
    // 70000 does not fit the 16 bits of a width and becomes 65535. The -1 below is the answer for
    // a column that has no width.
    EXPECT_EQ(sheet->ColumnWidth(255), 0xFFFF);
    EXPECT_EQ(sheet->ColumnWidth(256), -1);

    const QJsonObject s = Sheet(SaveAndRead(book));
    // Just two cells have text, but the sheet's size runs to the last used row and column, so it
    // covers the whole grid.
    EXPECT_EQ(s.value(QStringLiteral("rows")).toInt(), 65536);
    EXPECT_EQ(s.value(QStringLiteral("columns")).toInt(), 256);
    const auto cells = CellsOf(s);
    EXPECT_EQ(cells.at({ 65535, 255 }).text, QStringLiteral("末行"));
    EXPECT_EQ(cells.at({ 0, 0 }).text, QStringLiteral("首行"));
}

TEST_F(XlsReadBackTest, SheetsKeepTheirNamesAndAnEmptyWorkbookReads)
{
    XlsWorkbook book(3);
    EXPECT_EQ(book.Sheet(1)->Name(), QStringLiteral("Sheet2"));
    ASSERT_TRUE(book.RenameSheet(0, QStringLiteral("债权变动明细")));
    ASSERT_TRUE(book.RenameSheet(2, QStringLiteral("Transfers 2019")));
    book.Sheet(2)->Cell(4, 1)->SetText(QStringLiteral("第三页"));

    const QJsonObject read = SaveAndRead(book);
    const QJsonArray sheets = read.value(QStringLiteral("sheets")).toArray();
    ASSERT_EQ(sheets.size(), 3);
    EXPECT_EQ(Sheet(read, 0).value(QStringLiteral("name")).toString(), QStringLiteral("债权变动明细"));
    // The middle sheet was never touched. It must still be in the file, with no rows, so that the
    // third one keeps its place.
    EXPECT_EQ(Sheet(read, 1).value(QStringLiteral("rows")).toInt(), 0);
    EXPECT_EQ(Sheet(read, 2).value(QStringLiteral("name")).toString(), QStringLiteral("Transfers 2019"));
    EXPECT_EQ(CellsOf(Sheet(read, 2)).at({ 4, 1 }).text, QStringLiteral("第三页"));

    const QJsonObject empty = SaveAndRead(XlsWorkbook(), QStringLiteral("empty.xls"));
    // One stream, long enough to stay out of the container's small-block area.
    const QJsonObject streams = empty.value(QStringLiteral("streams")).toObject();
    // The comparison is with the full list of stream names, so an additional stream in the
    // container would fail here too.
    EXPECT_EQ(streams.keys(), QStringList { QStringLiteral("Workbook") });
    EXPECT_GE(streams.value(QStringLiteral("Workbook")).toInt(), 4096);
    EXPECT_EQ(Sheet(empty).value(QStringLiteral("name")).toString(), QStringLiteral("Sheet1"));
    EXPECT_EQ(Sheet(empty).value(QStringLiteral("rows")).toInt(), 0);
}

TEST(XlsWorkbook, SheetNamesFollowTheFormatsRules)
{
    struct Case {
        QString name;
        bool valid;
    };
    // The length limit is 31, tested from both sides. An apostrophe is refused at the start or end
    // of a name but allowed inside, as in it's.
    const Case cases[] = {
        { QStringLiteral("债权持有明细"), true },
        { QStringLiteral("Sheet 1 (copy)"), true },
        { QString(31, u'名'), true },
        { QString(32, u'名'), false },
        { QString(), false },
        { QStringLiteral("a:b"), false },
        { QStringLiteral("a\\b"), false },
        { QStringLiteral("a/b"), false },
        { QStringLiteral("a?b"), false },
        { QStringLiteral("a*b"), false },
        { QStringLiteral("[a]"), false },
        { QStringLiteral("'quoted"), false },
        { QStringLiteral("quoted'"), false },
        { QStringLiteral("it's"), true },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name.toStdString());
        EXPECT_EQ(XlsWorkbook::IsValidSheetName(c.name), c.valid);
        // A new book for each case, so the sheet is still called Sheet1 when the name is tried. A
        // refused name must leave that one in place.
        XlsWorkbook book;
        EXPECT_EQ(book.RenameSheet(0, c.name), c.valid);
        EXPECT_EQ(book.Sheet(0)->Name(), c.valid ? c.name : QStringLiteral("Sheet1"));
        // Whatever the case holds, even an empty name, SheetNameFrom must turn it into one that
        // the check accepts.
        EXPECT_TRUE(XlsWorkbook::IsValidSheetName(XlsWorkbook::SheetNameFrom(c.name)));
    }

    XlsWorkbook two(2);
    // Names are compared with those of the other sheets only, ignoring case. Sheet 0 may thus
    // change the case of its own name, while sheet 1 may not take it. The third call names an
    // index past the last sheet and must fail.
    EXPECT_FALSE(two.RenameSheet(1, QStringLiteral("SHEET1"))); // taken, without case
    EXPECT_TRUE(two.RenameSheet(0, QStringLiteral("SHEET1"))); // its own name
    EXPECT_FALSE(two.RenameSheet(2, QStringLiteral("x")));

    // Apostrophes at the ends are removed and forbidden characters become underscores. When
    // nothing is left, as in the next line, the name falls back to Sheet1.
    EXPECT_EQ(XlsWorkbook::SheetNameFrom(QStringLiteral("'a:b/c'")), QStringLiteral("a_b_c"));
    EXPECT_EQ(XlsWorkbook::SheetNameFrom(QStringLiteral("''")), QStringLiteral("Sheet1"));
    // 30 units plus a pair make 32, one over the limit. Cutting at 31 would keep the first half of
    // the pair, so the name ends at 30.
    const QString pairAtEnd = QString(30, u'名') + PairCharacter();
    EXPECT_EQ(XlsWorkbook::SheetNameFrom(pairAtEnd), QString(30, u'名')); // not half a character
}

TEST(XlsWorkbook, ATextLongerThanACellHoldsIsCutAndSaysSo)
{
    XlsCell cell;
    EXPECT_TRUE(cell.SetText(QString(XlsCell::kMaxTextLength, u'债')));
    EXPECT_EQ(cell.Text().size(), XlsCell::kMaxTextLength);

    // False means that the text was shortened, not that it was refused: the cell still takes as
    // much as fits.
    EXPECT_FALSE(cell.SetText(QString(XlsCell::kMaxTextLength + 10, u'x')));
    EXPECT_EQ(cell.Text(), QString(XlsCell::kMaxTextLength, u'x'));

    // A pair across the limit is left out whole.
    const QString pairAcross = QString(XlsCell::kMaxTextLength - 1, u'x') + PairCharacter();
    // The text is one unit over the limit. Dropping one unit would split the pair, so both go and
    // the cell ends one short of the maximum.
    EXPECT_FALSE(cell.SetText(pairAcross));
    EXPECT_EQ(cell.Text(), QString(XlsCell::kMaxTextLength - 1, u'x'));
}

TEST(XlsWorkbook, FontsAndFormatsAreSharedAndChecked)
{
    XlsWorkbook book;
    XlsFont bold;
    bold.weight = 700;
    XlsFont song;
    song.name = QStringLiteral("宋体");
    EXPECT_EQ(book.FontIndex(bold), 5);
    EXPECT_EQ(book.FontIndex(song), 6);
    EXPECT_EQ(book.FontIndex(bold), 5);
    XlsFont unnamed;
    unnamed.name.clear();
    // A font without a name, or with one of 32 characters, is refused with -1 and not added.
    EXPECT_EQ(book.FontIndex(unnamed), -1);
    unnamed.name = QString(32, u'x');
    EXPECT_EQ(book.FontIndex(unnamed), -1);

    EXPECT_EQ(book.FormatIndex(XlsCellFormat().WithFont(4)), -1); // the index the format skips
    EXPECT_EQ(book.FormatIndex(XlsCellFormat().WithFont(7)), -1); // no such font
    XlsCellFormat badColour;
    // 128 needs eight bits, while a border colour has seven in the format record.
    badColour.borderColour = 128;
    EXPECT_EQ(book.FormatIndex(badColour), -1);
    // The first accepted format gets the first free index, so the three refused above used none
    // up. Adding wrap makes a different format with the next index, and the plain one is then
    // found again.
    EXPECT_EQ(book.FormatIndex(XlsCellFormat().WithFont(6)), XlsWorkbook::kFirstFormat);
    EXPECT_EQ(book.FormatIndex(XlsCellFormat().WithFont(6).WithWrap()), XlsWorkbook::kFirstFormat + 1);
    EXPECT_EQ(book.FormatIndex(XlsCellFormat().WithFont(6)), XlsWorkbook::kFirstFormat);
}

// Saves that cannot complete: nothing appears under the name, nothing is left
// beside it, and a file already there stays as it was.
class XlsSaveFailure : public ::testing::Test {
protected:
    QTemporaryDir dir;

    QStringList Entries(const QString& folder) const
    {
        // Hidden entries are listed as well, so a temporary file with a leading dot would be
        // noticed. Sorting by name lets two listings be compared directly.
        return QDir(folder).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden, QDir::Name);
    }

    static XlsWorkbook SomeBook(int rows)
    {
        XlsWorkbook book;
        // The row number makes every text different. Without it the rows would share one string
        // and the file would hardly grow with `rows`.
        for (int r = 0; r < rows; ++r)
            book.Sheet(0)->Cell(r, 0)->SetText(ChineseText(50) + QString::number(r));
        return book;
    }
};

TEST_F(XlsSaveFailure, AnUnwritablePlaceLeavesNoFile)
{
    ASSERT_TRUE(dir.isValid());
    QFile plain(dir.filePath(QStringLiteral("plain")));
    ASSERT_TRUE(plain.open(QIODevice::WriteOnly));
    plain.close();
    ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("taken.xls")));
    std::vector<std::pair<const char*, QString>> targets = {
        { "folder missing", dir.filePath(QStringLiteral("missing/out.xls")) },
        { "folder is a file", dir.filePath(QStringLiteral("plain/out.xls")) },
        { "name is a folder", dir.filePath(QStringLiteral("taken.xls")) },
    };
    const QString locked = dir.filePath(QStringLiteral("locked"));
    ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("locked")));
    if (geteuid() != 0) { // root writes into read-only folders anyway
        // The folder can still be entered and listed, which the check at the end needs, but no
        // file can be created in it.
        QFile::setPermissions(locked, QFileDevice::ReadOwner | QFileDevice::ExeOwner);
        targets.push_back({ "read-only folder", locked + QStringLiteral("/out.xls") });
    }
    // Taken after the whole setup, so any difference after the saves comes from the saves
    // themselves.
    const QStringList before = Entries(dir.path());

    const XlsWorkbook book = SomeBook(10);
    for (const auto& [what, path] : targets) {
        SCOPED_TRACE(what);
        QString error;
        EXPECT_FALSE(book.Save(path, &error));
        EXPECT_FALSE(error.isEmpty());
        // Asks for a file and not for mere existence, since one of the targets is a folder that
        // has to stay.
        EXPECT_FALSE(QFileInfo(path).isFile());
    }
    EXPECT_EQ(Entries(dir.path()), before);
    EXPECT_TRUE(Entries(locked).isEmpty());
    EXPECT_TRUE(Entries(dir.filePath(QStringLiteral("taken.xls"))).isEmpty());
    QFile::setPermissions(locked, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
}

TEST_F(XlsSaveFailure, AWriteThatBreaksOffKeepsTheFileThatWasThere)
{
    ASSERT_TRUE(dir.isValid());
    const QString path = dir.filePath(QStringLiteral("债权持有明细.xls"));
    const QByteArray old = "the workbook saved yesterday";
    {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(old);
    }
    // Each text takes over 100 bytes in UTF-16, so 2000 different ones come to more than 200,000
    // bytes, about three times the 65,536 allowed.
    const XlsWorkbook book = SomeBook(2000); // far over the limit below

    // The disk "fills up": files of this process may not grow past 64 KiB.
    rlimit saved {};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &saved), 0);
    // Going over the size limit raises SIGXFSZ, which by default ends the process. With the signal
    // ignored the write returns an error instead, and Save can report it. This has to come before
    // the limit is lowered.
    const auto previousHandler = std::signal(SIGXFSZ, SIG_IGN);
    rlimit small = saved;
    // Only the soft limit is lowered. The hard limit stays, so the process may raise the soft one
    // again without special rights.
    small.rlim_cur = 64 * 1024;
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
    QString error;
    // The result is kept and checked only after the limit and the signal handler are restored. An
    // assertion that returned in between would leave the small limit in force for the tests that
    // follow.
    const bool saved_ok = book.Save(path, &error);
    setrlimit(RLIMIT_FSIZE, &saved);
    std::signal(SIGXFSZ, previousHandler);

    EXPECT_FALSE(saved_ok);
    EXPECT_FALSE(error.isEmpty());
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), old);
    // The old file is the only entry, so the part written before the failure was cleaned up as
    // well.
    EXPECT_EQ(Entries(dir.path()), QStringList { QStringLiteral("债权持有明细.xls") });

    // With room again the same save replaces it.
    EXPECT_TRUE(book.Save(path, &error)) << error.toStdString();
    // The finished file is larger than the limit was, which confirms that the first save could not
    // have fitted.
    EXPECT_GT(QFileInfo(path).size(), 64 * 1024);
}

} // namespace xlsworkbooktest
