// The change-details view against the loopback peer: the list query with its date range,
// the list and its pager, the export request, and the print to a PDF file through the
// print hook (pages, footer, records per page), read back with pdfinfo and pdftotext.
#include "HoldingsTestSupport.h"

#include "ledger/holdings/CViewAccountDetail.h"
#include "ui/CCheckableDateEdit.h"
#include "ui/CListExport.h"
#include "ui/CMyListCtrl.h"
#include "ui/CPagerBar.h"
#include "ui/CPrintRX.h"
#include "ui/docout/ToolRunner.h"

#include "MyHoldCredit.pb.h"

#include <QFile>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QRegularExpression>

namespace accountdetailtest {

using namespace holdingstest;
namespace pb = com::quorvel::tc::common::buff;

namespace {

// Rows and total are independent, as a page may be part of a longer result. The first amount
// already has separators, the others are negative and the price is empty, to exercise the
// formatting of the list.
pb::MyAccountDetailMsg_Response Details(int rows, int total)
{
    pb::MyAccountDetailMsg_Response r;
    r.mutable_pageinfo()->set_total(total);
    for (int i = 0; i < rows; ++i) {
        auto* d = r.add_accountdetail();
        // The modulo keeps the day to one digit after the literal 0: index 8 gives 09 and index 9
        // starts again at 01.
        d->set_opdate("2024-03-0" + std::to_string(1 + i % 9));
        d->set_ctype(Utf8ToGbk("转让"));
        d->set_amount(i == 0 ? "1,234,567" : "-100.5");
        d->set_currentbalance("2000");
        d->set_price("");
        d->set_debtname(Utf8ToGbk("杭州远山机械制造有限公司"));
        d->set_crdcode("ZQ" + std::to_string(1000 + i));
    }
    return r;
}

// Codes count from REC101, so record n carries REC followed by 100 + n. That lets the print test
// read from the PDF text exactly where a page ends.
pb::MyAccountPrintMsg_Response PrintRecords(int count)
{
    pb::MyAccountPrintMsg_Response r;
    for (int i = 1; i <= count; ++i) {
        auto* d = r.add_accountdetail();
        d->set_opdate("2024-03-15");
        d->set_ctype(Utf8ToGbk("登记"));
        d->set_amount("1000.00");
        d->set_currentbalance("5000.00");
        d->set_remark(Utf8ToGbk("远山机械"));
        d->set_crdcode("REC" + std::to_string(100 + i));
    }
    return r;
}

class AccountDetailTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        env = &StartHoldingsEnv();
        MessageBoxHook::Clear();
        env->business.clearFrames();
        env->business.clearReplies();
        ASSERT_TRUE(env->frame->SwitchView<CViewAccountDetail>());
        view = qobject_cast<CViewAccountDetail*>(env->frame->GetActiveView());
        ASSERT_TRUE(view);
        // Unticked pickers are sent as empty dates, so each test starts without a range. The page
        // needs no reset, because OnViewQuery goes back to the first one.
        view->StartDate()->SetChecked(false);
        view->EndDate()->SetChecked(false);
    }
    // The hooks are static and outlast the test, while some of them hold references to its local
    // variables. They must be removed before a later print or export could call them.
    void TearDown() override
    {
        CPrintRX::SetPrintDialogHook(nullptr);
        CListExport::SetFileDialogHook(nullptr);
        Pump(10);
    }
    // The print dialog answers "print" to a PDF file at `pdf` (or cancels when empty).
    void PrintTo(const QString& pdf)
    {
        // The path is captured by value because the hook runs after PrintTo has returned.
        CPrintRX::SetPrintDialogHook([pdf](QPrintDialog& d) {
            if (pdf.isEmpty())
                return int(QDialog::Rejected);
            // Sending the output to a PDF file lets the test print without a real printer and read
            // the result back.
            d.printer()->setOutputFormat(QPrinter::PdfFormat);
            d.printer()->setOutputFileName(pdf);
            return int(QDialog::Accepted);
        });
    }
    static void SetDate(CCheckableDateEdit* picker, int y, int m, int d)
    {
        // The tick is what makes the date count; an unticked picker sends an empty string.
        picker->SetChecked(true);
        picker->SetDateTime(QDateTime(QDate(y, m, d), QTime(0, 0)));
    }

    Env* env = nullptr;
    CViewAccountDetail* view = nullptr;
    // A fresh directory for each test, deleted with the fixture, so a file found in it was written
    // by that test.
    QTemporaryDir dir;
};

