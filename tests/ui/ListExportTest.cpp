// The list export: the steps before the file (empty reply, too many records, cancelled
// dialog), the file written and read back by xlrd (layout, formats, widths, merges, the
// export date, text cells only), the sheet's last row, a long Chinese cell and a string
// table over CONTINUE records, and a failed write that keeps the existing file.
#include "app/CclaimdeskApp.h"
#include "app/MessageBox.h"
#include "platform/text/TextCodec.h"
#include "ui/CListExport.h"
#include "ui/ExportReadBack.h"
#include "ui/XlsExportBuilder.h"

#include "MyHoldCredit.pb.h"
#include "support/BoxRecorder.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <csignal>
#include <gtest/gtest.h>
#include <sys/resource.h>

namespace listexporttest {

namespace pb = com::quorvel::tc::common::buff;
using namespace exporttest;

namespace {

using H = XlsExportHeaderCell;

// A holdings-shaped description: eight columns, title row 3, the customer and a total in
// the header rows.
XlsExportDescription Description()
{
    // Row 0 takes the sheet name as its title, so the header cells use rows 1 and 2, above title
    // row 3; the records start in row 4. A change of titleRow moves the expected row numbers and
    // the record limit in the tests below.
    XlsExportDescription d;
    d.sheetName = QStringLiteral("测试明细");
    d.emptyText = QStringLiteral("没有记录！");
    // Fields are named by text, in upper case, while AddHolding fills them through the generated
    // lower-case setters. The compiler cannot connect the two, so a renamed message field shows up
    // here when a test runs.
    d.recordsField = QStringLiteral("HOLDCREDITBEANLIST");
    d.titleRow = 3;
    // The closing 3 is the number of columns a header value spans: From(1, 1, ..., 3) covers
    // columns 1 to 3 and reads back as the merge "1-2:1-4", whose ends are exclusive. Labels have
    // no span and stay single cells.
    d.headerCells = { H::Label(1, 0, QStringLiteral("客户名称:")), H::From(1, 1, H::Source::CustName, 3),
        H::Label(1, 4, QStringLiteral("客户号:")), H::From(1, 5, H::Source::CustNo, 3),
        H::Label(2, 0, QStringLiteral("合计(元):")),
        H::Field(2, 1, QStringLiteral("HOLDBALANCE"), XlsValue::Amount2, XlsCellKind::Bits8, 3),
        H::Label(2, 4, QStringLiteral("导出日期:")), H::From(2, 5, H::Source::ExportDate, 3) };
    const auto col = [](const char* title, int width, const char* field, XlsValue v, XlsCellKind k) {
        return XlsExportColumn { QString::fromUtf8(title), width, QString::fromLatin1(field), v, k, {} };
    };
    // The position in this list is the sheet column. Amount2 columns are rewritten with two
    // decimals ("1234.5" becomes "1234.50"), while AsSent columns keep the reply's text, so the
    // interest "12.3" stays "12.3".
    d.columns = { col("代码", 4000, "CRDCODE", XlsValue::AsSent, XlsCellKind::Utf16),
        col("持有(元)", 3000, "HOLDAMOUNT", XlsValue::Amount2, XlsCellKind::Bits8),
        col("冻结(元)", 3000, "FROZENAMOUNT", XlsValue::Amount2, XlsCellKind::Bits8),
        col("可用(元)", 3000, "CANUSEDMONEY", XlsValue::Amount2, XlsCellKind::Bits8),
        col("登记日期", 4000, "REVIEWTIME", XlsValue::AsSent, XlsCellKind::Utf16),
        col("到期日期", 4000, "BACKBUYDATE", XlsValue::AsSent, XlsCellKind::Utf16),
        col("年利率(%)", 4000, "RATE", XlsValue::AsSent, XlsCellKind::Utf16),
        col("利息(元)", 4500, "INTEREST", XlsValue::AsSent, XlsCellKind::Utf16) };
    // Zero-based column indexes, covering the three amounts, the rate and the interest. They have
    // to move along with the order of d.columns.
    d.rightAligned = { 1, 2, 3, 6, 7 };
    return d;
}

// Each record carries one awkward value per conversion rule, so a single row is enough to check
// them. Just the code and the first amount vary between callers.
void AddHolding(pb::CustHoldCrdMsg::Response& r, const QString& code, const char* amount = "1234.5")
{
    auto* h = r.add_holdcreditbeanlist();
    // Texts in a reply are GBK bytes, so Chinese has to be encoded here; plain ASCII such as the
    // dates and amounts is the same in both encodings.
    h->set_crdcode(ToGbk(code));
    h->set_holdamount(amount);
    // Tests the sign, the removed thousands separator and the rounding at once: the half cent goes
    // away from zero, giving "-1234.56".
    h->set_frozenamount("-1,234.555");
    // A text without a number in an Amount2 column comes out as "0.00", not as an empty cell or a
    // refusal.
    h->set_canusedmoney("abc");
    h->set_reviewtime("2019-01-04");
    h->set_backbuydate(ToGbk(QStringLiteral("长期有效")));
    // An empty AsSent value must still give a cell with borders, read back as blank.
    h->set_rate("");
    h->set_interest("12.3");
}

// Builds a text of exactly count characters by walking through a 27-character run and starting
// again: index 27 gives the first character once more. A cut or shifted text then differs from the
// expected one in length or content.
QString Chinese(int count)
{
    static const QString run = QStringLiteral("应收账款债权凭证合同信息客户名称号导出日期持有明细变动");
    QString s;
    for (int i = 0; i < count; ++i)
        s += run.at(i % run.size());
    return s;
}

// Gives each test its own directory, application object and scripted file dialog. The hooks are
// static and outlive a test, so SetUp installs them and TearDown has to take them out again.
class ListExportTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // A fatal failure in SetUp makes gtest skip the test body, so no export runs without a
        // directory to write into. TearDown still runs.
        ASSERT_TRUE(dir.isValid());
        MessageBoxHook::Enable(true);
        MessageBoxHook::Clear();
        app = std::make_unique<CclaimdeskApp>();
        // ExportToExcel is not handed the customer; the CustName and CustNo header cells are
        // expected to show what the login response of the application object holds.
        app->m_loginResponse.set_custname(ToGbk(QStringLiteral("上海星河贸易有限公司")));
        app->m_loginResponse.set_custno("C20190001");
        // A fixed day keeps the expected export date constant. Its one-digit month and day also
        // show that no zeros are added.
        CListExport::SetTodayHook([] { return QDate(2019, 1, 4); });
        path = dir.filePath(QStringLiteral("out.xls"));
        // The dialog is replaced by a function that notes the proposed name, counts the call and
        // returns answer. It reads answer when called, so a test may still change it after SetUp.
        CListExport::SetFileDialogHook([this](const QString& proposed) {
            proposedName = proposed;
            ++dialogs;
            return answer;
        });
        answer = path;
    }
    // The dialog hook holds this fixture's address, so it must be gone before the fixture is
    // destroyed; otherwise a later export would write into a dead object.
    void TearDown() override
    {
        CListExport::SetFileDialogHook(nullptr);
        CListExport::SetTodayHook(nullptr);
        MessageBoxHook::Clear();
        MessageBoxHook::Enable(false);
        app.reset();
    }

