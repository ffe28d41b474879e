// The transfer registration records view against the loopback peer: the query with its
// filter, the rows with their signed amounts and the pager, the electronic contract by
// the registration's source, the receipt download down to the saved file, the export
// request, and a screenshot of the filled view.
#include "TransferTestSupport.h"

#include "frame/CDlgHtml.h"
#include "ledger/transfers/CCustTranferRegView.h"
#include "ui/CListExport.h"
#include "ui/CMyListCtrl.h"
#include "ui/CPagerBar.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTextBrowser>

namespace transferrecordstest {

using namespace transfertest;

namespace {

// `rows` registrations of customer 1042 (the session): even rows given away, odd rows
// received, every third row between two other customers.
pb::MyTransferReg_Response Records(int rows, int total)
{
    pb::MyTransferReg_Response r;
    // The total is set apart from the rows, so that one page can stand for a longer result, such
    // as 12 rows of 13.
    r.mutable_pageinfo()->set_total(total);
    for (int i = 0; i < rows; ++i) {
        auto* b = r.add_transferregbeanlist();
        // The tests derive ids from the row: row 1 is 501, row 3 is 503 and row 11 is 511.
        b->set_id(std::to_string(500 + i));
        b->set_crdcode("ZQ2024" + std::to_string(100 + i));
        // Tested before the even/odd rule, so row 2 belongs to neither side although it is even.
        // Rows 0 to 3 are therefore given away, received, neither, received.
        const bool neither = i % 3 == 2;
        b->set_outcustid(neither ? "7" : i % 2 == 0 ? "1042" : "2088");
        b->set_incustid(neither ? "8" : i % 2 == 0 ? "2088" : "1042");
        b->set_outcustno("C2019" + std::to_string(i));
        b->set_outcustname(Utf8ToGbk("上海示范贸易有限公司"));
        b->set_incustno("C2020" + std::to_string(i));
        b->set_incustname(Utf8ToGbk("杭州远山机械制造有限公司"));
        // Two forms of amount: "1234.5" keeps its single decimal in the list, while the whole
        // number is shown as 1,000,000.00.
        b->set_transferamount(i == 0 ? "1234.5" : "1000000");
        b->set_regdate("2024-03-15 10:20:30");
        // "2" is the source with an electronic contract; the contract test overwrites it to reach
        // the other sources.
        b->set_sourcetype("2");
        b->set_sourceid("SIGN" + std::to_string(i));
        b->set_sourcetypename(Utf8ToGbk("线上"));
        b->set_crdorgname(Utf8ToGbk("示范债权管理有限公司"));
    }
    return r;
}

// The answer to a contract request. A `rescode` other than 0 means refusal and `message` is then
// the text shown; with 0 the page in `html` counts. Both texts go out as GBK.
std::string Contract(std::uint32_t rescode, const char* html, const char* message = "")
{
    pb::MyInContact_Response r;
    r.mutable_responsemsg()->set_rescode(rescode);
    r.mutable_responsemsg()->set_resmsg(Utf8ToGbk(message));
    r.set_myhtml(Utf8ToGbk(html));
    return r.SerializeAsString();
}

std::string ReceiptList(std::vector<pb::CustStockReceiptBean> receipts)
{
    pb::CustStockReceiptMsg_Response r;
    r.mutable_responsemsg()->set_rescode(0); // an empty payload would be dropped before any case
    for (auto& receipt : receipts)
        *r.add_csrblist() = std::move(receipt);
    return r.SerializeAsString();
}

// Environment and view can carry state from one test to the next, so SetUp clears the filter by
// hand. An unchecked date is sent as an empty string, which makes a query without limits the
// starting point.
class TransferRecordsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        env = &StartTransferEnv();
        ResetEnv(*env);
        ASSERT_TRUE(env->frame->SwitchView<CCustTranferRegView>());
        view = qobject_cast<CCustTranferRegView*>(env->frame->GetActiveView());
        ASSERT_TRUE(view);
        view->StartDate()->SetChecked(false);
        view->EndDate()->SetChecked(false);
        view->ClaimCodeEdit()->clear();
    }
    void TearDown() override
    {
        // The hooks go first. Those set by the tests capture local variables of the test body by
        // reference, and these are gone by now; a dialog opened during the waiting below must not
        // reach them.
        SetSaveFileNameHook(nullptr);
        CListExport::SetFileDialogHook(nullptr);
        // The workers must finish while `dir` still exists, because its folder is deleted with the
        // fixture after TearDown.
        FileWorker::WaitForAll(5000);
        Pump(10);
    }
    // Shows page 1 of `total` registrations (12 rows, or fewer).
    void ShowFirstPage(int rows, int total)
    {
        env->business.setReply(13128, Records(rows, total).SerializeAsString());
        // Counted before the query, so that the wait for `before + 1` cannot be met by a frame of
        // an earlier query.
        const std::size_t before = env->business.frameCount(13128);
        // A list left by an earlier test must not pass for the answer.
        view->BeginFill();
        view->EndFill(-1);
        view->OnViewQuery(2846);
        ASSERT_TRUE(env->business.waitForFrame(13128, 5s, before + 1));
        // Rows and total are both awaited, so callers may read the cells and the page text right
        // after the call.
        ASSERT_TRUE(PumpUntil([&] { return view->List()->GetItemCount() == rows && view->Pager().Total() == total; }));
    }
    QString Cell(int row, int column) const { return view->List()->GetItemText(row, column); }

