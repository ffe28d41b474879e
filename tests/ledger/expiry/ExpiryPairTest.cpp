// The guaranteed transferee's page against the loopback peer: the claims request and its
// checks, the settlements request in the claims' form, the escrow-account dialogs (request,
// header ids, paging, page jump, Esc, replies after closing), screenshots, and the table of
// every reply code of the security and ledger windows.
#include "ExpiryTestSupport.h"

#include "ledger/expiry/CExpireMyIsSecTFView.h"
#include "ledger/expiry/CExpireSecSetChangeDlg.h"
#include "ledger/expiry/CExpireSecSetDetailDlg.h"
#include "ledger/expiry/CExpireSecSettleView.h"
#include "security/SecurityReplies.h"
#include "support/AccessibleNames.h"
#include "support/PushAndWait.h"
#include "ui/CCheckableDateEdit.h"
#include "ui/CMyListCtrl.h"
#include "ui/CPagerBar.h"

#include <QCheckBox>
#include <QDateTime>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

namespace expirypairtest {

using namespace expirytest;

namespace {

// The fixture calls this before each test, and the reply-code test calls it again. The static flag
// makes sure that the two page templates are added once per process.
Env& StartPairEnv()
{
    static bool added = false;
    Env& env = StartExpiryEnv();
    if (!added) {
        added = true;
        env.app->AddDocTemplate(2850, QStringLiteral("CExpireMyIsSecTFView"));
        env.app->AddDocTemplate(2851, QStringLiteral("CExpireSecSettleView"));
    }
    return env;
}

// A picker counts in a query just while it is ticked, so the helper ticks it as well as setting
// the date.
void Tick(CCheckableDateEdit* p, int y, int m, int d)
{
    p->SetChecked(true);
    p->SetDateTime(QDateTime(QDate(y, m, d), QTime(0, 0)));
}

// One settlement per id, all with the same figures, so a test can tell rows apart by id alone. The
// total equals the number of ids; an empty list still carries page info, with total 0.
CExpireSecSettleView::Reply Settlements(const std::vector<std::string>& ids)
{
    CExpireSecSettleView::Reply r;
    r.mutable_pageinfo()->set_total(static_cast<int>(ids.size()));
    for (const std::string& id : ids) {
        auto* b = r.add_expiresecsettlelist();
        b->set_id(id);
        b->set_sttltime("2024-03-01 18:00:00");
        b->set_guanum("3");
        b->set_guaamount("300000");
        b->set_holdnum("1");
        b->set_holdamount("100000.5");
        b->set_accountbalance("200000");
        b->set_bankname(Utf8ToGbk("示范银行上海分行"));
    }
    return r;
}

// The values differ from field to field, so a value placed in the wrong control shows up in the
// checks. The figures also agree with each other: 1300000 - 2000 = 1298000.
pb::ExpireSecSettleBean Header()
{
    pb::ExpireSecSettleBean h;
    h.set_guacustname(Utf8ToGbk("上海示范贸易有限公司"));
    h.set_guacustno("C20190001");
    h.set_guacusttel("021-5555");
    h.set_guacustmobtile("13800000000");
    h.set_bankname(Utf8ToGbk("示范银行"));
    h.set_banktel("95555");
    h.set_guanum("13");
    h.set_guaamount("1300000");
    h.set_holdnum("2");
    h.set_holdamount("2000");
    h.set_accountbalance("1298000");
    h.set_sttltime("2024-03-01 18:00:00");
    return h;
}

class ExpiryPairTest : public ::testing::Test {
protected:
    // Boxes, frames and replies left by an earlier test are cleared before the views are switched,
    // because the tests count requests from here. Page 2851 is opened first so that the
    // settlements view exists, then 2850, and both views are queried. Each test therefore starts
    // with one claims request already sent.
    void SetUp() override
    {
        env = &StartPairEnv();
        MessageBoxHook::Clear();
        env->business.clearFrames();
        env->business.clearReplies();
        ASSERT_TRUE(env->frame->SwitchViewById(2851));
        settle = env->app->GetViewOfClass<CExpireSecSettleView>();
        ASSERT_TRUE(env->frame->SwitchViewById(2850));
        claims = env->app->GetViewOfClass<CExpireMyIsSecTFView>();
        ASSERT_TRUE(claims && settle);
        // What the main frame's switch to page 2850 does: both panes from page 1.
        claims->OnViewQuery(2850);
        settle->OnViewQuery(2850);
    }

