// The holdings view against the loopback peer: the page with its totals and page text,
// the page number kept across switches, the holding detail with its disclosure text, the
// export request, the help page, and the two downloads behind the identity check down to
// the file request on the file connection.
#include "HoldingsTestSupport.h"

#include "app/OpenUrl.h"
#include "files/FileSaving.h"
#include "frame/CDownLoadTipDlg.h"
#include "ledger/confirm/CHoldDetailDlg.h"
#include "ledger/holdings/CViewIamInvestor.h"
#include "login/CLoginDlgEx.h"
#include "net/AppMessage.h"
#include "net/AppMessageIds.h"
#include "security/CCustSettingPwd.h"
#include "ui/CHyperLink2.h"
#include "ui/CListExport.h"
#include "ui/CMyListCtrl.h"
#include "ui/CPagerBar.h"

#include "Common.pb.h"
#include "MyHoldCredit.pb.h"
#include "MyTradeInfo.pb.h"

#include <QFile>
#include <QLineEdit>
#include <QPushButton>

namespace holdingsviewtest {

using namespace holdingstest;
namespace pb = com::quorvel::tc::common::buff;

namespace {

// `rows` is what the page carries and `total` what the server claims to have, so Holdings(12, 13)
// is a full first page with one more holding behind it. Codes and ids count up from the row index:
// row 2 is ZQ2024102 with id 702. Row 0 is the odd one, with a negative frozen amount and a blank
// rate and interest.
pb::CustHoldCrdMsg_Response Holdings(int rows, int total, const char* balance = "1234567")
{
    pb::CustHoldCrdMsg_Response r;
    r.mutable_pageinfo()->set_total(total);
    r.set_holdbalance(balance);
    // Shown as the interest total. The test expects "-1,234.5 元", so this figure is grouped but
    // not padded to two decimals, unlike the holding total.
    r.set_tfloatingpl("-1234.5");
    for (int i = 0; i < rows; ++i) {
        auto* h = r.add_holdcreditbeanlist();
        h->set_id(std::to_string(700 + i));
        h->set_crdcode("ZQ2024" + std::to_string(100 + i));
        h->set_holdamount("1000");
        h->set_frozenamount(i == 0 ? "-2500.5" : "0");
        h->set_canusedmoney("");
        h->set_reviewtime("2024-01-02");
        h->set_backbuydate(Utf8ToGbk("长期有效"));
        h->set_rate(i == 0 ? "" : "6.5");
        h->set_interest(i == 0 ? "" : "12345.6");
    }
    return r;
}

// The server's answer to a password check: 0 accepts, anything else refuses. The refusal text
// differs on purpose from what the dialog shows, which is its own wording about the transfer
// password.
std::string Verdict(std::uint32_t rescode)
{
    pb::CheckTradePwdMsg_Response r;
    r.mutable_responsemsg()->set_rescode(rescode);
    if (rescode)
        r.mutable_responsemsg()->set_resmsg(Utf8ToGbk("密码错误"));
    return r.SerializeAsString();
}

// The reply that names the file to fetch. It reuses the holdings message and carries the name in
// `annualrate`; the view is expected to pass that name on in its request on the file connection.
std::string FileAnswer(const char* name)
{
    pb::CustHoldCrdMsg_Response r;
    r.set_annualrate(name);
    return r.SerializeAsString();
}

// The file itself as the file connection returns it. The original name "2" is what the save dialog
// is offered, independent of the name the file was requested by.
std::string FileData()
{
    pb::CustAttachDownMsg_Response r;
    r.set_code(1);
    r.set_originalname("2");
    r.set_filedata("%PDF-1.4 certificate");
    return r.SerializeAsString();
}

class HoldingsViewTest : public ::testing::Test {
protected:
    // The environment is started once per program and shared by the tests, so recorded boxes,
    // frames, scripted replies and shown pages are emptied here. Without that, frame counts such
    // as "exactly one request" would include those of earlier tests.
    void SetUp() override
    {
        env = &StartHoldingsEnv();
        MessageBoxHook::Clear();
        env->business.clearFrames();
        env->business.clearReplies();
        env->files.clearFrames();
        env->files.clearReplies();
        HtmlShown().clear();
        ASSERT_TRUE(env->frame->SwitchView<CViewIamInvestor>());
        view = qobject_cast<CViewIamInvestor*>(env->frame->GetActiveView());
        ASSERT_TRUE(view);
        // The view keeps its page number across switches, so a test that ended on page 2 would
        // make the next one start there.
        view->Pager().SetPageIndex(0);
    }
    // The hooks capture locals of the test body, which no longer exist at this point, so they are
    // removed first. The wait then lets running file work finish before the fixture's temporary
    // folder is deleted with the fixture.
    void TearDown() override
    {
        SetSaveFileNameHook(nullptr);
        SetOpenUrlHook(nullptr);
        CListExport::SetFileDialogHook(nullptr);
        FileWorker::WaitForAll(5000);
        Pump(10);
    }
    // Shows page 1 of 13 holdings.
    void ShowFirstPage()
    {
        // The reply is scripted before the query goes out, because the peer answers as soon as the
        // request arrives.
        env->business.setReply(13014, Holdings(12, 13).SerializeAsString());
        view->OnViewQuery(2805);
        ASSERT_TRUE(PumpUntil([&] { return view->List()->GetItemCount() == 12; }));
    }
    // Types `password` into the identity check when it opens and confirms it.
    void AnswerIdentityCheck(const QString& password)
    {
        // Has to be called before the click that opens the check, since that click does not return
        // until the dialog is closed. The password is captured by value because the callback runs
        // after this function has returned.
        WhenModal<CCustSettingPwd>([password](CCustSettingPwd& dlg) {
            dlg.PasswordEdit()->setText(password);
            dlg.OkButton()->click();
        });
    }