    Env* env = nullptr;
    CCustTranferRegView* view = nullptr;
    QTemporaryDir dir;
};

TEST_F(TransferRecordsTest, QuerySendsTheFilterAndAnInvertedRangeSendsNothing)
{
    // Before any reply the page text is the template's.
    EXPECT_EQ(view->PageText(), QStringLiteral("第 0/0 页   共 0 条   每页 0 条"));

    view->ClaimCodeEdit()->setText(QStringLiteral("  ZQ2024100 "));
    view->OnViewQuery(2846);
    auto req = LastRequest<pb::MyTransferReg_Request>(env->business, 13128);
    ASSERT_TRUE(req);
    // An unset field would read as "" as well; the presence check tells a limit sent empty from
    // one left out.
    EXPECT_TRUE(req->has_datebegin() && req->has_dateend());
    EXPECT_EQ(req->datebegin(), "");
    EXPECT_EQ(req->dateend(), "");
    // The claim code is trimmed before sending, while the receipts view sends its texts with their
    // blanks.
    EXPECT_EQ(req->crdcode(), "ZQ2024100");
    EXPECT_EQ(req->custid(), "1042");
    EXPECT_EQ(req->currentpage(), 1);
    EXPECT_EQ(req->showcount(), 12);

    // Only the end date: the start goes empty, no comparison.
    SetDate(view->EndDate(), 2024, 3, 15);
    view->QueryButton()->click();
    // The 2 asks for the second query, so that the request already examined above is not taken
    // again.
    req = LastRequest<pb::MyTransferReg_Request>(env->business, 13128, 2);
    ASSERT_TRUE(req);
    EXPECT_EQ(req->datebegin(), "");
    EXPECT_EQ(req->dateend(), "2024-03-15");

    // A start after the end: the message, and neither the query nor the export goes.
    SetDate(view->StartDate(), 2024, 3, 16);
    view->QueryButton()->click();
    view->ExportButton()->click();
    // One box from each of the two buttons.
    EXPECT_EQ(MessageBoxHook::Records().size(), 2u);
    for (const auto& box : MessageBoxHook::Records()) {
        EXPECT_EQ(box.text, QStringLiteral("开始日期不能大于结束日期！"));
        EXPECT_EQ(box.icon, QMessageBox::Warning);
    }
    // Leaves time for an unwanted request to arrive. The count stays at 2, the queries sent by the
    // valid filters above.
    Pump(50);
    EXPECT_EQ(env->business.frameCount(13128), 2u);
    EXPECT_EQ(env->business.frameCount(13130), 0u);
}

