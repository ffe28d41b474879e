// The incoming transfers against the loopback peer: the list requests and pages of
// 转受让确认, the actions a transfer allows, the service-fee payment, accepting, refusing
// and withdrawing in the confirmation dialog, the contract, the fee push, and the
// acceptance with password (CCrdPwdAcceptDlg). Screenshots of the view and the dialogs.
#include "market/MarketTestSupport.h"

#include "TestPeer.h"
#include "app/AppPaths.h"
#include "app/CSDIFrame.h"
#include "app/CclaimdeskApp.h"
#include "app/OpenUrl.h"
#include "market/MarketArea.h"
#include "market/incoming/CCViewConfirmTransfer.h"
#include "market/incoming/CCrdPwdAcceptDlg.h"
#include "market/incoming/CDlgInTransferConfirm.h"
#include "net/Dispatcher.h"
#include "net/NetSession.h"
#include "platform/text/TextCodec.h"
#include "support/SessionIdTestCases.h"
#include "security/SmsCodeButton.h"
#include "security/TradePasswordCheck.h"
#include "support/FlowSetUp.h"
#include "ui/CHyperLink2.h"
#include "ui/CMyListCtrl.h"
#include "ui/CPagerBar.h"

#include "MyHoldCredit.pb.h"
#include "MyTradeInfo.pb.h"
#include "MyTransferInfo.pb.h"

#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>
#include <gtest/gtest.h>

