// The electronic receipts view against the loopback peer: the query with its filter and
// business types, "清空", the rows with their check boxes and "全选", the pager, the single
// and the batch download down to the saved file, and a screenshot of the filled view.
#include "TransferTestSupport.h"

#include "ledger/transfers/CCustStockReceiptView.h"
#include "ui/CMyListCtrl.h"
#include "ui/CPagerBar.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>

namespace stockreceiptstest {

using namespace transfertest;

namespace {

// Builds one page of the query's answer. `total` is independent of the number of ids, so a page of
// three rows can claim 15 records and give the pager a second page. File name and receipt number
// both derive from the id: "7" gives receipt_7.pdf and HD7, which the download tests rely on.
pb::CustStockReceiptMsg_Response Receipts(const std::vector<std::string>& ids, int total)
{
    pb::CustStockReceiptMsg_Response r;
    r.mutable_pageinfo()->set_total(total);
    for (const std::string& id : ids)
        *r.add_csrblist() = Receipt(id, "receipt_" + id + ".pdf", "HD" + id);
    return r;
}

// The window and its view can outlive a single test, so SetUp resets filter, type and list state
// instead of counting on a new view. Each test gets its own fixture object and with it an empty
// `dir`.
class StockReceiptsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        env = &StartTransferEnv();
        ResetEnv(*env);
        ASSERT_TRUE(env->frame->SwitchView<CCustStockReceiptView>());
        view = qobject_cast<CCustStockReceiptView*>(env->frame->GetActiveView());
        ASSERT_TRUE(view);
        view->OnClear();
        // Has to come after OnClear, which leaves the combo on "全部"; the first test expects the
        // state before any choice, index -1.
        view->TypeCombo()->setCurrentIndex(-1);
    }
    void TearDown() override
    {
        // TearDown runs before `dir` is destroyed and its folder deleted, so the hook pointing
        // into the folder is dropped and the file workers are waited for while the folder still
        // exists.
        SetSaveFileNameHook(nullptr);
        FileWorker::WaitForAll(5000);
        Pump(10);
    }
    // Runs one complete query: reply prepared, list emptied, query sent, answer awaited. The
    // return type must stay void because the ASSERT macros return from the function they stand in.
    void Show(const std::vector<std::string>& ids, int total)
    {
        env->business.setReply(13570, Receipts(ids, total).SerializeAsString());
        // Taken before the query, so that the wait below asks for one frame more than those
        // already received and an older query cannot satisfy it.
        const std::size_t before = env->business.frameCount(13570);
        // A list left by an earlier test must not pass for the answer.
        view->BeginFill();
        view->EndFill(-1);
        view->OnViewQuery(2852);
        ASSERT_TRUE(env->business.waitForFrame(13570, 5s, before + 1));
        ASSERT_TRUE(PumpUntil(
            [&] { return view->List()->GetItemCount() == int(ids.size()) && view->Pager().Total() == total; }));
    }
    // Answers the save dialog with a file in the test's folder.
    QString SaveTo(const QString& name)
    {
        const QString path = dir.filePath(name);
        // The hook outlives this call, so it holds its own copy of the path. The name proposed by
        // the view is ignored.
        SetSaveFileNameHook([path](const QString&) { return path; });
        return path;
    }

    Env* env = nullptr;
    CCustStockReceiptView* view = nullptr;
    QTemporaryDir dir;
};

