// Publishing a claim for financing from the financing view, against the loopback peer:
// the pane's figures, the deadline checks, and the chain agreement -> confirmation ->
// sale request -> the receiving-account prompt.
#include "MarketTestSupport.h"
#include "PeerFrameEnv.h"

#include "app/ViewRegistry.h"
#include "banking/cards/CMyBankCardFormView.h"
#include "files/CoreReplies.h"
#include "market/CDistributeFinancingDlg.h"
#include "market/MarketArea.h"
#include "market/PublishRules.h"
#include "market/financing/CAccBindDlg.h"
#include "market/financing/CFinancingFormView.h"
#include "market/invest/CInvestEnsure.h"
#include "platform/text/TextCodec.h"
#include "support/AccessibleNames.h"

#include "MyTradeInfo.pb.h"

#include <QAbstractSpinBox>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTimer>

namespace publishfinancingtest {

namespace pb = com::quorvel::tc::common::buff;
using peerframe::Pump;
using peerframe::PumpUntil;

namespace {

// Dates are counted from the current day, so the deadline checks hold whenever the tests run. A
// negative offset gives a past date.
QString Day(int offset)
{
    return QDate::currentDate().addDays(offset).toString(QStringLiteral("yyyy-MM-dd"));
}

// Opens the financing view with a filled session, then lets each test show a claim and type
// figures into the pane. Show, Type and FillValid build on one another: FillValid shows the claim
// first and then fills in the rest.
struct Publish : ::testing::Test {
    void SetUp() override
    {
        ASSERT_TRUE(env.Start(
            [](CclaimdeskApp&) {
                RegisterCoreReplies();
                RegisterMarketReplies();
            },
            [](CclaimdeskApp& a) {
                RegisterMarketArea(a);
                RegisterView<CMyBankCardFormView>(); // where the binding prompt leads
            },
            [](CclaimdeskApp& a) {
                // The password-free limit is 5000, so the sale of 1000 below goes through without
                // a password. The two fee values come back in the sale request as payfee 3.00 and
                // servicefee 0.00.
                a.m_loginResponse.set_nopwdoutamount(5000);
                a.m_loginResponse.set_netoutsingle("2000");
                a.m_saleFeeInfo.FEE = "3.00";
                a.m_saleFeeInfo.FEERATE = "0.00";
            }));
        // The page has to be opened before the lookup, which searches the application for a view
        // of that class.
        env.Frame()->OnSwitchView(2880);
        view = env.App().GetViewOfClass<CFinancingFormView>();
        ASSERT_TRUE(view);
        pane = dynamic_cast<CDistributeFinancingDlg*>(view->Pane());
        ASSERT_TRUE(pane);
        // Lets the requests made on opening the view finish and then forgets them, so that the
        // frames a test counts are its own.
        env.WaitIdle();
        env.peer.clearFrames();
    }
    void Show(const QString& due, const QString& regDate = Day(-100))
    {
        PublishClaim c;
        c.holdNumber = QStringLiteral("20000");
        c.transferorAccountId = QStringLiteral("ACC9");
        c.crdCode = QStringLiteral("CRD501");
        c.dueDate = due;
        c.crdRegDate = regDate;
        c.availableNumber = QStringLiteral("20000.00");
        c.crdId = 501;
        c.restDay = 30;
        c.rate = QStringLiteral("7.30");
        pane->ShowClaim(c);
        // The trade control is given after the claim, so each call leaves the pane with both in
        // place.
        pb::CrdTradeControlMsg::Response control;
        control.set_tradestate("2");
        control.set_discontmax("0");
        pane->SetTradeControl(control);
    }
    void Type(int id, const QString& text)
    {
        // Leaving the field recomputes.
        pane->Field(id)->setText(text);
        if (id == 1011)
            pane->OnAmountKillFocus();
        else
            pane->OnPriceKillFocus();
    }
    // A form that passes every check; the deadline is today + `deadline`.
    void FillValid(const QString& due, int deadline)
    {
        // Showing a claim sets a default deadline, so the claim has to come first and the test's
        // own deadline after it. An amount of 1000 at a price of 950 is a 5 % discount.
        Show(due);
        Type(1011, QStringLiteral("1000"));
        Type(1012, QStringLiteral("950"));
        pane->PushRange()->setCurrentIndex(1); // 全部客户
        pane->Deadline()->setDate(QDate::currentDate().addDays(deadline));
        pane->AgreeBox()->setChecked(true);
    }