namespace incomingtransferflowtest {

using namespace markettest;
using namespace sessionidtestcases;
using namespace std::chrono_literals;
namespace pb = com::quorvel::tc::common::buff;

namespace {

// The test app, main frame and loopback peer are built once in SetUpTestSuite and shared by the
// tests, so whatever one test leaves in them reaches the next unless SetUp puts it back.
QTemporaryDir* g_data = nullptr;
CclaimdeskApp* g_app = nullptr;
CSDIFrame* g_frame = nullptr;
TestPeer* g_peer = nullptr;
// Title and text of the news popups. It lives outside the fixture because the hook that fills it
// is installed once for the suite, while a fixture object lasts for a single test; SetUp empties
// it.
std::vector<std::pair<QString, QString>> g_popups;

// The customer number that SetUp puts into the login response. Passed as `in` it makes the
// logged-in customer the transferee, passed as `out` the transferor, and the allowed actions
// depend on that.
const char* kOwn = "C20190001";

// Builds one list row. Only the id, the two parties, the state and the amount vary; the rest is
// fixed so that tests can compare against literals. Chinese text is encoded as GBK because the
// requests and replies carry it that way. Transfer("12", "C777", kOwn, "5") is a transfer the
// logged-in customer hands over and still owes the fee for.
pb::HoldTransferSignBean Transfer(
    const char* id, const char* in, const char* out, const char* state, const char* amount = "1000.00")
{
    pb::HoldTransferSignBean t;
    t.set_id(id);
    t.set_createdate("2026-12-15 10:20:00");
    // The state text has two forms only: "5" gets the fee text, and any other value, "50"
    // included, gets the text for a pending confirmation. Tests about states rely on the state
    // value set below.
    t.set_state(Utf8ToGbk(std::string(state) == "5" ? "待支付服务费" : "待受让确认"));
    t.set_statevalue(state);
    t.set_incustno(in);
    t.set_incustname(Utf8ToGbk(std::string(in) == kOwn ? "上海星河贸易有限公司" : "杭州远山机械制造有限公司"));
    t.set_outcustno(out);
    t.set_outcustname(Utf8ToGbk(std::string(out) == kOwn ? "上海星河贸易有限公司" : "杭州远山机械制造有限公司"));
    t.set_transferamount(amount);
    t.set_price("950.5");
    t.set_crdcode("ZQ202403010001");
    t.set_crdid("88");
    t.set_orgname(Utf8ToGbk("华东债权管理有限公司"));
    t.set_creditor(Utf8ToGbk("宁波海港物流有限公司"));
    t.set_debtor(Utf8ToGbk("苏州恒通电子有限公司"));
    t.set_originalcontract("HT-2024-0301");
    t.set_regdate("2026-12-20");
    t.set_expiretime("2026-12-18 23:59:59");
    t.set_backbuydate("2027-06-30");
    t.set_crdregdate("2024-03-01");
    t.set_biztypename(Utf8ToGbk("应收账款"));
    t.set_transferormsg(Utf8ToGbk("按约定转让，请及时确认。"));
    // These ids stay the same whichever side the logged-in customer is on. The acceptance test
    // expects outcustid 2002 and holderaccountid 32 back in its request, so a change here has to
    // be made there too.
    t.set_incustid("2001");
    t.set_outcustid("2002");
    t.set_transferoraccountid("31");
    t.set_holderaccountid("32");
    t.set_pcremainingdays("73");
    t.set_rate("");
    // The contract test relies on this value twice: the offset box in the dialog must be ticked,
    // and the contract request must carry "1" again.
    t.set_isdifu("1");
    return t;
}

// The total is given apart from the rows, so a reply can announce more transfers than it carries,
// as a real page of a longer list does. Page(0, {}) is the empty list.
pb::MyHoldTransferSign::Response Page(int total, std::initializer_list<pb::HoldTransferSignBean> rows)
{
    pb::MyHoldTransferSign::Response r;
    r.mutable_pageinfo()->set_total(total);
    for (const auto& t : rows)
        *r.add_holdtransfersignlist() = t;
    return r;
}

// Makes `count` rows with the ids 500, 501 and so on, each waiting for the logged-in customer to
// confirm. Rows(20, 21) holds ids 500 to 519 and announces one more transfer on a further page.
pb::MyHoldTransferSign::Response Rows(int count, int total)
{
    pb::MyHoldTransferSign::Response r;
    r.mutable_pageinfo()->set_total(total);
    for (int i = 0; i < count; ++i)
        *r.add_holdtransfersignlist() = Transfer(std::to_string(500 + i).c_str(), kOwn, "C777", "0");
    return r;
}

// Serializes the reply shared by the key, payment address, accept, refuse and withdraw commands. A
// rescode of 0 means success in these tests, any other value a refusal with `message`. The payment
// address and state are set only when given, so a null pointer leaves the field absent instead of
// empty.
std::string InTransfer(
    int rescode, const char* message, const char* key = "", const char* payUrl = nullptr, const char* state = nullptr)
{
    pb::MyInTransfer::Response r;
    r.mutable_responsemsg()->set_rescode(rescode);
    r.mutable_responsemsg()->set_resmsg(Utf8ToGbk(message));
    r.set_dtkey(key);
    if (payUrl)
        r.set_payurl(payUrl);
    if (state)
        r.set_state(state);
    return r.SerializeAsString();
}

// Decodes the newest frame the peer received under `code`. Without such a frame it returns a
// default message, so a missing request appears as failed field comparisons and not as a crash;
// tests therefore wait for the frame first where timing matters.
template <class R> R LastRequest(std::uint32_t code)
{
    R req;
    const auto frames = g_peer->frames(code);
    if (!frames.empty())
        req.ParseFromString(frames.back().payload);
    return req;
}

} // namespace

// Fixture for the view and its dialogs. The suite functions create and close the shared objects;
// SetUp resets the session data, the view's filter and the peer before each test. ShowPage and
// WithDialog then carry most tests: the first loads a known list through a real request, the
// second runs test code while the modal dialog is open.
class IncomingTransfers : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        g_app = qvtest::NewTestApp(g_data);
        // Records the popup instead of showing it, so the fee push test can compare title and text
        // without a window appearing.
        g_app->Ui().showNewsPopup
            = [](const QString& title, const QString& text) { g_popups.emplace_back(title, text); };
        RegisterMarketArea(*g_app);
        RegisterMarketReplies();
        // Hands the 13820 replies to TradePasswordCheck, which passes the verdict to the
        // acceptance dialog waiting for it in SMS mode.
        Dispatcher::Instance().RegisterReply<TradePasswordCheck::Response>(
            kCheckTradePwd_13820, [](std::unique_ptr<TradePasswordCheck::Response> r, std::uint32_t c) {
                TradePasswordCheck::Deliver(c, std::move(r));
            });
        g_app->AddDocTemplate(2814, QStringLiteral("CCViewConfirmTransfer"));
        ASSERT_TRUE(qvtest::OpenMainFrame(*g_app, g_frame, 1100, 560));
        g_frame->show();
        ASSERT_TRUE(qvtest::ConnectToNewPeer(g_peer, kConnBusiness));
    }
    static void TearDownTestSuite() { qvtest::CloseFrameAndPeer(*g_app, g_frame, g_peer, kConnBusiness); }
    void SetUp() override
    {
        // This is a reference into the shared app, so changes made by a test survive it. The
        // limits below must be set again each time because two tests replace them with 5000 and
        // "100.00".
        auto& s = g_app->m_loginResponse;
        s.set_custid("1042");
        s.set_custno(kOwn);
        s.set_mobile("13800138000");
        s.set_nopwdinamount(-1);
        // A value of "-1" does not act as a limit here: the accepted-transfer test sends 1000.00
        // under it without being stopped.
        s.set_netintsingle("-1");
        g_popups.clear();
        opened.clear();
        // Catches addresses that would otherwise be opened outside the program. The lambda
        // captures this fixture object, so TearDown has to remove it before the object is gone.
        SetOpenUrlHook([this](const QUrl& url) { opened.push_back(url.toString(QUrl::FullyEncoded)); });
        ASSERT_TRUE(g_frame->SwitchViewById(2814));
        view = qobject_cast<CCViewConfirmTransfer*>(g_frame->GetActiveView());
        ASSERT_TRUE(view);
        // The first list test leaves the filter ticked in the shared frame, and the tests expect
        // to begin without it.
        view->FilterCheck()->setChecked(false);
        Pump(20);
        g_peer->clearReplies();
        // The frames are cleared last, after the pumping, so that requests caused by switching the
        // view or resetting the filter are not counted. Tests can then expect exact frame numbers
        // from their own actions.
        g_peer->clearFrames();
    }
    void TearDown() override
    {
        SetOpenUrlHook({});
        MessageBoxHook::SetObserver(nullptr);
        Pump(10);
    }

    // Makes the list's client area `height` pixels high.
    void SetListHeight(int height)
    {
        // The list cannot be sized directly because the layout sets its height, so the frame takes
        // the difference. Going from 330 to 99 pixels makes the frame 231 pixels lower. The wait
        // below confirms that the layout passed the whole change on to the list.
        const int delta = height - view->List()->contentsRect().height();
        g_frame->resize(g_frame->width(), g_frame->height() + delta);
        ASSERT_TRUE(PumpUntil([&] { return view->List()->contentsRect().height() == height; }))
            << view->List()->contentsRect().height();
    }
    // Answers every list request with `page`, then shows it as the reply of 刷新.
    void ShowPage(const pb::MyHoldTransferSign::Response& page)
    {
        g_peer->setReply(13808, page.SerializeAsString());
        // Counting before the click makes the wait below insist on a new request; an earlier one
        // in the same test would satisfy a plain wait at once. A failed ASSERT here leaves only
        // this helper, and the calling test goes on.
        const std::size_t before = g_peer->frameCount(13808);
        Click(view->RefreshButton());
        ASSERT_TRUE(g_peer->waitForFrame(13808, 5s, before + 1));
        // The view shows this page, not the one before (a refresh of the step before may
        // still be answered with it, and both can have as many rows).
        const std::string wanted = page.SerializeAsString();
        // The kept reply can still be null before the first page has arrived. The row count is
        // compared as well, so the wait ends only when the list widget has been filled and not
        // merely when the reply has been stored.
        ASSERT_TRUE(PumpUntil([&] {
            const auto* shown = view->KeptReply<pb::MyHoldTransferSign::Response>();
            return shown && shown->SerializeAsString() == wanted
                && view->List()->GetItemCount() == page.holdtransfersignlist_size();
        }));
        Pump(20);
    }
    // Runs the confirmation dialog from `opener` and `body` inside it; closes it after.
    void WithDialog(QPushButton* opener, const std::function<void(CDlgInTransferConfirm*)>& body)
    {
        // The dialog is modal, so code placed after the click would run too late. The view's
        // signal gives the dialog, and a zero timer starts `body` from the event loop before Click
        // returns. The flag proves that this happened; a dialog that never opened would otherwise
        // let the test pass without checking anything.
        bool ran = false;
        auto c = QObject::connect(
            view, &CCViewConfirmTransfer::confirmDialogOpened, view, [&](CDlgInTransferConfirm* dlg) {
                // The dialog is the timer's context object, so `body` is not called if the dialog
                // is destroyed first.
                QTimer::singleShot(0, dlg, [&, dlg] {
                    ran = true;
                    body(dlg);
                    // A successful decision has already closed the dialog by now. One that is
                    // still open, after a refusal by the server or a failed ASSERT in `body`, is
                    // rejected here so that the test does not hang in it.
                    if (dlg->isVisible())
                        dlg->reject();
                });
            });
        Click(opener);
        // The connected lambda refers to locals of this call, so it must not stay connected after
        // the return.
        QObject::disconnect(c);
        EXPECT_TRUE(ran);
        EXPECT_EQ(view->ConfirmDialog(), nullptr);
    }

    // Belongs to the frame and is fetched again in SetUp; the fixture never deletes it.
    CCViewConfirmTransfer* view = nullptr;
    std::vector<QString> opened;
};

