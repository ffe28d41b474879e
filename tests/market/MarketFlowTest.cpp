// The market against the loopback peer: the menu bar's value calculator with the rates
// the peer serves, the service-fee payment steps of both code pairs, and the one
// order-details dialog.
#include "MarketTestSupport.h"

#include "TestPeer.h"
#include "app/CclaimdeskApp.h"
#include "app/CommandIds.h"
#include "app/OpenUrl.h"
#include "files/CoreReplies.h"
#include "frame/CMyMenuBar.h"
#include "frame/FrameTestSupport.h"
#include "market/FeePaymentSteps.h"
#include "market/MarketArea.h"
#include "market/OrderInfoOwner.h"
#include "market/calculators/CCalculatorTabDlg.h"
#include "market/calculators/CCrdCashCalculatorDlg.h"
#include "market/calculators/CCrdCashCalculatorInterestDlg.h"
#include "market/incoming/CCViewConfirmTransfer.h"
#include "net/Dispatcher.h"
#include "net/NetSession.h"
#include "net/SendPacket.h"
#include "platform/text/TextCodec.h"
#include "support/FlowSetUp.h"
#include "ui/CMyListCtrl.h"
#include "ui/CTabSheet.h"
#include "ui/CXrNumericEdit.h"

#include "Common.pb.h"
#include "MyHoldCredit.pb.h"
#include "MyTradeInfo.pb.h"
#include "MyTransferInfo.pb.h"

#include <QDateEdit>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTabBar>
#include <QTimer>
#include <QToolButton>
#include <gtest/gtest.h>

namespace marketflowtest {

using namespace markettest;
using namespace std::chrono_literals;
namespace pb = com::quorvel::tc::common::buff;

namespace {

// Body of a 13131 reply. Both rates travel as text in one message, so the same reply can serve
// either calculator page.
std::string Rates(const char* year, const char* reference)
{
    pb::CrdCashMsg::Response r;
    r.set_crd2cashyearrate(year);
    r.set_crd2cashreferencerate(reference);
    return r.SerializeAsString();
}

// Body shared by the key and the address replies of both payment pairs. A rescode of 0 means
// accepted. The message is converted to GBK because the client decodes server text from it, and
// without a payUrl the field stays unset instead of empty.
std::string InTransfer(int rescode, const char* message, const char* key, const char* payUrl = nullptr)
{
    pb::MyInTransfer::Response r;
    r.mutable_responsemsg()->set_rescode(rescode);
    r.mutable_responsemsg()->set_resmsg(Utf8ToGbk(message));
    r.set_dtkey(key);
    if (payUrl)
        r.set_payurl(payUrl);
    return r.SerializeAsString();
}

// Starts the real frame with the core's and the market's cases and views.
bool StartWithMarket(frametest::FrameApp& env)
{
    // This replaces the reply hook outright, so only the frame's, the core's and the market's
    // cases are registered.
    env.app->Hooks().registerReplies = [](CclaimdeskApp&) {
        RegisterFrameReplies();
        RegisterCoreReplies();
        RegisterMarketReplies();
    };
    // The earlier hook is copied first and captured by value, because the new one has to call it;
    // reading it from Hooks() inside the lambda would make the lambda call itself.
    auto views = env.app->Hooks().registerViews;
    env.app->Hooks().registerViews = [views](CclaimdeskApp& a) {
        views(a);
        RegisterMarketArea(a);
    };
    // Timings and hooks have to be in place before Start, which brings the frame up with them.
    CMainFrame::SetTimings(frametest::QuietTimings());
    return env.Start();
}

// Gives each test a connected loopback peer and records addresses instead of opening a browser.
// Reply cases aren't registered here: a test either starts the frame or calls RegisterReplies
// itself.
class MarketFlow : public ::testing::Test {
protected:
    void SetUp() override
    {
        // A fatal failure here makes the test framework skip the test body, so no test runs
        // without a connection; TearDown still runs.
        ASSERT_TRUE(qvtest::ConnectToPeer(peer, kConnBusiness));
        // The hook captures the fixture, so TearDown has to remove it before the fixture is
        // destroyed. Addresses are stored fully encoded, so tests can compare them character by
        // character.
        SetOpenUrlHook([this](const QUrl& url) { opened.push_back(url.toString(QUrl::FullyEncoded)); });
    }
    void TearDown() override
    {
        SetOpenUrlHook({});
        Net().DisConnect(kConnBusiness);
        // The dispatcher and the core hooks outlive the fixture; cases or a calculator target left
        // behind would leak into the next test.
        Dispatcher::Instance().ClearHandlers();
        CoreReplyHooks::Reset();
    }

