// The bank-card view against the loopback peer: the page's query, its single tab, the
// masked list, deleting an account and making one the default, with the server's answers.
#include "BankCardTestData.h"
#include "BankingTestSupport.h"

#include "app/CclaimdeskApp.h"
#include "banking/cards/CMyBankCardFormView.h"
#include "banking/cards/CSettlementAccDlg.h"
#include "net/MsgTypes.h"
#include "support/SessionIdTestCases.h"
#include "ui/CMyListCtrl.h"

#include <QTabWidget>

namespace settlementflowtest {

using namespace bankingtest;
using namespace sessionidtestcases;

namespace {

// Adds to the shared fixture a way to put a known list on the page, as the server's answer would.
class Settlement : public SettlementPageTest {
protected:
    // Goes through the real reply path, then checks that the list has one line for each row, so
    // later row numbers can be trusted. An empty vector empties the list.
    void Show(const std::vector<AccountRow>& rows)
    {
        Push(kCustBankCardAuth_13722, AccountList(rows));
        ASSERT_EQ(page->List()->GetItemCount(), int(rows.size()));
    }
};

// Code 13722 is the receiving-account query of this page and 13721 the withholding query. The
// session's ISCORP must not change which one is sent, so an empty value, "1" and "0" are tried.
TEST_F(Settlement, EnteringThePageAsksForReceivingAccountsOnly)
{
    for (const char* corp : { "", "1", "0" }) {
        // Without this the wait below could be satisfied by the frame of the previous round.
        E().business->clearFrames();
        E().app->m_loginResponse.set_iscorp(corp);
        view->OnViewQuery(2885);
        auto f = E().business->waitForFrame(kCustBankCardAuth_13722);
        ASSERT_TRUE(f) << corp;
        const auto req = RequestOf<pb::CustBankCardAuthMsg_Request>(*f);
        EXPECT_EQ(req.custid(), 1042u);
        EXPECT_EQ(req.accounttype(), "2");
        EXPECT_EQ(req.state(), "2");
        // An absent frame can only be judged after some time has passed; an unwanted query gets 30
        // ms to arrive before the count.
        Pump(30);
        EXPECT_EQ(E().business->frameCount(kCustBankCardAuth_13721), 0u) << corp;
    }
}

TEST_F(Settlement, TheViewHasOneBoldTabThatNoOtherIndexLeaves)
{
    ASSERT_EQ(view->Tabs()->count(), 1);
    EXPECT_EQ(view->Tabs()->tabText(0), QStringLiteral("收款账户"));
    EXPECT_EQ(view->Tabs()->tabPosition(), QTabWidget::North);
    // The slot is called by name through Qt's meta-object system. Indexes 1, 2 and -1 name no tab,
    // and the current one must stay 0 after each call.
    for (int index : { 1, 2, -1, 0 }) {
        ASSERT_TRUE(QMetaObject::invokeMethod(view, "SelectTab", Q_ARG(int, index)));
        EXPECT_EQ(view->Tabs()->currentIndex(), 0) << index;
        EXPECT_EQ(view->Tabs()->currentWidget(), page);
    }
}

TEST_F(Settlement, TheListMasksNumbersAndMarksOnlyTheDefault)
{
    // The numbers cover the lengths that matter: sixteen digits give twelve stars and "2233", four
    // digits stay whole, and five ("62220") give one star and "2220". The default flags are "1",
    // "0" and empty, and only "1" is shown as the default.
    Show({ { "7", "6222020200112233", "1" }, { "8", "1234", "0" }, { "9", "62220", "" } });
    CMyListCtrl* list = page->List();
    const struct {
        const char* serial;
        const char* number;
        const char* isDefault;
    } rows[] = { { "1", "************2233", "是" }, { "2", "1234", "否" }, { "3", "*2220", "否" } };
    for (int r = 0; r < 3; ++r) {
        EXPECT_EQ(list->GetItemText(r, 1), QString::fromUtf8(rows[r].serial));
        EXPECT_EQ(list->GetItemText(r, 2), QString::fromUtf8(rows[r].number));
        EXPECT_EQ(list->GetItemText(r, 3), QStringLiteral("工商银行"));
        EXPECT_EQ(list->GetItemText(r, 6), QStringLiteral("中关村支行"));
        EXPECT_EQ(list->GetItemText(r, 7), QString::fromUtf8(rows[r].isDefault));
        // The item data is the row's index in the kept reply, which is how a selected line leads
        // back to its account.
        EXPECT_EQ(list->GetItemData(r), r);
    }
    EXPECT_EQ(list->horizontalHeaderItem(2)->text(), QStringLiteral("银行账号"));
    // A new reply replaces the list.
    Show({});
    // The page's kept copy is emptied together with the visible list; otherwise an action could
    // still find an account that is no longer shown.
    EXPECT_EQ(page->KeptReply().rsplist_size(), 0);
}

// The request names both the account losing the default and the one gaining it. In the first case
// the flags are "0" and "", so there is no default and the old id is "0"; in the second, row 0 has
// "1" and the old id is its "7". Row 1 is chosen both times, so the new id is "8".
TEST_F(Settlement, TheDefaultChangeNamesTheOldDefaultOrZero)
{
    const struct {
        const char* what;
        std::vector<AccountRow> rows;
        int row;
        const char* oldId;
        const char* newId;
    } cases[] = {
        { "no default", { { "7", "6222020200112233", "0" }, { "8", "6222020200114455", "" } }, 1, "0", "8" },
        { "a default", { { "7", "6222020200112233", "1" }, { "8", "6222020200114455", "0" } }, 1, "7", "8" },
    };
    for (const auto& c : cases) {
        E().business->clearFrames();
        // Boxes of the previous case are dropped, so that exactly one record is expected below.
        MessageBoxHook::Clear();
        Show(c.rows);
        page->List()->SelectRow(c.row);
        // The answer has to be queued before the call, because the question is asked and answered
        // inside OnSetDefault.
        MessageBoxHook::SetNextAnswer(QMessageBox::Yes);
        ASSERT_TRUE(page->OnSetDefault()) << c.what;
        ASSERT_EQ(boxes->records().size(), 1u);
        EXPECT_EQ(boxes->records()[0].icon, QMessageBox::Question);
        EXPECT_TRUE(boxes->lastText().startsWith(QStringLiteral("确定修改如下的账户为默认账户吗？")));
        // The list masks the number, but the question shows it whole so that the user can check
        // it.
        EXPECT_TRUE(boxes->lastText().contains(QStringLiteral("银行账号：6222020200114455")));
        auto f = E().business->waitForFrame(kChangeDefaultBankCard_13733);
        ASSERT_TRUE(f) << c.what;
        const auto req = RequestOf<pb::ChangeDefaultBankCardMsg_Request>(*f);
        EXPECT_EQ(req.oldid(), c.oldId) << c.what;
        EXPECT_EQ(req.newid(), c.newId) << c.what;
        EXPECT_EQ(req.custid(), 1042u);
        EXPECT_EQ(req.accounttype(), "2");
    }
}

// Three ways to stop before sending: no selected row, a row that is already the default, and No to
// the question. The return value is false in each.
TEST_F(Settlement, TheDefaultChangeStopsWithoutASelectionOrOnTheDefaultOrOnNo)
{
    Show({ { "7", "6222020200112233", "1" }, { "8", "6222020200114455", "0" } });
    // The first check needs an empty selection whatever the freshly filled list has selected.
    page->List()->clearSelection();
    EXPECT_FALSE(page->OnSetDefault());
    EXPECT_EQ(boxes->lastText(), QStringLiteral("请选择要设为默认收款账户的银行账户。"));
    page->List()->SelectRow(0);
    EXPECT_FALSE(page->OnSetDefault());
    EXPECT_EQ(boxes->lastText(), QStringLiteral("该银行账户已是默认账户"));
    EXPECT_EQ(boxes->records().back().icon, QMessageBox::Warning);
    page->List()->SelectRow(1);
    MessageBoxHook::SetNextAnswer(QMessageBox::No);
    EXPECT_FALSE(page->OnSetDefault());
    // Covers all three attempts at once: time for a frame to arrive, then a count of zero.
    Pump(50);
    EXPECT_EQ(E().business->frameCount(kChangeDefaultBankCard_13733), 0u);
}

TEST_F(Settlement, DeleteAsksWithTheWholeNumberAndSendsTheEntry)
{
    // The second row has state 2 instead of the usual 1, so that the request's state can be traced
    // to the chosen row.
    Show({ { "7", "6222020200112233", "1", 1 }, { "8", "6222020200114455", "0", 2 } });
    page->List()->clearSelection();
    EXPECT_FALSE(page->OnDeleteCard());
    EXPECT_EQ(boxes->lastText(), QStringLiteral("请选择要删除的银行账户。"));

    page->List()->SelectRow(1);
    // The same row is tried with No and then with Yes, so the answer is all that differs between
    // the two calls.
    MessageBoxHook::SetNextAnswer(QMessageBox::No);
    EXPECT_FALSE(page->OnDeleteCard());
    EXPECT_EQ(boxes->lastText(),
        QStringLiteral("请确认删除以下银行卡信息：\r\n\r\n      户名：张三\r\n\r\n银行账号：6222020200114455\r\n\r\n"
                       "   开户行：工商银行\r\n\r\n支行名称：中关村支行\r\n"));

    MessageBoxHook::SetNextAnswer(QMessageBox::Yes);
    ASSERT_TRUE(page->OnDeleteCard());
    auto f = E().business->waitForFrame(kCustBankCardAuthDelete_13726);
    ASSERT_TRUE(f);
    // One frame in total also shows that the earlier No sent nothing.
    EXPECT_EQ(E().business->frameCount(kCustBankCardAuthDelete_13726), 1u);
    const auto req = RequestOf<pb::CustBankCardAuthDeleteMsg_Request>(*f);
    EXPECT_EQ(req.id(), "8");
    EXPECT_EQ(req.custid(), 1042u);
    EXPECT_EQ(req.accounttype(), "2");
    EXPECT_EQ(req.state(), 2);
    // Deleting a receiving account asks for no trade password, and the field stays unset rather
    // than empty. Unbinding a withholding card does send one.
    EXPECT_FALSE(req.has_tradepwd());
}

// Both changes are tried with the session ids of the shared cases. What the page reports as sent
// must agree with what those cases expect to go out.
TEST_F(Settlement, ChangesCarryTheWholeSessionIdOrAreNotSent)
{
    Show({ { "7", "6222020200112233", "1" }, { "8", "6222020200114455", "0" } });
    page->List()->SelectRow(1);
    const struct {
        const char* what;
        std::uint32_t code;
        std::function<bool()> change;
        // Reads the customer id out of a frame; it differs for each case because the request types
        // differ.
        std::function<std::uint64_t(const TestPeer::Frame&)> idIn;
    } cases[] = {
        { "the default account", kChangeDefaultBankCard_13733, [&] { return page->OnSetDefault(); },
            CustIdIn<pb::ChangeDefaultBankCardMsg_Request> },
        { "deleting an account", kCustBankCardAuthDelete_13726, [&] { return page->OnDeleteCard(); },
            CustIdIn<pb::CustBankCardAuthDeleteMsg_Request> },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        std::size_t reportedSent = 0;
        // Each attempt queues its own Yes, since a queued answer serves a single question. The
        // bool result adds 1 when the page says it sent the request and 0 when it does not.
        const auto change = [&] {
            MessageBoxHook::SetNextAnswer(QMessageBox::Yes);
            reportedSent += c.change();
        };
        ExpectOnlyWholeSessionIdsSent(*E().business, c.code, change, c.idIn);
        EXPECT_EQ(reportedSent, SentCount());
    }
}

// Each change is tried with code 0 and code 5. Code 0 leads to a new list query and no box; code 5
// leads to the server's own text in one box and no query, since the list has not changed.
TEST_F(Settlement, AcceptedChangesAskForTheListAgainAndRefusalsAreShown)
{
    const struct {
        std::uint32_t code;
        unsigned rescode;
    } cases[] = { { kChangeDefaultBankCard_13733, 0 }, { kChangeDefaultBankCard_13733, 5 },
        { kCustBankCardAuthDelete_13726, 0 }, { kCustBankCardAuthDelete_13726, 5 } };
    for (const auto& c : cases) {
        E().business->clearFrames();
        MessageBoxHook::Clear();
        // The two codes carry different message types, so each reply is built as its own type even
        // though the contents match.
        if (c.code == kChangeDefaultBankCard_13733)
            Push(c.code, Result<pb::ChangeDefaultBankCardMsg_Response>(c.rescode, "账户状态异常"));
        else
            Push(c.code, Result<pb::CustBankCardAuthDeleteMsg_Response>(c.rescode, "账户状态异常"));
        if (c.rescode == 0) {
            EXPECT_TRUE(E().business->waitForFrame(kCustBankCardAuth_13722)) << c.code;
            EXPECT_TRUE(boxes->records().empty()) << c.code;
        } else {
            // The box is already recorded after Push; the pause is for a list query that must not
            // come.
            Pump(50);
            EXPECT_EQ(E().business->frameCount(kCustBankCardAuth_13722), 0u) << c.code;
            ASSERT_EQ(boxes->records().size(), 1u) << c.code;
            EXPECT_EQ(boxes->records()[0].text, QStringLiteral("账户状态异常"));
            EXPECT_EQ(boxes->records()[0].icon, QMessageBox::Information);
            EXPECT_EQ(boxes->records()[0].title, QStringLiteral("提示"));
        }
    }
}

} // namespace

} // namespace settlementflowtest