// ---------------------------------------------------------------- list requests and pages

TEST_F(IncomingTransfers, TheRequestAsksForTheRowsTheListHoldsAndFollowsTheFilter)
{
    // The expected row counts in these tests fit height / 33 - 3. 330 pixels give 10 - 3 = 7 rows,
    // 759 give 23 - 3 = 20, and 99 give 3 - 3 = 0, which is raised to 1.
    SetListHeight(330);
    Click(view->RefreshButton());
    ASSERT_TRUE(g_peer->waitForFrame(13808));
    auto req = LastRequest<pb::MyHoldTransferSign::Request>(13808);
    EXPECT_EQ(req.showcount(), 7);
    EXPECT_EQ(req.currentpage(), 1);
    EXPECT_EQ(req.state(), "7");
    EXPECT_EQ(req.custno(), kOwn);
    EXPECT_EQ(req.custid(), "1042");

    Click(view->FilterCheck());
    // The second request must come from the click on the filter alone, since nothing presses
    // refresh in between. It changes the state asked for from "7" to "6" and starts at page 1.
    ASSERT_TRUE(g_peer->waitForFrame(13808, 5s, 2));
    req = LastRequest<pb::MyHoldTransferSign::Request>(13808);
    EXPECT_EQ(req.state(), "6");
    EXPECT_EQ(req.currentpage(), 1);

    // A list too low for four rows still asks for one.
    SetListHeight(99);
    Click(view->RefreshButton());
    ASSERT_TRUE(g_peer->waitForFrame(13808, 5s, 3));
    EXPECT_EQ(LastRequest<pb::MyHoldTransferSign::Request>(13808).showcount(), 1);
}

TEST_F(IncomingTransfers, PagesOfTwentyAndAnEmptyPage)
{
    SetListHeight(759); // 20 rows a page
    BoxRecorder boxes;
    // 21 transfers at 20 a page make two pages. On the first one the buttons leading forward are
    // enabled and those leading back are not.
    ShowPage(Rows(20, 21));
    EXPECT_EQ(view->PageText(), QStringLiteral("第 1 页  总页数:2  总条数:21"));
    CPagerBar* bar = view->PagerBar();
    EXPECT_TRUE(bar->NextButton()->isEnabled());
    EXPECT_TRUE(bar->LastButton()->isEnabled());
    EXPECT_FALSE(bar->FirstButton()->isEnabled());
    EXPECT_FALSE(bar->PreviousButton()->isEnabled());
    // Row 0 is selected and numbered 1; the transferee of a state "0" transfer confirms.
    EXPECT_EQ(view->List()->GetSelectedRow(), 0);
    EXPECT_EQ(view->List()->GetItemText(0, 1), QStringLiteral("1"));
    EXPECT_EQ(view->Current().id(), "500");
    EXPECT_TRUE(view->ConfirmButton()->isEnabled());

    // 下一页 asks for page 2; its rows are numbered from 1 again.
    g_peer->setReply(13808, Rows(1, 21).SerializeAsString());
    Click(bar->NextButton());
    ASSERT_TRUE(g_peer->waitForFrame(13808, 5s, 2));
    EXPECT_EQ(LastRequest<pb::MyHoldTransferSign::Request>(13808).currentpage(), 2);
    ASSERT_TRUE(PumpUntil([&] { return view->List()->GetItemCount() == 1; }));
    EXPECT_EQ(view->List()->GetItemText(0, 1), QStringLiteral("1"));
    EXPECT_EQ(view->PageText(), QStringLiteral("第 2 页  总页数:2  总条数:21"));

    ShowPage(Page(0, {}));
    // Without transfers the page number is 0 and not 1, and both the actions and the paging
    // buttons are off. The empty list is a normal result, so no message box may appear.
    EXPECT_EQ(view->PageText(), QStringLiteral("第 0 页  总页数:0  总条数:0"));
    for (QPushButton* b : { view->CancelButton(), view->ConfirmButton(), view->PayButton(), bar->FirstButton(),
             bar->PreviousButton(), bar->NextButton(), bar->LastButton() })
        EXPECT_FALSE(b->isEnabled()) << b->text().toStdString();
    EXPECT_EQ(boxes.count(), 0u);
}