    QTemporaryDir dir;
    std::unique_ptr<CclaimdeskApp> app;
    // An empty answer stands for a cancelled dialog; path is the file that a confirmed dialog
    // names.
    QString path, answer, proposedName;
    int dialogs = 0;
};

TEST_F(ListExportTest, EmptyReplyShowsTheListsTextAndAsksNothing)
{
    // A reply without records must be refused before the file dialog, so the dialog counter stays
    // at 0 and no file appears.
    pb::CustHoldCrdMsg::Response reply;
    EXPECT_EQ(CListExport::ExportToExcel(nullptr, Description(), reply), CListExport::Result::Empty);
    EXPECT_EQ(qvtest::BoxRecorder::lastText(), QStringLiteral("没有记录！"));
    EXPECT_EQ(MessageBoxHook::Records().back().icon, QMessageBox::Warning);
    EXPECT_EQ(dialogs, 0);
    EXPECT_FALSE(QFile::exists(path));
}

TEST_F(ListExportTest, CancelledDialogWritesAndShowsNothing)
{
    pb::CustHoldCrdMsg::Response reply;
    AddHolding(reply, QStringLiteral("ZQ1"));
    answer.clear();
    EXPECT_EQ(CListExport::ExportToExcel(nullptr, Description(), reply), CListExport::Result::Cancelled);
    // The dialog is offered the bare sheet name, without a directory or an extension.
    EXPECT_EQ(proposedName, QStringLiteral("测试明细"));
    EXPECT_TRUE(MessageBoxHook::Records().empty());
    EXPECT_TRUE(QDir(dir.path()).entryList(QDir::Files).isEmpty());
}

