// The transfer registration workbook "转让登记记录.xls" read back exactly by xlrd (cells,
// kinds, widths, the right-aligned amount column) and opened by LibreOffice (CSV).
#include "TransferTestSupport.h"
#include "ledger/ExportTestSupport.h"

#include "ledger/transfers/CCustTranferRegView.h"
#include "ui/CListExport.h"
#include "ui/ExportReadBack.h"

namespace transferexporttest {

using namespace transfertest;
using namespace exporttest;

namespace {

// Each record covers one sign for customer 1042. ZQ1 is given away: 1234.5 becomes -1234.50. ZQ2
// is received, since "01042" equals 1042 as a number, and "1,000" becomes +1000.00 without the
// grouping. ZQ3 belongs to neither side: no sign, and 0.005 rounds up to 0.01.
pb::MyTransferReg_Response Reply()
{
    pb::MyTransferReg_Response r;
    const struct {
        const char *code, *out, *in, *amount, *outName, *inName, *channel;
    } rows[] = {
        { "ZQ1", "1042", "2088", "1234.5", "上海示范贸易有限公司", "杭州远山机械制造有限公司", "线上" },
        { "ZQ2", "2088", "01042", "1,000", "杭州远山机械制造有限公司", "上海示范贸易有限公司", "柜台" },
        { "ZQ3", "7", "8", "0.005", "甲", "乙", "" },
    };
    for (const auto& row : rows) {
        auto* b = r.add_transferregbeanlist();
        b->set_id("1");
        b->set_crdcode(row.code);
        b->set_outcustid(row.out);
        b->set_incustid(row.in);
        b->set_transferamount(row.amount);
        // C1 and C2 are what the sheet shows as customer numbers; the ids set above serve only to
        // decide the sign.
        b->set_outcustno("C1");
        b->set_outcustname(Utf8ToGbk(row.outName));
        b->set_incustno("C2");
        b->set_incustname(Utf8ToGbk(row.inName));
        b->set_regdate("2024-03-15 10:20:30");
        b->set_sourcetypename(Utf8ToGbk(row.channel));
        b->set_crdorgname(Utf8ToGbk("示范债权管理有限公司"));
    }
    return r;
}

// The workbook is written once for the suite and the tests only read it, so neither depends on the
// other's order.
class TransferExportTest : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        Env& env = StartTransferEnv();
        // A view that already exists is used as it is; switching to it is the fallback that
        // creates it.
        auto* view = env.app->GetViewOfClass<CCustTranferRegView>();
        if (!view && env.frame->SwitchView<CCustTranferRegView>())
            view = env.app->GetViewOfClass<CCustTranferRegView>();
        ASSERT_TRUE(view);
        files = new QTemporaryDir;
        ExportInto(*files, [view] { view->ExportToExcel(Reply()); });
    }
    static void TearDownTestSuite()
    {
        delete files;
        files = nullptr;
    }
    static QString File() { return files->filePath(QStringLiteral("转让登记记录.xls")); }

    static inline QTemporaryDir* files = nullptr;
};

// One string per sheet row with the nine cells joined by "|"; empty cells keep their separators,
// so the title row ends in eight of them. Both tests compare against this list.
const QStringList kExpected = {
    QStringLiteral("转让登记记录||||||||"),
    QStringLiteral("|||||||导出日期:|2019-1-4"),
    QStringLiteral(
        "债权代码|债权数额(元)|出让人客户号|出让人名称|受让人客户号|受让人名称|登记时间|登记渠道|债权管理公司"),
    QStringLiteral("ZQ1|-1234.50|C1|上海示范贸易有限公司|C2|杭州远山机械制造有限公司|2024-03-15 "
                   "10:20:30|线上|示范债权管理有限公司"),
    QStringLiteral("ZQ2|+1000.00|C1|杭州远山机械制造有限公司|C2|上海示范贸易有限公司|2024-03-15 "
                   "10:20:30|柜台|示范债权管理有限公司"),
    QStringLiteral("ZQ3|0.01|C1|甲|C2|乙|2024-03-15 10:20:30||示范债权管理有限公司"),
};

TEST_F(TransferExportTest, WorkbookReadsBackExactly)
{
    const QJsonObject book = ReadWithXlrd(File());
    ASSERT_FALSE(book.contains(QStringLiteral("error")))
        << book.value(QStringLiteral("error")).toString().toStdString();
    const QJsonObject sheet = FirstSheet(book);
    EXPECT_EQ(sheet.value(QStringLiteral("name")).toString(), QStringLiteral("转让登记记录"));
    const Cells cells = CellsOf(sheet);
    // Six rows: title, export date, header and three records.
    const QStringList rows = RowsOf(cells, 6, 9);
    EXPECT_EQ(rows, kExpected);
    // Amounts are text cells, not numbers.
    for (int r : { 3, 4, 5 })
        EXPECT_EQ(cells.at({ r, 1 }).kind, QStringLiteral("text")) << r;
    const QJsonObject widths = sheet.value(QStringLiteral("widths")).toObject();
    const int expect[9] = { 4000, 3000, 4000, 3000, 4000, 4000, 5000, 4000, 8000 };
    for (int c = 0; c < 9; ++c) {
        EXPECT_EQ(widths.value(QString::number(c)).toInt(), expect[c]) << c;
        // Checked on the first record row: 3 is right-aligned and expected for the amount in
        // column 1, while 1 is left-aligned for the other columns.
        EXPECT_EQ(XfOf(book, cells.at({ 3, c }).xf).value(QStringLiteral("horizontal")).toInt(), c == 1 ? 3 : 1) << c;
    }
}

TEST_F(TransferExportTest, LibreOfficeOpensTheWorkbook)
{
    // A missing LibreOffice fails the test instead of skipping it.
    ASSERT_TRUE(HaveLibreOffice()) << "LibreOffice (soffice) missing: scripts/setup.sh installs it";
    QTemporaryDir work;
    const QStringList csv = ConvertWithLibreOffice({ File() }, work.path());
    ASSERT_EQ(csv.size(), 1);
    // Skipping empty parts drops the piece after the final line break.
    EXPECT_EQ(csv.at(0).split(QLatin1Char('\n'), Qt::SkipEmptyParts), CsvLines(kExpected)) << csv.at(0).toStdString();
}

} // namespace

} // namespace transferexporttest