TEST_F(IncomingTransfers, TheJumpSpeaksThisListsTexts)
{
    BoxRecorder boxes;
    ShowPage(Rows(3, 3));
    CPagerBar* bar = view->PagerBar();
    // Text that is no number and page 0 count as invalid input, while 9 is valid but too high.
    // With three transfers there are at most three pages, even at one row a page, so the last case
    // holds for any list height.
    const std::pair<const char*, const char*> cases[] = { { "abc", "跳转页数输入有误，请重新输入！" },
        { "0", "跳转页数输入有误，请重新输入！" }, { "9", "转到的页面已经超出最大页数！" } };
    for (auto [text, message] : cases) {
        bar->PageEdit()->setText(QString::fromUtf8(text));
        bar->OnJump();
        ASSERT_GE(boxes.count(), 1u);
        EXPECT_EQ(boxes.last().text, QString::fromUtf8(message)) << text;
    }
    // The one request is that of ShowPage; none of the three jumps may send another.
    EXPECT_EQ(g_peer->frameCount(13808), 1u);
}

TEST_F(IncomingTransfers, TheActionsFollowTheSelectedTransfer)
{
    // The table shows how role, state and id decide together. Confirming needs the transferee,
    // state "0" and a numeric id; paying needs the transferor and state "5". The transferor can
    // cancel in states "0" and "5", the transferee in "50" but not in "0" or "5". State "5" shows
    // the registration date as its deadline, the other states the expiry time.
    struct Case {
        pb::HoldTransferSignBean transfer;
        bool cancel, confirm, pay;
        const char* deadline;
    } cases[] = {
        { Transfer("9007199254740993", kOwn, "C777", "0"), false, true, false, "2026-12-18 23:59:59" },
        { Transfer("12", "C777", kOwn, "5"), true, false, true, "2026-12-20" },
        { Transfer("13", kOwn, "C777", "5"), false, false, false, "2026-12-20" },
        { Transfer("14", kOwn, "C777", "50"), true, false, false, "2026-12-18 23:59:59" },
        { Transfer("15", "C777", kOwn, "0"), true, false, false, "2026-12-18 23:59:59" },
        { Transfer("x7", kOwn, "C777", "0"), false, false, false, "2026-12-18 23:59:59" }, // id no number
    };
    pb::MyHoldTransferSign::Response page;
    page.mutable_pageinfo()->set_total(6);
    for (const Case& c : cases)
        *page.add_holdtransfersignlist() = c.transfer;
    // Fills the list directly, so this test needs neither a request nor a reply from the peer.
    view->FillList(page);
    for (int row = 0; row < 6; ++row) {
        const Case& c = cases[row];
        view->List()->SelectRow(row);
        EXPECT_EQ(view->CancelButton()->isEnabled(), c.cancel) << row;
        EXPECT_EQ(view->ConfirmButton()->isEnabled(), c.confirm) << row;
        EXPECT_EQ(view->PayButton()->isEnabled(), c.pay) << row;
        EXPECT_EQ(view->List()->GetItemText(row, 9), QString::fromUtf8(c.deadline)) << row;
    }
    // The full 64-bit id stays the row's transfer.
    view->List()->SelectRow(0);
    // This id is 2^53 + 1, the first whole number a double cannot hold. Passing it through a
    // double would give 9007199254740992 and so point to another transfer.
    EXPECT_EQ(view->Current().id(), "9007199254740993");
    // Amounts are formatted for display with thousands separators and two decimals: "1000.00"
    // becomes "1,000.00" and "950.5" becomes "950.50".
    EXPECT_EQ(view->List()->GetItemText(0, 5), QStringLiteral("1,000.00"));
    EXPECT_EQ(view->List()->GetItemText(0, 6), QStringLiteral("950.50"));
}

// ---------------------------------------------------------------- the service fee

TEST_F(IncomingTransfers, PayingTheFeeOpensThePaymentPage)
{
    BoxRecorder boxes;
    ShowPage(Page(1, { Transfer("9007199254740993", "C777", kOwn, "5") }));
    // Payment takes two requests. 13804 carries the transfer id and returns a key; 13803 sends the
    // id with that key and returns the address. The page opened is that address with the id and
    // the key appended, which is why the address here ends in a question mark.
    g_peer->setReply(13804, InTransfer(0, "", "k1"));
    g_peer->setReply(13803, InTransfer(0, "", "k1", "https://pay.test/p?"));
    Click(view->PayButton());
    ASSERT_TRUE(PumpUntil([&] { return opened.size() == 1; }));
    EXPECT_EQ(opened[0], QStringLiteral("https://pay.test/p?id=9007199254740993&key=k1"));
    const auto key = LastRequest<pb::MyInTransfer::Request>(13804);
    EXPECT_EQ(key.id(), "9007199254740993");
    EXPECT_FALSE(key.has_dtkey());
    const auto address = LastRequest<pb::MyInTransfer::Request>(13803);
    EXPECT_EQ(address.id(), "9007199254740993");
    EXPECT_EQ(address.dtkey(), "k1");
    EXPECT_EQ(boxes.count(), 0u);
}

