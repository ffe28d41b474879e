// The confirmation views and the claim windows against the loopback peer: the list
// requests and pages, opening a record, deciding on it, the replies handed to the active
// view, and the pushed claim replies run by the message filter.
#include "ledger/ConfirmTestSupport.h"

#include "../files/ReplyTestSupport.h"
#include "TestPeer.h"
#include "app/AppPaths.h"
#include "app/CSDIFrame.h"
#include "app/CclaimdeskApp.h"
#include "app/MessageBox.h"
#include "app/ViewRegistry.h"
#include "files/CoreReplies.h"
#include "frame/CAppMessageFilter.h"
#include "ledger/LedgerArea.h"
#include "ledger/confirm/CAccountConfirmView.h"
#include "ledger/confirm/CCrdCustStockInfoDlg.h"
#include "ledger/confirm/CCrdRecordInfoDlg.h"
#include "ledger/confirm/CDlgCommonConfirm.h"
#include "ledger/confirm/CHoldDetailDlg.h"
#include "ledger/confirm/CReceivableConfirmView.h"
#include "ledger/confirm/ConfirmArea.h"
#include "ledger/confirm/ConfirmReplies.h"
#include "net/AppMessageIds.h"
#include "net/Dispatcher.h"
#include "net/NetSession.h"
#include "support/FlowSetUp.h"
#include "ui/CHyperLink2.h"
#include "ui/CMyListCtrl.h"
#include "ui/CPagerBar.h"

#include "MyHoldCredit.pb.h"
#include "MyRecvAndPay.pb.h"
#include "MyTradeInfo.pb.h"

#include <QComboBox>
#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

using namespace replytest;
using namespace confirmtest;
namespace pb = com::quorvel::tc::common::buff;

// The frame's other view (neither confirmation view).
class ProbeView : public RecordingWidget {
    Q_OBJECT
public:
    using RecordingWidget::RecordingWidget;
};

namespace {

// Suite-wide objects, filled once in SetUpTestSuite and shared by the tests below. Frames and
// scripted replies therefore outlive a test unless SetUp clears them.
QTemporaryDir* g_data = nullptr;
CclaimdeskApp* g_app = nullptr;
CSDIFrame* g_frame = nullptr;
TestPeer* g_peer = nullptr;

// A list page of `total` records as the server would give page `page` (12 a page).
pb::MyRecvAndPayMsg_Response ListPage(int total, int page)
{
    // Pages count from 1, and ids run on from 901 across pages. With total 25, page 3 covers i =
    // 24 alone and yields the single record 925; with total 0 the loop adds nothing, but the page
    // info is still set.
    pb::MyRecvAndPayMsg_Response reply;
    reply.mutable_pageinfo()->set_total(total);
    for (int i = (page - 1) * 12; i < std::min(total, page * 12); ++i)
        *reply.add_recvandpaylist() = SampleRecord(std::to_string(901 + i).c_str());
    return reply;
}

// Parses the newest 13518 frame the peer has kept. With no such frame the result is a default
// message whose has_ checks are all false, so callers wait for the frame first; otherwise a check
// for an absent field would pass for the wrong reason.
pb::MyRecvAndPayMsg_Request LastListRequest()
{
    pb::MyRecvAndPayMsg_Request req;
    const auto frames = g_peer->frames(13518);
    if (!frames.empty())
        req.ParseFromString(frames.back().payload);
    return req;
}

// The EXPECTs here do not stop the test, so a failed switch or a view of another class comes back
// as null. Callers that go on to use the pointer assert it first.
template <class V> V* ShowView(int command)
{
    EXPECT_TRUE(g_frame->SwitchViewById(command));
    auto* view = qobject_cast<V*>(g_frame->GetActiveView());
    EXPECT_TRUE(view);
    return view;
}

} // namespace

