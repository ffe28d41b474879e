// The financing view against the loopback peer: its first requests, the claim list, the
// selection reaching the publish pane, the publish results (refresh, the account-binding
// prompt, the server's refusal), the fee information, and the routing of the pane's
// replies.
#include "market/MarketTestSupport.h"
#include "market/PeerFrameEnv.h"

#include "market/MarketArea.h"
#include "market/financing/CAccBindDlg.h"
#include "market/financing/CFinanceFeeDlg.h"
#include "market/financing/CFinancingFormView.h"
#include "market/financing/PublishPane.h"
#include "net/AppMessage.h"
#include "net/AppMessageIds.h"
#include "support/AccessibleNames.h"
#include "ui/CMyListCtrl.h"

#include "Common.pb.h"
#include "MyTradeInfo.pb.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>

namespace financingviewtest {

using namespace std::chrono_literals;
namespace pb = com::quorvel::tc::common::buff;
using peerframe::Pump;
using peerframe::PumpUntil;

namespace {

// A pane that records what the view hands it.
class RecordingPane : public PublishPane {
public:
    using PublishPane::PublishPane;
    // The base call comes first, so Claim() already returns the new claim when a test sees the
    // count go up. The count rises by one per call, which lets a test prove that one selection
    // reached the pane once.
    void ShowClaim(const PublishClaim& claim) override
    {
        PublishPane::ShowClaim(claim);
        ++shown;
    }
    // Keeps the last state the view passed on. A reply that the view holds back never gets here,
    // so the old value staying in place is the proof that it was refused.
    void SetTradeControl(const TradeControl& reply) override
    {
        PublishPane::SetTradeControl(reply);
        tradeState = reply.tradestate();
    }
    // The base is left out on purpose: the test needs to know that the call arrived, not to run
    // the publish steps behind it.
    void ContinuePublish() override { ++continued; }
    // Records the number of groups instead of passing the event to the base. replyAs() gives null
    // when the event carries another reply type, and then the count stays as it was.
    void OnAppMessage(AppEvent& e) override
    {
        if (e.type() == QEvent::Type(WM_APP_CUST_GROUPS_REPLY))
            if (const auto* g = e.replyAs<pb::CustGroupMsg_Response>())
                groups = g->rsplist_size();
    }
    int shown = 0;
    int continued = 0;
    // Starts at -1 so that a reply with an empty list, which would give 0, differs from no reply
    // at all.
    int groups = -1;
    std::string tradeState;
};

// Two claims that cover different paths: the first has long numbers, an empty cost price and a
// negative profit, the second leaves most fields unset and has a unit after its term.
std::string Claims()
{
    pb::CanSaleCrdMsg::Response r;
    auto* a = r.add_rsplist();
    // This is 4294967296 + 5. Cut to 32 bits it becomes 5, a value that can be told both from zero
    // and from the full ID.
    a->set_id(0x100000005ULL); // beyond 32 bits
    a->set_crdid(501);
    a->set_crdcode("CRD501");
    a->set_holdnumber("1234567.5");
    a->set_freezenumber("0");
    a->set_availablenumber("1234567.5");
    a->set_costprice("");
    a->set_profit("-35.2");
    a->set_restday("45");
    a->set_duedate("2025-06-30");
    a->set_transferoraccountid("ACC9");
    a->set_crdregdate("2024-01-02");
    a->set_rate("7.30");
    auto* b = r.add_rsplist();
    b->set_id(6);
    b->set_crdid(602);
    b->set_crdcode("CRD602");
    b->set_holdnumber("800");
    // Text travels in GBK. The view has to take the leading 12 as the number of days and drop the
    // character after it.
    b->set_restday(Utf8ToGbk("12天"));
    return r.SerializeAsString();
}

// Builds the serialized reply to a publish request. The text is given in UTF-8 and sent in GBK, so
// comparing it with what the view shows also checks the decoding.
std::string Publish(int code, const char* text)
{
    pb::SaleCrdMsg::Response r;
    r.mutable_responsemsg()->set_rescode(code);
    r.mutable_responsemsg()->set_resmsg(Utf8ToGbk(text));
    return r.SerializeAsString();
}

struct Financing : ::testing::Test {
    void SetUp() override
    {
        ASSERT_TRUE(env.Start(
            [](CclaimdeskApp&) { RegisterMarketReplies(); }, [](CclaimdeskApp& a) { RegisterMarketArea(a); }));
        // After the market's registration, which installs the real pane.
        PublishPane::SetFactory([](QWidget* parent) { return new RecordingPane(parent); });
        // The answer has to be in place before the switch below, because showing the view sends
        // the claims request at once.
        env.peer.setReply(13751, Claims());
        env.Frame()->OnSwitchView(2880);
        view = env.App().GetViewOfClass<CFinancingFormView>();
        ASSERT_TRUE(view);
        // Gives null if the view was built with the real pane, so a wrong order of registration
        // stops the test here.
        pane = dynamic_cast<RecordingPane*>(view->Pane());
        ASSERT_TRUE(pane);
        // Replies come in through the event loop. Waiting for both rows means that no test starts
        // while the first list is still on its way.
        ASSERT_TRUE(PumpUntil([&] { return view->List()->GetItemCount() == 2; }));
    }
    // The factory is static and outlives the fixture. An empty one keeps later tests from getting
    // a recording pane.
    void TearDown() override { PublishPane::SetFactory({}); }