TEST_F(ListExportTest, OneRecordReadsBackWithTitleHeaderTableAndFormats)
{
    pb::CustHoldCrdMsg::Response reply;
    // The total belongs to the reply itself, not to a record: the H::Field header cell reads it
    // from there, and the commas test the same clean-up as in the table.
    reply.set_holdbalance("1,234,567");
    AddHolding(reply, QStringLiteral("ZQ-债权-001"));
    ASSERT_EQ(CListExport::ExportToExcel(nullptr, Description(), reply), CListExport::Result::Saved);
    EXPECT_EQ(qvtest::BoxRecorder::lastText(), QStringLiteral("成功导出至目录:") + path + QStringLiteral("！"));
    EXPECT_EQ(MessageBoxHook::Records().back().icon, QMessageBox::Information);

    const QJsonObject book = ReadWithXlrd(path);
    // A file that xlrd cannot read gives an object with an "error" text. Stopping here reports
    // that text instead of a long row of failed cell checks.
    ASSERT_FALSE(book.contains(QStringLiteral("error")))
        << book.value(QStringLiteral("error")).toString().toStdString();
    // 1200 is the code page number of UTF-16, which a BIFF8 workbook declares.
    EXPECT_EQ(book.value(QStringLiteral("codepage")).toInt(), 1200);
    const QJsonObject sheet = FirstSheet(book);
    EXPECT_EQ(sheet.value(QStringLiteral("name")).toString(), QStringLiteral("测试明细"));
    EXPECT_EQ(sheet.value(QStringLiteral("rows")).toInt(), 5); // rows 0 to T+1
    const Cells cells = CellsOf(sheet);
    const auto text = [&](int r, int c) {
        auto it = cells.find({ r, c });
        return it == cells.end() ? QStringLiteral("<none>") : it->second.text;
    };
    EXPECT_EQ(text(0, 0), QStringLiteral("测试明细"));
    EXPECT_EQ(text(1, 0), QStringLiteral("客户名称:"));
    EXPECT_EQ(text(1, 1), QStringLiteral("上海星河贸易有限公司"));
    EXPECT_EQ(text(1, 4), QStringLiteral("客户号:"));
    EXPECT_EQ(text(1, 5), QStringLiteral("C20190001"));
    EXPECT_EQ(text(2, 1), QStringLiteral("1234567.00")); // "," removed, two decimals
    EXPECT_EQ(text(2, 5), QStringLiteral("2019-1-4")); // no leading zeros
    EXPECT_EQ(text(3, 0), QStringLiteral("代码"));
    const QStringList row4 { text(4, 0), text(4, 1), text(4, 2), text(4, 3), text(4, 4), text(4, 5), text(4, 6),
        text(4, 7) };
    EXPECT_EQ(row4,
        (QStringList { QStringLiteral("ZQ-债权-001"), QStringLiteral("1234.50"), QStringLiteral("-1234.56"),
            QStringLiteral("0.00"), QStringLiteral("2019-01-04"), QStringLiteral("长期有效"), QString(),
            QStringLiteral("12.3") }));

    // Text or blank cells only, never numbers.
    for (const auto& [at, cell] : cells)
        EXPECT_TRUE(cell.kind == QStringLiteral("text") || cell.kind == QStringLiteral("blank"))
            << at.first << "," << at.second << " is " << cell.kind.toStdString();
    // Every cell of the title row and of the table is there (blank when empty); the
    // merged parts of the header rows are not.
    for (int c = 0; c < 8; ++c) {
        EXPECT_TRUE(cells.count({ 0, c })) << c;
        EXPECT_TRUE(cells.count({ 3, c })) << c;
        EXPECT_TRUE(cells.count({ 4, c })) << c;
    }
    // Cell (1, 2) lies inside the merge that starts at (1, 1). Header merges write their first
    // cell alone, unlike the title in row 0, which has a cell in all eight columns.
    EXPECT_FALSE(cells.count({ 1, 2 }));

    // Each merge reads as first row-end row:first column-end column, with the ends exclusive as in
    // xlrd: "0-1:0-8" is row 0 across columns 0 to 7.
    EXPECT_EQ(MergesOf(sheet),
        (QStringList { QStringLiteral("0-1:0-8"), QStringLiteral("1-2:1-4"), QStringLiteral("1-2:5-8"),
            QStringLiteral("2-3:1-4"), QStringLiteral("2-3:5-8") }));
    const QJsonObject widths = sheet.value(QStringLiteral("widths")).toObject();
    // The widths of Description() in the xls unit, 1/256 of a character: 4000 is about 15.6
    // characters. Both lists have to change together.
    const int expectWidths[8] = { 4000, 3000, 3000, 3000, 4000, 4000, 4000, 4500 };
    for (int c = 0; c < 8; ++c)
        EXPECT_EQ(widths.value(QString::number(c)).toInt(), expectWidths[c]) << c;

    // Formats: title (bold 900, centred, top, no bottom line), header (no borders),
    // table left/right with thin borders; the date value keeps the default format.
    const QJsonObject title = XfOf(book, cells.at({ 0, 3 }).xf);
    // These are the codes of the xls format: horizontal 1 is left, 2 centred and 3 right; vertical
    // 0 is top and 1 centred; a line style of 1 is a thin line and 0 none.
    EXPECT_EQ(title.value(QStringLiteral("horizontal")).toInt(), 2);
    EXPECT_EQ(title.value(QStringLiteral("vertical")).toInt(), 0);
    EXPECT_EQ(title.value(QStringLiteral("top")).toInt(), 1);
    EXPECT_EQ(title.value(QStringLiteral("left")).toInt(), 1);
    EXPECT_EQ(title.value(QStringLiteral("right")).toInt(), 1);
    EXPECT_EQ(title.value(QStringLiteral("bottom")).toInt(), 0);
    const QJsonObject titleFont
        = book.value(QStringLiteral("fonts")).toArray().at(title.value(QStringLiteral("font")).toInt()).toObject();
    EXPECT_EQ(titleFont.value(QStringLiteral("weight")).toInt(), 900);
    EXPECT_EQ(titleFont.value(QStringLiteral("name")).toString(), QStringLiteral("Arial"));
    // Font heights are in twentieths of a point, so 200 is 10 points.
    EXPECT_EQ(titleFont.value(QStringLiteral("height")).toInt(), 200);
    // The xls format leaves font index 4 unused, so 5 means the fifth font written. xlrd keeps a
    // placeholder at 4, which is why the array lookup above works with the same index.
    EXPECT_EQ(title.value(QStringLiteral("font")).toInt(), 5);

    const QJsonObject header = XfOf(book, cells.at({ 1, 0 }).xf);
    EXPECT_EQ(header.value(QStringLiteral("horizontal")).toInt(), 1);
    EXPECT_EQ(header.value(QStringLiteral("vertical")).toInt(), 1);
    // Neither style can be negative, so a sum of 0 proves that both lines are missing.
    EXPECT_EQ(header.value(QStringLiteral("left")).toInt() + header.value(QStringLiteral("bottom")).toInt(), 0);
    EXPECT_EQ(XfOf(book, cells.at({ 2, 1 }).xf), header);
    // Compares the format index itself, not its properties, so a separate format that merely looks
    // like the default would fail.
    EXPECT_EQ(cells.at({ 2, 5 }).xf, XlsWorkbook::kDefaultFormat);

    for (int r : { 3, 4 })
        for (int c = 0; c < 8; ++c) {
            const QJsonObject xf = XfOf(book, cells.at({ r, c }).xf);
            // The expected side comes from the description, so the column titles in row 3 and the
            // values in row 4 are held to the same rule.
            const bool right = Description().IsRightAligned(c);
            EXPECT_EQ(xf.value(QStringLiteral("horizontal")).toInt(), right ? 3 : 1) << r << "," << c;
            EXPECT_EQ(xf.value(QStringLiteral("vertical")).toInt(), 1);
            for (const char* side : { "left", "right", "top", "bottom" })
                EXPECT_EQ(xf.value(QLatin1String(side)).toInt(), 1) << side;
            EXPECT_EQ(xf.value(QStringLiteral("font")).toInt(), 0);
        }
}