    Env* env = nullptr;
    CExpireMyIsSecTFView* claims = nullptr;
    CExpireSecSettleView* settle = nullptr;
};

TEST_F(ExpiryPairTest, SwitchAsksForClaimsThenSettlementsInTheClaimsForm)
{
    auto c = LastRequest<CExpireMyIsSecTFView::Request>(env->business, 13556);
    ASSERT_TRUE(c);
    EXPECT_EQ(c->isstock(), "1");
    EXPECT_EQ(c->currentpage(), 1);
    EXPECT_EQ(c->showcount(), 12);
    EXPECT_EQ(c->custid(), "1042");
    EXPECT_TRUE(c->has_crdcode());
    // Joining the four dates checks in one go that they are all empty, as no picker is ticked yet.
    EXPECT_EQ(c->startcrdexpiredate() + c->endcrdexpiredate() + c->starttimestart() + c->starttimeend(), "");

    Tick(settle->StartPicker(), 2024, 3, 1);
    Tick(settle->EndPicker(), 2024, 3, 15);
    settle->QueryButton()->click();
    // The first 13557 request came from SetUp; the 2 asks for the one caused by the click.
    auto s = LastRequest<CExpireSecSettleView::Request>(env->business, 13557, 2);
    ASSERT_TRUE(s);
    // This tests presence, not emptiness: the settlements request shares the claims' message but
    // must leave the claim code out entirely, whereas the claims request above sends the field
    // even when it is blank.
    EXPECT_FALSE(s->has_crdcode()); // field 4
    EXPECT_EQ(s->startcrdexpiredate(), "2024-03-01"); // field 5
    EXPECT_EQ(s->endcrdexpiredate(), "2024-03-15"); // field 6
    EXPECT_EQ(s->custid(), "1042");
    EXPECT_EQ(s->currentpage(), 1);

    settle->ExportButton()->click();
    auto e = LastRequest<CExpireSecSettleView::Request>(env->business, 13560);
    ASSERT_TRUE(e);
    // The export leaves out both paging fields, so it isn't tied to the page on screen, yet it
    // keeps the date filter of the query.
    EXPECT_FALSE(e->has_showcount());
    EXPECT_FALSE(e->has_currentpage());
    EXPECT_FALSE(e->has_crdcode());
    EXPECT_EQ(e->startcrdexpiredate(), "2024-03-01");
}

TEST_F(ExpiryPairTest, ClaimsChecksDueDatesFirstAndSendsStockOnlyWhenTicked)
{
    ASSERT_TRUE(LastRequest<CExpireMyIsSecTFView::Request>(env->business, 13556));
    // Both ranges are reversed at once. The first click must complain about the due dates alone,
    // which fixes the order of the checks and shows that the first failure ends them.
    Tick(claims->DueStart(), 2024, 5, 2);
    Tick(claims->DueEnd(), 2024, 5, 1);
    Tick(claims->PromiseStart(), 2024, 5, 2);
    Tick(claims->PromiseEnd(), 2024, 5, 1);
    claims->QueryButton()->click();
    // Without its end the due range is open and passes, so the second click gets as far as the
    // promise dates and reports those.
    claims->DueEnd()->SetChecked(false);
    claims->QueryButton()->click();
    ASSERT_EQ(MessageBoxHook::Records().size(), 2u);
    EXPECT_EQ(MessageBoxHook::Records().at(0).text, QStringLiteral("债权到期日开始时间不能大于结束时间"));
    EXPECT_EQ(MessageBoxHook::Records().at(1).text, QStringLiteral("承诺日期开始时间不能大于结束时间"));

    claims->PromiseStart()->SetChecked(false);
    claims->StockOnly()->setChecked(false);
    // The surrounding spaces are there to show that the code is sent exactly as typed.
    claims->CodeEdit()->setText(QStringLiteral(" A1 "));
    claims->QueryButton()->click();
    auto c = LastRequest<CExpireMyIsSecTFView::Request>(env->business, 13556, 2);
    ASSERT_TRUE(c);
    EXPECT_FALSE(c->has_isstock());
    EXPECT_EQ(c->crdcode(), " A1 ");
    EXPECT_EQ(c->startcrdexpiredate(), "2024-05-02");
    EXPECT_EQ(c->endcrdexpiredate(), "");
    EXPECT_EQ(c->starttimestart(), "");
    EXPECT_EQ(c->starttimeend(), "2024-05-01");
    // One request from SetUp plus the last click makes 2; the two refused clicks sent nothing.
    EXPECT_EQ(env->business.frameCount(13556), 2u);

    CExpireMyIsSecTFView::Reply r;
    // With 12 rows to a page, 13 claims need 2 pages, as the page text must say. The totals aren't
    // set in this reply, so the count stays blank and the amount reads --.
    r.mutable_pageinfo()->set_total(13);
    r.add_expireseccrdlist()->set_crdamount("1234.5");
    ASSERT_TRUE(qvtest::PushAndWait(env->business, 13556, r.SerializeAsString()));
    EXPECT_EQ(
        claims->PageText(), QStringLiteral("合计：债权数量：  债权数额(元):--\r\n\r\n第 1 页  总页数:2  总条数:13"));
    EXPECT_EQ(claims->List()->item(0, 3)->text(), QStringLiteral("1,234.50"));
}

TEST_F(ExpiryPairTest, DetailButtonsNeedASelectedSettlementAndKeepItsIdText)
{
    // Empty list: nothing at all.
    ASSERT_TRUE(qvtest::PushAndWait(env->business, 13557, Settlements({}).SerializeAsString()));
    // With no rows at all the click is silently ignored; the message about selecting a record
    // belongs to a filled list without a selection, which is tested next.
    settle->DetailButton()->click();
    EXPECT_TRUE(MessageBoxHook::Records().empty());

    ASSERT_TRUE(qvtest::PushAndWait(env->business, 13557, Settlements({ "15", "A7" }).SerializeAsString()));
    // Makes sure that no row is selected, whatever filling the list did to the selection.
    settle->List()->clearSelection();
    settle->ChangeButton()->click();
    EXPECT_TRUE(HasBox(QStringLiteral("请选择一笔记录")));

    // A7 is not a number, so it would be lost if the id were converted on its way from the row to
    // the request.
    for (int row : { 0, 1 }) {
        const std::string expect = row == 0 ? "15" : "A7";
        settle->List()->SelectRow(row);
        env->business.clearFrames();
        // Set inside the callback and tested afterwards: if the dialog never opened, the checks in
        // the callback would be skipped and the test would pass without them.
        bool checked = false;
        // The callback has to be in place before the click, because the click doesn't return until
        // the modal dialog is closed, which the callback does with reject().
        WhenModal<CExpireSecSetChangeDlg>([&](CExpireSecSetChangeDlg& dlg) {
            auto req = LastRequest<pb::ExpireSecSettleChangeMsg_Request>(env->business, 13559);
            EXPECT_TRUE(req);
            if (req) {
                EXPECT_EQ(req->dailyid(), expect);
                EXPECT_FALSE(req->has_custid());
                EXPECT_EQ(req->currentpage(), 1);
                EXPECT_EQ(req->showcount(), 12);
            }
            // The view exposes the dialog just while it is open; after the click returns the
            // pointer must be null again, so that later replies have no closed dialog to reach.
            EXPECT_EQ(settle->ChangeDialog(), &dlg);
            checked = true;
            dlg.reject();
        });
        settle->ChangeButton()->click();
        EXPECT_TRUE(checked) << row;
        EXPECT_EQ(settle->ChangeDialog(), nullptr);
    }
    // A reply for the closed dialog is dropped.
    pb::ExpireSecSettleChangeMsg_Response late;
    *late.mutable_expiresecsettleinfo() = Header();
    // The reply still arrives through the registered handler, which must cope with having no open
    // dialog.
    EXPECT_TRUE(qvtest::PushAndWait(env->business, 13559, late.SerializeAsString()));
}

TEST_F(ExpiryPairTest, DetailDialogFillsHeaderPagesJumpsAndKeepsEsc)
{
    CExpireSecSetDetailDlg dlg(QStringLiteral("15"));
    dlg.show();
    // No button was pressed: opening the dialog is enough to send the first request.
    ASSERT_TRUE(LastRequest<pb::ExpireSecSettleDatileMsg_Request>(env->business, 13558));
    // Before any reply every page number is beyond the last page.
    dlg.PagerBar()->PageEdit()->setText(QStringLiteral("1"));
    dlg.PagerBar()->OnJump();
    EXPECT_TRUE(HasBox(QStringLiteral("转到的页面已经超出最大页数！")));

    pb::ExpireSecSettleDatileMsg_Response r;
    *r.mutable_expiresecsettleinfo() = Header();
    // 13 claims at 12 per page make 2 pages, which sets the limit for the jumps below: 2 is
    // accepted and 3 is too far.
    r.mutable_pageinfo()->set_total(13);
    for (int i = 0; i < 12; ++i) {
        auto* b = r.add_expireseccrdlist();
        b->set_crdcode("ZQ" + std::to_string(i));
        b->set_crdamount("1000");
        b->set_guatypename(Utf8ToGbk("到期回购"));
    }
    dlg.FillDetail(r);
    EXPECT_EQ(dlg.Field(1014)->text(), QStringLiteral("95555"));
    EXPECT_EQ(dlg.Field(1013)->text(), QStringLiteral("13800000000"));
    EXPECT_EQ(dlg.Field(1017)->text(), QStringLiteral("2024-03-01 18:00:00"));
    // Header amounts are shown as received, 2000, while the list formats its amounts, 1,000.00.
    EXPECT_EQ(dlg.Field(1016)->text(), QStringLiteral("2000"));
    EXPECT_EQ(dlg.PageText(), QStringLiteral("第 1 页  总页数:2  总条数:13"));
    EXPECT_EQ(dlg.List()->item(0, 4)->text(), QStringLiteral("1,000.00"));

    // One input for the jump box with its expected outcome. Empty text is ignored without a
    // message; zero, negative or non-numeric text is called invalid; a valid number past the last
    // page gets its own message.
    struct Jump {
        const char* text;
        const char* box; // nullptr: no box
        int page; // request expected, 0 for none
    } jumps[] = {
        { "", nullptr, 0 },
        { "0", "跳转页数输入有误，请重新输入！", 0 },
        { "ab", "跳转页数输入有误，请重新输入！", 0 },
        { "-2", "跳转页数输入有误，请重新输入！", 0 },
        { "3", "转到的页面已经超出最大页数！", 0 },
        { "2", nullptr, 2 },
    };
    // Boxes and frames are cleared for each input, so a message or request from the previous one
    // can't satisfy the checks.
    for (const Jump& j : jumps) {
        MessageBoxHook::Clear();
        env->business.clearFrames();
        dlg.PagerBar()->PageEdit()->setText(QString::fromLatin1(j.text));
        dlg.PagerBar()->OnJump();
        if (j.box)
            EXPECT_TRUE(HasBox(QString::fromUtf8(j.box))) << j.text;
        else
            EXPECT_TRUE(MessageBoxHook::Records().empty()) << j.text;
        if (j.page) {
            auto req = LastRequest<pb::ExpireSecSettleDatileMsg_Request>(env->business, 13558);
            ASSERT_TRUE(req) << j.text;
            EXPECT_EQ(req->currentpage(), j.page);
            // The jump must keep the settlement it was opened for, not just change the page
            // number.
            EXPECT_EQ(req->dailyid(), "15");
        }
    }

    // A reply without the settlement empties the header.
    pb::ExpireSecSettleDatileMsg_Response bare;
    // An empty reply must clear the old header instead of leaving the previous settlement's values
    // on screen. The loop covers the twelve controls 1006 to 1017.
    dlg.FillDetail(bare);
    for (int id = 1006; id <= 1017; ++id)
        EXPECT_EQ(dlg.Field(id)->text(), QString()) << id;

    // Esc must not dismiss this dialog, so it is still visible here and is closed explicitly at
    // the end.
    QTest::keyClick(&dlg, Qt::Key_Escape);
    EXPECT_TRUE(dlg.isVisible());
    // Fills the header again after the emptying above, so the picture shows a dialog with data.
    dlg.FillDetail(r);
    EXPECT_EQ(qvtest::UnnamedControls(&dlg), QStringList());
    EXPECT_TRUE(dlg.grab().save(ShotPath(QStringLiteral("ledger_escrow_detail"))));
    dlg.close();
}

TEST_F(ExpiryPairTest, ChangeDialogHeaderIdsAndScreenshots)
{
    CExpireSecSetChangeDlg dlg(QStringLiteral("15"));
    pb::ExpireSecSettleChangeMsg_Response r;
    *r.mutable_expiresecsettleinfo() = Header();
    r.mutable_pageinfo()->set_total(1);
    auto* b = r.add_expiresecchangelist();
    b->set_changetime("2024-03-01 10:00:00");
    b->set_bizname(Utf8ToGbk("回购"));
    b->set_crdamount("1000");
    b->set_tradecustno("C2");
    b->set_tradecustname(Utf8ToGbk("乙方"));
    dlg.FillDetail(r);
    // The control ids are arranged differently from the detail dialog: the bank telephone is 1016
    // here and 1014 there, and 1013 holds the settlement time here but the mobile number there.
    // Code can't share one id table between the two.
    EXPECT_EQ(dlg.Field(1016)->text(), QStringLiteral("95555"));
    EXPECT_EQ(dlg.Field(1017)->text(), QStringLiteral("2000"));
    EXPECT_EQ(dlg.Field(1014)->text(), QStringLiteral("13800000000"));
    EXPECT_EQ(dlg.Field(1013)->text(), QStringLiteral("2024-03-01 18:00:00"));
    EXPECT_EQ(dlg.List()->columnCount(), 16);
    // The trading customer's name belongs in the last of the 16 columns, index 15; a column added
    // or dropped earlier in the row would shift it.
    EXPECT_EQ(dlg.List()->item(0, 15)->text(), QStringLiteral("乙方"));
    EXPECT_EQ(qvtest::UnnamedControls(&dlg), QStringList());
    // This dialog is never shown, so it gets an explicit size before it is drawn into the picture.
    dlg.resize(1000, 620);
    EXPECT_TRUE(dlg.grab().save(ShotPath(QStringLiteral("ledger_escrow_changes"))));

    // Fills the settlements list ahead of the picture of the whole frame. Two rows fit on one
    // page, so the page count is 1.
    ASSERT_TRUE(qvtest::PushAndWait(env->business, 13557, Settlements({ "15", "16" }).SerializeAsString()));
    EXPECT_EQ(settle->PageText(), QStringLiteral("第 1 页  总页数:1  总条数:2"));
    EXPECT_EQ(qvtest::UnnamedControls(settle), QStringList());
    EXPECT_EQ(qvtest::UnnamedControls(claims), QStringList());
    EXPECT_TRUE(env->frame->grab().save(ShotPath(QStringLiteral("ledger_guaranteed_transferee"))));
}

// Every reply code of the security and ledger windows has its case once both areas are
// registered.
TEST(ExpiryReplyCases, EveryCodeOfTheSecurityAndLedgerWindowsHasACase)
{
    StartPairEnv();
    // One security code serves as the probe for the whole area: if it already has a handler, the
    // registration isn't repeated.
    if (!Dispatcher::Instance().HasHandler(13043))
        RegisterSecurityReplies();
    const std::uint32_t codes[] = { 13013, 13014, 13034, 13035, 13036, 13042, 13043, 13044, 13045, 13046, 13047, 13048,
        13049, 13061, 13084, 13085, 13086, 13128, 13129, 13130, 13510, 13511, 13512, 13513, 13514, 13515, 13516, 13517,
        13518, 13519, 13520, 13521, 13522, 13524, 13526, 13527, 13528, 13530, 13532, 13533, 13534, 13550, 13551, 13552,
        13553, 13554, 13555, 13556, 13557, 13558, 13559, 13560, 13570, 13574, 13575, 13577, 13708, 13710, 13730, 13731,
        13735, 13752, 13820, 13903, 13904, 13905 };
    // Guards the table itself, so a code dropped by accident while editing fails here instead of
    // silently going unchecked.
    EXPECT_EQ(std::size(codes), 66u);
    // The check is non-fatal and prints the code, so one run names all codes that lack a handler.
    for (std::uint32_t code : codes)
        EXPECT_TRUE(Dispatcher::Instance().HasHandler(code)) << code;
}

} // namespace

} // namespace expirypairtest