TEST_F(IncomingTransfers, ARefusedKeyShowsTheServersTextAndGoesNoFurther)
{
    BoxRecorder boxes;
    ShowPage(Page(1, { Transfer("12", "C777", kOwn, "5") }));
    // The refusal carries a key as well, so this shows that the result code decides and not the
    // presence of a key. The tags in the message must reach the box text unchanged.
    g_peer->setReply(13804, InTransfer(7, "<b>该笔转让已过期</b>", "k9"));
    Click(view->PayButton());
    ASSERT_TRUE(PumpUntil([&] { return boxes.count() == 1; }));
    EXPECT_EQ(boxes.last().text, QStringLiteral("<b>该笔转让已过期</b>"));
    EXPECT_EQ(boxes.last().icon, QMessageBox::Warning);
    // Time for a wrongly sent second request to arrive; checking at once would prove nothing.
    Pump(80);
    EXPECT_EQ(g_peer->frameCount(13803), 0u);
    EXPECT_TRUE(opened.empty());
}

// ---------------------------------------------------------------- accepting

TEST_F(IncomingTransfers, AcceptingAsksThePasswordAboveTheFreeLimitOnly)
{
    // The limit itself is still free: 5000.00 is accepted without a password, and one cent more
    // asks for it.
    g_app->m_loginResponse.set_nopwdinamount(5000);
    struct Case {
        const char* amount;
        bool passwordShown;
        // The MD5 of "abc" in upper-case hex. The test types the password with spaces around it,
        // so a match also proves that they are trimmed before hashing.
        const char* digest; // of "abc" when asked
    } cases[] = { { "5000.00", false, nullptr }, { "5000.01", true, "900150983CD24FB0D6963F7D28E17F72" } };
    for (const Case& c : cases) {
        BoxRecorder boxes;
        ShowPage(Page(1, { Transfer("21", kOwn, "C777", "0", c.amount) }));
        g_peer->clearFrames();
        // A refusal keeps the dialog open, so its state can still be checked after the answer;
        // WithDialog closes it afterwards.
        g_peer->setReply(13810, InTransfer(1, "受让失败"));
        WithDialog(view->ConfirmButton(), [&](CDlgInTransferConfirm* dlg) {
            EXPECT_EQ(dlg->PasswordRow()->isVisible(), c.passwordShown) << c.amount;
            EXPECT_TRUE(dlg->DeadlineLabel()->isVisible());
            EXPECT_EQ(
                dlg->DeadlineLabel()->text(), QStringLiteral("请在2026-12-18 23:59:59前确认，超时未确认将自动取消！"));
            EXPECT_FALSE(dlg->CancelTransferButton()->isVisible());
            // Without the consent nothing is sent.
            Click(dlg->AcceptButton());
            EXPECT_TRUE(boxes.has(
                QStringLiteral("您必须完全同意《债权转让合同》才能进行债权受让，\n请勾选“我同意《债权转让合同》”！")));
            dlg->ConsentCheck()->setChecked(true);
            if (c.passwordShown) {
                Click(dlg->AcceptButton());
                EXPECT_EQ(boxes.last().text, QStringLiteral("请填写转让密码！"));
                dlg->PasswordEdit()->setText(QStringLiteral("  abc "));
                // Enter in the password moves the focus on; it does not accept.
                dlg->PasswordEdit()->setFocus();
                QTest::keyClick(dlg->PasswordEdit(), Qt::Key_Return);
                Pump(30);
                // Neither the clicks refused so far nor Enter may have sent a request. The click
                // further down, with consent and password given, is the first one allowed to.
                EXPECT_EQ(g_peer->frameCount(13810), 0u);
                EXPECT_FALSE(dlg->PasswordEdit()->hasFocus());
            }
            Click(dlg->AcceptButton());
            ASSERT_TRUE(g_peer->waitForFrame(13810));
            // A refusal shows the server's text over the dialog, which stays.
            ASSERT_TRUE(PumpUntil([&] { return boxes.has(QStringLiteral("受让失败")); }));
            EXPECT_TRUE(dlg->isVisible());
        });
        const auto req = LastRequest<pb::MyInTransfer::Request>(13810);
        EXPECT_EQ(req.id(), "21");
        EXPECT_EQ(req.transferamount(), c.amount);
        EXPECT_EQ(FromGbk(req.remark()), QStringLiteral("网上受让登记"));
        EXPECT_EQ(req.clienttype(), "3");
        EXPECT_EQ(req.state(), "1");
        EXPECT_EQ(req.incustno(), kOwn);
        EXPECT_EQ(req.outcustid(), "2002");
        EXPECT_EQ(req.holderaccountid(), "32");
        // When no password was asked for, the field must be absent from the request, not merely
        // empty.
        EXPECT_EQ(req.has_accesspwd(), c.digest != nullptr) << c.amount;
        if (c.digest) {
            EXPECT_EQ(req.accesspwd(), c.digest);
        }
    }
}

TEST_F(IncomingTransfers, AnAcceptedTransferWaitingForTheFeeSaysSoAndAsksPageOneAgain)
{
    BoxRecorder boxes;
    ShowPage(Page(1, { Transfer("21", kOwn, "C777", "0") }));
    g_peer->clearFrames();
    // Success with state "5" means the transfer is accepted but the fee is still open, so the
    // closing message must say that it is not final yet.
    g_peer->setReply(13810, InTransfer(0, "", "", nullptr, "5"));
    // A guarded pointer, which becomes null when the dialog is deleted and so can be checked
    // safely after WithDialog.
    QPointer<CDlgInTransferConfirm> seen;
    WithDialog(view->ConfirmButton(), [&](CDlgInTransferConfirm* dlg) {
        seen = dlg;
        dlg->ConsentCheck()->setChecked(true);
        dlg->PasswordEdit()->setText(QStringLiteral("abc"));
        Click(dlg->AcceptButton());
        ASSERT_TRUE(PumpUntil([&] { return !dlg->isVisible(); }));
    });
    EXPECT_TRUE(boxes.has(
        QStringLiteral("受让提交成功，债权转让尚未最终完成，请等待出让人支付服务费，出让人支付完成时该笔债权才实际转"
                       "让成功，请留意您的债权账户余额变动提醒短信。")));
    EXPECT_EQ(boxes.last().icon, QMessageBox::Information);
    ASSERT_TRUE(g_peer->waitForFrame(13808));
    EXPECT_EQ(LastRequest<pb::MyHoldTransferSign::Request>(13808).currentpage(), 1);
    EXPECT_TRUE(seen.isNull()); // the view deleted it
}