// One application, frame and peer connection serve the whole suite. Each test starts on the probe
// view with an empty frame log and no scripted replies, then switches to the view it needs.
class ConfirmFlow : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        g_app = qvtest::NewTestApp(g_data);
        // Set before any view exists; the first test expects to find this address again behind the
        // payables view's intro link.
        g_app->m_loginResponse.set_offsetservintrourl("https://offset.example.test/intro");
        CAppMessageFilter::Install();
        RegisterCoreReplies();
        RegisterLedgerReplies();
        RegisterClaimDetailDialogs(*g_app);

        RegisterView<ProbeView>();
        RegisterConfirmViews();
        // These numbers are what SwitchViewById takes: 9001 brings up the probe, 2842 the payables
        // view and 2841 the receivables view. The strings are the class names of the views
        // registered just above.
        g_app->AddDocTemplate(9001, QStringLiteral("ProbeView"));
        g_app->AddDocTemplate(2842, QStringLiteral("CAccountConfirmView"));
        g_app->AddDocTemplate(2841, QStringLiteral("CReceivableConfirmView"));
        ASSERT_TRUE(qvtest::OpenMainFrame(*g_app, g_frame, 1100, 560));
        ASSERT_TRUE(qvtest::ConnectToNewPeer(g_peer, kConnBusiness));
    }
    static void TearDownTestSuite() { qvtest::CloseFrameAndPeer(*g_app, g_frame, g_peer, kConnBusiness); }
    void SetUp() override
    {
        // A fresh recorder for each test keeps last() and has() from matching a box that an
        // earlier test raised.
        boxes = std::make_unique<BoxRecorder>();
        // Waits with a count, such as "the second 13518", start from zero here. Dropping the
        // scripted replies also keeps a list size chosen by one test from answering the queries of
        // the next.
        g_peer->clearFrames();
        g_peer->clearReplies();
        ASSERT_TRUE(g_frame->SwitchViewById(9001));
        probe = qobject_cast<ProbeView*>(g_frame->GetActiveView());
        ASSERT_TRUE(probe);
        // Anything delivered during the switch is dropped, so received[0] in a test is a message
        // that the test itself caused.
        probe->received.clear();
    }
    void TearDown() override
    {
        // Lets work still queued run while the box recorder exists, before it is released.
        Pump(10);
        boxes.reset();
    }
    static void Push(std::uint32_t code, const google::protobuf::Message& m)
    {
        // A failed ASSERT returns from this helper but not from the test that called it; the test
        // then usually fails at its next wait.
        ASSERT_TRUE(g_peer->push(code, m.SerializeAsString()));
    }
    // Lists answered by page from a list of `total` records.
    static void AnswerLists(int total)
    {
        // The total is captured by value because the peer calls this after AnswerLists has
        // returned. The page comes from the request itself, so a view that asks for page 3 gets
        // page 3. A later call with another total takes over, as the test with 25 and then 0
        // records relies on.
        g_peer->setReply(13518, [total](const TestPeer::Frame& f) {
            pb::MyRecvAndPayMsg_Request req;
            req.ParseFromString(f.payload);
            return TestPeer::Replies { { 13518, ListPage(total, req.currentpage()).SerializeAsString() } };
        });
    }

    std::unique_ptr<BoxRecorder> boxes;
    // Not owned here: SetUp fetches it anew from the frame for each test.
    ProbeView* probe = nullptr;
};

// No list reply is scripted, so this looks purely at what the views send. The payables view puts
// the own customer id in the debtor field, the receivables view in the creditor field, and each
// leaves the other field unset.
TEST_F(ConfirmFlow, FirstQueriesAskForPendingRecordsOfTheirParty)
{
    auto* payables = ShowView<CAccountConfirmView>(2842);
    ASSERT_TRUE(payables);
    payables->OnViewQuery(2842);
    ASSERT_TRUE(g_peer->waitForFrame(13518));
    auto req = LastListRequest();
    EXPECT_EQ(req.showcount(), 12);
    EXPECT_EQ(req.currentpage(), 1);
    EXPECT_EQ(req.bizstate(), "3");
    EXPECT_EQ(req.debtorcustid(), "1042");
    EXPECT_FALSE(req.has_creditorcustid());
    EXPECT_EQ(payables->StatusFilter()->currentText(), QStringLiteral("待确认"));
    EXPECT_FALSE(payables->AgreementLink()->isVisibleTo(payables));
    EXPECT_EQ(payables->IntroLink()->GetURL(), QStringLiteral("https://offset.example.test/intro"));

    // The empty entry asks for every status.
    payables->StatusFilter()->setCurrentIndex(0);
    payables->QueryButton()->click();
    // The frame log is not cleared within this test, so the wait has to name the second 13518, and
    // the third further down. Waiting for just one would return at once and LastListRequest could
    // still read the previous query.
    ASSERT_TRUE(g_peer->waitForFrame(13518, std::chrono::seconds(5), 2));
    EXPECT_FALSE(LastListRequest().has_bizstate());

    auto* receivables = ShowView<CReceivableConfirmView>(2841);
    ASSERT_TRUE(receivables);
    receivables->OnViewQuery(2841);
    ASSERT_TRUE(g_peer->waitForFrame(13518, std::chrono::seconds(5), 3));
    req = LastListRequest();
    EXPECT_EQ(req.bizstate(), "3");
    EXPECT_EQ(req.creditorcustid(), "1042");
    EXPECT_FALSE(req.has_debtorcustid());
}