TEST_F(AccountDetailTest, QueryAlwaysCarriesBothDatesAndAnInvertedRangeSendsNothing)
{
    view->OnViewQuery(2816);
    auto req = LastRequest<pb::MyAccountDetailMsg_Request>(env->business, 13013);
    ASSERT_TRUE(req);
    // Both date fields must be present even when empty, which the string comparisons alone would
    // not show.
    EXPECT_TRUE(req->has_datebegin() && req->has_dateend());
    EXPECT_EQ(req->datebegin(), "");
    EXPECT_EQ(req->dateend(), "");
    EXPECT_EQ(req->custno(), "C20190001");
    EXPECT_EQ(req->currentpage(), 1);
    EXPECT_EQ(req->showcount(), 12);
    EXPECT_FALSE(req->has_operlogbean());

    // Only the end date: the start goes empty and no check is made.
    SetDate(view->EndDate(), 2024, 3, 15);
    view->QueryButton()->click();
    req = LastRequest<pb::MyAccountDetailMsg_Request>(env->business, 13013, 2);
    ASSERT_TRUE(req);
    EXPECT_EQ(req->datebegin(), "");
    EXPECT_EQ(req->dateend(), "2024-03-15");

    // Equal dates are a range.
    SetDate(view->StartDate(), 2024, 3, 15);
    view->QueryButton()->click();
    req = LastRequest<pb::MyAccountDetailMsg_Request>(env->business, 13013, 3);
    ASSERT_TRUE(req);
    EXPECT_EQ(req->datebegin(), "2024-03-15");

    // A start after the end: the message, and nothing for the query, export or print.
    SetDate(view->StartDate(), 2024, 3, 16);
    PrintTo(dir.filePath(QStringLiteral("never.pdf")));
    int dialogs = 0;
    // Takes the place of the hook from PrintTo and counts its calls. A count of zero proves that
    // the date check comes before the printer dialog.
    CPrintRX::SetPrintDialogHook([&](QPrintDialog&) {
        ++dialogs;
        return int(QDialog::Rejected);
    });
    view->QueryButton()->click();
    view->ExportButton()->click();
    view->PrintButton()->click();
    // There is no event to wait for when nothing should arrive, so a wrongly sent frame gets a
    // short time to show up before the counts are read.
    Pump(50);
    int warnings = 0;
    for (const auto& r : MessageBoxHook::Records())
        warnings += r.text == QStringLiteral("开始日期不能大于结束日期！") && r.icon == QMessageBox::Warning;
    // One warning each from query, export and print. Text and icon must both match for a box to
    // count.
    EXPECT_EQ(warnings, 3);
    EXPECT_EQ(dialogs, 0);
    // The three frames are the accepted queries above: no dates, end date only, and equal dates.
    EXPECT_EQ(env->business.frameCount(13013), 3u);
    EXPECT_EQ(env->business.frameCount(13034), 0u);
    EXPECT_EQ(env->business.frameCount(13061), 0u);
}

TEST_F(AccountDetailTest, RepliesFillTheListAndTheWidePageText)
{
    // The canned reply is set before the query, so the peer has it ready when the request arrives.
    env->business.setReply(13013, Details(12, 13).SerializeAsString());
    view->OnViewQuery(2816);
    ASSERT_TRUE(PumpUntil([&] { return view->List()->GetItemCount() == 12; }));
    // With 12 records a page, 13 records make two pages.
    EXPECT_EQ(view->PageText(), QStringLiteral("第 1 页   总页数:2    总条数:13 "));
    // Data cells are addressed relative to this column, so the checks do not depend on how many
    // columns come before the data.
    const int first = view->FirstDataColumn();
    EXPECT_EQ(view->List()->GetItemText(0, 1), QStringLiteral("1"));
    EXPECT_EQ(view->List()->GetItemText(0, first + 2), QStringLiteral("1,234,567.00"));
    // The negative amount keeps its text as received, while the positive ones are grouped and get
    // two decimals. The empty price in column first + 4 shows as 0.00.
    EXPECT_EQ(view->List()->GetItemText(1, first + 2), QStringLiteral("-100.5"));
    EXPECT_EQ(view->List()->GetItemText(0, first + 3), QStringLiteral("2,000.00"));
    EXPECT_EQ(view->List()->GetItemText(0, first + 4), QStringLiteral("0.00"));
    EXPECT_EQ(view->List()->GetItemText(0, first + 5), QStringLiteral("杭州远山机械制造有限公司"));
    EXPECT_TRUE(view->PagerBar()->NextButton()->isEnabled());
    EXPECT_FALSE(view->PagerBar()->FirstButton()->isEnabled());

    // Next page, then back to the view: the first page again.
    view->PagerBar()->NextButton()->click();
    auto req = LastRequest<pb::MyAccountDetailMsg_Request>(env->business, 13013, 2);
    ASSERT_TRUE(req);
    EXPECT_EQ(req->currentpage(), 2);
    // Entering this view starts over at page 1 even though page 2 was asked for last.
    view->OnViewQuery(2816);
    req = LastRequest<pb::MyAccountDetailMsg_Request>(env->business, 13013, 3);
    ASSERT_TRUE(req);
    EXPECT_EQ(req->currentpage(), 1);

    // No records: page 0 of 0.
    env->business.setReply(13013, Details(0, 0).SerializeAsString());
    view->QueryButton()->click();
    ASSERT_TRUE(PumpUntil([&] { return view->List()->GetItemCount() == 0; }));
    // Row count and page text are waited for separately, so the test does not rely on the order in
    // which the view updates them.
    ASSERT_TRUE(PumpUntil([&] { return view->PageText() == QStringLiteral("第 0 页   总页数:0    总条数:0 "); }));

    view->resize(1100, 620);
    env->business.setReply(13013, Details(12, 13).SerializeAsString());
    view->QueryButton()->click();
    ASSERT_TRUE(PumpUntil([&] { return view->List()->GetItemCount() == 12; }));
    EXPECT_TRUE(view->grab().save(ShotPath(QStringLiteral("ledger_account_detail"))));
}