TEST_F(TransferRecordsTest, RowsCarryTheSignAndTheWidePagerPagesThrough)
{
    // 13 records at 12 a page: a full first page and a second one with a single row.
    ShowFirstPage(12, 13);
    EXPECT_EQ(view->PageText(), QStringLiteral("第 1 页   总页数:2    总条数:13 "));
    EXPECT_EQ(Cell(0, 1), QStringLiteral("1"));
    EXPECT_EQ(Cell(0, 2), QStringLiteral("ZQ2024100"));
    // The rows follow the pattern of Records: row 0 has 1042 as the giver, row 1 as the receiver,
    // and row 2 not at all.
    EXPECT_EQ(Cell(0, 3), QStringLiteral("-1,234.5")); // given away
    EXPECT_EQ(Cell(1, 3), QStringLiteral("+1,000,000.00")); // received
    EXPECT_EQ(Cell(2, 3), QStringLiteral("1,000,000.00")); // neither side
    EXPECT_EQ(Cell(0, 5), QStringLiteral("上海示范贸易有限公司"));
    EXPECT_EQ(Cell(0, 9), QStringLiteral("线上"));
    EXPECT_EQ(Cell(0, 10), QStringLiteral("示范债权管理有限公司"));
    EXPECT_EQ(view->RowId(11), QStringLiteral("511"));

    CPagerBar* bar = view->PagerBar();
    EXPECT_FALSE(bar->JumpButton()->isVisible());
    EXPECT_EQ(bar->LastButton()->text(), QStringLiteral("尾页"));
    // The second page's only row. The reply has to be set before the click that asks for it.
    env->business.setReply(13128, Records(1, 13).SerializeAsString());
    bar->NextButton()->click();
    auto req = LastRequest<pb::MyTransferReg_Request>(env->business, 13128, 2);
    ASSERT_TRUE(req);
    EXPECT_EQ(req->currentpage(), 2);
    // The drop from 12 rows to 1 shows that the answer has been taken in; the page text and the
    // buttons are checked after that.
    ASSERT_TRUE(PumpUntil([&] { return view->List()->GetItemCount() == 1; }));
    EXPECT_EQ(view->PageText(), QStringLiteral("第 2 页   总页数:2    总条数:13 "));
    // On the last page the two forward buttons are off and the two backward ones on.
    EXPECT_FALSE(bar->NextButton()->isEnabled());
    EXPECT_FALSE(bar->LastButton()->isEnabled());
    EXPECT_TRUE(bar->FirstButton()->isEnabled());
    EXPECT_TRUE(bar->PreviousButton()->isEnabled());

    // An empty answer takes the pager from page 2 back to page 0, in the text as well as in the
    // page field.
    ShowFirstPage(0, 0);
    EXPECT_EQ(view->PageText(), QStringLiteral("第 0 页   总页数:0    总条数:0 "));
    EXPECT_EQ(bar->PageEditText(), QStringLiteral("0"));
}

// The same rule as in the sign table of the record rules, here through the whole path: session id,
// query, reply and list cell.
TEST_F(TransferRecordsTest, SignTableForSmallAndSixtyFourBitCustomerIds)
{
    // Each session id against registrations whose ids it may or may not be; the last id
    // of the second table is 9000000000 cut to 32 bits, another customer.
    const struct {
        const char* self;
        const char* ids[4][2]; // OUTCUSTID, INCUSTID
        // Expected signs in row order: given away, received, both sides (the transfer away wins)
        // and neither.
        const char* signs[4];
    } tables[] = {
        { "1001", { { "1001", "2" }, { "2", "1001" }, { "1001", "1001" }, { "2", "3" } }, { "-", "+", "-", "" } },
        { "9000000000",
            { { "9000000000", "2" }, { "2", "9000000000" }, { "9000000000", "9000000000" },
                { "410065408", "410065408" } },
            { "-", "+", "-", "" } },
    };
    // The session is shared with other tests, which expect customer 1042, so the id is put back at
    // the end.
    const std::string kept = env->app->m_loginResponse.custid();
    for (const auto& t : tables) {
        // Changes the session itself: the query must carry this id, and the signs of the answer
        // must be worked out against it.
        env->app->m_loginResponse.set_custid(t.self);
        pb::MyTransferReg_Response reply = Records(4, 4);
        for (int i = 0; i < 4; ++i) {
            reply.mutable_transferregbeanlist(i)->set_outcustid(t.ids[i][0]);
            reply.mutable_transferregbeanlist(i)->set_incustid(t.ids[i][1]);
        }
        env->business.setReply(13128, reply.SerializeAsString());
        // Both tables give four rows. Without emptying the list, the second pass would find the
        // first table's rows and compare them at once.
        view->BeginFill();
        view->EndFill(-1);
        const std::size_t before = env->business.frameCount(13128);
        view->QueryButton()->click();
        auto req = LastRequest<pb::MyTransferReg_Request>(env->business, 13128, before + 1);
        ASSERT_TRUE(req);
        EXPECT_EQ(req->custid(), t.self);
        ASSERT_TRUE(PumpUntil([&] { return view->List()->GetItemCount() == 4; }));
        for (int i = 0; i < 4; ++i) {
            // Records gives the first row its own amount, and only the ids are replaced above, so
            // the texts differ by row while the sign comes from the table.
            const QString amount = i == 0 ? QStringLiteral("1,234.5") : QStringLiteral("1,000,000.00");
            EXPECT_EQ(Cell(i, 3), QString::fromUtf8(t.signs[i]) + amount) << t.self << " row " << i;
        }
    }
    env->app->m_loginResponse.set_custid(kept);
}