    peerframe::Env env;
    // Both pointers are looked up in the running application, not owned here, and are valid while
    // env runs.
    CFinancingFormView* view = nullptr;
    RecordingPane* pane = nullptr;
};

} // namespace

TEST_F(Financing, FirstShowAsksFeeAddressFeeInformationThenTheClaims)
{
    ASSERT_TRUE(env.peer.waitForFrame(13751).has_value());
    std::vector<std::uint32_t> order;
    // Other frames may have been sent as well, so the three types of interest are picked out and
    // compared in the order of their arrival.
    for (const auto& f : env.peer.frames())
        if (f.type == 13734 || f.type == 13759 || f.type == 13751)
            order.push_back(f.type);
    EXPECT_EQ(order, (std::vector<std::uint32_t> { 13734, 13759, 13751 }));

    pb::DictionMsg::Request fee;
    ASSERT_TRUE(fee.ParseFromString(env.peer.frames(13734).at(0).payload));
    EXPECT_EQ(fee.paramcode(), "QuorvelPayBusinessRule");
    pb::SaleCrdFeeInfoMsg::Request info;
    ASSERT_TRUE(info.ParseFromString(env.peer.frames(13759).at(0).payload));
    EXPECT_EQ(info.custid(), 1042u);
    EXPECT_EQ(info.paytype(), "1"); // a company
    pb::CanSaleCrdMsg::Request claims;
    ASSERT_TRUE(claims.ParseFromString(env.peer.frames(13751).at(0).payload));
    EXPECT_EQ(claims.custid(), 1042u);
    EXPECT_EQ(claims.showcount(), 10000);
    EXPECT_EQ(claims.currentpage(), 1);
    EXPECT_EQ(claims.restday(), 0u);
    // An empty code field is left out of the request, not sent as an empty string.
    EXPECT_FALSE(claims.has_crdcode());

    // A second visit asks only the claims; a typed code (blanks kept) and a term go along.
    env.peer.clearFrames();
    view->CodeEdit()->setText(QStringLiteral(" CRD5 "));
    view->TermCombo()->setCurrentIndex(3);
    env.Frame()->OnSwitchView(2880);
    auto again = env.peer.waitForFrame(13751);
    ASSERT_TRUE(again.has_value());
    // Parsing clears the message first, so the values of the first request can't leak into these
    // checks.
    ASSERT_TRUE(claims.ParseFromString(again->payload));
    EXPECT_EQ(claims.crdcode(), " CRD5 ");
    EXPECT_EQ(claims.restday(), 3u);
    // On the first visit these two went out ahead of the claims. Once the claims request has
    // arrived they would have been seen too, so no further wait is needed.
    EXPECT_EQ(env.peer.frameCount(13734) + env.peer.frameCount(13759), 0u);
}

TEST_F(Financing, ListRowsAndASelectionReachThePaneAndAskTheTradeControl)
{
    CMyListCtrl* list = view->List();
    EXPECT_EQ(list->GetItemText(0, 1), QStringLiteral("1"));
    EXPECT_EQ(list->GetItemText(0, 3), QStringLiteral("1,234,567.5"));
    EXPECT_EQ(list->GetItemText(0, 6), QStringLiteral("0.00"));
    EXPECT_EQ(list->GetItemText(0, 7), QStringLiteral("-35.2"));
    EXPECT_EQ(list->GetItemData(0), 5); // the low 32 bits of ID
    EXPECT_EQ(pane->shown, 0);

    pb::CrdTradeControlMsg::Response control;
    control.set_tradestate("1");
    // Set before the row is selected, since the selection itself sends the request.
    env.peer.setReply(13763, control.SerializeAsString());
    list->SelectRow(1);
    // Checked without pumping: the pane gets the claim during the selection and doesn't wait for
    // the trade control reply.
    ASSERT_EQ(pane->shown, 1);
    EXPECT_EQ(pane->Claim().crdCode, QStringLiteral("CRD602"));
    EXPECT_EQ(pane->Claim().restDay, 12);
    EXPECT_EQ(view->SelectedClaim().crdId, 602);
    auto ask = env.peer.waitForFrame(13763);
    ASSERT_TRUE(ask.has_value());
    pb::CrdTradeControlMsg::Request request;
    ASSERT_TRUE(request.ParseFromString(ask->payload));
    EXPECT_EQ(request.crdid(), 602u);
    EXPECT_EQ(request.crdcode(), "CRD602");
    ASSERT_TRUE(PumpUntil([&] { return pane->tradeState == "1"; }));

    // A refused trade control leaves the pane as it was.
    control.set_tradestate("9");
    // The refusal carries a different state, "9", so a view that ignored the result code would
    // change the recorded "1" and be caught below.
    control.mutable_responsemsg()->set_rescode(3);
    env.peer.setReply(13763, control.SerializeAsString());
    list->SelectRow(0);
    EXPECT_EQ(pane->Claim().crdCode, QStringLiteral("CRD501"));
    EXPECT_EQ(pane->Claim().rate, QStringLiteral("7.30"));
    EXPECT_EQ(pane->Claim().restDay, 45);
    // The first 13763 frame is still on record, so the wait is for the second one.
    ASSERT_TRUE(env.peer.waitForFrame(13763, 5s, 2).has_value());
    // Nothing visible happens when a reply is refused, so the test can only give it time to arrive
    // and then look.
    Pump(100);
    EXPECT_EQ(pane->tradeState, "1");

    // A double click asks the details of the selected claim.
    view->OnClaimDoubleClick();
    auto detail = env.peer.waitForFrame(13752);
    ASSERT_TRUE(detail.has_value());
    pb::CanSaleCrdDetailMsg::Request d;
    ASSERT_TRUE(d.ParseFromString(detail->payload));
    // Row 0 was selected last, hence 501. The number goes out as the server sent it, without the
    // thousands separators of the list.
    EXPECT_EQ(d.crdid(), 501u);
    EXPECT_EQ(d.crdnumber(), "1234567.5");
    EXPECT_EQ(d.custid(), 1042u);

    // Replies meant for the pane.
    pb::SaleCrdFeeInfoMsg::Response fee;
    // The rate and the fee are left unset to show their defaults: the rate is stored as "0.00" and
    // the fee as an empty string.
    fee.mutable_rspbean()->set_thirdpayid("T1");
    fee.mutable_rspbean()->set_startlimitmoney("100.00");
    fee.mutable_rspbean()->set_highlimitmoney("5000000");
    ASSERT_TRUE(env.peer.push(13759, fee.SerializeAsString()));
    ASSERT_TRUE(PumpUntil([&] { return pane->HighLimit() == QStringLiteral("5000000"); }));
    EXPECT_EQ(pane->StartLimit(), QStringLiteral("100.00"));
    EXPECT_EQ(env.App().m_saleFeeInfo.THIRDPAYID, "T1");
    EXPECT_EQ(env.App().m_saleFeeInfo.FEERATE, "0.00");
    EXPECT_EQ(env.App().m_saleFeeInfo.FEE, "");

    pb::CustGroupMsg::Response groups;
    groups.add_rsplist()->set_groupid(4);
    ASSERT_TRUE(env.peer.push(13754, groups.SerializeAsString()));
    ASSERT_TRUE(PumpUntil([&] { return pane->groups == 1; }));
    // Posted to the view, not to the pane, so the count can rise only if the view passes it on.
    // The event takes over the reply object.
    PostAppMessage(view, WM_APP_REPLY_TEXT2, 0, 0, std::make_unique<pb::CreditContractMsg_Response>());
    ASSERT_TRUE(PumpUntil([&] { return pane->continued == 1; }));

    env.Shot(QStringLiteral("market_financing_view"));
}

TEST_F(Financing, PublishResultsRefreshPromptOrShowTheServersText)
{
    struct Case {
        int code;
        const char* caption; // the binding prompt, or null for the information box
        const char* button;
    };
    // Codes 12 and 13 open the binding prompt with their own texts. Code 14 stands for a refusal
    // without a prompt, which shows the server's text in a plain box.
    const Case cases[]
        = { { 12, "收款账户未绑定", "立即绑定" }, { 13, "收款账户不支持", "重新绑定" }, { 14, nullptr, nullptr } };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        markettest::BoxRecorder boxes;
        env.peer.clearFrames();
        const QString text = QStringLiteral("收款账户状态%1").arg(c.code);
        QString caption, button, message;
        bool listRefilled = false;
        QTimer poll;
        poll.setInterval(10);
        // The prompt is modal and runs its own event loop, so the test can't act from outside
        // while it is open. The timer fires inside that loop and does the checks there.
        QObject::connect(&poll, &QTimer::timeout, [&] {
            auto* prompt = qobject_cast<CAccBindDlg*>(QApplication::activeModalWidget());
            if (!prompt)
                return;
            // Stopped before the pumping further down, or the timer would fire again and enter
            // this handler a second time.
            poll.stop();
            caption = prompt->windowTitle();
            button = prompt->BindButton()->text();
            message = prompt->Message();
            markettest::Screenshot(prompt, QStringLiteral("market_account_bind_prompt"));
            EXPECT_EQ(qvtest::UnnamedControls(prompt), QStringList());
            // Replies go on being handled while the prompt is open.
            pb::CanSaleCrdMsg::Response one;
            one.add_rsplist()->set_crdcode("LATE");
            // Pushed once, while the standing answer keeps its two rows. The list going from two
            // rows to one shows that it was refilled behind the prompt.
            env.peer.push(13751, one.SerializeAsString());
            listRefilled = PumpUntil([&] { return view->List()->GetItemCount() == 1; });
            prompt->BindButton()->click();
        });
        poll.start();
        ASSERT_TRUE(env.peer.push(13755, Publish(c.code, text.toUtf8().constData())));
        if (c.caption) {
            ASSERT_TRUE(PumpUntil([&] { return !button.isEmpty() && !poll.isActive(); }));
            Pump(50);
            EXPECT_EQ(caption, QString::fromUtf8(c.caption));
            EXPECT_EQ(button, QString::fromUtf8(c.button));
            EXPECT_EQ(message, text);
            EXPECT_TRUE(listRefilled);
            EXPECT_EQ(env.Frame()->CurrentPage(), 2885);
            EXPECT_EQ(boxes.count(), 0u);
            // Going back asks the claims again and restores the two rows, so the next case can see
            // its own refill.
            env.Frame()->OnSwitchView(2880);
            ASSERT_TRUE(PumpUntil([&] { return view->List()->GetItemCount() == 2; }));
        } else {
            ASSERT_TRUE(PumpUntil([&] { return boxes.count() == 1; }));
            poll.stop();
            EXPECT_EQ(boxes.last().text, text);
            EXPECT_EQ(boxes.last().title, QStringLiteral("提示"));
            // No prompt was found during the wait, so the handler never filled in the button text.
            EXPECT_TRUE(button.isEmpty());
        }
    }

    // Accepted: the claims are asked again and the pane is cleared.
    env.peer.clearFrames();
    // A claim has to be selected first, otherwise the empty claim at the end would prove nothing.
    view->List()->SelectRow(0);
    ASSERT_FALSE(pane->Claim().IsEmpty());
    ASSERT_TRUE(env.peer.push(13755, Publish(0, "")));
    ASSERT_TRUE(env.peer.waitForFrame(13751).has_value());
    EXPECT_TRUE(pane->Claim().IsEmpty());
}

TEST(FinancingPrompt, TextsByRefusalCode)
{
    // The list holds the caption and then the button text. An empty list, as for 14, means that
    // there is no prompt for the code.
    EXPECT_EQ(CFinancingFormView::PayeePromptTexts(12), QStringList({ "收款账户未绑定", "立即绑定" }));
    EXPECT_EQ(CFinancingFormView::PayeePromptTexts(13), QStringList({ "收款账户不支持", "重新绑定" }));
    EXPECT_TRUE(CFinancingFormView::PayeePromptTexts(14).isEmpty());
}

} // namespace financingviewtest