TEST_F(ListExportTest, SheetsLastRowIsWrittenAndOneMoreIsRefusedBeforeTheDialog)
{
    // The header cells and right-aligned indexes refer to columns beyond the first, so both lists
    // are emptied when the table shrinks to one column.
    XlsExportDescription d = Description();
    d.columns = { d.columns.at(0) }; // one column keeps the read-back short
    d.rightAligned.clear();
    d.headerCells.clear();
    const int max = XlsExportBuilder::MaxRecords(d);
    // An xls sheet has 65536 rows. Rows 0 to 3 go to the title, the header and the column titles,
    // which leaves 65536 - 4 = 65532 for records.
    ASSERT_EQ(max, 65532);

    pb::CustHoldCrdMsg::Response reply;
    for (int i = 0; i < max; ++i)
        reply.add_holdcreditbeanlist()->set_crdcode("ZQ");
    // A text of its own in the last record shows that this very record reached row 65535, the last
    // zero-based row, and not just that the row count is right.
    reply.mutable_holdcreditbeanlist(max - 1)->set_crdcode("LAST");
    ASSERT_EQ(CListExport::ExportToExcel(nullptr, d, reply), CListExport::Result::Saved);
    const QJsonObject sheet = FirstSheet(ReadWithXlrd(path));
    EXPECT_EQ(sheet.value(QStringLiteral("rows")).toInt(), 65536);
    const Cells cells = CellsOf(sheet);
    ASSERT_TRUE(cells.count({ 65535, 0 }));
    EXPECT_EQ(cells.at({ 65535, 0 }).text, QStringLiteral("LAST"));

    // The first export asked for a file and showed a box. Both traces are cleared so that the
    // checks below see the second export alone.
    MessageBoxHook::Clear();
    dialogs = 0;
    reply.add_holdcreditbeanlist()->set_crdcode("ONE MORE");
    // With 65533 records the export must stop before the dialog, so the user does not choose a
    // file for nothing.
    EXPECT_EQ(CListExport::ExportToExcel(nullptr, d, reply), CListExport::Result::TooMany);
    EXPECT_EQ(qvtest::BoxRecorder::lastText(), QStringLiteral("导出记录超过65532条，无法导出！"));
    EXPECT_EQ(dialogs, 0);
}