TEST_F(TransferRecordsTest, ContractFollowsTheRegistrationsSource)
{
    // No rows: nothing at all.
    ShowFirstPage(0, 0);
    // With an empty list both buttons stay silent; the message about choosing a record needs rows
    // to choose from.
    view->ContractButton()->click();
    view->ReceiptButton()->click();
    EXPECT_TRUE(MessageBoxHook::Records().empty());

    pb::MyTransferReg_Response reply = Records(4, 4);
    // One row for each kind of source: none, two paper ones and an electronic one.
    const char* types[] = { "", "1", "3", "2" };
    for (int i = 0; i < 4; ++i)
        reply.mutable_transferregbeanlist(i)->set_sourcetype(types[i]);
    env->business.setReply(13128, reply.SerializeAsString());
    view->OnViewQuery(2846);
    // The list was empty before this query, so four rows can only come from its answer.
    ASSERT_TRUE(PumpUntil([&] { return view->List()->GetItemCount() == 4; }));

    // No selection.
    view->ContractButton()->click();
    ASSERT_EQ(MessageBoxHook::Records().size(), 1u);
    EXPECT_EQ(MessageBoxHook::Records().back().text, QStringLiteral("请选择一条记录！"));
    EXPECT_EQ(MessageBoxHook::Records().back().icon, QMessageBox::Warning);

    // "", "1" and "3" are answered here; nothing is asked of the server.
    const QString paper
        = QStringLiteral("请查阅对应签署的纸质版债权转让合同，通过柜台办理的债权转让登记无电子版转让合同。");
    const QString expected[] = { QStringLiteral("未找到对应的电子版转让合同。"), paper, paper };
    for (int row = 0; row < 3; ++row) {
        // Cleared for each row, so that the count of 1 below speaks for this click alone.
        MessageBoxHook::Clear();
        view->List()->SelectRow(row);
        view->ContractButton()->click();
        ASSERT_EQ(MessageBoxHook::Records().size(), 1u) << row;
        EXPECT_EQ(MessageBoxHook::Records().back().text, expected[row]) << row;
        EXPECT_EQ(MessageBoxHook::Records().back().icon, QMessageBox::Information) << row;
    }
    Pump(50);
    EXPECT_EQ(env->business.frameCount(13129), 0u);

    // "2": the contract from the server in the viewer with its save button, then the page
    // again.
    env->business.setReply(13129, Contract(0, "<html><body><p>债权转让合同正文</p></body></html>"));
    QString title, html;
    bool saveShown = false;
    // Has to be armed before the click: a modal dialog holds up the test until it is closed.
    // Title, text and button state are read here because the dialog is gone afterwards, and the
    // variables are captured by reference, so they must live until it has run.
    WhenModal<CDlgHtml>([&](CDlgHtml& dlg) {
        title = dlg.windowTitle();
        html = dlg.Browser()->toPlainText();
        saveShown = dlg.ExportButton()->isVisible();
        dlg.reject();
    });
    // Taken before the click, since the view repeats the page query once the contract has been
    // shown.
    const std::size_t queries = env->business.frameCount(13128);
    view->List()->SelectRow(3);
    view->ContractButton()->click();
    auto req = LastRequest<pb::MyInContact_Request>(env->business, 13129);
    ASSERT_TRUE(req);
    // Sign id and registration id both belong to row 3; the request needs the two of them.
    EXPECT_EQ(req->signid(), "SIGN3");
    EXPECT_EQ(req->contacttype(), "1");
    EXPECT_EQ(req->id(), "503");
    // The repeated query follows the dialog, so once it is seen the handler has filled in the
    // values checked below.
    ASSERT_TRUE(PumpUntil([&] { return env->business.frameCount(13128) > queries; }));
    EXPECT_EQ(title, QStringLiteral("债权转让电子合同"));
    EXPECT_EQ(html, QStringLiteral("债权转让合同正文"));
    EXPECT_TRUE(saveShown);
    EXPECT_EQ(view->SourceType(), QStringLiteral("2"));
}