// 25 records at 12 a page make pages of 12, 12 and 1, so the last page is 3 and holds one row.
TEST_F(ConfirmFlow, PagesOfTwentyFiveRecords)
{
    AnswerLists(25);
    auto* view = ShowView<CAccountConfirmView>(2842);
    ASSERT_TRUE(view);
    // The filter's entries map to the requested state: index 0 sends none, index 1 sends "3" and
    // index 2 sends "4".
    view->StatusFilter()->setCurrentIndex(1);
    view->QueryFirstPage();
    ASSERT_TRUE(PumpUntil([&] { return view->List()->GetItemCount() == 12; }));
    EXPECT_EQ(view->PageText(), QStringLiteral("第 1 页  总页数:3  总条数:25"));
    // Column 1 is a running row number, not the record id. The id is read through RowId, here 901
    // for the first row of page 1.
    EXPECT_EQ(view->List()->GetItemText(0, 1), QStringLiteral("1"));
    EXPECT_EQ(view->List()->GetItemText(0, 5), QStringLiteral("1,234,567.891"));
    EXPECT_EQ(view->RowId(0), QStringLiteral("901"));

    g_peer->clearFrames();
    view->PagerBar()->LastButton()->click();
    ASSERT_TRUE(g_peer->waitForFrame(13518));
    EXPECT_EQ(LastListRequest().currentpage(), 3);
    // The row count falls from 12 to 1 once the reply for page 3 has been filled in, so the pager
    // state below is read after the fill and not between request and reply.
    ASSERT_TRUE(PumpUntil([&] { return view->List()->GetItemCount() == 1; }));
    EXPECT_EQ(view->PageText(), QStringLiteral("第 3 页  总页数:3  总条数:25"));
    EXPECT_FALSE(view->PagerBar()->NextButton()->isEnabled());
    EXPECT_FALSE(view->PagerBar()->LastButton()->isEnabled());
    EXPECT_TRUE(view->PagerBar()->FirstButton()->isEnabled());
    qvtest::SaveShot(g_frame, "ledger_account_confirm_view");

    // 查询 with the same filter keeps the page; another filter starts at page 1.
    g_peer->clearFrames();
    view->QueryButton()->click();
    ASSERT_TRUE(g_peer->waitForFrame(13518));
    EXPECT_EQ(LastListRequest().currentpage(), 3);
    view->StatusFilter()->setCurrentIndex(2);
    view->QueryButton()->click();
    // The log was cleared before the first click, so this is the second request since then. The
    // view was on page 3, and a changed filter must not ask for a page that the new result may not
    // have.
    ASSERT_TRUE(g_peer->waitForFrame(13518, std::chrono::seconds(5), 2));
    EXPECT_EQ(LastListRequest().currentpage(), 1);
    EXPECT_EQ(LastListRequest().bizstate(), "4");

    // No records: 尾页 asks for page 1.
    AnswerLists(0);
    view->QueryFirstPage();
    // Zero rows show that the empty reply has arrived. Only then is the log cleared, so that the
    // frame awaited next comes from OnLast.
    ASSERT_TRUE(PumpUntil([&] { return view->List()->GetItemCount() == 0; }));
    g_peer->clearFrames();
    // Called directly, so the check does not depend on whether the button is enabled. The page
    // count is 0 here, yet the request must still name page 1.
    view->PagerBar()->OnLast();
    ASSERT_TRUE(g_peer->waitForFrame(13518));
    EXPECT_EQ(LastListRequest().currentpage(), 1);
    ASSERT_TRUE(PumpUntil([&] { return view->PageText() == QStringLiteral("第 0 页  总页数:0  总条数:0"); }));
}