TEST_F(ListExportTest, LongChineseCellAndManyRecordsReadBackWhole)
{
    // 5,000 Chinese characters in one cell (no fixed buffer cuts it), and enough distinct
    // texts that the shared string table runs over CONTINUE records.
    pb::CustHoldCrdMsg::Response reply;
    // 5000 characters take 10,000 bytes in UTF-16, more than the 8224 data bytes one BIFF record
    // may hold, so this string itself has to be split over records.
    const QString longText = Chinese(5000);
    AddHolding(reply, longText);
    for (int i = 0; i < 3000; ++i)
        AddHolding(reply, QStringLiteral("债权代码-%1").arg(i), "1");
    ASSERT_EQ(CListExport::ExportToExcel(nullptr, Description(), reply), CListExport::Result::Saved);
    const QJsonObject sheet = FirstSheet(ReadWithXlrd(path));
    const Cells cells = CellsOf(sheet);
    ASSERT_TRUE(cells.count({ 4, 0 }));
    EXPECT_EQ(cells.at({ 4, 0 }).text, longText);
    // The long text holds row 4, so record i lies in row 5 + i: i = 2999 is row 3004, the last of
    // the 3005 rows checked below. The middle one guards against a slip at a record border.
    for (int i : { 0, 1234, 2999 })
        EXPECT_EQ(cells.at({ 5 + i, 0 }).text, QStringLiteral("债权代码-%1").arg(i));
    EXPECT_EQ(sheet.value(QStringLiteral("rows")).toInt(), 4 + 3001);
}