    TestPeer peer;
    std::vector<QString> opened;
};

// ---------------------------------------------------------------- value calculator

TEST_F(MarketFlow, TheMenuBarCalculatorShowsTheRateThePeerServed)
{
    // One reply carries both rates: the plain page uses only the year rate of 10, the interest
    // page also the reference rate of 90.
    peer.setReply(13131, Rates("10", "90"));
    frametest::FrameApp env;
    ASSERT_TRUE(StartWithMarket(env));
    CMainFrame* frame = env.Frame();
    ASSERT_TRUE(frame);
    auto* dlg = qobject_cast<CCalculatorTabDlg*>(env.app->m_dlgCalculator.data());
    ASSERT_TRUE(dlg);
    CCrdCashCalculatorDlg* plain = dlg->PlainPage();
    CCrdCashCalculatorInterestDlg* interest = dlg->InterestPage();
    // Drops whatever was sent while the frame started, so the count at the end covers the
    // calculator's run alone.
    peer.clearFrames();

    bool ran = false;
    // Queued before the click because the click blocks in the dialog's modal loop; the checks run
    // inside that loop, and the reject at their end lets the click return.
    QTimer::singleShot(0, dlg, [&] {
        ran = true;
        EXPECT_TRUE(dlg->isVisible());
        EXPECT_EQ(dlg->Tabs()->GetCurSel(), 0);
        EXPECT_EQ(CoreReplyHooks::CashCalcTarget(), 0);
        EXPECT_TRUE(PumpUntil([&] { return plain->RateEdit()->GetWindowText() == QStringLiteral("10.00"); }));

        // 10,000 cashed out 73 days before the due date at 10 %.
        plain->AmountEdit()->SetWindowText(QStringLiteral("10000"));
        plain->CashPicker()->setDate(QDate::currentDate());
        plain->DuePicker()->setDate(QDate::currentDate().addDays(73));
        Click(plain->CalculateButton());
        // 73 days are a fifth of 365, so 10000 × 10 % × 73/365 = 200.00 is taken off and 9800.00
        // remains.
        EXPECT_EQ(plain->DiscountEdit()->text(), QStringLiteral("200.00"));
        EXPECT_EQ(plain->ResultEdit()->text(), QStringLiteral("9800.00"));
        // Reset has to bring back the rate the peer served, not an empty field and not the 3 typed
        // over it.
        plain->RateEdit()->SetWindowText(QStringLiteral("3"));
        Click(plain->ResetButton());
        EXPECT_EQ(plain->RateEdit()->GetWindowText(), QStringLiteral("10.00"));

        // The other tab asks again; the answer now goes to the interest page.
        const std::size_t before = peer.frameCount(13131);
        dlg->Tabs()->TabBar()->setCurrentIndex(1);
        EXPECT_EQ(CoreReplyHooks::CashCalcTarget(), 1);
        // The count was taken before the switch, so waiting for one frame more can't be satisfied
        // by an ask from the start of the run.
        EXPECT_TRUE(peer.waitForFrame(13131, 5s, before + 1).has_value());
        EXPECT_TRUE(PumpUntil([&] { return interest->CashRateEdit()->GetWindowText() == QStringLiteral("90.00"); }));
        EXPECT_EQ(interest->RateEdit()->GetWindowText(), QStringLiteral("10.00"));
        dlg->reject();
    });
    frame->MenuBar()->CalculatorButton()->click(); // command 61226, runs the calculator modally
    // Without this a dialog that never ran its loop would skip all the checks above and still
    // pass.
    EXPECT_TRUE(ran);

    const auto asks = peer.frames(13131);
    ASSERT_GE(asks.size(), 3u); // one per page as the run starts, one for the tab switch
    for (const auto& f : asks) {
        pb::CrdCashMsg::Request request;
        ASSERT_TRUE(request.ParseFromString(f.payload));
        // The request has no real argument; whichever page asks, the id is this fixed text.
        EXPECT_EQ(request.id(), "no data");
    }
}

// ---------------------------------------------------------------- service-fee payment

TEST(MarketFeePaymentAddress, IsThePayUrlFollowedByIdAndKey)
{
    // The parameters are appended directly to the pay URL, so the '?' has to be part of what the
    // server sends; the next case shows the result when it isn't.
    EXPECT_EQ(FeePaymentSteps::PaymentAddress("https://pay.test/p?", "7", "k1"),
        QStringLiteral("https://pay.test/p?id=7&key=k1"));
    EXPECT_EQ(
        FeePaymentSteps::PaymentAddress("https://pay.test/p", "7", ""), QStringLiteral("https://pay.test/pid=7&key="));
    // A key as servers make them stays byte for byte; what would end the value is encoded.
    EXPECT_EQ(FeePaymentSteps::PaymentAddress("https://pay.test/p?", "7", "a+b/c=="),
        QStringLiteral("https://pay.test/p?id=7&key=a+b/c=="));
    // '&', blank and '#' are encoded since they would end or break the value. The '=' inside the
    // id stays, as only the first one separates name from value.
    EXPECT_EQ(FeePaymentSteps::PaymentAddress("https://pay.test/p?", "7&x=1", "k 1#f"),
        QStringLiteral("https://pay.test/p?id=7%26x=1&key=k%201%23f"));
}

// The key request (13804) is answered with a rescode other than 0. Start still returns true, since
// it only reports that the request went out; the refusal arrives later through the stopped signal.
TEST_F(MarketFlow, ARefusedKeyShowsTheServersTextAndAsksNoAddress)
{
    BoxRecorder boxes;
    // Registered in each payment test, since TearDown clears the dispatcher's handlers.
    FeePaymentSteps::RegisterReplies();
    peer.setReply(13804, InTransfer(9, "该笔转让已过期", ""));
    QWidget owner;
    // The steps object belongs to the owner widget and goes with it, so it is never deleted here.
    auto* steps = new FeePaymentSteps(&owner, FeePaymentSteps::kIncomingTransfers);
    QSignalSpy stopped(steps, &FeePaymentSteps::stopped);
    ASSERT_TRUE(steps->Start("7"));
    ASSERT_TRUE(PumpUntil([&] { return stopped.count() == 1; }));
    EXPECT_TRUE(boxes.has(QStringLiteral("该笔转让已过期")));
    EXPECT_EQ(boxes.last().title, QStringLiteral("提示"));
    EXPECT_EQ(boxes.last().icon, QMessageBox::Warning);
    // Gives an address request sent by mistake time to reach the peer; counted at once, the zero
    // would prove nothing.
    Pump(50);
    EXPECT_EQ(peer.frameCount(13803), 0u);
    EXPECT_TRUE(opened.empty());
}

// The whole path of an accepted payment: Start sends the id with 13804, the key from its reply
// goes out with the id in 13803, and the pay URL from that reply gets both appended and is opened.
TEST_F(MarketFlow, AnAcceptedPairOpensThePaymentPage)
{
    BoxRecorder boxes;
    FeePaymentSteps::RegisterReplies();
    peer.setReply(13804, InTransfer(0, "", "k1"));
    peer.setReply(13803, InTransfer(0, "", "k1", "https://pay.test/p?"));
    QWidget owner;
    auto* steps = new FeePaymentSteps(&owner, FeePaymentSteps::kIncomingTransfers);
    QSignalSpy pages(steps, &FeePaymentSteps::pageOpened);
    ASSERT_TRUE(steps->Start("7"));
    ASSERT_TRUE(PumpUntil([&] { return pages.count() == 1; }));
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_EQ(opened[0], QStringLiteral("https://pay.test/p?id=7&key=k1"));
    // The signal's first argument tells whether the page was really opened, the second is the
    // address.
    EXPECT_TRUE(pages.at(0).at(0).toBool());

    pb::MyInTransfer::Request key, address;
    ASSERT_TRUE(key.ParseFromString(peer.frames(13804).at(0).payload));
    ASSERT_TRUE(address.ParseFromString(peer.frames(13803).at(0).payload));
    EXPECT_EQ(key.id(), "7");
    // The first request has to leave the key field unset, not send it empty; the key is known only
    // from the reply.
    EXPECT_FALSE(key.has_dtkey());
    EXPECT_EQ(address.id(), "7");
    EXPECT_EQ(address.dtkey(), "k1");
    EXPECT_EQ(boxes.count(), 0u);

    // A repeated address reply does not open the page twice.
    peer.push(13803, InTransfer(0, "", "k1", "https://pay.test/p?"));
    Pump(80);
    EXPECT_EQ(opened.size(), 1u);
}

// The second pair takes its key from 13811 and its address from 13826, with the same steps. An
// address that isn't a web one still ends in pageOpened, but with false, and never reaches the
// opening hook.
TEST_F(MarketFlow, TheTransferSuccessPairOpensOnlyWebAddresses)
{
    BoxRecorder boxes;
    FeePaymentSteps::RegisterReplies();
    peer.setReply(13811, InTransfer(0, "", "k2"));
    peer.setReply(13826, InTransfer(0, "", "k2", "file:///etc/passwd?"));
    QWidget owner;
    auto* steps = new FeePaymentSteps(&owner, FeePaymentSteps::kTransferSuccess);
    QSignalSpy pages(steps, &FeePaymentSteps::pageOpened);
    ASSERT_TRUE(steps->Start("T1"));
    ASSERT_TRUE(PumpUntil([&] { return pages.count() == 1; }));
    EXPECT_FALSE(pages.at(0).at(0).toBool());
    EXPECT_EQ(pages.at(0).at(1).toString(), QStringLiteral("file:///etc/passwd?id=T1&key=k2"));
    EXPECT_TRUE(opened.empty());
    // The two pairs must not mix: this run may not touch the key code of the incoming transfers.
    EXPECT_EQ(peer.frameCount(13804), 0u);

    // A refused address reply shows its text and opens nothing.
    peer.setReply(13826, InTransfer(5, "支付地址获取失败", "", "https://pay.test/p?"));
    // The same object is started a second time after a finished run. The refusal counts more than
    // the content: this reply carries a usable pay URL, yet nothing is opened.
    QSignalSpy stopped(steps, &FeePaymentSteps::stopped);
    ASSERT_TRUE(steps->Start("T1"));
    ASSERT_TRUE(PumpUntil([&] { return stopped.count() == 1; }));
    EXPECT_TRUE(boxes.has(QStringLiteral("支付地址获取失败")));
    EXPECT_TRUE(opened.empty());
}

TEST_F(MarketFlow, RepliesForAWindowThatHasGoneAreDropped)
{
    BoxRecorder boxes;
    FeePaymentSteps::RegisterReplies();
    // The peer records the request but answers nothing, which keeps it outstanding while the owner
    // is destroyed.
    peer.setReply(13811, [](const TestPeer::Frame&) { return TestPeer::Replies {}; }); // answered later
    auto owner = std::make_unique<QWidget>();
    auto* steps = new FeePaymentSteps(owner.get(), FeePaymentSteps::kTransferSuccess);
    ASSERT_TRUE(steps->Start("T1"));
    // The request has to have arrived before the owner goes; otherwise the test wouldn't cover a
    // reply that comes too late.
    ASSERT_TRUE(peer.waitForFrame(13811));
    owner.reset();
    // The handler for 13811 stays registered and finds its steps through Current, so a null here
    // is what makes the late reply harmless: no address request and no box.
    EXPECT_EQ(FeePaymentSteps::Current(13811), nullptr);
    peer.push(13811, InTransfer(0, "", "k2"));
    Pump(80);
    EXPECT_EQ(peer.frameCount(13826), 0u);
    EXPECT_EQ(boxes.count(), 0u);
}

// ---------------------------------------------------------------- order details

// Stands in for the order-details dialog: counts the live ones, closes itself when shown.
class StandInOrderDialog : public QDialog {
public:
    // Static, so the counts survive the dialogs they describe; the test resets them before use.
    static inline int alive = 0;
    static inline int shown = 0;
    std::string order;
    // Runs while the dialog is shown in its modal loop, which lets a test act as if a further
    // reply came in at that moment.
    std::function<void()> onShow;

