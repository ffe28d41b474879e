// The seller's side after publishing, against the loopback peer: the financing orders
// pane (its list, cancel, order details and the pushes that refresh it), the transferable
// holdings with the transfer-success dialog and its fee payment, the transferee's form,
// the payment wait and the offset-service dialog. Screenshots of each window.
#include "market/MarketTestSupport.h"
#include "market/PeerFrameEnv.h"

#include "app/OpenUrl.h"
#include "files/CoreReplies.h"
#include "frame/CAppMessageFilter.h"
#include "frame/COfflineBrowser.h"
#include "ledger/confirm/ConfirmReplies.h"
#include "market/MarketArea.h"
#include "market/OrderInfoOwner.h"
#include "market/calculators/CProfitPageBase.h"
#include "market/financing/CFinancingFormView.h"
#include "market/incoming/CCrdPwdAcceptDlg.h"
#include "market/invest/CCreditBaseInfoDlg.h"
#include "market/invest/CInCompleteOrderDlg.h"
#include "market/invest/CInvestmentDownFormView.h"
#include "market/invest/COrderInfoDlg.h"
#include "market/invest/CPayInfoDlg.h"
#include "market/sellside/CDlgTransferSuccess.h"
#include "market/sellside/CFinancingDownFormView.h"
#include "market/sellside/CHistoryFinanceDlg.h"
#include "market/sellside/CMyProfitTab.h"
#include "market/sellside/COpenSrvDlg.h"
#include "market/sellside/CTransferingDlg.h"
#include "market/sellside/CViewConfirmEle.h"
#include "market/sellside/CViewTransferHoldCrdEle.h"
#include "market/transfer/CDlgTransferregEleConfirm.h"
#include "net/AppMessage.h"
#include "net/AppMessageIds.h"
#include "platform/text/TextCodec.h"
#include "support/SessionIdTestCases.h"
#include "support/AccessibleNames.h"
#include "ui/CMyListCtrl.h"
#include "ui/CPagerBar.h"

#include "MyHoldCredit.pb.h"
#include "MyTradeInfo.pb.h"
#include "MyTransferInfo.pb.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QTextBrowser>
#include <QTimer>

namespace sellsidetest {

using namespace std::chrono_literals;
namespace pb = com::quorvel::tc::common::buff;
using markettest::Answer;
using markettest::BoxRecorder;
using markettest::Click;
using namespace sessionidtestcases;
using peerframe::Pump;
using peerframe::PumpUntil;

namespace {

// Runs `step` every 10 ms while it lives, also inside the nested loops of modal dialogs.
struct Driver {
    explicit Driver(std::function<void()> step)
    {
        // The timer is the sender and a member, so the connection ends with the Driver. Declare a
        // Driver after the locals its step captures by reference; it is then destroyed before
        // them.
        QObject::connect(&timer, &QTimer::timeout, step);
        timer.start(10);
    }
    QTimer timer;
};

// Decodes the latest request of this code that the peer received. With no such frame, the result
// is a default message whose fields are all empty, so tests wait for the frame first; otherwise a
// comparison with an empty value would pass without a request.
template <class R> R Sent(const TestPeer& peer, std::uint32_t code)
{
    R r;
    const auto frames = peer.frames(code);
    if (!frames.empty())
        r.ParseFromString(frames.back().payload);
    return r;
}

// The other identifiers derive from the sale id, yet differ from it, so a test can tell which one
// was sent: sale 77 has claim id 577, code CRD77 and order number SO77.
pb::SaleCrdBean Sale(std::uint32_t saleId, const char* state, const char* desc)
{
    pb::SaleCrdBean s;
    s.set_saleid(saleId);
    s.set_crdid(500 + saleId);
    s.set_crdcode("CRD" + std::to_string(saleId));
    s.set_orderno("SO" + std::to_string(saleId));
    s.set_issuedate("2019-01-03");
    s.set_issuetime("10:20:30");
    s.set_salestatus(state);
    s.set_salestatusdesc(Utf8ToGbk(desc));
    s.set_salenumber("1234567.5");
    s.set_saleprice("1200000");
    s.set_ratediscount("0.95");
    s.set_validdate("2019-02-01");
    s.set_crdexpiredate("2019-06-30");
    s.set_duedate("2019-06-30");
    s.set_sellcustname(Utf8ToGbk("上海示范贸易有限公司"));
    return s;
}

// Serves the same two rows whatever the total or the page asked for. Their order matters to the
// tests: row 0 is in state "3" and can be cancelled, row 1 is in state "2" and cannot.
std::string Saling(int total)
{
    pb::SalingCrdMsg::Response r;
    *r.add_rsplist() = Sale(77, "3", "部分转让");
    *r.add_rsplist() = Sale(78, "2", "全部转让");
    r.mutable_pageinfo()->set_total(total);
    return r.SerializeAsString();
}

// Row ids count up from 9 and claim ids from 900. The total equals the number of rows, and a count
// of 0 gives an empty list with a total of 0.
std::string Holdings(int count)
{
    pb::MyHoldCreditTransfer::Response r;
    for (int i = 0; i < count; ++i) {
        auto* h = r.add_holdcreditbeanlist();
        h->set_id(std::to_string(9 + i));
        h->set_crdid(std::to_string(900 + i));
        h->set_crdcode("HC" + std::to_string(i));
        h->set_holdamount("250000");
        h->set_frozenamount("0");
        h->set_canusedmoney("250000");
        h->set_backbuydate("2019-12-31");
    }
    r.mutable_pageinfo()->set_total(count);
    return r.SerializeAsString();
}

struct SellSide : ::testing::Test {
    void SetUp() override
    {
        // The reply types of three areas are registered because these tests also use core and
        // confirmation messages, not just those of the market.
        ASSERT_TRUE(env.Start(
            [](CclaimdeskApp&) {
                RegisterCoreReplies();
                RegisterConfirmReplies();
                RegisterMarketReplies();
            },
            [](CclaimdeskApp& a) { RegisterMarketArea(a); }));
        // Popups and opened addresses are collected in the fixture, where the tests can wait for
        // them and compare their texts.
        env.App().Ui().showNewsPopup
            = [this](const QString& title, const QString& text) { popups.emplace_back(title, text); };
        SetOpenUrlHook([this](const QUrl& url) { opened.push_back(url.toString(QUrl::FullyEncoded)); });
        // 13 orders at the page's 6 rows make 3 pages. The reply is set here so that it is ready
        // whenever a test opens the orders pane.
        env.peer.setReply(13757, Saling(13));
    }
    void TearDown() override
    {
        // The hook and the clock are global and outlive the test. The hook also holds this
        // fixture's pointer, so it must be dropped before the fixture is destroyed.
        SetOpenUrlHook({});
        CPayInfoDlg::SetClock({});
    }
    // Opens the orders pane and waits for the two rows of the prepared reply. The result of the
    // wait is not returned, so a test that depends on the rows asserts their count itself. The
    // pane can be null.
    CFinancingDownFormView* OpenOrders()
    {
        env.Frame()->OnSwitchView(2880);
        auto* pane = env.App().GetViewOfClass<CFinancingDownFormView>();
        if (pane)
            PumpUntil([&] { return pane->TransferingPage()->List()->GetItemCount() == 2; });
        return pane;
    }
    // Sets the reply before switching, because the view asks for its holdings as it opens, then
    // waits until that many rows are listed. With `rows` at 0 the wait would be met by a list that
    // has not been filled yet.
    CViewTransferHoldCrdEle* OpenHoldings(int rows)
    {
        env.peer.setReply(13815, Holdings(rows));
        env.Frame()->OnSwitchView(2812);
        auto* view = env.App().GetViewOfClass<CViewTransferHoldCrdEle>();
        if (view)
            PumpUntil([&] { return view->List()->GetItemCount() == rows; });
        return view;
    }