TEST_F(IncomingTransfers, TheSingleReceiptLimitRefusesBeforeSending)
{
    BoxRecorder boxes;
    // The amount is one cent above this limit. The dialog has to refuse it by itself and quote the
    // limit in its text; the check after the pump confirms that no acceptance reached the peer.
    g_app->m_loginResponse.set_netintsingle("100.00");
    ShowPage(Page(1, { Transfer("21", kOwn, "C777", "0", "100.01") }));
    WithDialog(view->ConfirmButton(), [&](CDlgInTransferConfirm* dlg) {
        dlg->ConsentCheck()->setChecked(true);
        dlg->PasswordEdit()->setText(QStringLiteral("abc"));
        Click(dlg->AcceptButton());
    });
    EXPECT_EQ(
        boxes.last().text, QStringLiteral("单笔受让金额超限(单笔限额最高100.00)，请调整额度或通过柜台办理转让。"));
    Pump(50);
    EXPECT_EQ(g_peer->frameCount(13810), 0u);
}

// ---------------------------------------------------------------- refusing and withdrawing

TEST_F(IncomingTransfers, RefusingAndWithdrawingEndWithTheCancelledText)
{
    // The button that opens the dialog decides its mode and with it the command: refusing sends
    // 13813, withdrawing 13812. The state sent on withdrawal depends on the transfer's current
    // state, "4" from "0" and "5" from "50".
    struct Case {
        const char* state;
        const char* out;
        const char* in;
        bool confirmMode;
        std::uint32_t code;
        const char* sentState;
    } cases[] = {
        { "0", "C777", kOwn, true, 13813, "2" }, // the transferee refuses
        { "0", kOwn, "C777", false, 13812, "4" }, // the transferor withdraws before the confirmation
        { "50", kOwn, "C777", false, 13812, "5" }, // any other state
    };
    for (const Case& c : cases) {
        BoxRecorder boxes;
        ShowPage(Page(1, { Transfer("31", c.in, c.out, c.state) }));
        g_peer->clearFrames();
        g_peer->setReply(c.code, InTransfer(0, ""));
        QString question;
        WithDialog(c.confirmMode ? view->ConfirmButton() : view->CancelButton(), [&](CDlgInTransferConfirm* dlg) {
            // The answer has to be set before the click, because the question box is answered
            // while the click is still being handled.
            MessageBoxHook::SetNextAnswer(QMessageBox::Yes);
            Click(c.confirmMode ? dlg->RejectButton() : dlg->CancelTransferButton());
            // The question is the first box recorded; the message about the successful
            // cancellation comes after it, so the last record could already be that one.
            question = MessageBoxHook::Records().front().title;
            ASSERT_TRUE(PumpUntil([&] { return !dlg->isVisible(); }));
        });
        EXPECT_EQ(question, c.confirmMode ? QStringLiteral("不同意受让债权确认") : QStringLiteral("取消债权转让"));
        const auto req = LastRequest<pb::MyInTransfer::Request>(c.code);
        EXPECT_EQ(req.state(), c.sentState) << c.state;
        EXPECT_EQ(req.id(), "31");
        EXPECT_FALSE(req.has_remark());
        EXPECT_TRUE(boxes.has(QStringLiteral("债权转让取消成功！")));
        ASSERT_TRUE(g_peer->waitForFrame(13808));
    }
}

TEST_F(IncomingTransfers, NoAnswerMeansNothingIsSentAndRepliesWithoutADialogAreDropped)
{
    BoxRecorder boxes;
    ShowPage(Page(1, { Transfer("31", "C777", kOwn, "0") }));
    g_peer->clearFrames();
    WithDialog(view->CancelButton(), [&](CDlgInTransferConfirm* dlg) {
        // Answering No must leave the transfer untouched: no withdrawal is sent, and WithDialog
        // closes the dialog.
        MessageBoxHook::SetNextAnswer(QMessageBox::No);
        Click(dlg->CancelTransferButton());
    });
    Pump(50);
    EXPECT_EQ(g_peer->frameCount(13812), 0u);
    // A late decision with no dialog open shows nothing and asks for nothing.
    const std::size_t shown = boxes.count();
    // One pushed reply reports a success and the other a refusal, so neither the message with a
    // list refresh nor the error text may appear once the dialog is closed.
    ASSERT_TRUE(g_peer->push(13812, InTransfer(0, "")));
    ASSERT_TRUE(g_peer->push(13810, InTransfer(3, "late")));
    Pump(150);
    EXPECT_EQ(boxes.count(), shown);
    EXPECT_EQ(g_peer->frameCount(13808), 0u);
}

// ---------------------------------------------------------------- contract and push