TEST_F(ConfirmFlow, ListRepliesFillOnlyAConfirmationView)
{
    auto* view = ShowView<CReceivableConfirmView>(2841);
    ASSERT_TRUE(view);
    // Empties the list first, so that a count of 0 after the push to the probe means the reply was
    // not delivered here, whatever rows the view had before.
    view->BeginFill();
    view->EndFill(0);
    ASSERT_TRUE(g_frame->SwitchViewById(9001));
    Push(13518, ListPage(3, 1)); // the probe is active: nothing happens
    // There is no event to wait for when nothing should happen, so a wrong delivery is given 50 ms
    // to show up. The view is still readable afterwards: switching away does not destroy it.
    Pump(50);
    EXPECT_EQ(view->List()->GetItemCount(), 0);
    ShowView<CReceivableConfirmView>(2841);
    // The same reply as before, now with the receivables view active. The three rows show that the
    // active view alone made the difference.
    Push(13518, ListPage(3, 1));
    ASSERT_TRUE(PumpUntil([&] { return view->List()->GetItemCount() == 3; }));
    // The hidden first column keeps width 0 and cannot be dragged.
    EXPECT_EQ(view->List()->horizontalHeader()->sectionResizeMode(0), QHeaderView::Fixed);
    EXPECT_TRUE(view->List()->isColumnHidden(0));
    EXPECT_EQ(view->List()->horizontalHeader()->sectionResizeMode(3), QHeaderView::Interactive);
    qvtest::SaveShot(g_frame, "ledger_receivable_confirm_view");
}