    peerframe::Env env;
    std::vector<std::pair<QString, QString>> popups;
    std::vector<QString> opened;
};

} // namespace

TEST_F(SellSide, PushesRefreshTheirPanesThenShowTheirPopup)
{
    ASSERT_TRUE(OpenOrders());
    env.peer.clearFrames();
    // The payload is bare GBK text, not a serialized message.
    ASSERT_TRUE(env.peer.push(13124, Utf8ToGbk("系统将于今晚维护")));
    ASSERT_TRUE(PumpUntil([&] { return !popups.empty(); }));
    EXPECT_EQ(popups.back(), std::make_pair(QStringLiteral("系统提醒"), QStringLiteral("系统将于今晚维护")));
    ASSERT_TRUE(env.peer.waitForFrame(13757).has_value());
    // Keeps only the claims query (13751) and the orders query (13757). Comparing the whole list
    // checks their order and also that neither was sent twice up to now.
    std::vector<std::uint32_t> order;
    for (const auto& f : env.peer.frames())
        if (f.type == 13751 || f.type == 13757)
            order.push_back(f.type);
    EXPECT_EQ(order, (std::vector<std::uint32_t> { 13751, 13757 }));

    env.peer.clearFrames();
    popups.clear();
    // This push concerns the orders alone: the same popup title appears, but the claims are not
    // asked for again.
    ASSERT_TRUE(env.peer.push(13126, Utf8ToGbk("订单状态已更新")));
    ASSERT_TRUE(PumpUntil([&] { return !popups.empty(); }));
    EXPECT_EQ(popups.back().first, QStringLiteral("系统提醒"));
    ASSERT_TRUE(env.peer.waitForFrame(13757).has_value());
    // The orders query has arrived by now; the extra time lets a stray claims query show up before
    // its count is checked.
    Pump(50);
    EXPECT_EQ(env.peer.frameCount(13751), 0u);
}

TEST_F(SellSide, TheOrdersPageAsksSixAtATimeAndCancelsOnlyOrdersInTransfer)
{
    env.Frame()->OnSwitchView(2880);
    const auto first = env.peer.waitForFrame(13757);
    ASSERT_TRUE(first.has_value());
    pb::SalingCrdMsg::Request q;
    ASSERT_TRUE(q.ParseFromString(first->payload));
    // Without a filter the three fields are still sent, as empty strings, so presence and value
    // are checked separately.
    EXPECT_TRUE(q.has_orderbegindate() && q.has_orderenddate() && q.has_orderstatus());
    EXPECT_EQ(q.orderbegindate(), "");
    EXPECT_EQ(q.orderenddate(), "");
    EXPECT_EQ(q.orderstatus(), "");
    EXPECT_EQ(q.currentpage(), 1);
    EXPECT_EQ(q.showcount(), 6);
    EXPECT_EQ(q.custid(), 1042u);

    auto* pane = env.App().GetViewOfClass<CFinancingDownFormView>();
    ASSERT_TRUE(pane);
    CTransferingDlg* page = pane->TransferingPage();
    ASSERT_TRUE(PumpUntil([&] { return page->List()->GetItemCount() == 2; }));
    // 13 orders at 6 a page fill two pages and leave one row for a third.
    EXPECT_EQ(page->PagerBar()->PageText(), QStringLiteral("第 1 页   总页数:3    总条数:13 "));
    // The discount "0.95" is padded to four decimals, while the amount in the next check gets
    // separators and keeps its single decimal.
    EXPECT_EQ(page->List()->GetItemText(0, 8), QStringLiteral("0.9500"));
    EXPECT_EQ(page->List()->GetItemText(0, 6), QStringLiteral("1,234,567.5"));
    env.Shot(QStringLiteral("financing_orders_pane"));
    EXPECT_EQ(qvtest::UnnamedControls(pane), QStringList());

    // 查询 on a later page starts again at page 1, with the chosen state.
    ASSERT_TRUE(env.WaitIdle());
    env.peer.clearFrames();
    Click(page->PagerBar()->NextButton());
    ASSERT_TRUE(env.peer.waitForFrame(13757).has_value());
    EXPECT_EQ(Sent<pb::SalingCrdMsg::Request>(env.peer, 13757).currentpage(), 2);
    // Moving on only when idle keeps the reply for page 2 from mixing with the query that follows.
    ASSERT_TRUE(env.WaitIdle());
    env.peer.clearFrames();
    // The combo index differs from the code sent: entry 2 goes out as state "3".
    page->StatusCombo()->setCurrentIndex(2); // 部分转让
    Click(page->QueryButton());
    ASSERT_TRUE(env.peer.waitForFrame(13757).has_value());
    const auto again = Sent<pb::SalingCrdMsg::Request>(env.peer, 13757);
    EXPECT_EQ(again.currentpage(), 1);
    EXPECT_EQ(again.orderstatus(), "3");
    ASSERT_TRUE(env.WaitIdle());

    BoxRecorder boxes;
    // The peer serves both rows despite the chosen filter, so the order in state "2" is still
    // there to select. It must be refused before a cancel request leaves.
    page->List()->SelectRow(1); // 全部转让
    Click(page->CancelButton());
    EXPECT_TRUE(boxes.has(QStringLiteral("只有转让中的订单才能取消")));
    EXPECT_EQ(env.peer.frameCount(13756), 0u);

    env.peer.setReply(13756, Answer<pb::CancelSaleCrdMsg::Response>(0, ""));
    env.peer.clearFrames();
    page->List()->SelectRow(0); // 部分转让, state "3"
    // The answer is prepared before the click because the question is asked while the click is
    // being handled.
    MessageBoxHook::SetNextAnswer(QMessageBox::Yes);
    Click(page->CancelButton());
    EXPECT_EQ(boxes.last().title, QStringLiteral("取消订单"));
    ASSERT_TRUE(env.peer.waitForFrame(13756).has_value());
    const auto cancel = Sent<pb::CancelSaleCrdMsg::Request>(env.peer, 13756);
    ASSERT_EQ(cancel.cancelsaleid_size(), 1);
    // The cancel request names the sale id, neither the claim id 577 nor the order number SO77.
    EXPECT_EQ(cancel.cancelsaleid(0), 77u);
    EXPECT_EQ(cancel.clienttype(), 3u);
    // Accepted: both panes ask again.
    EXPECT_TRUE(env.peer.waitForFrame(13757).has_value());
    EXPECT_TRUE(env.peer.waitForFrame(13751).has_value());
}

TEST_F(SellSide, ADoubleClickOpensTheOrderDetailsWhenTheClaimDetailsCome)
{
    CFinancingDownFormView* pane = OpenOrders();
    ASSERT_TRUE(pane);
    CTransferingDlg* page = pane->TransferingPage();
    ASSERT_EQ(page->List()->GetItemCount(), 2);
    // The claim's creditor and managing company come only from this reply. The dialog's order
    // combines them with the row that was double-clicked, as the checks on SO77 and the two names
    // show.
    pb::CanSaleCrdDetailMsg::Response detail;
    detail.mutable_rspbean()->set_creditor(Utf8ToGbk("甲公司"));
    detail.mutable_rspbean()->set_managercompany(Utf8ToGbk("管理公司"));
    env.peer.setReply(13752, detail.SerializeAsString());

    int orderDialogs = 0, claimDialogs = 0;
    pb::PayOrderBean shown;
    // The dialogs run nested event loops that would hold the test until someone closed them, so
    // this step closes whichever is open and counts it by type. Without a modal dialog the casts
    // get null and nothing happens.
    Driver driver([&] {
        QWidget* modal = QApplication::activeModalWidget();
        if (auto* info = qobject_cast<COrderInfoDlg*>(modal)) {
            ++orderDialogs;
            // The order is copied before the dialog is closed, so the checks below don't depend on
            // the dialog still existing.
            shown = info->m_order;
            info->reject();
        } else if (auto* claim = qobject_cast<CCreditBaseInfoDlg*>(modal)) {
            if (claim->m_nShowMode == 1) // the customer's own claim: no seller rows
                ++claimDialogs;
            claim->reject();
        } else if (auto* other = qobject_cast<QDialog*>(modal)) {
            other->reject();
        }
    });
    // The row is selected first because the double-click handler takes no arguments and works on
    // the selection. Emitting the signal also checks that the list is connected to it.
    page->List()->SelectRow(0);
    emit page->List()->cellDoubleClicked(0, 2);
    ASSERT_TRUE(env.peer.waitForFrame(13752).has_value());
    const auto asked = Sent<pb::CanSaleCrdDetailMsg::Request>(env.peer, 13752);
    // Claim id 577 is 500 plus sale id 77.
    EXPECT_EQ(asked.crdid(), 577u);
    EXPECT_EQ(asked.crdnumber(), "1234567.5");
    ASSERT_TRUE(PumpUntil([&] { return orderDialogs == 1; }));
    EXPECT_EQ(shown.orderno(), "SO77");
    EXPECT_EQ(FromGbk(shown.creditor()), QStringLiteral("甲公司"));
    EXPECT_EQ(FromGbk(shown.orgname()), QStringLiteral("管理公司"));

    EXPECT_EQ(claimDialogs, 0);

    // A second detail finds no order-details dialog waiting: with the orders pane active,
    // the financing view above shows the claim details.
    QMouseEvent press(QEvent::MouseButtonPress, QPointF(2, 2), pane->mapToGlobal(QPointF(2, 2)), Qt::LeftButton,
        Qt::LeftButton, Qt::NoModifier);
    // The press makes the orders pane the active main view, which the next line confirms; the
    // pushed details are routed according to that.
    QApplication::sendEvent(pane, &press);
    ASSERT_EQ(env.App().GetActiveMainView(), pane);
    // The same payload as before, this time without a request, so only the missing order dialog
    // and the active view can change where it goes.
    ASSERT_TRUE(env.peer.push(13752, detail.SerializeAsString()));
    ASSERT_TRUE(PumpUntil([&] { return claimDialogs == 1; }));
    EXPECT_EQ(orderDialogs, 1);
}

TEST_F(SellSide, HoldingsAskRowsByTheListHeightAndJumpWithTheirOwnTexts)
{
    CViewTransferHoldCrdEle* view = OpenHoldings(2);
    ASSERT_TRUE(view);
    EXPECT_TRUE(view->TransferButton()->isEnabled());
    EXPECT_TRUE(view->HasSelection());
    EXPECT_EQ(view->SelectedClaim().id(), "9");
    EXPECT_EQ(view->PageText(), QStringLiteral("第 1 页  总页数:1  总条数:2"));
    env.Shot(QStringLiteral("transferable_holdings"));
    EXPECT_EQ(qvtest::UnnamedControls(view), QStringList());

    CMyListCtrl* list = view->List();
    // The height the list loses to its frame is added back, so that the contents are exactly as
    // tall as each case says.
    const int frame = list->height() - list->contentsRect().height();
    // 330 pixels have room for 7 rows. At 20 pixels the query still asks for 1 row, so the count
    // never drops to zero here.
    for (const auto& [height, rows] : { std::pair { 330, 7 }, std::pair { 20, 1 } }) {
        list->resize(list->width(), height + frame);
        env.peer.clearFrames();
        view->QueryFirstPage();
        ASSERT_TRUE(env.peer.waitForFrame(13815).has_value());
        EXPECT_EQ(Sent<pb::MyHoldCreditTransfer::Request>(env.peer, 13815).showcount(), rows) << height;
        // The list is resized again on the next pass, so the reply to this query must be handled
        // first.
        ASSERT_TRUE(env.WaitIdle());
    }

    BoxRecorder boxes;
    env.peer.clearFrames();
    // Text that is no number and page 0 get the input message, while -1 and 3 get the one about
    // the last page. Two records fill at most two pages, so 3 is too high at either row count.
    for (const auto& [text, message] :
        { std::pair { "abc", "跳转页数输入有误，请重新输入！" }, std::pair { "0", "跳转页数输入有误，请重新输入！" },
            std::pair { "-1", "转到的页面已经超出最大页数！" }, std::pair { "3", "转到的页面已经超出最大页数！" } }) {
        view->PagerBar()->PageEdit()->setText(QString::fromUtf8(text));
        // The handler is called directly and answers with a box each time; the count below shows
        // that no refused jump sent a query.
        view->OnJump();
        EXPECT_EQ(boxes.last().text, QString::fromUtf8(message)) << text;
    }
    Pump(50);
    EXPECT_EQ(env.peer.frameCount(13815), 0u);

    // An empty page leaves nothing to transfer.
    env.peer.setReply(13815, Holdings(0));
    view->QueryFirstPage();
    // Waits for both effects together, since the rows may go before the button is disabled.
    ASSERT_TRUE(PumpUntil([&] { return list->GetItemCount() == 0 && !view->TransferButton()->isEnabled(); }));
    EXPECT_FALSE(view->HasSelection());
}

TEST_F(SellSide, AnAcceptedTransferWithAFeeClosesTheDialogAndShowsTheFee)
{
    CViewTransferHoldCrdEle* view = OpenHoldings(1);
    ASSERT_TRUE(view);
    auto* dialog = new CDlgTransferregEleConfirm(view->SelectedClaim(), QString(), QString(), view);
    // Registers the dialog as the running transfer, so that the pushed 13805 reply can find it and
    // close it.
    TransferDialogRunner::SetCurrent(dialog, view);
    // The surrounding blanks are deliberate: the view must remember the number as C2019, without
    // them.
    dialog->CustNoEdit()->setText(QStringLiteral(" C2019 "));
    dialog->CustNameEdit()->setText(QStringLiteral("乙公司"));
    dialog->show();
    Pump(20);

    QString feeLine, deadline;
    // The success dialog is created inside the view, so its texts are read when the view announces
    // it and kept in locals for the checks.
    QObject::connect(view, &CViewTransferHoldCrdEle::successDialogOpened, view, [&](CDlgTransferSuccess* success) {
        feeLine = success->FeeLine()->text();
        deadline = success->DeadlineLine()->text();
        markettest::Screenshot(success, QStringLiteral("transfer_success"));
        EXPECT_EQ(qvtest::UnnamedControls(success), QStringList());
        // The zero timer lets the signal handler return first; the dialog is then closed from the
        // event loop.
        QTimer::singleShot(0, success, &QDialog::reject);
    });
    pb::MyOutTransfer::Response done;
    done.mutable_responsemsg()->set_rescode(0);
    done.set_id("T1");
    done.set_state("5");
    done.set_fee("1234");
    done.set_feetimeout("2019-01-05 12:00:00");
    env.peer.clearFrames();
    ASSERT_TRUE(env.peer.push(13805, done.SerializeAsString()));
    ASSERT_TRUE(PumpUntil([&] { return !feeLine.isEmpty(); }));
    // The fee "1234" is shown with separators and two decimals.
    EXPECT_EQ(feeLine, QStringLiteral("系统服务费：1,234.00元    （网银支付）"));
    EXPECT_EQ(deadline, QStringLiteral("请在2019-01-05 12:00:00前完成系统服务费支付，超时未支付将自动取消！"));
    EXPECT_FALSE(dialog->isVisible());
    // The view keeps the transferee from the closed dialog, which the later fee payment clears
    // again.
    EXPECT_EQ(view->LastTransfereeNo(), QStringLiteral("C2019"));
    // After the transfer the holdings are asked for again from page 1, as the transferred claim
    // may no longer be available.
    ASSERT_TRUE(env.peer.waitForFrame(13815).has_value());
    EXPECT_EQ(Sent<pb::MyHoldCreditTransfer::Request>(env.peer, 13815).currentpage(), 1);
    // The registration is taken back before the delete, so it never points to a destroyed dialog.
    TransferDialogRunner::SetCurrent(nullptr, nullptr);
    delete dialog;
}

TEST_F(SellSide, PayNowAsksTheKeyThenTheAddressAndARefusalStops)
{
    CViewTransferHoldCrdEle* view = OpenHoldings(1);
    ASSERT_TRUE(view);
    // Stands in for a completed transfer, so that the check after the payment can see the
    // remembered transferee being cleared.
    view->SetLastTransferee(QStringLiteral("C2019"), QStringLiteral("乙公司"));
    pb::MyInTransfer::Response key;
    // Paying takes two requests. The first (13811) sends the transfer id and returns k1; the
    // second (13826) sends the id with k1 and returns the address with a new key, k2.
    key.set_dtkey("k1");
    pb::MyInTransfer::Response address;
    // The address already ends in a question mark, and the id and key are appended to it as they
    // are.
    address.set_payurl("https://127.0.0.1:8443/pay?");
    address.set_dtkey("k2");
    env.peer.setReply(13811, key.SerializeAsString());
    env.peer.setReply(13826, address.SerializeAsString());

    CDlgTransferSuccess success(
        QStringLiteral("T1"), QStringLiteral("5"), QStringLiteral("1234"), QStringLiteral("2019-01-05"), view);
    success.show();
    Click(success.PayButton());
    ASSERT_TRUE(PumpUntil([&] { return !opened.empty(); }));
    // The opened address carries k2 from the second reply, not k1, so using the wrong key would
    // show here.
    EXPECT_EQ(opened.back(), QStringLiteral("https://127.0.0.1:8443/pay?id=T1&key=k2"));
    EXPECT_EQ(Sent<pb::MyInTransfer::Request>(env.peer, 13811).id(), "T1");
    const auto second = Sent<pb::MyInTransfer::Request>(env.peer, 13826);
    EXPECT_EQ(second.id(), "T1");
    EXPECT_EQ(second.dtkey(), "k1");
    // Once the address is opened the dialog closes as accepted and the view forgets the
    // transferee.
    EXPECT_EQ(success.result(), QDialog::Accepted);
    EXPECT_TRUE(view->LastTransfereeNo().isEmpty());
    ASSERT_TRUE(env.WaitIdle());

    BoxRecorder boxes;
    env.peer.clearFrames();
    // The first step now answers with code 9 and a message. The reply for the second step is still
    // set up, so only the refusal can stop the sequence.
    env.peer.setReply(13811, Answer<pb::MyInTransfer::Response>(9, "服务费已支付"));
    CDlgTransferSuccess again(QStringLiteral("T1"), QStringLiteral("5"), QStringLiteral("1234"), QString(), view);
    again.show();
    Click(again.PayButton());
    ASSERT_TRUE(PumpUntil([&] { return boxes.has(QStringLiteral("服务费已支付")); }));
    Pump(100);
    EXPECT_EQ(env.peer.frameCount(13826), 0u);
    // The dialog stays open after the refusal, unlike the successful run above.
    EXPECT_TRUE(again.isVisible());
}

TEST_F(SellSide, ThePaymentWaitShowsTheAnswerAndTheOrdersComeAgain)
{
    env.Frame()->OnSwitchView(2881);
    auto* pane = env.App().GetViewOfClass<CInvestmentDownFormView>();
    ASSERT_TRUE(pane);
    env.Frame()->HideBusyIndicator();
    pb::PayOrderMsg::Response paid;
    paid.mutable_responsemsg()->set_rescode(0);
    paid.set_successmsg(Utf8ToGbk("支付成功"));
    env.peer.setReply(13701, paid.SerializeAsString());
    env.peer.clearFrames();

    // Waiting doubles as the mark that nothing has been reported yet; the test waits until the
    // timer below replaces it.
    CPayInfoDlg::State state = CPayInfoDlg::Waiting;
    QObject::connect(pane, &CInvestmentDownFormView::payInfoDialogOpened, pane, [&](CPayInfoDlg* wait) {
        // The timer is a child of the wait dialog and ends with it. It polls because the answer
        // arrives while the dialog is open, and it uses the close button only once the state has
        // left Waiting.
        auto* driver = new QTimer(wait);
        QObject::connect(driver, &QTimer::timeout, wait, [wait, &state] {
            if (wait->GetState() != CPayInfoDlg::Waiting) {
                state = wait->GetState();
                markettest::Screenshot(wait, QStringLiteral("payment_wait_done"));
                Click(wait->CloseButton());
                wait->close();
            }
        });
        driver->start(10);
    });
    auto request = std::make_unique<pb::PayOrderMsg::Request>();
    request->set_orderno("PO1");
    // The request's ownership moves into the posted message. Handling it opens the wait dialog and
    // sends the payment, which must reach the peer exactly once.
    PostAppMessage(pane, WM_APP_PAY_ORDER_REPLY, 0, 0, std::move(request));
    ASSERT_TRUE(PumpUntil([&] { return state != CPayInfoDlg::Waiting; }));
    EXPECT_EQ(state, CPayInfoDlg::Success);
    EXPECT_EQ(env.peer.frameCount(13701), 1u);
    // The active view's refresh and the close button both ask for the unpaid orders.
    EXPECT_TRUE(env.peer.waitForFrame(13702).has_value());
}

TEST(PaymentWait, TheFirstAnswerWithinTwoMinutesWinsElseTheNetworkError)
{
    qint64 now = 0;
    // The dialog reads this local instead of the real time, so two minutes pass by assignment. As
    // the clock refers to a local, it must be reset before the test ends.
    CPayInfoDlg::SetClock([&now] { return now; });
    pb::PayOrderMsg::Response paid;
    paid.set_successmsg(Utf8ToGbk("支付成功"));
    {
        CPayInfoDlg wait;
        markettest::Screenshot(&wait, QStringLiteral("payment_wait_waiting"));
        EXPECT_TRUE(wait.IsAnimating());
        // The dialog was created at 0, so 119 seconds are still inside the limit and the tick
        // changes nothing.
        now = 119000;
        wait.OnTimer();
        EXPECT_EQ(wait.GetState(), CPayInfoDlg::Waiting);
        wait.OnPayResult(paid);
        // Long past the limit, a further tick must not turn the success already shown into a
        // failure.
        now = 300000;
        wait.OnTimer();
        EXPECT_EQ(wait.GetState(), CPayInfoDlg::Success);
    }
    // The next dialog has to start at 0 again, otherwise its waiting time would be counted from
    // 300000.
    now = 0;
    {
        CPayInfoDlg wait;
        // One millisecond past the two minutes of 120000, and no answer has come.
        now = 120001;
        wait.OnTimer();
        EXPECT_EQ(wait.GetState(), CPayInfoDlg::Failure);
        EXPECT_EQ(wait.ResultText(), CPayInfoDlg::kNetworkError);
        EXPECT_TRUE(wait.CloseButton()->isEnabled());
        EXPECT_EQ(qvtest::UnnamedControls(&wait), QStringList());
        markettest::Screenshot(&wait, QStringLiteral("payment_wait_failed"));
    }
    {
        // A one-character success text is no success.
        CPayInfoDlg wait;
        paid.set_successmsg("1");
        // No timer tick is made here, so the network error comes from the answer's text alone and
        // not from a timeout.
        wait.OnPayResult(paid);
        EXPECT_EQ(wait.ResultText(), CPayInfoDlg::kNetworkError);
    }
    CPayInfoDlg::SetClock({});
}

TEST_F(SellSide, TheTransfereeFormComparesItsLimitsExactly)
{
    // A reference to the live session, so each case changes the limits that the form compares
    // with.
    auto& session = env.App().m_loginResponse;
    CViewConfirmEle form;
    form.resize(900, 560);
    pb::HoldTransferSignBean transfer;
    transfer.set_id("S1");
    transfer.set_crdcode("CRD9");
    transfer.set_transferamount("5000");
    transfer.set_outcustno("C1");
    transfer.set_outcustname(Utf8ToGbk("甲公司"));
    transfer.set_transferormsg(Utf8ToGbk("请尽快确认"));
    form.SetTransfer(transfer);
    form.SetMode(1);
    form.AgreeCheck()->setChecked(true);
    markettest::Screenshot(&form, QStringLiteral("transferee_form"));
    EXPECT_EQ(qvtest::UnnamedControls(&form), QStringList());

    QString typed;
    int passwordRuns = 0;
    // The password dialog is filled in and accepted from the event loop, after the signal has
    // returned. `typed` is captured by reference and holds the current case's password by then.
    QObject::connect(&form, &CViewConfirmEle::passwordDialogOpened, &form, [&](CCrdPwdAcceptDlg* dlg) {
        ++passwordRuns;
        QTimer::singleShot(0, dlg, [dlg, &typed] {
            dlg->PasswordEdit()->setText(typed);
            dlg->OnAccept();
        });
    });
    BoxRecorder boxes;
    struct Case {
        int noPassword;
        const char* single;
        const char* amount;
        const char* password; // typed when asked
        int runs; // password dialogs
        bool sent;
        const char* accessPwd;
    };
    // An amount equal to a limit is still within it: 5000 needs no password, while 5000.01 asks
    // once. At a single limit of 16777216 one more is refused before the password is asked. A
    // 32-bit float cannot hold 16777217 and would round it to the limit, so this case fails if the
    // amounts are compared that way. With -1 as the single limit nothing is refused, and with -1
    // as the password limit the dialog appears.
    const Case cases[] = {
        { 5000, "-1", "5000", "", 0, true, "" },
        { 5000, "-1", "5000.01", "abc", 1, true, "900150983CD24FB0D6963F7D28E17F72" },
        { -1, "16777216", "16777217", "abc", 0, false, "" },
        { -1, "16777216", "16777216", "abc", 1, true, "900150983CD24FB0D6963F7D28E17F72" },
    };
    for (const Case& c : cases) {
        session.set_nopwdinamount(c.noPassword);
        session.set_netintsingle(c.single);
        transfer.set_transferamount(c.amount);
        // The amount was changed in the local message, so the form has to be given the transfer
        // again.
        form.SetTransfer(transfer);
        typed = QString::fromUtf8(c.password);
        passwordRuns = 0;
        env.peer.clearFrames();
        Click(form.AgreeButton());
        Pump(20);
        EXPECT_EQ(passwordRuns, c.runs) << c.amount;
        if (!c.sent) {
            // The message names the limit, not the amount entered, and no acceptance request
            // follows it.
            EXPECT_EQ(boxes.last().text,
                QStringLiteral("单笔受让金额超限(单笔限额最高16777216)，请调整额度或通过柜台办理转让。"));
            Pump(50);
            EXPECT_EQ(env.peer.frameCount(13810), 0u) << c.amount;
            continue;
        }
        ASSERT_TRUE(env.peer.waitForFrame(13810).has_value()) << c.amount;
        const auto req = Sent<pb::MyInTransfer::Request>(env.peer, 13810);
        // What is sent is not the typed text but the 32-digit value of the case, or an empty
        // string when no password was asked for.
        EXPECT_EQ(req.accesspwd(), c.accessPwd) << c.amount;
        EXPECT_EQ(req.state(), "1");
        EXPECT_EQ(FromGbk(req.remark()), QStringLiteral("网上受让登记"));
        // Clears the busy state left by the request before the next case clicks again.
        env.Frame()->HideBusyIndicator();
    }
    // The contract needs a claim code.
    form.SetTransfer(pb::HoldTransferSignBean());
    env.peer.clearFrames();
    form.OnContractLink();
    EXPECT_EQ(boxes.last().text, QStringLiteral("请选择一条记录！"));
    EXPECT_EQ(env.peer.frameCount(13809), 0u);
}

TEST_F(SellSide, TheOffsetServiceDialogRunsWithTheProtocolAndOpensOnce)
{
    // The application keeps one such dialog for its whole run, so the test uses that instance
    // instead of creating its own.
    auto* dlg = qobject_cast<COpenSrvDlg*>(env.App().m_dlgOpenService.data());
    ASSERT_TRUE(dlg);
    // The message filter runs the dialogs that replies ask for.
    CAppMessageFilter::Install();
    pb::CrdCloseProtocolMsg::Response protocol;
    protocol.set_servicehtml(Utf8ToGbk("<p>服务协议正文</p>"));
    // The text begins with a stray question mark that must not appear in the browser; the driver
    // checks this once the dialog is visible.
    protocol.set_promisehtml(Utf8ToGbk("?<p>客户承诺书正文</p>"));
    protocol.set_opertype(1);
    bool shot = false;
    Driver driver([&] {
        if (!dlg->isVisible() || shot)
            return;
        // Set before the steps below, because they may process events and let the 10 ms timer fire
        // again while the dialog is still visible.
        shot = true;
        markettest::Screenshot(dlg, QStringLiteral("open_service"));
        EXPECT_EQ(qvtest::UnnamedControls(dlg), QStringList());
        EXPECT_FALSE(dlg->CommitmentBrowser()->toPlainText().startsWith(u'?'));
        EXPECT_TRUE(dlg->CommitmentBrowser()->toPlainText().contains(QStringLiteral("客户承诺书正文")));
        // Enter opens nothing; the box must be ticked first.
        QTest::keyClick(dlg, Qt::Key_Return);
        dlg->AgreeCheck()->setChecked(true);
        Click(dlg->ConfirmButton());
    });
    env.peer.clearFrames();
    ASSERT_TRUE(env.peer.push(13535, protocol.SerializeAsString()));
    ASSERT_TRUE(env.peer.waitForFrame(13531).has_value());
    ASSERT_TRUE(PumpUntil([&] { return !dlg->isVisible(); }));
    Pump(50);
    // Enter was pressed before the box was ticked, so a single request shows that only the confirm
    // button opened the service.
    EXPECT_EQ(env.peer.frameCount(13531), 1u);
    const auto req = Sent<pb::CancelSaleCrdMsg::Request>(env.peer, 13531);
    EXPECT_EQ(req.custid(), 1042u);
    EXPECT_EQ(req.clienttype(), 3u);

    // OPERTYPE 2 shows the texts only.
    protocol.set_opertype(2);
    // The reply is handed straight to the dialog, which updates its controls without being shown.
    dlg->SetReply(&protocol);
    EXPECT_FALSE(dlg->ConfirmButton()->isEnabled());
    EXPECT_FALSE(dlg->AgreeCheck()->isEnabled());
    // The filter was installed by this test and would otherwise stay active for the ones after it.
    CAppMessageFilter::Uninstall();
}

TEST_F(SellSide, RequestsCarryTheWholeSessionIdOrAreNotSent)
{
    // Both main views have to be opened first, since the cases below call methods on the panes
    // that these switches create.
    env.Frame()->OnSwitchView(2881);
    auto* invest = env.App().GetViewOfClass<CInvestmentDownFormView>();
    ASSERT_TRUE(invest);
    CFinancingDownFormView* pane = OpenOrders();
    ASSERT_TRUE(pane);
    auto* financing = env.App().GetViewOfClass<CFinancingFormView>();
    ASSERT_TRUE(financing);
    auto* openService = qobject_cast<COpenSrvDlg*>(env.App().m_dlgOpenService.data());
    ASSERT_TRUE(openService);
    // Confirming sends nothing until the box is ticked, so without this the case for the offset
    // service would never see a request.
    openService->AgreeCheck()->setChecked(true);
    ASSERT_TRUE(env.WaitIdle());
    CTransferingDlg* orders = pane->TransferingPage();
    std::size_t detailDialogs = 0;
    // Each case names a request code, the action that sends it and a function that reads the
    // customer id back out of the frame. A new request that carries the session id belongs in this
    // table.
    const struct {
        const char* what;
        std::uint32_t code;
        std::function<void()> ask;
        std::function<std::uint64_t(const TestPeer::Frame&)> idIn;
    } cases[] = {
        { "the orders on sale", 13757, [&] { orders->QueryPage(); }, CustIdIn<pb::SalingCrdMsg::Request> },
        { "the unpaid orders", 13702, [&] { invest->IncompletePage()->QueryOrders(); },
            CustIdIn<pb::QueryPayOrderMsg::Request> },
        { "the claims for sale", 13751, [&] { financing->QueryClaims(); }, CustIdIn<pb::CanSaleCrdMsg::Request> },
        { "opening the offset service", 13531, [&] { openService->OnConfirmOpen(); },
            CustIdIn<pb::CancelSaleCrdMsg::Request> },
        { "an order's details", 13752,
            [&] {
                // The dialog waits for the details only when they were asked for.
                orders->List()->SelectRow(0);
                orders->OnOrderDoubleClick();
                // Counts a run in which the double click left a dialog waiting, then clears it so
                // that the next run starts with none.
                detailDialogs += OrderInfoOwner::Current() != nullptr;
                OrderInfoOwner::Clear();
            },
            CustIdIn<pb::CanSaleCrdDetailMsg::Request> },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ExpectOnlyWholeSessionIdsSent(env.peer, c.code, c.ask, c.idIn);
    }
    // The dialog must wait once for each id that was sent and not at all for a refused one; a
    // waiting dialog without a request would make the count too high.
    EXPECT_EQ(detailDialogs, SentCount());
}

TEST_F(SellSide, TheDormantPagesFillAndTheYieldCalculatorTakesTheRowsClaim)
{
    CFinancingDownFormView* pane = OpenOrders();
    ASSERT_TRUE(pane);
    CHistoryFinanceDlg* history = pane->HistoryPage();
    env.peer.clearFrames();
    history->QueryFirstPage();
    ASSERT_TRUE(env.peer.waitForFrame(13760).has_value());
    // The history asks with order status 0, a number here, whereas the orders on sale use a text.
    EXPECT_EQ(Sent<pb::QueryPayOrderMsg::Request>(env.peer, 13760).orderstatus(), 0u);
    pb::QueryPayOrderMsg::Response orders;
    auto* o = orders.add_myunpayorderlist();
    o->set_orderno("PO1");
    o->set_crdnumber("1000");
    o->set_id("55");
    // The second order has no claim number, which the list shows as 0.00. The first, "1000", gets
    // two decimals but no separator.
    orders.add_myunpayorderlist()->set_orderno("PO2");
    orders.mutable_pageinfo()->set_total(2);
    ASSERT_TRUE(env.peer.push(13760, orders.SerializeAsString()));
    ASSERT_TRUE(PumpUntil([&] { return history->List()->GetItemCount() == 2; }));
    EXPECT_EQ(history->List()->GetItemText(0, 6), QStringLiteral("1000.00"));
    EXPECT_EQ(history->List()->GetItemText(1, 6), QStringLiteral("0.00"));
    history->resize(900, 400);
    markettest::Screenshot(history, QStringLiteral("financing_history"));
    EXPECT_EQ(qvtest::UnnamedControls(history), QStringList());
    history->hide();
    history->List()->SelectRow(0);
    history->OnOrderDoubleClick();
    ASSERT_TRUE(env.peer.waitForFrame(13709).has_value());
    // The details are asked for by the order's id, 55, not by its order number PO1.
    EXPECT_EQ(Sent<pb::GetOrderDetailMsg::Request>(env.peer, 13709).buyorderid(), "55");
    // Drops the order still waiting for its details, as no reply is prepared for it here.
    OrderInfoOwner::Clear();

    auto* financing = env.App().GetViewOfClass<CFinancingFormView>();
    ASSERT_TRUE(financing);
    pb::CanSaleCrdMsg::Response claims;
    auto* c = claims.add_rsplist();
    // This row id needs more than 32 bits; cut down to 32 it would become 5. It also differs from
    // the claim id 501, so the check at the end shows which of the two the calculator received.
    c->set_id(0x100000005ULL);
    c->set_crdid(501);
    c->set_availablenumber("8000");
    financing->FillList(claims);
    financing->List()->SelectRow(0);
    std::uint64_t primed = 0;
    // The calculator is modal, so its claim is read from inside its own loop. Closing it lets
    // OnYieldCalculator return, and `primed` is set by the time it is checked.
    Driver driver([&] {
        if (auto* tab = qobject_cast<CMyProfitTab*>(QApplication::activeModalWidget())) {
            primed = tab->Page(3)->ClaimRecord().crdid();
            markettest::Screenshot(tab, QStringLiteral("yield_calculator"));
            EXPECT_EQ(qvtest::UnnamedControls(tab), QStringList());
            tab->reject();
        }
    });
    financing->OnYieldCalculator();
    EXPECT_EQ(primed, 501u);
}

} // namespace sellsidetest