TEST_F(TransferRecordsTest, EmptyOrRefusedContractIsToldAndNothingOpens)
{
    ShowFirstPage(2, 2);
    view->List()->SelectRow(1);
    // Two ways to get no contract: success with an empty page gives the view's own text, and code
    // 5 gives the server's message. The tags in that message must appear as they are, not as
    // formatting.
    const struct {
        std::string reply;
        const char* box;
    } cases[] = {
        { Contract(0, ""), "未找到对应的电子版转让合同。" },
        { Contract(5, "<p>x</p>", "合同<b>不存在</b>"), "合同<b>不存在</b>" },
    };
    for (const auto& c : cases) {
        // The selection on row 1 stays for both cases; only the boxes are cleared, so that the
        // second case cannot pass on the first one's message.
        MessageBoxHook::Clear();
        env->business.setReply(13129, c.reply);
        view->ContractButton()->click();
        ASSERT_TRUE(BoxShown(QString::fromUtf8(c.box))) << c.box;
        EXPECT_EQ(MessageBoxHook::Records().back().icon, QMessageBox::Information);
    }
    Pump(50);
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
    // The single frame is the one from ShowFirstPage.
    EXPECT_EQ(env->business.frameCount(13128), 1u); // no query after a contract not shown
}

TEST_F(TransferRecordsTest, OneReceiptIsDownloadedToTheChosenFile)
{
    ShowFirstPage(3, 3);
    // The file name contains path parts on purpose: it must go back to the server unchanged, while
    // the place of saving comes from the dialog alone.
    env->business.setReply(13577, ReceiptList({ Receipt("0042", "r/../receipt_0042.pdf", "HD2024") }));
    // The explicit length carries the bytes past the inner NUL: 16 characters of text, the three
    // escaped bytes and the literal's own terminator make 20.
    const std::string bytes = std::string("%PDF-1.4 receipt\0\x01\xff", 20);
    env->files.setReply(13572, FileReply(bytes));
    const QString saved = dir.filePath(QStringLiteral("receipt.pdf"));
    QString proposed;
    // Notes the proposed name and answers with a different one, so the two can be checked apart.
    SetSaveFileNameHook([&](const QString& name) {
        proposed = name;
        return saved;
    });

    view->List()->SelectRow(1);
    view->ReceiptButton()->click();
    // The receipt list comes back, the file is asked for under the download tip and saved.
    ASSERT_TRUE(PumpUntil([&] { return qvtest::ReadAll(saved).size() == int(bytes.size()); }));
    auto list = LastRequest<pb::CustStockReceiptMsg_Request>(env->business, 13577);
    ASSERT_TRUE(list);
    // The receipt is looked up by the registration's id, 501 for row 1; its own id becomes known
    // only from the answer.
    EXPECT_EQ(list->bizid(), "501");
    EXPECT_EQ(list->custid(), "1042");

    auto file = LastRequest<pb::CustAttachDownMsg_Request>(env->files, 13572);
    ASSERT_TRUE(file);
    EXPECT_EQ(file->id(), "9");
    EXPECT_EQ(file->filename(), "r/../receipt_0042.pdf");
    EXPECT_EQ(file->originalname(), "0");
    // The file must be asked for on the files connection and not on the business one.
    EXPECT_EQ(env->business.frameCount(13572), 0u);
    auto log = LastRequest<pb::CustStockReceiptLog_Request>(env->business, 13573);
    ASSERT_TRUE(log);
    EXPECT_EQ(log->receiptid(), "HD2024");
    EXPECT_EQ(log->bizcode(), "2");
    EXPECT_EQ(log->remark(), Gbk("下载回单"));
    EXPECT_EQ(log->operateuser(), Gbk("上海示范贸易有限公司"));

    EXPECT_EQ(qvtest::ReadAll(saved), QByteArray(bytes.data(), int(bytes.size())));
    // The dialog is offered "0", the same text as the request's `originalname`, and not the
    // receipt's file name.
    EXPECT_EQ(proposed, QStringLiteral("0"));
    EXPECT_EQ(view->LastReceipt().id(), "0042");
}