// Walks through one decision: load the list, open the record, answer the question, be refused
// once, then succeed and see the list reload. OpenSelected blocks while the window is up, so the
// steps inside the window run from a timer.
TEST_F(ConfirmFlow, DoubleClickOpensTheWindowAndASuccessfulDecisionReloadsThePage)
{
    AnswerLists(25);
    auto* view = ShowView<CReceivableConfirmView>(2841);
    ASSERT_TRUE(view);
    view->StatusFilter()->setCurrentIndex(1);
    view->QueryFirstPage();
    ASSERT_TRUE(PumpUntil([&] { return view->List()->GetItemCount() == 12; }));
    view->List()->SelectRow(0);

    auto record = SampleRecord("901");
    pb::MyAccountPayMsg_Response recordReply;
    *recordReply.add_recvandpaylist() = record;
    // Only the record query and 13530 are scripted. The decision 13520 gets no automatic answer,
    // which lets the test push a refusal and then a success at moments of its own choosing.
    g_peer->setReply(13519, recordReply.SerializeAsString());
    pb::CancelSaleCrdMsg_Response serviceOpen;
    serviceOpen.set_errormsg("1");
    g_peer->setReply(13530, serviceOpen.SerializeAsString());
    g_peer->clearFrames();

    bool driven = false;
    // Queued before OpenSelected and run by the window's own event loop. An ASSERT that fails in
    // here leaves just the lambda, so the flag set on its last line tells the test whether the
    // script ran to the end.
    QTimer::singleShot(0, [&] {
        // Inside the window's run: it shows at once, empty, 确定 disabled.
        CDlgCommonConfirm* dlg = view->ConfirmDialog();
        ASSERT_TRUE(dlg);
        EXPECT_EQ(dlg->Side(), kCreditorSide);
        auto frame = g_peer->waitForFrame(13519);
        ASSERT_TRUE(frame);
        pb::MyAccountPayMsg_Request asked;
        asked.ParseFromString(frame->payload);
        EXPECT_EQ(asked.id(), "901");
        ASSERT_TRUE(PumpUntil([&] { return dlg->HasRecord(); }));
        EXPECT_TRUE(dlg->OkButton()->isEnabled());

        // The answer must be in place before the click, because the click itself raises the
        // question and would otherwise find no answer prepared.
        MessageBoxHook::SetNextAnswer(QMessageBox::Yes);
        g_peer->clearFrames();
        dlg->OkButton()->click();
        auto decision = g_peer->waitForFrame(13520);
        ASSERT_TRUE(decision);
        // Agreeing also sends 13530, and exactly one has been seen by the time the decision
        // arrives.
        EXPECT_EQ(g_peer->frameCount(13530), 1u);
        pb::MyAccountPayMsg_Request sent;
        sent.ParseFromString(decision->payload);
        EXPECT_EQ(sent.id(), "901");
        // State "4" is agreement and confirm type "1" the creditor side. The untouched window
        // declares the offset purpose with amount 0.00 and no transfer.
        EXPECT_EQ(sent.bizstate(), "4");
        EXPECT_EQ(sent.confirmtype(), "1");
        EXPECT_EQ(sent.isoffset(), "1");
        EXPECT_EQ(sent.offsetamount(), "0.00");
        EXPECT_EQ(sent.istransfer(), "0");
        EXPECT_EQ(boxes->last().title, QStringLiteral("应收账款信息无误，同意确认"));

        // A refusal keeps the window open with its input.
        pb::MyAccountPayMsg_Response refused;
        // A nonzero result code is a refusal. Its text travels in GBK and must come up readable in
        // the warning box.
        refused.mutable_responsemsg()->set_rescode(7);
        refused.mutable_responsemsg()->set_resmsg(Utf8ToGbk("该记录状态已变更"));
        Push(13520, refused);
        ASSERT_TRUE(PumpUntil([&] { return boxes->has(QStringLiteral("该记录状态已变更")); }));
        EXPECT_EQ(boxes->last().icon, QMessageBox::Warning);
        EXPECT_TRUE(dlg->isVisible());

        // Cleared so that the next 13518 can only be the reload that follows the success, not the
        // query that first filled the list.
        g_peer->clearFrames();
        pb::MyAccountPayMsg_Response ok;
        ok.mutable_responsemsg()->set_rescode(0);
        Push(13520, ok);
        ASSERT_TRUE(g_peer->waitForFrame(13518));
        ASSERT_TRUE(PumpUntil([&] { return !dlg->isVisible(); }));
        driven = true;
    });
    view->OpenSelected(); // runs the window until the decision closes it
    EXPECT_TRUE(driven);
    EXPECT_EQ(view->ConfirmDialog(), nullptr);
    // The reload repeats the page and filter in use before the window opened: page 1, state "3".
    EXPECT_EQ(LastListRequest().currentpage(), 1);
    EXPECT_EQ(LastListRequest().bizstate(), "3");

    // A record reply for a window that has closed is dropped.
    PostAppMessage(view, WM_APP_REPLY_RECORD, 0, 0, std::make_unique<pb::MyAccountPayMsg_Response>(recordReply));
    // The late record reply was posted straight to the view, whose window pointer is already null.
    // Running the loop here makes the view handle it.
    Pump(30);
}

TEST_F(ConfirmFlow, ARecordReplyWithoutARecordLeavesTheWindowEmpty)
{
    AnswerLists(3);
    auto* view = ShowView<CAccountConfirmView>(2842);
    ASSERT_TRUE(view);
    view->QueryFirstPage();
    ASSERT_TRUE(PumpUntil([&] { return view->List()->GetItemCount() == 3; }));
    view->List()->SelectRow(1);
    g_peer->setReply(13519, pb::MyAccountPayMsg_Response().SerializeAsString());
    bool driven = false;
    QTimer::singleShot(0, [&] {
        CDlgCommonConfirm* dlg = view->ConfirmDialog();
        ASSERT_TRUE(dlg);
        EXPECT_EQ(dlg->Side(), kDebtorSide);
        auto frame = g_peer->waitForFrame(13519);
        ASSERT_TRUE(frame);
        pb::MyAccountPayMsg_Request asked;
        asked.ParseFromString(frame->payload);
        EXPECT_EQ(asked.id(), "902"); // the kept record of the second row
        // Time for the reply to have been handled; since no record may appear, there is no
        // condition to wait for.
        Pump(80);
        EXPECT_FALSE(dlg->HasRecord());
        EXPECT_FALSE(dlg->OkButton()->isEnabled());
        // No decision can be made without a record, so the script has to cancel; OpenSelected
        // would not return otherwise.
        dlg->CancelButton()->click();
        driven = true;
    });
    view->OpenSelected();
    EXPECT_TRUE(driven);
    EXPECT_EQ(view->ConfirmDialog(), nullptr);
}

