// The two workbooks of the ledger's views, "债权持有明细.xls" and "债权变动明细.xls", read
// back exactly by xlrd (cells, kinds, merges, widths, alignments) and opened by
// LibreOffice (converted to CSV, one start for both files).
#include "HoldingsTestSupport.h"
#include "ledger/ExportTestSupport.h"

#include "ledger/holdings/CViewAccountDetail.h"
#include "ledger/holdings/CViewIamInvestor.h"
#include "platform/xls/XlsWorkbook.h"
#include "ui/CListExport.h"
#include "ui/ExportReadBack.h"

#include "MyHoldCredit.pb.h"

namespace holdingsexporttest {

using namespace holdingstest;
using namespace exporttest;
namespace pb = com::quorvel::tc::common::buff;

namespace {

// Two rows that between them cover the amount rules of the holdings sheet. In row one the blank
// usable amount becomes 0.00, while the blank rate and interest stay blank. In row two "1,234.565"
// loses its comma and rounds up to 1234.57, and the rate and interest are kept as sent.
pb::CustHoldCrdMsg_Response HoldingsReply()
{
    pb::CustHoldCrdMsg_Response r;
    // Sent without decimals so that the heading has to add them: the sheet shows 1234567.00, with
    // no thousands separators.
    r.set_holdbalance("1234567");
    const struct {
        const char *code, *hold, *frozen, *usable, *rate, *interest;
    } rows[] = { { "ZQ2024100", "1000", "-2500.5", "", "", "" },
        { "ZQ2024101", "1,234.565", "0", "1234.56", "6.5", "12345.6" } };
    for (const auto& row : rows) {
        auto* h = r.add_holdcreditbeanlist();
        h->set_id("7");
        h->set_crdcode(row.code);
        h->set_holdamount(row.hold);
        h->set_frozenamount(row.frozen);
        h->set_canusedmoney(row.usable);
        h->set_reviewtime("2024-01-02");
        // Chinese text in these messages travels as GBK, so the UTF-8 literal is converted first.
        // The expected cells below hold the same words as Unicode, which checks the decoding as
        // well.
        h->set_backbuydate(Utf8ToGbk("长期有效"));
        h->set_rate(row.rate);
        h->set_interest(row.interest);
    }
    return r;
}

// Two changes for the second workbook. "-1234.50" keeps its sign, the blank price becomes 0.00,
// "1,000" becomes 1000.00, and "4000.005" rounds up to 4000.01. The counterparty names are GBK
// like the types.
pb::MyAccountDetailMsg_Response DetailsReply()
{
    pb::MyAccountDetailMsg_Response r;
    const struct {
        const char *date, *type, *amount, *balance, *price, *name, *code;
    } rows[] = { { "2024-03-01", "登记", "-1234.50", "5000", "", "杭州远山机械制造有限公司", "ZQ1" },
        { "2024-03-02", "转让", "1,000", "4000.005", "980.1", "上海星河贸易有限公司", "ZQ2" } };
    for (const auto& row : rows) {
        auto* d = r.add_accountdetail();
        d->set_opdate(row.date);
        d->set_ctype(Utf8ToGbk(row.type));
        d->set_amount(row.amount);
        d->set_currentbalance(row.balance);
        d->set_price(row.price);
        d->set_debtname(Utf8ToGbk(row.name));
        d->set_crdcode(row.code);
    }
    return r;
}

class HoldingsExportTest : public ::testing::Test {
protected:
    // Writes both workbooks once for the whole suite. The tests only read the files back, so they
    // can run in any order and share the folder.
    static void SetUpTestSuite()
    {
        Env& env = StartHoldingsEnv();
        // A view that already exists is reused. Otherwise the frame is switched to it and the
        // lookup is repeated, because the switch itself only reports success and does not hand
        // back the view.
        holdings = env.app->GetViewOfClass<CViewIamInvestor>();
        if (!holdings && env.frame->SwitchView<CViewIamInvestor>())
            holdings = env.app->GetViewOfClass<CViewIamInvestor>();
        details = env.app->GetViewOfClass<CViewAccountDetail>();
        if (!details && env.frame->SwitchView<CViewAccountDetail>())
            details = env.app->GetViewOfClass<CViewAccountDetail>();
        files = new QTemporaryDir;
        // The lambda needs no capture because both view pointers are static members. They have to
        // be set before this call, since the exports run through them.
        ExportInto(*files, [] {
            holdings->ExportToExcel(HoldingsReply());
            details->ExportToExcel(DetailsReply());
        });
    }
    // Deleting the QTemporaryDir also removes its folder and the two workbooks in it. The view
    // pointers are left alone, as they were looked up from the application and not created here.
    static void TearDownTestSuite()
    {
        delete files;
        files = nullptr;
    }
    static QString HoldingsFile() { return files->filePath(QStringLiteral("债权持有明细.xls")); }
    static QString DetailsFile() { return files->filePath(QStringLiteral("债权变动明细.xls")); }