TEST_F(AccountDetailTest, ExportAsksForEveryRecordAndSavesTheWorkbook)
{
    const QString path = dir.filePath(QStringLiteral("债权变动明细.xls"));
    QString proposed;
    // Stands in for the file dialog: it records the proposed name, which has no extension, and
    // returns the path to save to. Both variables are captured by reference and must outlive the
    // export.
    CListExport::SetFileDialogHook([&](const QString& name) {
        proposed = name;
        return path;
    });
    env->business.setReply(13034, Details(3, 3).SerializeAsString());
    view->ExportButton()->click();
    auto req = LastRequest<pb::MyAccountDetailMsg_Request>(env->business, 13034);
    ASSERT_TRUE(req);
    // The absent paging fields ask for the whole result; the date fields are still sent.
    EXPECT_FALSE(req->has_showcount());
    EXPECT_FALSE(req->has_currentpage());
    EXPECT_TRUE(req->has_datebegin() && req->has_dateend());
    EXPECT_EQ(req->custno(), "C20190001");
    // Saving starts after the reply has come in, so the test waits for the success box before it
    // looks for the file.
    ASSERT_TRUE(BoxShown(QStringLiteral("成功导出至目录:") + path + QStringLiteral("！")));
    EXPECT_EQ(proposed, QStringLiteral("债权变动明细"));
    EXPECT_TRUE(QFile::exists(path));

    env->business.setReply(13034, Details(0, 0).SerializeAsString());
    view->ExportButton()->click();
    // A reply without records ends in this message instead of a workbook.
    EXPECT_TRUE(BoxShown(QStringLiteral("没有债权变动明细记录！")));
}