// The probe stands in as the active view and records what it is sent, which shows how each reply
// code is turned into a message, a wParam and either a reply object or a text.
TEST_F(ConfirmFlow, ActiveViewPostsCarryTheirMessageNumbers)
{
    pb::MyAccountPayMsg_Response record;
    pb::GetOrderDetailMsg_Response order;
    pb::DealRecordMsg_Response deals;
    deals.add_rsplist()->set_price("1.00");
    pb::CanSaleCrdDetailMsg_Response detail;
    detail.mutable_rspbean()->set_crdcode("ZQ1");
    pb::WithholdingProtocolMsg_Response agreement;
    agreement.set_myhtml(Utf8ToGbk("<p>委托扣款协议</p>"));
    pb::CrdDisclosureMsg_Response disclosure;
    disclosure.set_myhtml(Utf8ToGbk("<p>债权凭证</p>"));
    // Both text replies use one message number and are told apart by wParam: 0 for 13730, 1 for
    // 13735. They arrive as converted text without the reply object, so the GBK sent above is
    // compared with UTF-8 here.
    const struct {
        std::uint32_t code;
        const google::protobuf::Message* reply;
        int msg;
        std::intptr_t wParam;
        bool carriesReply;
        const char* text;
    } cases[] = {
        { 13519, &record, WM_APP_REPLY_RECORD, 0, true, "" },
        { 13708, &order, WM_APP_REPLY_RECORD, 0, true, "" },
        { 13710, &deals, WM_APP_REPLY_RECORDS, 0, true, "" },
        { 13752, &detail, WM_APP_REPLY_DETAIL, 0, true, "" },
        { 13730, &agreement, WM_APP_REPLY_TEXT, 0, false, "<p>委托扣款协议</p>" },
        { 13735, &disclosure, WM_APP_REPLY_TEXT, 1, false, "<p>债权凭证</p>" },
    };
    for (const auto& c : cases) {
        probe->received.clear();
        // An empty payload is dropped by the dispatcher: give each one field at least.
        std::string payload = c.reply->SerializeAsString();
        // The record and order replies have no field set and serialize to nothing. The two bytes
        // stand for field 1 with length 0; the explicit size 2 is needed because the second byte
        // is a NUL, at which a plain literal would end.
        if (payload.empty())
            payload = std::string("\x0a\x00", 2);
        ASSERT_TRUE(g_peer->push(c.code, payload));
        ASSERT_TRUE(PumpUntil([&] { return !probe->received.empty(); })) << c.code;
        EXPECT_EQ(probe->received[0].msg, c.msg) << c.code;
        EXPECT_EQ(probe->received[0].wParam, c.wParam) << c.code;
        EXPECT_EQ(probe->received[0].hadReply, c.carriesReply) << c.code;
        EXPECT_EQ(probe->received[0].text, c.text) << c.code;
    }
    for (std::uint32_t code : ConfirmReplyCodes())
        EXPECT_TRUE(Dispatcher::Instance().HasHandler(code)) << code;

    // A refused disclosure shows the server's text and posts nothing.
    probe->received.clear();
    // The message still carries its html from the table above, so it is the result code that keeps
    // the text from being posted, not a missing text.
    disclosure.mutable_responsemsg()->set_rescode(3);
    disclosure.mutable_responsemsg()->set_resmsg(Utf8ToGbk("暂无披露信息"));
    Push(13735, disclosure);
    ASSERT_TRUE(PumpUntil([&] { return boxes->has(QStringLiteral("暂无披露信息")); }));
    EXPECT_EQ(boxes->last().icon, QMessageBox::Warning);
    Pump(30);
    EXPECT_TRUE(probe->received.empty());
}