    static inline CViewIamInvestor* holdings = nullptr;
    static inline CViewAccountDetail* details = nullptr;
    static inline QTemporaryDir* files = nullptr;
};

TEST_F(HoldingsExportTest, HoldingsWorkbookReadsBackExactly)
{
    const QJsonObject book = ReadWithXlrd(HoldingsFile());
    // The reader reports a failure under the "error" key, so the test stops here and prints that
    // text instead of failing on every missing cell afterwards.
    ASSERT_FALSE(book.contains(QStringLiteral("error")))
        << book.value(QStringLiteral("error")).toString().toStdString();
    EXPECT_EQ(book.value(QStringLiteral("codepage")).toInt(), 1200);
    const QJsonObject sheet = FirstSheet(book);
    EXPECT_EQ(sheet.value(QStringLiteral("name")).toString(), QStringLiteral("债权持有明细"));
    const Cells cells = CellsOf(sheet);
    // Each row is joined with bars, so eight columns always give seven bars and empty cells keep
    // their place. A value that slips into a neighbouring column therefore shows up as a mismatch.
    EXPECT_EQ(RowsOf(cells, 6, 8),
        (QStringList {
            QStringLiteral("债权持有明细|||||||"),
            QStringLiteral("客户名称:|上海星河贸易有限公司|||客户号:|C20190001||"),
            QStringLiteral("持有数额合计(元):|1234567.00|||导出日期:|2019-1-4||"),
            QStringLiteral(
                "债权代码|持有数额(元)|冻结数额(元)|可用数额(元)|初始登记日期|债权到期日期|年利率(%)|应计利息(元)"),
            QStringLiteral("ZQ2024100|1000.00|-2500.50|0.00|2024-01-02|长期有效||"),
            QStringLiteral("ZQ2024101|1234.57|0.00|1234.56|2024-01-02|长期有效|6.5|12345.6"),
        }));
    // Amounts are stored as text, not as numeric cells. That is what lets "1000.00" keep its two
    // decimals whatever number format the reader applies.
    for (const auto& [at, cell] : cells)
        EXPECT_NE(cell.kind, QStringLiteral("number")) << at.first << "," << at.second;
    // Merges read as first row, end row, first column, end column, with the ends excluded.
    // "1-2:1-4" is row 1, columns 1 to 3: the customer name, right before its neighbour's label in
    // column 4.
    EXPECT_EQ(MergesOf(sheet),
        (QStringList { QStringLiteral("0-1:0-8"), QStringLiteral("1-2:1-4"), QStringLiteral("1-2:5-8"),
            QStringLiteral("2-3:1-4"), QStringLiteral("2-3:5-8") }));
    const QJsonObject widths = sheet.value(QStringLiteral("widths")).toObject();
    // Column widths in an xls file are counted in 1/256 of a character, so 4000 is a little under
    // 16 characters.
    const int expect[8] = { 4000, 3000, 3000, 3000, 4000, 4000, 4000, 4500 };
    for (int c = 0; c < 8; ++c) {
        EXPECT_EQ(widths.value(QString::number(c)).toInt(), expect[c]) << c;
        // The three amounts, the rate and the interest are right aligned (3); the code and the two
        // dates are left aligned (1). Row 3 is the heading row, so a heading has to line up with
        // the data below it.
        const bool right = c == 1 || c == 2 || c == 3 || c == 6 || c == 7;
        for (int r : { 3, 4, 5 })
            EXPECT_EQ(XfOf(book, cells.at({ r, c }).xf).value(QStringLiteral("horizontal")).toInt(), right ? 3 : 1)
                << r << "," << c;
    }
}

TEST_F(HoldingsExportTest, ChangeDetailsWorkbookReadsBackExactly)
{
    const QJsonObject book = ReadWithXlrd(DetailsFile());
    ASSERT_FALSE(book.contains(QStringLiteral("error")))
        << book.value(QStringLiteral("error")).toString().toStdString();
    const QJsonObject sheet = FirstSheet(book);
    EXPECT_EQ(sheet.value(QStringLiteral("name")).toString(), QStringLiteral("债权变动明细"));
    const Cells cells = CellsOf(sheet);
    EXPECT_EQ(RowsOf(cells, 6, 7),
        (QStringList {
            QStringLiteral("债权变动明细||||||"),
            QStringLiteral("客户名称:|上海星河贸易有限公司||客户号:|C20190001||"),
            QStringLiteral("导出日期:|2019-1-4|||||"),
            QStringLiteral("日期|业务类型|数额(元)|债权余额(元)|转让价款(元)|对方客户|债权代码"),
            QStringLiteral("2024-03-01|登记|-1234.50|5000.00|0.00|杭州远山机械制造有限公司|ZQ1"),
            QStringLiteral("2024-03-02|转让|1000.00|4000.01|980.10|上海星河贸易有限公司|ZQ2"),
        }));
    // This sheet has a single value in row 2, so the export date spans columns 1 to 6, where the
    // holdings sheet splits that row into two label and value pairs.
    EXPECT_EQ(MergesOf(sheet),
        (QStringList { QStringLiteral("0-1:0-7"), QStringLiteral("1-2:1-3"), QStringLiteral("1-2:4-7"),
            QStringLiteral("2-3:1-7") }));
    const QJsonObject widths = sheet.value(QStringLiteral("widths")).toObject();
    const int expect[7] = { 4000, 3000, 4000, 4000, 4000, 8000, 4000 };
    for (int c = 0; c < 7; ++c) {
        EXPECT_EQ(widths.value(QString::number(c)).toInt(), expect[c]) << c;
        // Columns 2 to 4 are the amount, the balance and the price. Row 4, the first data row, is
        // the one checked.
        const bool right = c >= 2 && c <= 4;
        EXPECT_EQ(XfOf(book, cells.at({ 4, c }).xf).value(QStringLiteral("horizontal")).toInt(), right ? 3 : 1) << c;
    }
    // The date value keeps the default format; the labels have no borders.
    EXPECT_EQ(cells.at({ 2, 1 }).xf, XlsWorkbook::kDefaultFormat);
    EXPECT_EQ(XfOf(book, cells.at({ 2, 0 }).xf).value(QStringLiteral("bottom")).toInt(), 0);
}

TEST_F(HoldingsExportTest, LibreOfficeOpensBothWorkbooks)
{
    // A missing LibreOffice fails the test instead of skipping it, so the check cannot silently
    // drop out of a run.
    ASSERT_TRUE(HaveLibreOffice()) << "LibreOffice (soffice) missing: scripts/setup.sh installs it";
    QTemporaryDir work;
    // Both files go into one call and the results are read by position: index 0 is the holdings
    // sheet, index 1 the change details.
    const QStringList csv = ConvertWithLibreOffice({ HoldingsFile(), DetailsFile() }, work.path());
    ASSERT_EQ(csv.size(), 2);
    // Skipping empty parts drops the piece after the final line break, which would otherwise count
    // as a seventh line.
    const QStringList holdingsLines = csv.at(0).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    // The same cells as in the xlrd test, now with commas between them. No amount has a thousands
    // separator, so no field contains a comma of its own.
    EXPECT_EQ(holdingsLines,
        (QStringList {
            QStringLiteral("债权持有明细,,,,,,,"),
            QStringLiteral("客户名称:,上海星河贸易有限公司,,,客户号:,C20190001,,"),
            QStringLiteral("持有数额合计(元):,1234567.00,,,导出日期:,2019-1-4,,"),
            QStringLiteral(
                "债权代码,持有数额(元),冻结数额(元),可用数额(元),初始登记日期,债权到期日期,年利率(%),应计利息(元)"),
            QStringLiteral("ZQ2024100,1000.00,-2500.50,0.00,2024-01-02,长期有效,,"),
            QStringLiteral("ZQ2024101,1234.57,0.00,1234.56,2024-01-02,长期有效,6.5,12345.6"),
        }))
        << csv.at(0).toStdString();
    const QStringList detailLines = csv.at(1).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    EXPECT_EQ(detailLines,
        (QStringList {
            QStringLiteral("债权变动明细,,,,,,"),
            QStringLiteral("客户名称:,上海星河贸易有限公司,,客户号:,C20190001,,"),
            QStringLiteral("导出日期:,2019-1-4,,,,,"),
            QStringLiteral("日期,业务类型,数额(元),债权余额(元),转让价款(元),对方客户,债权代码"),
            QStringLiteral("2024-03-01,登记,-1234.50,5000.00,0.00,杭州远山机械制造有限公司,ZQ1"),
            QStringLiteral("2024-03-02,转让,1000.00,4000.01,980.10,上海星河贸易有限公司,ZQ2"),
        }))
        << csv.at(1).toStdString();
}

} // namespace

} // namespace holdingsexporttest
