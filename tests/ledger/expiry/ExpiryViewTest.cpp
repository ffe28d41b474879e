// The expiry views by role against the loopback peer: the request of each role, the page
// with its totals line, the page kept by the view switch and reset by a changed filter,
// the export request, the date check, "清空", Enter, and a screenshot.
#include "ExpiryTestSupport.h"

#include "ledger/expiry/CExpireRoleView.h"
#include "support/AccessibleNames.h"
#include "support/PushAndWait.h"
#include "ui/CCheckableDateEdit.h"
#include "ui/CMyListCtrl.h"
#include "ui/CPagerBar.h"

#include "MyTransferInfo.pb.h"

#include <QDateTime>
#include <QDir>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

namespace expiryviewtest {

using namespace expirytest;

namespace {

using Reply = CExpireRoleView::Reply;
using Request = CExpireRoleView::Request;

// Builds a reply whose rows differ only in the code, ZQ100 upwards. The total is independent of
// the row count, so Claims(1, 25) stands for a last page holding one of 25 records.
Reply Claims(int rows, long long total, const char* amount = "1234567.8")
{
    Reply r;
    // Calling mutable_pageinfo() would itself create the submessage, so the whole call is skipped
    // to leave the field absent rather than present with a zero total.
    if (total != -999)
        r.mutable_pageinfo()->set_total(total);
    r.set_totalcrdamount(amount);
    for (int i = 0; i < rows; ++i) {
        auto* b = r.add_guaranteecrdlist();
        b->set_crdcode("ZQ" + std::to_string(100 + i));
        b->set_lenddate("2024-01-02");
        b->set_crdexpiredate("2024-06-30");
        // Text travels as GBK while the expectations below are Unicode strings, so a view that
        // skipped the decoding would fail the comparisons.
        b->set_originalcontract(Utf8ToGbk("购销合同 HT-7"));
        b->set_holdamount("250000");
        b->set_holdcustname(Utf8ToGbk("杭州远山机械制造有限公司"));
        b->set_holdcustno("C20190002");
        b->set_crdstatename(Utf8ToGbk("正常"));
        b->set_biztypename(Utf8ToGbk("应收账款"));
        // Creditor and debtor get different names so that ColumnsFollowTheRole can tell which of
        // the two fields a column was filled from.
        b->set_creditorcustname(Utf8ToGbk("上海示范贸易有限公司"));
        b->set_debtorcustname(Utf8ToGbk("宁波海港物流有限公司"));
        b->set_orgname(Utf8ToGbk("示范债权管理有限公司"));
    }
    return r;
}

class ExpiryViewTest : public ::testing::TestWithParam<ExpiryRole> {
protected:
    // The environment is set up once per program and shared by the tests. Boxes, frames and canned
    // replies are cleared here so that the counts in each test start at zero.
    void SetUp() override
    {
        env = &StartExpiryEnv();
        MessageBoxHook::Clear();
        env->business.clearFrames();
        env->business.clearReplies();
        role = &ExpiryRoleOf(GetParam());
        ASSERT_TRUE(env->frame->SwitchViewById(role->command));
        // The cast gives null when another kind of view is active. It would also accept a
        // subclass, hence the comparison of the exact class name after it.
        view = qobject_cast<CExpireRoleView*>(env->frame->GetActiveView());
        ASSERT_TRUE(view);
        EXPECT_EQ(QString::fromLatin1(view->metaObject()->className()), QString::fromLatin1(role->className));
        // Page index and filter are put back to a known start. The index counts from zero while
        // the request counts from one, so index 0 is sent as page 1.
        view->Pager().SetPageIndex(0);
        view->OnClear();
    }
    // Sends the current page and waits for its request (the count-th of the list type).
    std::optional<Request> Sent(std::size_t count = 1)
    {
        // The count runs over the frames since SetUp, so the second query of a test must ask for
        // Sent(2) to get past the first one.
        return LastRequest<Request>(env->business, role->listType, count);
    }
    // Pushes a reply without waiting for a request, so a test can fill the list without querying
    // first. A false result means the push did not get through and the checks after it would be
    // pointless.
    bool Fill(const Reply& r) { return qvtest::PushAndWait(env->business, role->listType, r.SerializeAsString()); }