TEST_F(ConfirmFlow, HoldingDetailLinkAsksForTheDisclosureByCodeAndAmount)
{
    pb::CustHoldDetailMsg_Response detail;
    detail.mutable_holddetail()->set_crdcode("ZQ202403010001");
    detail.mutable_holddetail()->set_holdamount("1234567.891");
    // Shown without running its own loop, so the test can click the link and wait for the request
    // in a straight line.
    CHoldDetailDlg dlg(g_frame);
    dlg.SetDetail(detail);
    dlg.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dlg));
    QTest::mouseClick(dlg.Link(), Qt::LeftButton, {}, QPoint(10, 5));
    auto frame = g_peer->waitForFrame(13735);
    ASSERT_TRUE(frame);
    pb::CrdDisclosureMsg_Request req;
    ASSERT_TRUE(req.ParseFromString(frame->payload));
    EXPECT_EQ(req.crdcode(), "ZQ202403010001");
    // The amount goes out exactly as the detail gave it, with neither grouping nor rounding.
    EXPECT_EQ(req.crdnumber(), "1234567.891");
    EXPECT_FALSE(req.has_crdid());
    EXPECT_FALSE(req.has_custid());
    EXPECT_TRUE(dlg.isVisible());
}

// Three replies are pushed back to back, and each must get its own run of a window. 13540 runs the
// record window and 13541 the stock window; the second 13541 has to wait until the run before it
// has ended.
TEST_F(ConfirmFlow, PushedClaimRepliesRunTheApplicationWindowsOneAtATime)
{
    auto* record = qobject_cast<CCrdRecordInfoDlg*>(g_app->m_dlgCrdRecordInfo.data());
    auto* stock = qobject_cast<CCrdCustStockInfoDlg*>(g_app->m_dlgCrdCustStockInfo.data());
    ASSERT_TRUE(record && stock);
    RegisterClaimDetailDialogs(*g_app); // made once
    EXPECT_EQ(g_app->m_dlgCrdRecordInfo.data(), record);

    // Each run is looked at, then closed; two open at once would be counted.
    int runs = 0, open = 0, maxOpen = 0;
    QStringList amounts, basisTypes;
    QList<bool> dateRowShown, nameRowShown;
    // A repeating timer keeps firing inside the windows' own loops, so it can inspect whichever
    // window is up and accept it, which lets the next reply run.
    QTimer closer;
    closer.setInterval(10);
    QObject::connect(&closer, &QTimer::timeout, [&] {
        // Counted before either window is closed in this tick, so two open together would raise
        // the maximum to 2.
        open = int(record->isVisible()) + int(stock->isVisible());
        maxOpen = std::max(maxOpen, open);
        for (QDialog* d : { static_cast<QDialog*>(record), static_cast<QDialog*>(stock) }) {
            if (!d->isVisible())
                continue;
            ++runs;
            if (d == record) {
                amounts << record->Field(1337)->text();
                basisTypes << record->Field(1004)->text();
                dateRowShown << record->Field(1006)->isVisibleTo(record);
                nameRowShown << record->Field(1333)->isVisibleTo(record);
            } else {
                amounts << stock->Field(1078)->text();
            }
            d->accept();
        }
    });
    closer.start();

    auto r = SampleRecord();
    // Type 2 is the basis with a date row but no name row, which the visibility checks at the end
    // depend on.
    r.set_contracttype("2");
    pb::MyRecvAndPayMsg_Response reply;
    *reply.add_recvandpaylist() = r;
    Push(13540, reply);
    r.set_amount("");
    reply.mutable_recvandpaylist(0)->set_amount("");
    Push(13541, reply);
    Push(13541, reply);
    ASSERT_TRUE(PumpUntil([&] { return runs == 3; }));
    // Runs the loop a little longer after the third window, so that a surplus fourth run would be
    // counted too.
    Pump(40);
    closer.stop();
    EXPECT_EQ(runs, 3);
    EXPECT_EQ(maxOpen, 1);
    // The record window shows the amount to two decimals; an empty amount appears as "--" in the
    // stock window. The single basis entry below confirms that the record window ran once.
    EXPECT_EQ(amounts, (QStringList { QStringLiteral("1,234,567.89"), QStringLiteral("--"), QStringLiteral("--") }));
    EXPECT_EQ(basisTypes, QStringList { QStringLiteral("借条依据") });
    EXPECT_EQ(dateRowShown, QList<bool> { true });
    EXPECT_EQ(nameRowShown, QList<bool> { false });
    EXPECT_EQ(record->ReplyShown(), nullptr); // released with the run
}

#include "ConfirmFlowTest.moc"