TEST_F(IncomingTransfers, TheContractLinkAsksForTheContractAndShowsIt)
{
    ShowPage(Page(1, { Transfer("41", kOwn, "C777", "0") }));
    pb::MyInContact::Response contract;
    // The contract travels as GBK, and the dialog must hold it decoded, which the comparison of
    // the Chinese text below verifies.
    contract.set_myhtml(Utf8ToGbk("<html><body><h2>债权转让合同</h2><p>甲方……</p></body></html>"));
    g_peer->setReply(13809, contract.SerializeAsString());
    QString shown;
    WithDialog(view->ConfirmButton(), [&](CDlgInTransferConfirm* dlg) {
        EXPECT_TRUE(dlg->OffsetCheck()->isChecked());
        EXPECT_EQ(dlg->Field(QStringLiteral("年利率"))->text(), QStringLiteral("0.00"));
        EXPECT_FALSE(dlg->Field(QStringLiteral("预期年化收益率(%)"))->text().isEmpty());
        // The viewer runs modally over the dialog: a timer notes and closes it.
        QTimer closer;
        QObject::connect(&closer, &QTimer::timeout, [&] {
            QWidget* modal = QApplication::activeModalWidget();
            // The confirmation dialog is modal too and must not be closed here. The recorded title
            // doubles as the mark that the viewer was seen, so the viewer needs a non-empty title
            // for this test to pass.
            if (modal && modal != dlg && shown.isEmpty()) {
                shown = modal->windowTitle();
                modal->close();
            }
        });
        // The timer must run before the link is clicked, because the signal does not return until
        // the viewer is closed.
        closer.start(20);
        emit dlg->ContractLink()->clicked();
        EXPECT_TRUE(PumpUntil([&] { return !shown.isEmpty(); }));
        EXPECT_EQ(dlg->ContractHtml(), QStringLiteral("<html><body><h2>债权转让合同</h2><p>甲方……</p></body></html>"));
    });
    const auto req = LastRequest<pb::MyInContact::Request>(13809);
    EXPECT_EQ(req.signid(), "41");
    EXPECT_EQ(req.contacttype(), "1");
    EXPECT_EQ(req.crdcode(), "ZQ202403010001");
    EXPECT_EQ(req.isdifu(), "1");
    EXPECT_FALSE(shown.isEmpty());
}

TEST_F(IncomingTransfers, TheFeePushAsksForPageOneAndShowsTheReminder)
{
    // The payload of this push is plain GBK text and not a protobuf message. It must lead to both
    // a fresh request for page 1 and a popup with the decoded text.
    ASSERT_TRUE(g_peer->push(13237, Utf8ToGbk("您有一笔转让服务费待支付")));
    ASSERT_TRUE(g_peer->waitForFrame(13808));
    EXPECT_EQ(LastRequest<pb::MyHoldTransferSign::Request>(13808).currentpage(), 1);
    ASSERT_TRUE(PumpUntil([] { return !g_popups.empty(); }));
    EXPECT_EQ(g_popups.back().first, QStringLiteral("系统服务费支付提醒"));
    EXPECT_EQ(g_popups.back().second, QStringLiteral("您有一笔转让服务费待支付"));
}

// ---------------------------------------------------------------- acceptance with password

TEST_F(IncomingTransfers, PasswordModeEndsAtOnceWithTheTrimmedPassword)
{
    BoxRecorder boxes;
    const auto t = Transfer("51", kOwn, "C777", "0");
    {
        // Mode "2" asks for the password alone. The dialog sends no check; it ends with
        // m_bAccepted set to 1 and the password in m_strPassword for its caller. Input of spaces
        // only counts as empty and keeps it open.
        CCrdPwdAcceptDlg dlg(QStringLiteral("2"), t);
        dlg.show();
        EXPECT_FALSE(dlg.SmsEdit()->isVisible());
        EXPECT_EQ(dlg.Value(0)->text(), QStringLiteral("ZQ202403010001"));
        dlg.PasswordEdit()->setText(QStringLiteral("   "));
        Click(dlg.AcceptButton());
        EXPECT_EQ(boxes.last().text, QStringLiteral("请填写出让密码！"));
        EXPECT_TRUE(dlg.isVisible());
        dlg.PasswordEdit()->setText(QStringLiteral("  abc  "));
        // Enter in the password moves on to 受让 and accepts.
        dlg.PasswordEdit()->setFocus();
        QTest::keyClick(dlg.PasswordEdit(), Qt::Key_Return);
        EXPECT_FALSE(dlg.isVisible());
        EXPECT_EQ(dlg.m_bAccepted, 1);
        EXPECT_EQ(dlg.m_strPassword, QStringLiteral("abc"));
    }
    {
        CCrdPwdAcceptDlg dlg(QStringLiteral("2"), t);
        dlg.show();
        dlg.PasswordEdit()->setText(QStringLiteral("abc"));
        Click(dlg.CancelButton());
        EXPECT_EQ(dlg.m_bAccepted, 0);
        // Cancelling must not hand over the password, although one had been typed.
        EXPECT_EQ(dlg.m_strPassword, QString());
    }
    Pump(50);
    EXPECT_EQ(g_peer->frameCount(13820), 0u);
}