    // The view and the pane belong to the frame inside env, so these pointers are valid only while
    // env lives.
    peerframe::Env env;
    CFinancingFormView* view = nullptr;
    CDistributeFinancingDlg* pane = nullptr;
};

} // namespace

TEST_F(Publish, DiscountPriceAndInterestFigures)
{
    // A dated claim: the discount follows amount and price, the price a stepped discount.
    Show(Day(30));
    Type(1011, QStringLiteral("10000"));
    Type(1012, QStringLiteral("9500"));
    // (10000 - 9500) / 10000 = 5 %, shown with four decimals. The typed price is rewritten with
    // two.
    EXPECT_EQ(pane->Field(1015)->text(), QStringLiteral("5.0000"));
    EXPECT_EQ(pane->Field(1012)->text(), QStringLiteral("9500.00"));
    pane->Field(1015)->setText(QStringLiteral("2.99"));
    // One step adds 0.01 to the typed 2.99, giving 3.0000. The price follows from it: 10000 x 0.97
    // = 9700.00.
    pane->DiscountSpin()->stepBy(1);
    EXPECT_EQ(pane->Field(1015)->text(), QStringLiteral("3.0000"));
    EXPECT_EQ(pane->Field(1012)->text(), QStringLiteral("9700.00"));
    // A claim with a due date shows dashes in place of an interest figure.
    EXPECT_EQ(pane->Field(1005)->text(), QStringLiteral("--"));

    // A long-term claim registered 100 days ago at 7.30 %.
    Show(QStringLiteral("长期有效"));
    EXPECT_EQ(pane->Field(1005)->text(), QStringLiteral("0.00"));
    EXPECT_EQ(pane->Deadline()->date(), QDate::currentDate().addDays(2));
    Type(1011, QStringLiteral("10000"));
    // Interest is 10000 x 7.30 % x 100 / 365 = 200.00, and field 1006 adds it to the amount,
    // giving 10200.00.
    EXPECT_EQ(pane->Field(1005)->text(), QStringLiteral("200.00"));
    EXPECT_EQ(pane->Field(1006)->text(), QStringLiteral("10200.00"));
    Type(1012, QStringLiteral("10000"));
    // For a long-term claim the discount is measured against the amount plus interest: (10200 -
    // 10000) / 10200 = 1.9608 %.
    EXPECT_EQ(pane->Field(1015)->text(), QStringLiteral("1.9608"));
    Type(1012, QStringLiteral("0"));
    // A price of 0 is a discount of exactly 100 %, which already switches the field to the 超过
    // wording.
    EXPECT_EQ(pane->Field(1015)->text(), QStringLiteral("超过100.0000"));

    // A registration date that is no date leaves the figures quietly.
    markettest::BoxRecorder boxes;
    // Month 13 makes the date unreadable, so there is no day count to work with. The interest
    // stays at 0.00 and no box is raised.
    Show(QStringLiteral("长期有效"), QStringLiteral("2019-13-45"));
    Type(1011, QStringLiteral("10000"));
    EXPECT_EQ(pane->Field(1005)->text(), QStringLiteral("0.00"));
    EXPECT_EQ(boxes.count(), 0u);

    Show(Day(30));
    Type(1011, QStringLiteral("10000"));
    Type(1012, QStringLiteral("9500"));
    pane->PushRange()->setCurrentIndex(2); // 指定客户
    // The button for choosing customers belongs to range 2, the chosen customers.
    EXPECT_TRUE(pane->TargetsButton()->isVisibleTo(pane));
    env.Shot(QStringLiteral("market_publish_pane"));
    EXPECT_EQ(qvtest::UnnamedControls(pane), QStringList());
}

TEST_F(Publish, DeadlinesOutsideTheirRangeAreRefusedAndNothingIsSent)
{
    struct Case {
        QString due;
        int deadline;
        const char* title;
        const char* text;
    };
    // Each deadline is just outside its limit. A claim due in 10 days allows day 7 at the latest,
    // so 8 is refused; a long-term claim allows 5 days, so 6 is refused; and -1 is yesterday.
    const Case cases[] = {
        { Day(10), 8, "有效截止日期有误", "融资截止日期不得超过债权到期日期前3天" },
        { QStringLiteral("长期有效"), 6, "融资截止日期有误", "融资截止日期最长不能超过5天" },
        { Day(30), -1, "融资截止日期有误", "融资截止日期必须大于或等于当前日期" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        markettest::BoxRecorder boxes;
        // The rest of the form is valid, so the deadline is the sole reason for the refusal.
        FillValid(c.due, c.deadline);
        pane->PublishButton()->click();
        ASSERT_EQ(boxes.count(), 1u);
        EXPECT_EQ(boxes.last().title, QString::fromUtf8(c.title));
        EXPECT_EQ(boxes.last().text, QString::fromUtf8(c.text));
    }
    // An empty pane, before any trade control, asks for a claim.
    markettest::BoxRecorder boxes;
    // The click goes to a newly built pane that has had neither a claim nor a trade control. The
    // view's own pane is merely given an empty claim.
    pane->ShowClaim(PublishClaim());
    CDistributeFinancingDlg fresh;
    fresh.PublishButton()->click();
    ASSERT_EQ(boxes.count(), 1u);
    EXPECT_EQ(boxes.last().text, QStringLiteral("请选择一笔可转让的债权"));
    // Gives a request sent by mistake time to reach the peer. 13762 is the first request of the
    // chain, so a count of zero means the chain never started.
    Pump(50);
    EXPECT_EQ(env.peer.frameCount(13762), 0u);
}

TEST(PublishRules, DefaultDeadlineAndOrderTime)
{
    const QDate today(2026, 3, 10);
    // The default is the earlier of today + 2 and the due date - 3. For March 12 that is March 9,
    // which is already past; for April 1 it is March 12. Text that is no date is treated like a
    // long-term claim.
    EXPECT_EQ(PublishRules::DefaultDeadline(QStringLiteral("2026-03-12"), today), QDate(2026, 3, 9));
    EXPECT_EQ(PublishRules::DefaultDeadline(QStringLiteral("2026-04-01"), today), QDate(2026, 3, 12));
    EXPECT_EQ(PublishRules::DefaultDeadline(QStringLiteral("长期有效"), today), QDate(2026, 3, 12));
    EXPECT_EQ(PublishRules::DefaultDeadline(QStringLiteral("不详"), today), QDate(2026, 3, 12));
    // An empty due date gives no default at all, unlike unreadable text.
    EXPECT_FALSE(PublishRules::DefaultDeadline(QString(), today));
    // An empty result means the deadline is accepted. Both dates are the last permitted day: March
    // 10 + 5 for a long-term claim, and March 16 - 3 for a dated one.
    EXPECT_FALSE(PublishRules::CheckDeadline(QDate(2026, 3, 15), QStringLiteral("长期有效"), today));
    EXPECT_FALSE(PublishRules::CheckDeadline(QDate(2026, 3, 13), QStringLiteral("2026-03-16"), today));
    // Single digits are padded with a blank, not a zero.
    EXPECT_EQ(
        PublishRules::OrderTime(QDateTime(QDate(2026, 3, 9), QTime(8, 5, 7))), QStringLiteral("2026- 3- 9  8: 5: 7"));
}

TEST_F(Publish, ThePasswordFreeChainSendsTheSaleAndARefusedAccountPromptsToBind)
{
    FillValid(Day(30), 2);
    pb::CreditContractMsg::Response agreement;
    // The agreement's answer has to be in place before the click, since the peer replies with it
    // when the request arrives.
    agreement.set_opertype(2);
    agreement.mutable_responsemsg()->set_rescode(0);
    env.peer.setReply(13762, agreement.SerializeAsString());
    // The confirmation needs no password for 1000 (limit 5000): confirm it.
    QTimer confirm;
    confirm.setInterval(10);
    // The confirmation is modal, so it is clicked from a timer running in the event loop. The
    // timer stops itself first so that the button is clicked once.
    QObject::connect(&confirm, &QTimer::timeout, [&] {
        if (auto* ensure = qobject_cast<CInvestEnsure*>(QApplication::activeModalWidget())) {
            confirm.stop();
            ensure->ConfirmButton()->click();
        }
    });
    confirm.start();
    pane->PublishButton()->click();

    const auto request = env.peer.waitForFrame(13762);
    ASSERT_TRUE(request);
    pb::CreditContractMsg::Request contract;
    ASSERT_TRUE(contract.ParseFromString(request->payload));
    EXPECT_EQ(contract.opertype(), 2);
    EXPECT_EQ(contract.reqbean().crdcode(), "CRD501");
    // The agreement's crdmoney carries the price of 950.00, not the amount of 1000.
    EXPECT_EQ(contract.reqbean().crdmoney(), "950.00");

    const auto sale = env.peer.waitForFrame(13755);
    ASSERT_TRUE(sale);
    pb::SaleCrdMsg::Request r;
    ASSERT_TRUE(r.ParseFromString(sale->payload));
    const auto& b = r.salecrdbean();
    EXPECT_EQ(b.nopwd(), "1");
    // The range is the index chosen in the combo box. With 1, all customers, the customer and
    // group lists stay empty.
    EXPECT_EQ(b.issuerange(), 1u);
    EXPECT_EQ(b.ratediscount(), "5.0000");
    EXPECT_EQ(r.custlist_size(), 0);
    EXPECT_EQ(r.grouplist_size(), 0);
    EXPECT_EQ(b.crdnumber(), "1000");
    EXPECT_EQ(b.saleprice(), "950.00");
    EXPECT_EQ(b.payfee(), "3.00");
    EXPECT_EQ(b.servicefee(), "0.00");
    EXPECT_EQ(b.transferpwd(), "");
    EXPECT_EQ(b.clienttype(), 3u);
    // The claim shown has a rate of 7.30, yet the request for this dated claim leaves the field
    // unset.
    EXPECT_FALSE(b.has_rate());
    EXPECT_EQ(b.duedate(), Day(2).toStdString());
    // "债权代码:...#下单时间:YYYY-M-D ..." with blank-padded fields.
    const QString text = FromGbk(b.unsignedmsg());
    // The order time is taken while the test runs, so only its blank-padded shape can be checked.
    // The claim code, the figures and the deadline are compared with their expected values.
    const QRegularExpression shape(QStringLiteral(
        "^债权代码:CRD501#转让数额:1000#转让价:950.00#下单时间:\\d{4}-[ \\d]\\d-[ \\d]\\d [ \\d]\\d:[ \\d]\\d:[ \\d]\\d"
        "#融资截止日期:%1$")
                                       .arg(Day(2)));
    EXPECT_TRUE(shape.match(text).hasMatch()) << text.toStdString();

    // A 13755 refusal with `rescode`: the prompt comes; its caption, button and message are
    // kept, then `bind` or 取消 is clicked.
    struct Prompt {
        QString caption, button, message;
    };
    // Sends a refusal from the peer without a new request and answers the prompt it brings up. The
    // timer starts before the push, because the prompt holds its own event loop until it is
    // closed.
    const auto answerPrompt = [&](int rescode, const char* resmsg, bool bind) {
        Prompt seen;
        QTimer poll;
        poll.setInterval(10);
        QObject::connect(&poll, &QTimer::timeout, [&] {
            if (auto* dlg = qobject_cast<CAccBindDlg*>(QApplication::activeModalWidget())) {
                poll.stop();
                // The texts are copied before the click, which closes the prompt.
                seen = { dlg->windowTitle(), dlg->BindButton()->text(), dlg->Message() };
                (bind ? dlg->BindButton() : dlg->CancelButton())->click();
            }
        });
        poll.start();
        pb::SaleCrdMsg::Response refused;
        refused.mutable_responsemsg()->set_rescode(rescode);
        refused.mutable_responsemsg()->set_resmsg(Utf8ToGbk(resmsg));
        EXPECT_TRUE(env.peer.push(13755, refused.SerializeAsString()));
        // Waits until the prompt has been seen and has closed, so the next call can't pick up the
        // old one.
        EXPECT_TRUE(PumpUntil([&] { return !seen.caption.isEmpty() && !QApplication::activeModalWidget(); }));
        return seen;
    };

    // The server finds no receiving account: 取消 closes the prompt and the view stays.
    const Prompt unbound = answerPrompt(12, "请先绑定收款账户", false);
    EXPECT_EQ(unbound.caption, QStringLiteral("收款账户未绑定"));
    EXPECT_EQ(unbound.message, QStringLiteral("请先绑定收款账户"));
    EXPECT_EQ(env.Frame()->CurrentPage(), 2880);

    // The bank-card view was last left on its second tab; the bind button opens the first.
    env.Frame()->OnSwitchView(2885);
    auto* cards = env.App().GetViewOfClass<CMyBankCardFormView>();
    ASSERT_NE(cards, nullptr);
    // Leaves the second tab selected, so finding index 0 at the end proves that the bind button
    // chose the first.
    cards->SelectTab(1);
    // Goes back to the financing page, so that the later arrival at 2885 can only come from the
    // prompt's button.
    env.Frame()->OnSwitchView(2880);
    env.WaitIdle();

    // The server refuses the receiving account: the prompt, whose button opens the cards.
    const Prompt unsupported = answerPrompt(13, "该收款账户不支持银联代付", true);
    EXPECT_EQ(unsupported.caption, QStringLiteral("收款账户不支持"));
    EXPECT_EQ(unsupported.button, QStringLiteral("重新绑定"));
    // The page change may follow the closing of the prompt, so it is waited for and not checked at
    // once.
    ASSERT_TRUE(PumpUntil([&] { return env.Frame()->CurrentPage() == 2885; }));
    EXPECT_EQ(cards->Tabs()->currentIndex(), 0);
}

} // namespace publishfinancingtest