// The first page holds 31 records and a following one 33, so 65 records split into 31, 33 and 1:
// REC101 to REC131, REC132 to REC164, and REC165 alone.
TEST_F(AccountDetailTest, SixtyFiveRecordsPrintOnThreePagesWithTheirFooters)
{
    if (!HaveTool(QStringLiteral("pdfinfo")) || !HaveTool(QStringLiteral("pdftotext")))
        FAIL() << "poppler-utils (pdfinfo, pdftotext) missing: scripts/setup.sh installs them";
    const QString pdf = dir.filePath(QStringLiteral("details.pdf"));
    PrintTo(pdf);
    env->business.setReply(13061, PrintRecords(65).SerializeAsString());
    view->PrintButton()->click();
    auto req = LastRequest<pb::MyAccountPrintMsg_Request>(env->business, 13061);
    ASSERT_TRUE(req);
    EXPECT_EQ(req->custno(), "C20190001");
    EXPECT_TRUE(req->has_datebegin() && req->has_dateend());
    // The file can exist while it is still being painted. It is read only after the painting has
    // ended and the file has content, as an unfinished PDF could not be parsed.
    ASSERT_TRUE(
        PumpUntil([&] { return view->Printer().DC() && !view->Printer().DC()->isActive() && QFile::exists(pdf); }));
    ASSERT_TRUE(PumpUntil([&] { return QFileInfo(pdf).size() > 0; }));

    const QString info = RunTool(QStringLiteral("pdfinfo"), { pdf });
    // The word boundary keeps a count such as 30 from matching.
    EXPECT_TRUE(info.contains(QRegularExpression(QStringLiteral("Pages:\\s+3\\b")))) << info.toStdString();
    // The PDF's text map gives some CJK glyphs as their radical forms (页 as U+2EDA,
    // 日 as U+2F47): compare in the unified forms.
    const auto page = [&](int n) {
        // First and last page are the same number, so one page is extracted, and the final dash
        // sends the text to standard output. Normalization turns U+2F47 into the plain character,
        // but U+2EDA has no such mapping and is replaced by hand.
        return RunTool(QStringLiteral("pdftotext"),
            { QStringLiteral("-layout"), QStringLiteral("-f"), QString::number(n), QStringLiteral("-l"),
                QString::number(n), pdf, QStringLiteral("-") })
            .normalized(QString::NormalizationForm_KC)
            .replace(QChar(0x2EDA), QChar(0x9875));
    };
    const QString p1 = page(1), p2 = page(2), p3 = page(3);
    EXPECT_TRUE(p1.contains(QStringLiteral("债权变动明细")));
    EXPECT_TRUE(p1.contains(QStringLiteral("客户名:上海星河贸易有限公司")));
    EXPECT_TRUE(p1.contains(QStringLiteral("客户号:C20190001")));
    EXPECT_TRUE(p1.contains(QStringLiteral("打印时间:")));
    EXPECT_TRUE(p1.contains(QStringLiteral("第1页/共3页"))) << p1.toStdString();
    EXPECT_TRUE(p1.contains(QStringLiteral("REC101")) && p1.contains(QStringLiteral("REC131")));
    EXPECT_FALSE(p1.contains(QStringLiteral("REC132")));
    EXPECT_TRUE(p2.contains(QStringLiteral("第2页/共3页")));
    EXPECT_TRUE(p2.contains(QStringLiteral("REC132")) && p2.contains(QStringLiteral("REC164")));
    // The customer block is absent from the second page, which leaves room for two more records
    // than the first.
    EXPECT_FALSE(p2.contains(QStringLiteral("客户名:")));
    EXPECT_TRUE(p3.contains(QStringLiteral("第3页/共3页")));
    // An exact count shows that no record of the second page is repeated on the third.
    EXPECT_EQ(p3.count(QStringLiteral("REC")), 1);
    EXPECT_TRUE(p3.contains(QStringLiteral("REC165")));
    // A column heading on the last page shows that the table header is printed again there, even
    // for one record.
    EXPECT_TRUE(p3.contains(QStringLiteral("债权余额(元)")));
    EXPECT_TRUE(MessageBoxHook::Records().empty());

    // Pictures of the first and last page beside the screenshots.
    for (int n : { 1, 3 })
        RunTool(QStringLiteral("pdftoppm"),
            { QStringLiteral("-r"), QStringLiteral("72"), QStringLiteral("-f"), QString::number(n),
                QStringLiteral("-l"), QString::number(n), QStringLiteral("-png"), QStringLiteral("-singlefile"), pdf,
                ShotPath(QStringLiteral("ledger_account_detail_print_%1").arg(n)).chopped(4) });
}

TEST_F(AccountDetailTest, CancelledPrinterSendsNothingAndAnEmptyReplyPrintsNothing)
{
    // An empty path makes the hook reject the dialog. The printer is chosen before the records are
    // requested, so a cancel must leave no frame.
    PrintTo(QString());
    view->PrintButton()->click();
    Pump(50);
    EXPECT_EQ(env->business.frameCount(13061), 0u);

    // A reply without records (an empty payload never passes the dispatcher, so the
    // reply is handed over directly).
    const QString pdf = dir.filePath(QStringLiteral("empty.pdf"));
    PrintTo(pdf);
    // PrintDetails is called directly here, so the printer choice that the button would have made
    // comes first; 0 means the dialog was accepted.
    ASSERT_EQ(view->Printer().SelectPrinter(view), 0);
    view->PrintDetails(PrintRecords(0));
    EXPECT_TRUE(HasBox(QStringLiteral("没有可以打印的记录！")));
    EXPECT_EQ(MessageBoxHook::Records().back().icon, QMessageBox::Warning);
    // The missing file shows that the record check comes before any output is begun.
    EXPECT_FALSE(QFile::exists(pdf));
}

// The cases sit on both sides of the page limits. With 31 records on the first page and 33 on
// later ones, page two ends at 64 and page three at 97, so 98 needs a fourth.
TEST(AccountDetailPages, RecordsPerPrintedPage)
{
    const struct {
        int records, pages;
    } cases[] = { { 1, 1 }, { 31, 1 }, { 32, 2 }, { 64, 2 }, { 65, 3 }, { 97, 3 }, { 98, 4 } };
    for (const auto& c : cases)
        EXPECT_EQ(CViewAccountDetail::PrintPageCount(c.records), c.pages) << c.records;
}

} // namespace

} // namespace accountdetailtest