    Env* env = nullptr;
    const ExpiryRoleInfo* role = nullptr;
    CExpireRoleView* view = nullptr;
};

// The code goes out untrimmed, with both blanks around A1. The has_ checks matter because an
// absent field and a field sent empty both read as an empty string.
TEST_P(ExpiryViewTest, QueryCarriesTheFilterAsTypedUnderTheRolesType)
{
    view->CodeEdit()->setText(QStringLiteral(" A1 "));
    view->QueryButton()->click();
    auto req = Sent();
    ASSERT_TRUE(req);
    EXPECT_EQ(req->showcount(), 12);
    EXPECT_EQ(req->currentpage(), 1);
    EXPECT_EQ(req->custid(), "1042");
    EXPECT_EQ(req->crdcode(), " A1 ");
    EXPECT_TRUE(req->has_startcrdexpiredate());
    EXPECT_EQ(req->startcrdexpiredate(), "");
    EXPECT_EQ(req->endcrdexpiredate(), "");

    // An empty code is still sent; only the start date ticked: no check, empty end.
    view->CodeEdit()->clear();
    view->StartPicker()->SetChecked(true);
    view->StartPicker()->SetDateTime(QDateTime(QDate(2024, 5, 1), QTime(0, 0)));
    view->QueryButton()->click();
    req = Sent(2);
    ASSERT_TRUE(req);
    EXPECT_TRUE(req->has_crdcode());
    EXPECT_EQ(req->crdcode(), "");
    EXPECT_EQ(req->startcrdexpiredate(), "2024-05-01");
    EXPECT_EQ(req->endcrdexpiredate(), "");
}

TEST_P(ExpiryViewTest, ColumnsFollowTheRole)
{
    QStringList headers;
    // Starts at column 1; column 0 is not part of the comparison.
    for (int c = 1; c < view->List()->columnCount(); ++c)
        headers << view->List()->horizontalHeaderItem(c)->text();
    QStringList expected = { QStringLiteral("序号"), QStringLiteral("债权代码"), QStringLiteral("初始登记日期"),
        QStringLiteral("债权到期日期"), QStringLiteral("债权依据（合同）"), QStringLiteral("债权数额（元）"),
        QStringLiteral("持有人"), QStringLiteral("持有人客户号"), QStringLiteral("业务状态"),
        QStringLiteral("业务品种") };
    // Ten fixed headers fill columns 1 to 10, so the first counterparty of a role lands in column
    // 11, the index used for its cell below.
    for (const ExpiryCounterparty& p : role->counterparties)
        expected << p.header;
    expected << QStringLiteral("债权管理公司");
    EXPECT_EQ(headers, expected);

    ASSERT_TRUE(Fill(Claims(1, 1)));
    // The number of counterparty columns comes from the role table, so the management company is
    // found from the end instead of by a fixed index.
    const int last = view->List()->columnCount() - 1;
    EXPECT_EQ(view->List()->item(0, 1)->text(), QStringLiteral("1"));
    EXPECT_EQ(view->List()->item(0, 6)->text(), QStringLiteral("250,000.00"));
    EXPECT_EQ(view->List()->item(0, last)->text(), QStringLiteral("示范债权管理有限公司"));
    // The first counterparty differs by role: the expected name is the debtor's when the role
    // table names DEBTORCUSTNAME first, otherwise the creditor's.
    EXPECT_EQ(view->List()->item(0, 11)->text(),
        role->counterparties.front().field == QLatin1String("DEBTORCUSTNAME") ? QStringLiteral("宁波海港物流有限公司")
                                                                              : QStringLiteral("上海示范贸易有限公司"));
}

// The export reuses the request message of the list with the same filter, but leaves both paging
// fields unset rather than sending zeros. The message type is what tells the two apart.
TEST_P(ExpiryViewTest, ExportRequestHasNoPagingFieldsUnderTheExportType)
{
    view->CodeEdit()->setText(QStringLiteral(" A1 "));
    view->ExportButton()->click();
    auto req = LastRequest<Request>(env->business, role->exportType);
    ASSERT_TRUE(req);
    EXPECT_FALSE(req->has_showcount());
    EXPECT_FALSE(req->has_currentpage());
    EXPECT_EQ(req->crdcode(), " A1 ");
    EXPECT_EQ(req->custid(), "1042");
}

// The class name becomes the test name suffix. GoogleTest accepts only letters, digits and
// underscores there and needs the names to be unique, so class names in the role table must keep
// to that.
INSTANTIATE_TEST_SUITE_P(Roles, ExpiryViewTest,
    ::testing::Values(ExpiryRole::Creditor, ExpiryRole::Debtor, ExpiryRole::Guarantor),
    [](const auto& info) { return std::string(ExpiryRoleOf(info.param).className); });

// The rest behaves alike for the three; the guarantor view stands for them.
class ExpiryGuarantorTest : public ExpiryViewTest { };

// Index 2 must go out as page 3. With 12 records a page, 25 records make three pages and leave one
// row for the last, so forward buttons are off and backward ones on.
TEST_P(ExpiryGuarantorTest, ViewSwitchAsksForItsRoleAndKeepsThePage)
{
    view->Pager().SetPageIndex(2);
    ASSERT_TRUE(env->frame->SwitchViewById(role->command));
    view->OnViewQuery(role->command); // what the main frame's switch calls
    auto req = Sent();
    ASSERT_TRUE(req);
    EXPECT_EQ(req->currentpage(), 3);
    ASSERT_TRUE(Fill(Claims(1, 25)));
    EXPECT_EQ(view->PageText(), QStringLiteral("债权数额合计：1,234,567.80元\r\n\r\n第 3 页  总页数:3  总条数:25"));
    EXPECT_FALSE(view->PagerBar()->NextButton()->isEnabled());
    EXPECT_FALSE(view->PagerBar()->LastButton()->isEnabled());
    EXPECT_TRUE(view->PagerBar()->FirstButton()->isEnabled());
    EXPECT_TRUE(view->PagerBar()->PreviousButton()->isEnabled());

    // "查询" with the same filter asks for the same page; a changed filter starts at page 1.
    view->QueryButton()->click();
    // The page survives because the filter is still the empty one of the preceding request. The
    // later change to ZQ9 makes page 3 meaningless, as the new result may be shorter.
    req = Sent(2);
    ASSERT_TRUE(req);
    EXPECT_EQ(req->currentpage(), 3);
    view->CodeEdit()->setText(QStringLiteral("ZQ9"));
    view->QueryButton()->click();
    req = Sent(3);
    ASSERT_TRUE(req);
    EXPECT_EQ(req->currentpage(), 1);
}

TEST_P(ExpiryGuarantorTest, TotalsAndPagerOfOddReplies)
{
    // The cases run in order on one view, so each reply must also replace what the one before it
    // left. Going from two rows to none shows that the list is emptied.
    struct Case {
        const char* name;
        int rows;
        long long total; // -999: no PAGEINFO
        const char* amount;
        QString text;
        bool jump;
    } cases[] = {
        { "empty amount", 2, 2, "", QStringLiteral("债权数额合计：--元\r\n\r\n第 1 页  总页数:1  总条数:2"), true },
        { "nothing", 0, 0, "", QStringLiteral("债权数额合计：--元\r\n\r\n第 0 页  总页数:0  总条数:0"), false },
        { "negative total", 0, -5, "0", QStringLiteral("债权数额合计：0.00元\r\n\r\n第 0 页  总页数:0  总条数:0"),
            false },
        { "no page info", 0, -999, "12.5", QStringLiteral("债权数额合计：12.50元\r\n\r\n第 0 页  总页数:0  总条数:0"),
            false },
    };
    for (const Case& c : cases) {
        ASSERT_TRUE(Fill(Claims(c.rows, c.total, c.amount))) << c.name;
        // An empty amount shows as two dashes while "0" shows as 0.00. A negative or absent total
        // counts as no records, which reads as page 0 of 0.
        EXPECT_EQ(view->PageText(), c.text) << c.name;
        EXPECT_EQ(view->List()->GetItemCount(), c.rows) << c.name;
        // No case has more than one page, so there is nowhere to go forward or back.
        EXPECT_FALSE(view->PagerBar()->NextButton()->isEnabled()) << c.name;
        EXPECT_FALSE(view->PagerBar()->FirstButton()->isEnabled()) << c.name;
    }
}

TEST_P(ExpiryGuarantorTest, InvertedDatesClearAndEnterSendNothingUnasked)
{
    // The three rows are there to be found again after the clear, which must not touch the list.
    ASSERT_TRUE(Fill(Claims(3, 3)));
    view->StartPicker()->SetChecked(true);
    view->StartPicker()->SetDateTime(QDateTime(QDate(2024, 5, 2), QTime(0, 0)));
    view->EndPicker()->SetChecked(true);
    view->EndPicker()->SetDateTime(QDateTime(QDate(2024, 5, 1), QTime(0, 0)));
    view->QueryButton()->click();
    EXPECT_TRUE(HasBox(QStringLiteral("债权到期日开始时间不能大于结束时间")));
    view->ExportButton()->click();
    // One box from the query and one from the export: both run the same date check.
    EXPECT_EQ(MessageBoxHook::Records().size(), 2u);

    // Enter on the focused "清空" presses it: filter emptied, list and pager untouched.
    view->CodeEdit()->setText(QStringLiteral("ZQ1"));
    // A widget gets keyboard focus only in an active window, so the window is activated before the
    // focus is set.
    view->window()->activateWindow();
    view->ClearButton()->setFocus();
    QTest::keyClick(view->ClearButton(), Qt::Key_Return);
    EXPECT_EQ(view->CodeEdit()->text(), QString());
    EXPECT_FALSE(view->StartPicker()->IsChecked());
    EXPECT_EQ(view->List()->GetItemCount(), 3);

    // Same day both ends is accepted; Enter in the code edit is "查询".
    view->StartPicker()->SetChecked(true);
    view->StartPicker()->SetDateTime(QDateTime(QDate(2024, 5, 1), QTime(0, 0)));
    view->EndPicker()->SetChecked(true);
    view->EndPicker()->SetDateTime(QDateTime(QDate(2024, 5, 1), QTime(0, 0)));
    view->CodeEdit()->setFocus();
    QTest::keyClick(view->CodeEdit(), Qt::Key_Return);
    // Waiting for the first request is right here because nothing before the Enter key was allowed
    // to send one.
    auto req = Sent();
    ASSERT_TRUE(req);
    EXPECT_EQ(req->startcrdexpiredate(), "2024-05-01");
    EXPECT_EQ(req->endcrdexpiredate(), "2024-05-01");
    // The refused query, the refused export and the clear sent nothing.
    EXPECT_EQ(env->business.frameCount(role->listType), 1u);
    EXPECT_EQ(env->business.frameCount(role->exportType), 0u);
}

TEST_P(ExpiryGuarantorTest, ScreenshotAndAccessibleNames)
{
    ASSERT_TRUE(Fill(Claims(12, 25)));
    // Comparing with an empty list, rather than checking for emptiness, makes a failure print the
    // offending controls.
    EXPECT_EQ(qvtest::UnnamedControls(view), QStringList());
    EXPECT_TRUE(view->grab().save(ShotPath(QStringLiteral("ledger_expiry_guarantor"))));
}

// The fixed name works for a single value. A second role here would need a generator that tells
// them apart, since duplicate names are rejected.
INSTANTIATE_TEST_SUITE_P(Guarantor, ExpiryGuarantorTest, ::testing::Values(ExpiryRole::Guarantor),
    [](const auto&) { return std::string("Guarantor"); });

} // namespace

} // namespace expiryviewtest
