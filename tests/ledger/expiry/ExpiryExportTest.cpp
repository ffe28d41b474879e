// The guarantor's expiry workbook "我是担保人.xls" read back by xlrd (cells, merges, widths,
// the right-aligned amount column) and opened by LibreOffice.
#include "ExpiryTestSupport.h"
#include "ledger/ExportTestSupport.h"

#include "ledger/expiry/CExpireRoleView.h"
#include "ledger/expiry/CExpireSecSettleView.h"
#include "ui/CListExport.h"
#include "ui/ExportReadBack.h"

#include "MyTransferInfo.pb.h"

namespace expiryexporttest {

using namespace expirytest;
using namespace exporttest;

namespace {

CExpireRoleView::Reply RoleReply()
{
    CExpireRoleView::Reply r;
    // Deliberately not the sum of the rows, which is 251000.5, so the sheet's total line proves
    // that the reply's own figure is used.
    r.set_totalcrdamount("1234567.8");
    const char* amounts[] = { "250000", "1,000.5" };
    for (const char* a : amounts) {
        auto* b = r.add_guaranteecrdlist();
        b->set_crdcode("ZQ1");
        b->set_lenddate("2024-01-02");
        b->set_crdexpiredate("2024-06-30");
        b->set_originalcontract(Utf8ToGbk("购销合同"));
        b->set_holdamount(a);
        b->set_holdcustname(Utf8ToGbk("杭州远山"));
        b->set_holdcustno("C2");
        b->set_crdstatename(Utf8ToGbk("正常"));
        b->set_biztypename(Utf8ToGbk("应收账款"));
        b->set_creditorcustname(Utf8ToGbk("甲方"));
        b->set_debtorcustname(Utf8ToGbk("乙方"));
        b->set_orgname(Utf8ToGbk("示范公司"));
    }
    return r;
}

class ExpiryExportTest : public ::testing::Test {
protected:
    // Both workbooks are exported once for the whole suite, and the tests then just read the
    // files. A failed ASSERT leaves this function early, which is why files starts as null:
    // deleting a null pointer in the teardown does nothing.
    static void SetUpTestSuite()
    {
        Env& env = StartExpiryEnv();
        ASSERT_TRUE(env.frame->SwitchViewById(2849));
        auto* view = env.app->GetViewOfClass<CExpireMyIsGuarantorView>();
        ASSERT_TRUE(view);
        files = new QTemporaryDir;
        // Both exports run inside one ExportInto call so that they land in the same directory,
        // where the tests look them up by name.
        ExportInto(*files, [&env, view] {
            view->ExportToExcel(RoleReply());
            // The template must be registered before the switch below, which finds the view by
            // this id.
            env.app->AddDocTemplate(2851, QStringLiteral("CExpireSecSettleView"));
            ASSERT_TRUE(env.frame->SwitchViewById(2851));
            auto* settle = env.app->GetViewOfClass<CExpireSecSettleView>();
            ASSERT_TRUE(settle);
            CExpireSecSettleView::Reply s;
            // The empty account balance is the edge case of this row: the sheet must show it as --
            // instead of a number, while 100 becomes 100.00.
            auto* b = s.add_expiresecsettlelist();
            b->set_id("15");
            b->set_sttltime("2024-03-01");
            b->set_guanum("3");
            b->set_guaamount("1234567.8");
            b->set_holdnum("1");
            b->set_holdamount("100");
            b->set_accountbalance("");
            b->set_bankname(Utf8ToGbk("示范银行"));
            settle->ExportToExcel(s);
        });
    }
    static void TearDownTestSuite()
    {
        delete files;
        files = nullptr;
    }
    static QString File() { return files->filePath(QStringLiteral("我是担保人.xls")); }