TEST_F(ListExportTest, FailedWriteIsToldAndTheExistingFileStaysAsItWas)
{
    const QByteArray old = "the workbook saved yesterday";
    {
        // The inner block closes the file, so the old content is on disk before the export starts.
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(old);
    }
    pb::CustHoldCrdMsg::Response reply;
    // 2000 records of eight cells are 16,000 cells, each taking at least 10 bytes, so the workbook
    // is well past the 64 KiB limit set below.
    for (int i = 0; i < 2000; ++i)
        AddHolding(reply, QStringLiteral("债权代码-%1").arg(i));

    // The disk "fills up": files of this process may not grow past 64 KiB.
    rlimit saved {};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &saved), 0);
    // By default SIGXFSZ ends the process. With the signal ignored, the write that crosses the
    // limit returns an error, which is the case under test.
    const auto previousHandler = std::signal(SIGXFSZ, SIG_IGN);
    rlimit small = saved;
    // Just the soft limit is lowered. The hard limit stays as it was, so an ordinary process may
    // raise the soft one again afterwards.
    small.rlim_cur = 64 * 1024;
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
    // The result is kept and checked after the limit is lifted. A failing check would print, and
    // that output could itself run into the limit when it goes to a file.
    const auto result = CListExport::ExportToExcel(nullptr, Description(), reply);
    // The limit goes first and the handler second; in the other order there would be a moment in
    // which an oversized write ends the process.
    setrlimit(RLIMIT_FSIZE, &saved);
    std::signal(SIGXFSZ, previousHandler);

    EXPECT_EQ(result, CListExport::Result::Failed);
    EXPECT_EQ(qvtest::BoxRecorder::lastText(), QStringLiteral("导出失败，无法写入文件:") + path);
    EXPECT_EQ(MessageBoxHook::Records().back().icon, QMessageBox::Warning);
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), old);
    // Hidden files are listed too, so a temporary file left behind under a dotted name would also
    // fail the test.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList { QStringLiteral("out.xls") });
}

TEST(ListExportValues, AmountsAndDates)
{
    // Halves round away from zero (0.005 to 0.01, -0.005 to -0.01), a leading blank is skipped,
    // reading stops at the first character that fits no number (" 12abc" to 12.00), and the last
    // case carries through all digits into a longer number.
    const struct {
        const char* in;
        const char* want;
    } amounts[] = { { "1234567", "1234567.00" }, { "1,234,567.5", "1234567.50" }, { "-1234.50", "-1234.50" },
        { "0.005", "0.01" }, { "-0.005", "-0.01" }, { "", "0.00" }, { "abc", "0.00" }, { " 12abc", "12.00" },
        { "99999999999999.995", "100000000000000.00" } };
    for (const auto& a : amounts)
        EXPECT_EQ(XlsExportBuilder::Amount2(QString::fromLatin1(a.in)), QString::fromLatin1(a.want)) << a.in;
    EXPECT_EQ(XlsExportBuilder::DateText(QDate(2019, 1, 4)), QStringLiteral("2019-1-4"));
    EXPECT_EQ(XlsExportBuilder::DateText(QDate(2024, 12, 31)), QStringLiteral("2024-12-31"));
}

} // namespace

} // namespace listexporttest