    Env* env = nullptr;
    CViewIamInvestor* view = nullptr;
    QTemporaryDir dir;
};

TEST_F(HoldingsViewTest, FirstPageShowsTotalsRowsAndThePageText)
{
    ShowFirstPage();
    auto req = LastRequest<pb::CustHoldCrdMsg_Request>(env->business, 13014);
    ASSERT_TRUE(req);
    EXPECT_EQ(req->showcount(), 12);
    EXPECT_EQ(req->currentpage(), 1);
    EXPECT_EQ(req->custno(), "C20190001");

    EXPECT_EQ(view->HoldingTotal()->text(), QStringLiteral("1,234,567.00 元"));
    EXPECT_EQ(view->InterestTotal()->text(), QStringLiteral("-1,234.5 元"));
    // 13 holdings at 12 a page give 2 pages. On page 1 of 2 only the forward buttons are enabled.
    EXPECT_EQ(view->PageText(), QStringLiteral("第 1 页   总页数:2   总条数:13"));
    EXPECT_TRUE(view->PagerBar()->NextButton()->isEnabled());
    EXPECT_TRUE(view->PagerBar()->LastButton()->isEnabled());
    EXPECT_FALSE(view->PagerBar()->FirstButton()->isEnabled());
    EXPECT_FALSE(view->PagerBar()->PreviousButton()->isEnabled());

    // Column 1 holds the row number; the data columns are addressed relative to FirstDataColumn(),
    // so the test does not depend on where they begin.
    const int c = view->FirstDataColumn();
    const QStringList row0 { view->List()->GetItemText(0, 1), view->List()->GetItemText(0, c),
        view->List()->GetItemText(0, c + 1), view->List()->GetItemText(0, c + 2), view->List()->GetItemText(0, c + 3),
        view->List()->GetItemText(0, c + 4), view->List()->GetItemText(0, c + 5), view->List()->GetItemText(0, c + 6),
        view->List()->GetItemText(0, c + 7) };
    // Blank values differ by column: the usable amount and the rate show 0.00, the interest stays
    // empty. "-2500.5" is grouped but keeps its single decimal. The exported workbook has other
    // rules, with a blank rate left blank and the frozen amount written as -2500.50.
    EXPECT_EQ(row0,
        (QStringList { QStringLiteral("1"), QStringLiteral("ZQ2024100"), QStringLiteral("1,000.00"),
            QStringLiteral("-2,500.5"), QStringLiteral("0.00"), QStringLiteral("2024-01-02"),
            QStringLiteral("长期有效"), QStringLiteral("0.00"), QString() }));
    EXPECT_EQ(view->List()->GetItemText(1, c + 6), QStringLiteral("6.5"));
    EXPECT_EQ(view->List()->GetItemText(1, c + 7), QStringLiteral("12,345.6"));
    EXPECT_EQ(view->RowId(0), QStringLiteral("700"));

    // A total the server groups itself is not grouped twice.
    env->business.setReply(13014, Holdings(12, 13, "1,234,567").SerializeAsString());
    view->RefreshButton()->click();
    // SetUp cleared the frames, so the count of 2 is the first page plus this refresh.
    ASSERT_TRUE(PumpUntil([&] { return env->business.frameCount(13014) == 2; }));
    // The frame count rises when the request arrives, before the reply has been shown. The
    // expected total is the same text as before, so there is no change to wait for and a short
    // pump stands in.
    Pump(50);
    EXPECT_EQ(view->HoldingTotal()->text(), QStringLiteral("1,234,567.00 元"));

    view->resize(1180, 640);
    EXPECT_TRUE(view->grab().save(ShotPath(QStringLiteral("ledger_holdings"))));
}

TEST_F(HoldingsViewTest, PageNumberIsKeptAcrossSwitchesAndLastWithoutPagesAsksPageOne)
{
    ShowFirstPage();
    view->PagerBar()->NextButton()->click();
    // The last argument follows the number of 13014 requests made so far in this test: the first
    // page, then this one. It keeps the check from reading the earlier request, which asked for
    // page 1.
    auto req = LastRequest<pb::CustHoldCrdMsg_Request>(env->business, 13014, 2);
    ASSERT_TRUE(req);
    EXPECT_EQ(req->currentpage(), 2);
    EXPECT_EQ(view->PageNumber(), 2);
    // The same call that loaded page 1 in ShowFirstPage now asks for page 2, because the number
    // comes from the pager and not from the query.
    view->OnViewQuery(2805);
    req = LastRequest<pb::CustHoldCrdMsg_Request>(env->business, 13014, 3);
    ASSERT_TRUE(req);
    EXPECT_EQ(req->currentpage(), 2);

    // An error reply: no rows, totals 0.00 元, page 0 of 0; "尾页" then asks page 1.
    pb::CustHoldCrdMsg_Response refused;
    refused.mutable_responsemsg()->set_rescode(9);
    env->business.setReply(13014, refused.SerializeAsString());
    view->RefreshButton()->click();
    // Both the emptied list and the page text are waited for, so that the totals are read only
    // once the error reply has been shown completely.
    ASSERT_TRUE(PumpUntil([&] { return view->List()->GetItemCount() == 0; }));
    ASSERT_TRUE(PumpUntil([&] { return view->PageText() == QStringLiteral("第 0 页   总页数:0   总条数:0"); }));
    EXPECT_EQ(view->HoldingTotal()->text(), QStringLiteral("0.00 元"));
    // Called directly instead of through the button, so the check does not depend on the button
    // being enabled with no pages. The last page of zero pages must become 1, not 0. This is the
    // fifth request: first page, next, query, refresh, last.
    view->PagerBar()->OnLast();
    req = LastRequest<pb::CustHoldCrdMsg_Request>(env->business, 13014, 5);
    ASSERT_TRUE(req);
    EXPECT_EQ(req->currentpage(), 1);
}

TEST_F(HoldingsViewTest, DoubleClickOpensTheHoldingDetailAndItsDisclosureText)
{
    ShowFirstPage();
    // The detail reply carries the code of row 1 (100 + 1). The same code is checked in the
    // request and in the opened dialog, so both directions are covered.
    pb::CustHoldDetailMsg_Response detail;
    detail.mutable_holddetail()->set_crdcode("ZQ2024101");
    env->business.setReply(13045, detail.SerializeAsString());
    pb::CrdDisclosureMsg_Response disclosure;
    disclosure.set_myhtml(Utf8ToGbk("<p>凭证信息</p>"));
    env->business.setReply(13735, disclosure.SerializeAsString());
    QString shownCode;
    // The callback runs while the detail dialog is modal. It pumps events itself until the
    // disclosure text has arrived, and only then closes the dialog, so the text is shown while the
    // detail is still open.
    WhenModal<CHoldDetailDlg>([&](CHoldDetailDlg& dlg) {
        shownCode = QString::fromStdString(dlg.Detail().holddetail().crdcode());
        // The disclosure text asked for while the detail is open comes to the view.
        dlg.RequestDisclosure();
        EXPECT_TRUE(PumpUntil([] { return !HtmlShown().empty(); }));
        dlg.accept();
    });
    view->RequestHoldDetail(1);
    auto req = LastRequest<pb::CustHoldDetailMsg_Request>(env->business, 13045);
    ASSERT_TRUE(req);
    EXPECT_EQ(req->crdcode(), "ZQ2024101");
    EXPECT_EQ(req->custno(), "C20190001");
    // The detail dialog opens only after its reply has arrived, so the test waits for what the
    // callback leaves behind before comparing it.
    ASSERT_TRUE(PumpUntil([&] { return !shownCode.isEmpty() && !HtmlShown().empty(); }));
    EXPECT_EQ(shownCode, QStringLiteral("ZQ2024101"));
    EXPECT_EQ(HtmlShown().front().first, QStringLiteral("应收账款债权凭证（合同）信息"));
    EXPECT_EQ(HtmlShown().front().second, QStringLiteral("<p>凭证信息</p>"));
}

TEST_F(HoldingsViewTest, AssetCertificateAfterThePasswordDownloadsOnTheFileConnection)
{
    ShowFirstPage();
    // Three answers in the order they are needed: the password verdict, the name of the file, both
    // on the business connection, and then the file's bytes on the file connection.
    env->business.setReply(13731, Verdict(0));
    env->business.setReply(13575, FileAnswer("cert/../asset_1042.pdf"));
    env->files.setReply(13572, FileData());
    const QString saved = dir.filePath(QStringLiteral("asset.pdf"));
    QString proposed;
    // Stands in for the save dialog: it records the proposed name and returns a path in the test's
    // own folder, so no dialog opens.
    SetSaveFileNameHook([&](const QString& name) {
        proposed = name;
        return saved;
    });

    AnswerIdentityCheck(QStringLiteral("Trade#2024"));
    view->CertificateButton()->click();
    // The click returns only once the identity check has closed, so the pointer can be tested
    // straight away without pumping.
    EXPECT_EQ(view->IdentityDialog(), nullptr); // accepted and closed

    auto check = LastRequest<pb::CheckTradePwdMsg_Request>(env->business, 13731);
    ASSERT_TRUE(check);
    EXPECT_EQ(check->custid(), 1042u);
    auto req = LastRequest<pb::CustHoldCrdMsg_Request>(env->business, 13575);
    ASSERT_TRUE(req);
    EXPECT_EQ(req->custid(), "1042");
    // The asset certificate covers the customer as a whole. Its request reuses the holdings
    // message but must leave the holding code and the paging fields unset, not just empty or zero.
    EXPECT_FALSE(req->has_crdcode());
    EXPECT_FALSE(req->has_showcount());
    EXPECT_FALSE(req->has_currentpage());

    auto file = LastRequest<pb::CustAttachDownMsg_Request>(env->files, 13572);
    ASSERT_TRUE(file);
    EXPECT_EQ(file->id(), "9");
    // The name goes back to the server exactly as it was received, path parts included. The name
    // offered for saving comes from the file reply instead, and is "2".
    EXPECT_EQ(file->filename(), "cert/../asset_1042.pdf");
    EXPECT_EQ(file->originalname(), "2");
    // The download must not be sent on the business connection as well, and further down code
    // 13574, the voucher's request, must not have been used.
    EXPECT_EQ(env->business.frameCount(13572), 0u);
    ASSERT_TRUE(PumpUntil([&] { return QFile::exists(saved); }));
    EXPECT_EQ(proposed, QStringLiteral("2"));
    EXPECT_EQ(env->business.frameCount(13574), 0u);
}

TEST_F(HoldingsViewTest, WrongPasswordKeepsTheCheckOpenAndCancelSendsNothing)
{
    ShowFirstPage();
    env->business.setReply(13731, Verdict(1));
    // Everything is checked from inside the open dialog: after the refusal it is still visible,
    // the password field is emptied for another try, and the view still points to this dialog.
    // Only then is it cancelled.
    WhenModal<CCustSettingPwd>([this](CCustSettingPwd& dlg) {
        dlg.PasswordEdit()->setText(QStringLiteral("wrong"));
        dlg.OkButton()->click();
        ASSERT_TRUE(BoxShown(QStringLiteral("输入的转让密码有误，请重新输入。")));
        EXPECT_TRUE(dlg.isVisible());
        EXPECT_TRUE(dlg.PasswordEdit()->text().isEmpty());
        EXPECT_EQ(view->IdentityDialog(), &dlg);
        dlg.CancelButton()->click();
    });
    view->CertificateButton()->click();
    Pump(50);
    // One password check and no certificate request: the refusal did not lead on to the download,
    // and cancelling did not send a second check.
    EXPECT_EQ(env->business.frameCount(13731), 1u);
    EXPECT_EQ(env->business.frameCount(13575), 0u);
    EXPECT_EQ(view->IdentityDialog(), nullptr);
}

TEST_F(HoldingsViewTest, VoucherNeedsARowAndAsksForThatHoldingsCode)
{
    ShowFirstPage();
    // No row: the message, and no identity check (a check opened would be closed here
    // and counted).
    bool opened = false;
    // If a check did open, the click below would stay inside it; this timer would then close it
    // and set the flag, so the test fails instead of hanging.
    QTimer::singleShot(100, [&] {
        if (auto* d = qobject_cast<CCustSettingPwd*>(QApplication::activeModalWidget())) {
            opened = true;
            d->reject();
        }
    });
    view->List()->clearSelection();
    view->VoucherButton()->click();
    EXPECT_TRUE(HasBox(QStringLiteral("请选择一笔待操作记录！")));
    EXPECT_EQ(MessageBoxHook::Records().back().icon, QMessageBox::Information);
    // Longer than the timer's 100 ms, so the timer has fired before `opened` is read.
    Pump(200);
    EXPECT_FALSE(opened);

    // Row 2 chosen; the list refreshed while the check is open must not change the code.
    env->business.setReply(13731, Verdict(0));
    env->business.setReply(13574, FileAnswer("vouchers/voucher_ZQ2024102.pdf"));
    pb::CustAttachDownMsg_Response data;
    data.ParseFromString(FileData());
    data.set_originalname("../vouchers/voucher_ZQ2024102.pdf"); // reduced before it is proposed
    env->files.setReply(13572, data.SerializeAsString());
    QString proposed;
    SetSaveFileNameHook([&](const QString& name) {
        proposed = name;
        return dir.filePath(QStringLiteral("voucher.pdf"));
    });
    // Row 2 holds ZQ2024102 on the page loaded by ShowFirstPage.
    view->List()->SelectRow(2);
    // While the password is being typed the list is replaced by three rows whose row 2 is
    // ZQ-OTHER. The request must still carry ZQ2024102, so the code has to be taken when the
    // button is pressed, not after the check.
    WhenModal<CCustSettingPwd>([this](CCustSettingPwd& dlg) {
        pb::CustHoldCrdMsg_Response other = Holdings(3, 3);
        other.mutable_holdcreditbeanlist(2)->set_crdcode("ZQ-OTHER");
        view->FillList(other);
        dlg.PasswordEdit()->setText(QStringLiteral("Trade#2024"));
        dlg.OkButton()->click();
    });
    view->VoucherButton()->click();
    auto req = LastRequest<pb::CustHoldCrdMsg_Request>(env->business, 13574);
    ASSERT_TRUE(req);
    EXPECT_EQ(req->custid(), "1042");
    EXPECT_EQ(req->crdcode(), "ZQ2024102");
    auto file = LastRequest<pb::CustAttachDownMsg_Request>(env->files, 13572);
    ASSERT_TRUE(file);
    // The voucher is fetched with id 11 and the server's name in both name fields, whereas the
    // asset certificate uses id 9 and the original name "2".
    EXPECT_EQ(file->id(), "11");
    EXPECT_EQ(file->filename(), "vouchers/voucher_ZQ2024102.pdf");
    EXPECT_EQ(file->originalname(), "vouchers/voucher_ZQ2024102.pdf");
    ASSERT_TRUE(PumpUntil([&] { return QFile::exists(dir.filePath(QStringLiteral("voucher.pdf"))); }));
    // Only the last part of the server's name is offered for saving; the leading "../vouchers/" is
    // dropped.
    EXPECT_EQ(proposed, QStringLiteral("voucher_ZQ2024102.pdf"));
}

TEST_F(HoldingsViewTest, RefusedAssetCertificateShowsTheServerText)
{
    ShowFirstPage();
    pb::CustHoldCrdMsg_Response refused;
    refused.mutable_responsemsg()->set_rescode(3);
    refused.mutable_responsemsg()->set_resmsg(Utf8ToGbk("资产证明暂不可用"));
    // The password is accepted, so the refusal comes from the certificate request itself and its
    // text is shown as the server sent it.
    env->business.setReply(13731, Verdict(0));
    env->business.setReply(13575, refused.SerializeAsString());
    AnswerIdentityCheck(QStringLiteral("Trade#2024"));
    view->CertificateButton()->click();
    ASSERT_TRUE(BoxShown(QStringLiteral("资产证明暂不可用")));
    EXPECT_EQ(MessageBoxHook::Records().back().icon, QMessageBox::Warning);
    // Gives a wrongly sent file request time to arrive before the count is compared with zero.
    Pump(50);
    EXPECT_EQ(env->files.frameCount(13572), 0u);
}

TEST_F(HoldingsViewTest, ExportAsksForEveryHoldingAndHelpOpensTheCostPage)
{
    const QString path = dir.filePath(QStringLiteral("h.xls"));
    CListExport::SetFileDialogHook([&](const QString&) { return path; });
    env->business.setReply(13035, Holdings(2, 2).SerializeAsString());
    view->ExportButton()->click();
    auto req = LastRequest<pb::CustHoldCrdMsg_Request>(env->business, 13035);
    ASSERT_TRUE(req);
    EXPECT_EQ(req->custno(), "C20190001");
    // Leaving both paging fields unset is what makes this a request for all holdings instead of
    // one page.
    EXPECT_FALSE(req->has_showcount());
    EXPECT_FALSE(req->has_currentpage());
    EXPECT_TRUE(BoxShown(QStringLiteral("成功导出至目录:") + path + QStringLiteral("！")));

    // With no holdings the view reports that there is nothing to export, in place of the success
    // text with the path.
    env->business.setReply(13035, Holdings(0, 0).SerializeAsString());
    view->ExportButton()->click();
    EXPECT_TRUE(BoxShown(QStringLiteral("没有债权持有明细记录！")));

    QString opened;
    // Records the address instead of starting a browser. The hook refers to a local and is removed
    // in TearDown.
    SetOpenUrlHook([&](const QUrl& u) { opened = u.toString(); });
    view->OnHelpLink();
    EXPECT_EQ(opened, CLoginDlgEx::WebHost() + QStringLiteral("/help/cost.shtml"));
    EXPECT_EQ(view->HelpLink()->text(), QStringLiteral("成本和盈亏计算方法"));
}

TEST_F(HoldingsViewTest, EveryCaseIsRegisteredOnce)
{
    // Each code the holdings replies use needs a handler, or its answers would not be delivered.
    // The duplicate count is for the whole dispatcher, so a clash with a code registered by the
    // ledger, core or security replies fails here too.
    for (std::uint32_t code : HoldingsReplyCodes())
        EXPECT_TRUE(Dispatcher::Instance().HasHandler(code)) << code;
    EXPECT_EQ(Dispatcher::Instance().DuplicateRegistrations(), 0u);
}

} // namespace

} // namespace holdingsviewtest