    // A pointer rather than an object, so the directory is created in the suite setup and removed
    // in the teardown, before static destruction.
    static inline QTemporaryDir* files = nullptr;
};

// One string per sheet row, with 12 cells joined by a bar, hence 11 bars in each. In the second
// and third rows the empty cells after a value are the covered part of a merge: the customer name
// sits in column 1 and columns 2 to 5 are blank.
const QStringList kExpected = {
    QStringLiteral("我是担保人|||||||||||"),
    QStringLiteral("客户名称:|上海示范贸易有限公司|||||客户号:|C20190001||||"),
    QStringLiteral("债权数额合计（元）:|1,234,567.80|||||导出日期:|2019-1-4||||"),
    QStringLiteral("债权代码|初始登记日期|债权到期日期|债权依据（合同）|债权数额（元）|持有人|持有人客户号|业务状态|"
                   "业务品种|初始债权人|债务人|债权管理公司"),
    QStringLiteral("ZQ1|2024-01-02|2024-06-30|购销合同|250,000.00|杭州远山|C2|正常|应收账款|甲方|乙方|示范公司"),
    QStringLiteral("ZQ1|2024-01-02|2024-06-30|购销合同|1,000.50|杭州远山|C2|正常|应收账款|甲方|乙方|示范公司"),
};

TEST_F(ExpiryExportTest, WorkbookReadsBackExactly)
{
    const QJsonObject book = ReadWithXlrd(File());
    ASSERT_FALSE(book.contains(QStringLiteral("error")))
        << book.value(QStringLiteral("error")).toString().toStdString();
    const QJsonObject sheet = FirstSheet(book);
    EXPECT_EQ(sheet.value(QStringLiteral("name")).toString(), QStringLiteral("我是担保人"));
    const Cells cells = CellsOf(sheet);
    const QStringList rows = RowsOf(cells, 6, 12);
    EXPECT_EQ(rows, kExpected);
    const QStringList merges = MergesOf(sheet);
    // Ranges are rows then columns, counted from 0 with the end excluded. "1-2:1-6" is therefore
    // row 1, columns 1 to 5, the place of the customer name.
    for (const char* m : { "1-2:1-6", "1-2:7-12", "2-3:1-6", "2-3:7-12" })
        EXPECT_TRUE(merges.contains(QString::fromLatin1(m))) << m << " in " << merges.join(' ').toStdString();
    const QJsonObject widths = sheet.value(QStringLiteral("widths")).toObject();
    const int expect[12] = { 5000, 4000, 4000, 6000, 4000, 6000, 5000, 4000, 6500, 6000, 6000, 8000 };
    // Alignment is read from row 4, the first data row below title, two header lines and column
    // names. In the xls format 3 means right and 1 left, so the amount in column 4 is the sole
    // right-aligned cell.
    for (int c = 0; c < 12; ++c) {
        EXPECT_EQ(widths.value(QString::number(c)).toInt(), expect[c]) << c;
        EXPECT_EQ(XfOf(book, cells.at({ 4, c }).xf).value(QStringLiteral("horizontal")).toInt(), c == 4 ? 3 : 1) << c;
    }
}

TEST_F(ExpiryExportTest, SettlementWorkbookRightAlignsTheThreeAmounts)
{
    // This file comes from the second export in the suite setup.
    const QString file = files->filePath(QStringLiteral("我是担保受让人结算信息.xls"));
    const QJsonObject book = ReadWithXlrd(file);
    ASSERT_FALSE(book.contains(QStringLiteral("error")))
        << book.value(QStringLiteral("error")).toString().toStdString();
    const Cells cells = CellsOf(FirstSheet(book));
    const QStringList rows = RowsOf(cells, 5, 7);
    EXPECT_EQ(rows,
        (QStringList { QStringLiteral("我是担保受让人结算信息||||||"),
            QStringLiteral("客户名称:|上海示范贸易有限公司||客户号:|C20190001||"),
            QStringLiteral("|||导出日期:|2019-1-4||"),
            QStringLiteral(
                "结算时间|承诺债权存量笔数|承诺债权存量数额(元)|担保受让人持有债权笔数|担保受让人持有债权数额(元)|"
                "应缴托管账户资金(元)|托管银行"),
            QStringLiteral("2024-03-01|3|1,234,567.80|1|100.00|--|示范银行") }));
    // The three amounts are in columns 2, 4 and 5. Column 5 holds -- in this row and must still be
    // right-aligned, so the alignment belongs to the column and not to the content.
    for (int c = 0; c < 7; ++c)
        EXPECT_EQ(XfOf(book, cells.at({ 4, c }).xf).value(QStringLiteral("horizontal")).toInt(),
            (c == 2 || c == 4 || c == 5) ? 3 : 1)
            << c;
}

TEST_F(ExpiryExportTest, LibreOfficeOpensTheWorkbook)
{
    // A missing LibreOffice fails the test instead of skipping it, so the check can't drop out
    // unnoticed.
    ASSERT_TRUE(HaveLibreOffice()) << "LibreOffice (soffice) missing: scripts/setup.sh installs it";
    QTemporaryDir work;
    const QStringList csv = ConvertWithLibreOffice({ File() }, work.path());
    ASSERT_EQ(csv.size(), 1);
    // The expected CSV is derived from the same rows as the xlrd check, so both readers are held
    // to one table. The loop below then adds the quotes, for example turning 250,000.00 into
    // "250,000.00".
    QStringList expected = CsvLines(kExpected);
    // Amounts with a thousands separator are quoted in CSV.
    for (QString& line : expected)
        for (const char* a : { "1,234,567.80", "250,000.00", "1,000.50" })
            line.replace(QString::fromLatin1(a), QLatin1Char('"') + QString::fromLatin1(a) + QLatin1Char('"'));
    // Skipping empty parts drops the piece after the final line break, which would otherwise count
    // as an extra row.
    EXPECT_EQ(csv.at(0).split(QLatin1Char('\n'), Qt::SkipEmptyParts), expected) << csv.at(0).toStdString();
}

} // namespace

} // namespace expiryexporttest