    explicit StandInOrderDialog(QWidget* parent)
        : QDialog(parent)
    {
        ++alive;
    }
    ~StandInOrderDialog() override { --alive; }

protected:
    void showEvent(QShowEvent* e) override
    {
        QDialog::showEvent(e);
        ++shown;
        // Deferred so that accept runs from the event loop once the dialog is really showing, not
        // in the middle of being shown. With the dialog as context, the call is dropped if the
        // dialog is destroyed first.
        QTimer::singleShot(0, this, [this] {
            if (onShow)
                onShow();
            accept();
        });
    }
};

// Returns the send as a function, so that OrderInfoOwner::Open performs it itself and can act on
// its result. The connection is a parameter so that a test can choose one that is down.
std::function<bool()> SendDetailRequest(int connection)
{
    return [connection] {
        pb::GetOrderDetailMsg::Request request;
        request.set_orderno("NO-1");
        request.set_crdcode("CRD-1");
        return SendPacket(request.SerializeAsString(), kGetOrderDetail_13708, connection, false);
    };
}

// Open takes over the dialog and sends the request; RunWaiting is the reply's side, which fills
// the dialog, shows it modally and destroys it. At most one dialog may exist at a time, and the
// application's pointer has to agree with the owner's throughout.
TEST_F(MarketFlow, OneOrderDetailsDialogWaitsOrShows)
{
    CclaimdeskApp app;
    QWidget page;
    StandInOrderDialog::alive = StandInOrderDialog::shown = 0;

    // Two opens before a reply leave one dialog: the second.
    ASSERT_TRUE(OrderInfoOwner::Open(new StandInOrderDialog(&page), SendDetailRequest(kConnBusiness)));
    auto* second = new StandInOrderDialog(&page);
    ASSERT_TRUE(OrderInfoOwner::Open(second, SendDetailRequest(kConnBusiness)));
    // Checked without pumping events, so the replaced dialog has to be destroyed at once and not
    // on a later turn of the loop.
    EXPECT_EQ(StandInOrderDialog::alive, 1);
    EXPECT_EQ(OrderInfoOwner::Current(), second);
    EXPECT_EQ(app.m_pOrderInfoDlg.data(), second);
    // Both requests reach the peer, although the dialog of the first is already gone.
    ASSERT_TRUE(peer.waitForFrame(13708, 5s, 2));

    // A send that fails leaves none (the file connection is not up here).
    EXPECT_FALSE(OrderInfoOwner::Open(new StandInOrderDialog(&page), SendDetailRequest(kConnFile)));
    // Open destroys the dialog also when the send fails, so a caller must not use or delete it
    // afterwards.
    EXPECT_EQ(StandInOrderDialog::alive, 0);
    EXPECT_EQ(OrderInfoOwner::Current(), nullptr);
    EXPECT_EQ(app.m_pOrderInfoDlg.data(), nullptr);
    EXPECT_FALSE(OrderInfoOwner::RunWaiting({})); // a reply with none waiting is discarded

    // The reply fills the waiting dialog and runs it; a second reply meanwhile is discarded.
    auto* waiting = new StandInOrderDialog(&page);
    ASSERT_TRUE(OrderInfoOwner::Open(waiting, SendDetailRequest(kConnBusiness)));
    // Starts as true so that the check below also fails if onShow never ran.
    bool nestedShown = true;
    // Capturing locals by reference works because RunWaiting returns only after the dialog has
    // closed.
    waiting->onShow = [&] {
        EXPECT_TRUE(OrderInfoOwner::IsShowing());
        EXPECT_EQ(app.m_pOrderInfoDlg.data(), waiting);
        // The dialog is showing and no longer waiting, so this nested call has to return false
        // without filling or showing anything.
        nestedShown = OrderInfoOwner::RunWaiting([](QDialog&) {});
    };
    EXPECT_TRUE(OrderInfoOwner::RunWaiting([](QDialog& d) { static_cast<StandInOrderDialog&>(d).order = "NO-1"; }));
    EXPECT_FALSE(nestedShown);
    EXPECT_EQ(StandInOrderDialog::shown, 1);
    EXPECT_EQ(StandInOrderDialog::alive, 0);
    EXPECT_EQ(app.m_pOrderInfoDlg.data(), nullptr);
    EXPECT_FALSE(OrderInfoOwner::RunWaiting({}));

    // One still waiting at the end goes with Clear (the application's end).
    ASSERT_TRUE(OrderInfoOwner::Open(new StandInOrderDialog(nullptr), SendDetailRequest(kConnBusiness)));
    // This dialog has no parent widget that would delete it, so Clear alone has to.
    OrderInfoOwner::Clear();
    EXPECT_EQ(StandInOrderDialog::alive, 0);
}

// ---------------------------------------------------------------- incoming transfers

TEST_F(MarketFlow, TheTransfersPageListsThePeersTransfers)
{
    pb::MyHoldTransferSign::Response page;
    page.mutable_pageinfo()->set_total(2);
    // Columns: id, transferee, transferor, state, amount. The two rows swap the parties, so the
    // same customer is on the receiving side of 9001 in state 0 and on the giving side of 9002 in
    // state 5, which allow different actions.
    const char* rows[][5] = { { "9001", "C20190001", "C20190077", "0", "125000.00" },
        { "9002", "C20190077", "C20190001", "5", "88000.50" } };
    for (const auto& r : rows) {
        auto* t = page.add_holdtransfersignlist();
        t->set_id(r[0]);
        t->set_incustno(r[1]);
        t->set_outcustno(r[2]);
        t->set_statevalue(r[3]);
        t->set_transferamount(r[4]);
        t->set_price("100000");
        t->set_createdate("2026-12-15 10:20:00");
        t->set_crdcode("ZQ202403010001");
        // Texts in Chinese are sent as GBK, as the server does; the numbers and dates are plain
        // ASCII and need no conversion.
        t->set_state(Utf8ToGbk(std::string(r[3]) == "0" ? "待受让确认" : "待支付服务费"));
        t->set_incustname(
            Utf8ToGbk(std::string(r[1]) == "C20190001" ? "上海示范贸易有限公司" : "杭州远山机械有限公司"));
        t->set_outcustname(
            Utf8ToGbk(std::string(r[2]) == "C20190001" ? "上海示范贸易有限公司" : "杭州远山机械有限公司"));
        t->set_expiretime("2026-12-18 23:59:59");
        t->set_regdate("2026-12-20");
    }
    // Set before the view is switched to, because the switch itself makes the page ask for its
    // list.
    peer.setReply(13808, page.SerializeAsString());
    frametest::FrameApp env;
    ASSERT_TRUE(StartWithMarket(env));
    CMainFrame* frame = env.Frame();
    ASSERT_TRUE(frame);
    // A fixed size keeps the list's height, from which its page size is worked out, and the
    // screenshot the same from run to run.
    frame->resize(1280, 720);
    frame->OnSwitchView(2814);
    auto* view = env.app->GetViewOfClass<CCViewConfirmTransfer>();
    ASSERT_TRUE(view);
    EXPECT_EQ(frame->GetActiveView(), view);
    ASSERT_TRUE(peer.waitForFrame(13808).has_value());
    // The request's arrival at the peer says nothing about the reply, so the rows are awaited
    // separately before anything is read from the view.
    ASSERT_TRUE(PumpUntil([&] { return view->List()->GetItemCount() == 2; }));
    EXPECT_EQ(view->PageText(), QStringLiteral("第 1 页  总页数:1  总条数:2"));
    // Row 0: the customer is the transferee of an open offer.
    EXPECT_TRUE(view->ConfirmButton()->isEnabled());
    // The test has selected nothing so far: the buttons already follow the first row once the list
    // is loaded.
    EXPECT_FALSE(view->PayButton()->isEnabled());
    view->List()->SelectRow(1);
    // In row 1 the customer is the transferor and the state is 5, the combination in which the
    // service fee can be paid.
    EXPECT_TRUE(view->PayButton()->isEnabled());
    Screenshot(frame, QStringLiteral("market_incoming_transfers_frame"));
}

} // namespace

} // namespace marketflowtest