TEST_F(StockReceiptsTest, QuerySendsTheFilterAsTyped)
{
    // No type chosen at start.
    EXPECT_EQ(view->TypeCombo()->currentIndex(), -1);
    // The blanks are deliberate: this view sends both texts untrimmed, unlike the claim code of
    // the registration records view.
    view->CustNoEdit()->setText(QStringLiteral(" 12 "));
    view->CustNameEdit()->setText(QStringLiteral("远山 "));
    // Index 0 is "全部" and sends the same empty type as no choice at all; from 1 on the index
    // itself is sent as text.
    const struct {
        int index; // -1: none chosen
        const char* sent;
    } types[] = { { -1, "" }, { 0, "" }, { 1, "1" }, { 2, "2" } };
    // Number of queries expected so far: 1 to 4 in the loop, 5 with the dated one. The same count
    // at the end proves that nothing else was sent.
    std::size_t sent = 0;
    for (const auto& t : types) {
        view->TypeCombo()->setCurrentIndex(t.index);
        view->QueryButton()->click();
        auto req = LastRequest<pb::CustStockReceiptMsg_Request>(env->business, 13570, ++sent);
        ASSERT_TRUE(req) << t.index;
        EXPECT_EQ(req->receipttype(), t.sent) << t.index;
        // Presence is checked separately, because an unset field also reads as "" and would pass
        // the comparison below.
        EXPECT_TRUE(req->has_timestart() && req->has_timeend());
        EXPECT_EQ(req->timestart(), "");
        EXPECT_EQ(req->othercustno(), " 12 ");
        // Names travel as GBK bytes, so the expected text is converted before comparing.
        EXPECT_EQ(req->othercustname(), Gbk("远山 "));
        EXPECT_EQ(req->custid(), "1042");
        EXPECT_EQ(req->currentpage(), 1);
        EXPECT_EQ(req->showcount(), 12);
    }

    SetDate(view->StartDate(), 2024, 3, 1);
    SetDate(view->EndDate(), 2024, 3, 15);
    view->QueryButton()->click();
    auto req = LastRequest<pb::CustStockReceiptMsg_Request>(env->business, 13570, ++sent);
    ASSERT_TRUE(req);
    EXPECT_EQ(req->timestart(), "2024-03-01");
    EXPECT_EQ(req->timeend(), "2024-03-15");

    // One day after the end date of the 15th. `sent` is not raised here, since this click must not
    // produce a query.
    SetDate(view->StartDate(), 2024, 3, 16);
    view->QueryButton()->click();
    // Exactly one box also means that the five valid queries before raised none.
    ASSERT_EQ(MessageBoxHook::Records().size(), 1u);
    EXPECT_EQ(MessageBoxHook::Records().back().text, QStringLiteral("结算日开始时间不能大于结束时间"));
    EXPECT_EQ(MessageBoxHook::Records().back().icon, QMessageBox::Warning);

    // "清空" resets the filter and sends nothing; the list stays as it is.
    view->ClearButton()->click();
    EXPECT_FALSE(view->StartDate()->IsChecked());
    EXPECT_FALSE(view->EndDate()->IsChecked());
    EXPECT_EQ(view->TypeCombo()->currentText(), QStringLiteral("全部"));
    EXPECT_TRUE(view->CustNoEdit()->text().isEmpty());
    EXPECT_TRUE(view->CustNameEdit()->text().isEmpty());
    // Gives a stray query time to arrive; without the pause the count could be read too early to
    // notice it.
    Pump(50);
    EXPECT_EQ(env->business.frameCount(13570), sent);
}

TEST_F(StockReceiptsTest, RowsPagerAndSelectAll)
{
    Show({}, 0);
    CPagerBar* bar = view->PagerBar();
    // An empty result counts as page 0 of 0, not as page 1.
    EXPECT_EQ(view->PageText(), QStringLiteral("第 0 页  总页数:0  总条数:0"));
    for (QPushButton* b : { bar->FirstButton(), bar->PreviousButton(), bar->NextButton(), bar->LastButton() })
        EXPECT_FALSE(b->isEnabled()) << b->text().toStdString();
    EXPECT_EQ(bar->LastButton()->text(), QStringLiteral("末页"));
    EXPECT_FALSE(view->ViewButton()->isVisible());

    // Nothing to download from an empty list, and nothing said.
    view->DownloadButton()->click();
    // The silence belongs to the empty list only: with rows present but none chosen, both buttons
    // show a message, as the download tests check.
    view->BatchButton()->click();
    EXPECT_TRUE(MessageBoxHook::Records().empty());

    // The page count follows from the total and the page size of 12, not from the rows received:
    // 15 records need 2 pages.
    Show({ "1", "2", "3" }, 15);
    EXPECT_EQ(view->PageText(), QStringLiteral("第 1 页  总页数:2  总条数:15"));
    EXPECT_TRUE(bar->NextButton()->isEnabled());
    EXPECT_FALSE(bar->PreviousButton()->isEnabled());
    CMyListCtrl* list = view->List();
    EXPECT_EQ(list->GetItemText(0, 1), QStringLiteral("1"));
    EXPECT_EQ(list->GetItemText(0, 3), QStringLiteral("转让"));
    EXPECT_EQ(list->GetItemText(0, 7), QStringLiteral("1,234,567.80"));
    EXPECT_EQ(list->GetItemText(2, 8), QStringLiteral("示范债权管理有限公司"));
    EXPECT_TRUE(view->TickedRows().isEmpty());

    // "全选" then unticking it clears every box, those ticked by hand included.
    view->SetRowTicked(1, true);
    EXPECT_EQ(view->TickedRows(), (QList<int> { 1 }));
    view->SelectAllBox()->click();
    EXPECT_EQ(view->TickedRows(), (QList<int> { 0, 1, 2 }));
    view->SelectAllBox()->click();
    EXPECT_TRUE(view->TickedRows().isEmpty());

    // A new page comes unticked.
    view->SelectAllBox()->click();
    Show({ "4" }, 15);
    EXPECT_TRUE(view->TickedRows().isEmpty());
    // The box has to fall back together with the rows; if it stayed checked, the next click would
    // untick instead of selecting the new page.
    EXPECT_FALSE(view->SelectAllBox()->isChecked());
}