// A download starts only for exactly one receipt. With none or two the view shows a message, and
// neither a file request nor a log entry may follow.
TEST_F(TransferRecordsTest, NoneOrSeveralReceiptsAreToldAndNothingIsDownloaded)
{
    ShowFirstPage(3, 3);
    view->List()->SelectRow(0);
    const struct {
        std::string reply;
        const char* box;
    } cases[] = {
        { ReceiptList({}), "未找到对应的电子回单。" },
        { ReceiptList({ Receipt("1", "a.pdf", "N1"), Receipt("2", "b.pdf", "N2") }),
            "该笔转让登记有多张电子回单，请到“电子回单”中下载。" },
    };
    for (const auto& c : cases) {
        MessageBoxHook::Clear();
        env->business.setReply(13577, c.reply);
        view->ReceiptButton()->click();
        ASSERT_TRUE(BoxShown(QString::fromUtf8(c.box))) << c.box;
    }
    Pump(50);
    EXPECT_EQ(env->files.frameCount(13572), 0u);
    EXPECT_EQ(env->business.frameCount(13573), 0u);
}

TEST_F(TransferRecordsTest, ExportAsksForEveryRecordAndLeavesThePageAlone)
{
    // 30 records make three pages, so a third page exists for the check after the export.
    ShowFirstPage(12, 30);
    env->business.setReply(13128, Records(12, 30).SerializeAsString());
    view->PagerBar()->NextButton()->click();
    ASSERT_TRUE(env->business.waitForFrame(13128, 5s, 2));
    // The index counts from 0: 1 is the second page.
    ASSERT_EQ(view->Pager().PageIndex(), 1);

    const QString path = dir.filePath(QStringLiteral("t.xls"));
    QString proposed;
    CListExport::SetFileDialogHook([&](const QString& name) {
        proposed = name;
        return path;
    });
    // The export's answer has a code of its own and a total of 3. Taken for a page of the list, it
    // would shrink the pager to one page and break the step to page 3 below.
    env->business.setReply(13130, Records(3, 3).SerializeAsString());
    view->ClaimCodeEdit()->setText(QStringLiteral(" ZQ "));
    view->ExportButton()->click();
    auto req = LastRequest<pb::MyTransferReg_Request>(env->business, 13130);
    ASSERT_TRUE(req);
    EXPECT_EQ(req->currentpage(), 1);
    // The export asks for everything as a single first page of a million records, whatever page is
    // on screen.
    EXPECT_EQ(req->showcount(), 1000000);
    EXPECT_EQ(req->crdcode(), "ZQ");
    EXPECT_EQ(req->custid(), "1042");
    EXPECT_TRUE(BoxShown(QStringLiteral("成功导出至目录:") + path + QStringLiteral("！")));
    EXPECT_EQ(proposed, QStringLiteral("转让登记记录"));
    EXPECT_TRUE(QFile::exists(path));

    // The page shown stays: the next page after the export is page 3.
    EXPECT_EQ(view->Pager().PageIndex(), 1);
    view->PagerBar()->NextButton()->click();
    // The third list query: first page, second page and now the third. The export added none to
    // this count.
    req = LastRequest<pb::MyTransferReg_Request>(env->business, 13128, 3);
    ASSERT_TRUE(req);
    EXPECT_EQ(req->currentpage(), 3);

    // An export without records ends in a message.
    env->business.setReply(13130, Records(0, 0).SerializeAsString());
    view->ExportButton()->click();
    EXPECT_TRUE(BoxShown(QStringLiteral("没有转让登记记录！")));
}

TEST_F(TransferRecordsTest, FilledViewScreenshot)
{
    env->frame->resize(1280, 760);
    ShowFirstPage(12, 13);
    // Row 1 is selected so that the picture also shows a highlighted row; 13 records give the
    // pager a second page.
    view->List()->SelectRow(1);
    Pump(20);
    EXPECT_TRUE(view->grab().save(ShotPath(QStringLiteral("ledger_transfer_records"))));
}

TEST_F(TransferRecordsTest, EveryCaseIsRegisteredOnce)
{
    // Codes whose answers the views for registrations and receipts wait for. The log request 13573
    // is not among them: these tests set no reply for it.
    for (std::uint32_t code : { 13128u, 13129u, 13130u, 13570u, 13577u, 13572u, 13576u })
        EXPECT_TRUE(Dispatcher::Instance().HasHandler(code)) << code;
    EXPECT_EQ(Dispatcher::Instance().DuplicateRegistrations(), 0u);
}

} // namespace

} // namespace transferrecordstest