TEST_F(IncomingTransfers, SmsModeWaitsForTheServersCheck)
{
    BoxRecorder boxes;
    // Mode "1" adds a code sent by SMS. The dialog asks for the password before it requests a
    // code, and accepting ends only after the server has confirmed that code through 13820.
    CCrdPwdAcceptDlg dlg(QStringLiteral("1"), Transfer("52", kOwn, "C777", "0"));
    dlg.show();
    EXPECT_TRUE(dlg.SmsEdit()->isVisible());
    EXPECT_EQ(dlg.MobileEdit()->text(), QStringLiteral("13800138000"));
    EXPECT_FALSE(dlg.SmsNote()->isVisible());

    // No code without the password.
    Click(dlg.SmsButton());
    EXPECT_EQ(boxes.last().text, QStringLiteral("请填写出让密码！"));
    dlg.PasswordEdit()->setText(QStringLiteral("abc"));
    Click(dlg.SmsButton());
    ASSERT_TRUE(g_peer->waitForFrame(13507));
    pb::TradeSmsCodeMsg::Request sms = LastRequest<pb::TradeSmsCodeMsg::Request>(13507);
    EXPECT_EQ(sms.flag(), 3u);
    // The logged-in customer is the transferee of this transfer, so the name sent is that of its
    // own company.
    EXPECT_EQ(FromGbk(sms.custname()), QStringLiteral("上海星河贸易有限公司"));
    EXPECT_EQ(sms.crdcode(), "ZQ202403010001");
    EXPECT_TRUE(dlg.SmsNote()->isVisible());
    // The countdown is compared at its starting value, so this check has to follow the request
    // closely. The button stays disabled meanwhile.
    EXPECT_EQ(dlg.SmsButton()->text(), QStringLiteral("100秒后重新获取校验码"));
    EXPECT_FALSE(dlg.SmsButton()->isEnabled());

    Click(dlg.AcceptButton());
    EXPECT_EQ(boxes.last().text, QStringLiteral("请输入短信校验码"));

    // Both refusals keep the dialog open and not accepted. Code 14 also empties the SMS field,
    // while code 3 leaves the entry for another try.
    struct Case {
        int code;
        bool cleared;
    } cases[] = { { 14, true }, { 3, false } };
    for (const Case& c : cases) {
        pb::CheckTradePwdMsg::Response refused;
        refused.mutable_responsemsg()->set_rescode(c.code);
        refused.mutable_responsemsg()->set_resmsg(Utf8ToGbk("校验码错误"));
        g_peer->setReply(13820, refused.SerializeAsString());
        dlg.SmsEdit()->setText(QStringLiteral(" 123456 "));
        const std::size_t before = g_peer->frameCount(13820);
        Click(dlg.AcceptButton());
        ASSERT_TRUE(g_peer->waitForFrame(13820, 5s, before + 1));
        ASSERT_TRUE(PumpUntil([&] { return boxes.count() > 0 && boxes.last().text == QStringLiteral("校验码错误"); }));
        EXPECT_EQ(dlg.SmsEdit()->text().isEmpty(), c.cleared) << c.code;
        EXPECT_TRUE(dlg.isVisible());
        EXPECT_EQ(dlg.m_bAccepted, 0);
        // Both cases use the same message, so without this the second wait could be met by the box
        // of the first case before its own reply has arrived.
        MessageBoxHook::Clear();
    }
    const auto check = LastRequest<pb::CheckTradePwdMsg::Request>(13820);
    EXPECT_EQ(check.custid(), 1042u);
    // The code was typed with a space on each side and must be sent without them. The password is
    // not part of this check; it is only handed to the caller once the check has passed.
    EXPECT_EQ(check.smscode(), "123456");
    EXPECT_FALSE(check.has_tradepwd());

    pb::CheckTradePwdMsg::Response passed;
    passed.mutable_responsemsg()->set_rescode(0);
    g_peer->setReply(13820, passed.SerializeAsString());
    dlg.SmsEdit()->setText(QStringLiteral("654321"));
    Click(dlg.AcceptButton());
    ASSERT_TRUE(PumpUntil([&] { return !dlg.isVisible(); }));
    EXPECT_EQ(dlg.m_bAccepted, 1);
    EXPECT_EQ(dlg.m_strPassword, QStringLiteral("abc"));
}

TEST_F(IncomingTransfers, TheCodeCheckCarriesTheWholeSessionIdOrIsNotSent)
{
    CCrdPwdAcceptDlg dlg(QStringLiteral("1"), Transfer("53", kOwn, "C777", "0"));
    dlg.show();
    dlg.PasswordEdit()->setText(QStringLiteral("abc"));
    dlg.SmsEdit()->setText(QStringLiteral("123456"));
    // Drops checks still waiting from earlier, so that the number pending can be compared with the
    // frames sent in this test.
    TradePasswordCheck::Reset();
    ExpectOnlyWholeSessionIdsSent(
        *g_peer, kCheckTradePwd_13820, [&] { Click(dlg.AcceptButton()); }, CustIdIn<pb::CheckTradePwdMsg::Request>);
    // Only the checks that went out wait for a verdict; none comes here, so they are dropped.
    EXPECT_EQ(TradePasswordCheck::Pending(kCheckTradePwd_13820), g_peer->frameCount(kCheckTradePwd_13820));
    // Removes the unanswered checks while the dialog still exists, so that none of them is left
    // for a later test.
    TradePasswordCheck::Reset();
    EXPECT_TRUE(dlg.isVisible());
}

// ---------------------------------------------------------------- screenshots

TEST_F(IncomingTransfers, Screenshots)
{
    BoxRecorder boxes;
    // The three rows differ in their actions: the first can be confirmed, the second cancelled or
    // paid, and the third allows none of these.
    ShowPage(Page(3,
        { Transfer("61", kOwn, "C777", "0", "125000.00"), Transfer("62", "C777", kOwn, "5", "88000.5"),
            Transfer("63", kOwn, "C777", "5", "3000") }));
    Screenshot(g_frame, QStringLiteral("market_incoming_transfers_view"));
    for (const char* mode : { "2", "1" }) {
        WithDialog(
            std::string(mode) == "2" ? view->ConfirmButton() : view->CancelButton(), [&](CDlgInTransferConfirm* dlg) {
                Screenshot(dlg, QStringLiteral("market_incoming_transfer_confirm_mode") + QString::fromUtf8(mode));
            });
        // The first pass confirms row 0, which is selected after loading. The second pass uses the
        // cancel button, so row 1 must be selected first; row 0 does not allow cancelling.
        view->List()->SelectRow(1);
    }
    CCrdPwdAcceptDlg accept(QStringLiteral("1"), Transfer("64", kOwn, "C777", "0"));
    Screenshot(&accept, QStringLiteral("market_transfer_accept_password"));
}

} // namespace incomingtransferflowtest