TEST_F(StockReceiptsTest, SingleDownloadFindsTheReceiptByItsIdText)
{
    // The leading zeros matter: read as a number, "0042" would become 42 and no longer match. The
    // receipt sits in the second row, so taking the first row would fail too.
    Show({ "7", "0042" }, 2);
    view->DownloadButton()->click();
    ASSERT_EQ(MessageBoxHook::Records().size(), 1u);
    EXPECT_EQ(MessageBoxHook::Records().back().text, QStringLiteral("请选择一笔记录"));

    const std::string bytes = "%PDF-1.4 receipt 0042";
    // Reply and save hook must be in place before the click, which does not return until the tip
    // has ended.
    env->files.setReply(13572, FileReply(bytes));
    const QString saved = SaveTo(QStringLiteral("one.pdf"));
    view->List()->SelectRow(1);
    view->DownloadButton()->click(); // returns once the tip has ended
    auto file = LastRequest<pb::CustAttachDownMsg_Request>(env->files, 13572);
    ASSERT_TRUE(file);
    // The file is asked for with "9", not with the receipt's own id "0042".
    EXPECT_EQ(file->id(), "9");
    EXPECT_EQ(file->filename(), "receipt_0042.pdf");
    EXPECT_EQ(file->originalname(), "0");
    // The file request goes over the files connection, the log entry over the business connection.
    auto log = LastRequest<pb::CustStockReceiptLog_Request>(env->business, 13573);
    ASSERT_TRUE(log);
    EXPECT_EQ(log->receiptid(), "HD0042");
    EXPECT_EQ(log->bizcode(), "2");
    EXPECT_EQ(log->remark(), Gbk("下载回单"));
    EXPECT_EQ(view->LastReceipt().id(), "0042");
    // The file is polled for because it may not be complete when the click returns.
    ASSERT_TRUE(PumpUntil([&] { return qvtest::ReadAll(saved) == QByteArray::fromStdString(bytes); }));
}

TEST_F(StockReceiptsTest, BatchDownloadLogsEachTickedReceiptAndAsksForOneFile)
{
    Show({ "11", "12", "13" }, 3);
    view->List()->SelectRow(1); // a selection alone is not a tick
    view->BatchButton()->click();
    ASSERT_EQ(MessageBoxHook::Records().size(), 1u);
    EXPECT_EQ(MessageBoxHook::Records().back().text, QStringLiteral("请选择至少一笔记录"));
    Pump(50);
    EXPECT_EQ(env->business.frameCount(13573), 0u);

    pb::CustAttachDownBatchMsg_Response batch;
    static const char kZip[] = "PK\x03\x04 two receipts\0end"; // a NUL inside, kept
    // The explicit length drops only the literal's terminator; building the string from the
    // pointer alone would stop at the inner NUL.
    const std::string bytes(kZip, sizeof kZip - 1);
    batch.set_code(static_cast<std::uint32_t>(bytes.size()));
    batch.set_originalname("receipts.zip");
    batch.set_filedata(bytes);
    env->files.setReply(13576, batch.SerializeAsString());
    const QString saved = SaveTo(QStringLiteral("batch.zip"));
    // Ticked in the order 2, 0 while row 1 is still selected: the request must list 11 before 13,
    // in row order, and leave out 12.
    view->SetRowTicked(2, true);
    view->SetRowTicked(0, true);
    view->BatchButton()->click();

    auto req = LastRequest<pb::CustAttachDownBatchMsg_Request>(env->files, 13576);
    ASSERT_TRUE(req);
    ASSERT_EQ(req->cadblist_size(), 2);
    EXPECT_EQ(req->cadblist(0).filename(), "receipt_11.pdf");
    EXPECT_EQ(req->cadblist(1).filename(), "receipt_13.pdf");
    for (const auto& entry : req->cadblist()) {
        EXPECT_EQ(entry.id(), "9");
        EXPECT_EQ(entry.originalname(), "0");
    }
    // Both log frames are awaited before `frames` is read, since they arrive on another connection
    // than the batch request.
    ASSERT_TRUE(env->business.waitForFrame(13573, 5s, 2));
    const auto logs = env->business.frames(13573);
    ASSERT_EQ(logs.size(), 2u);
    const char* numbers[] = { "HD11", "HD13" };
    for (int i = 0; i < 2; ++i) {
        pb::CustStockReceiptLog_Request log;
        ASSERT_TRUE(log.ParseFromString(logs[i].payload));
        EXPECT_EQ(log.receiptid(), numbers[i]);
        EXPECT_EQ(log.remark(), Gbk("批量下载回单"));
        EXPECT_EQ(log.operateuser(), Gbk("上海示范贸易有限公司"));
    }
    EXPECT_EQ(env->business.frameCount(13576), 0u);
    // One batch request replaces the single downloads; a 13572 frame here would mean that the
    // receipts were also fetched one by one.
    EXPECT_EQ(env->files.frameCount(13572), 0u);
    ASSERT_TRUE(PumpUntil([&] { return qvtest::ReadAll(saved) == QByteArray(bytes.data(), int(bytes.size())); }));
}

TEST_F(StockReceiptsTest, FilledViewScreenshot)
{
    env->frame->resize(1280, 760);
    Show({ "1", "2", "3", "4", "5" }, 17);
    // Ticks on rows 1 and 3 and the selection on row 2 keep the two states apart in the picture.
    // The image is saved, not compared.
    view->SetRowTicked(1, true);
    view->SetRowTicked(3, true);
    view->List()->SelectRow(2);
    Pump(20);
    EXPECT_TRUE(view->grab().save(ShotPath(QStringLiteral("ledger_stock_receipts"))));
}

} // namespace

} // namespace stockreceiptstest
