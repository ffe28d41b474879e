// The funds view against the loopback peer: the request, the four values as the server
// reports them, the custody-upgrade notice, and the account page address.
#include "market/MarketTestSupport.h"
#include "market/PeerFrameEnv.h"
#include "support/BoxRecorder.h"

#include "app/OpenUrl.h"
#include "banking/BankingArea.h"
#include "banking/CMyMoneyView.h"

#include "MyTradeInfo.pb.h"

#include <QLabel>
#include <QPushButton>

namespace fundsviewtest {

namespace pb = com::quorvel::tc::common::buff;
using peerframe::Pump;
using peerframe::PumpUntil;

namespace {

// Builds the reply payload the peer sends. Amounts travel as text and may be empty; a noCp of 1 is
// what brings up the upgrade notice.
std::string Money(const char* bal, const char* frozen, const char* available, const char* draw, int noCp = 0)
{
    pb::MyMoneyMsg::Response r;
    r.set_bal(bal);
    r.set_frzbal(frozen);
    r.set_availablebal(available);
    r.set_drawbal(draw);
    r.set_isnocp(noCp);
    return r.SerializeAsString();
}

struct Funds : ::testing::Test {
    void SetUp() override
    {
        ASSERT_TRUE(
            env.Start([](CclaimdeskApp&) { RegisterBankingReplies(); }, [](CclaimdeskApp&) { RegisterBankingArea(); },
                [this](CclaimdeskApp& a) { a.m_loginResponse.set_myaccounturl(accountUrl); }));
        // Addresses are collected here instead of being opened. The hook captures this fixture, so
        // TearDown has to remove it before the fixture is destroyed.
        SetOpenUrlHook([this](const QUrl& url) { opened.append(url.toString()); });
    }
    void TearDown() override { SetOpenUrlHook({}); }
    CMyMoneyView* Show()
    {
        // Switching to the view is also what sends its request, so a test sets the peer's reply
        // before calling Show.
        env.Frame()->OnSwitchView(2886);
        return env.App().GetViewOfClass<CMyMoneyView>();
    }
    QStringList Values(CMyMoneyView* view) const
    {
        QStringList v;
        // The order matches the arguments of Money: balance, frozen, available, drawable.
        for (int i = 0; i < 4; ++i)
            v << view->Value(i)->text();
        return v;
    }

    std::string accountUrl = "https://www.quorvel.test/account?c=1042";
    peerframe::Env env;
    QStringList opened;
};

} // namespace

TEST_F(Funds, TheViewAsksTheFundsAndShowsTheValuesCutToTwoDecimals)
{
    qvtest::BoxRecorder boxes;
    // One amount for each kind of formatting: thousands separators with the third decimal dropped,
    // an empty text shown as "--", a whole number padded to 12.00, and a negative value padded to
    // -0.50.
    env.peer.setReply(13784, Money("1234567.891", "", "12", "-0.5"));
    CMyMoneyView* view = Show();
    ASSERT_TRUE(view);
    auto sent = env.peer.waitForFrame(13784);
    ASSERT_TRUE(sent.has_value());
    pb::MyMoneyMsg::Request request;
    ASSERT_TRUE(request.ParseFromString(sent->payload));
    EXPECT_EQ(request.custid(), "1042");
    // The first value leaving "--" is the sign that the reply was applied. The frozen amount could
    // not serve, because its empty text is shown as "--" even after the reply.
    ASSERT_TRUE(PumpUntil([&] { return view->Value(0)->text() != QStringLiteral("--"); }));
    EXPECT_EQ(Values(view), QStringList({ "1,234,567.89", "--", "12.00", "-0.50" }));
    EXPECT_EQ(boxes.count(), 0u);
    env.Shot(QStringLiteral("banking_funds_view"));

    // 刷新 twice sends two requests; each answer overwrites the values.
    env.peer.setReply(13784, Money("1", "2", "3", "4", 1));
    // Without this the request sent on opening would count towards the two awaited below.
    env.peer.clearFrames();
    view->RefreshButton()->click();
    view->RefreshButton()->click();
    ASSERT_TRUE(env.peer.waitForFrame(13784, std::chrono::seconds(5), 2).has_value());
    // The custody system being upgraded: the notice, and the values all the same.
    ASSERT_TRUE(PumpUntil([&] { return boxes.count() == 2; }));
    EXPECT_EQ(boxes.last().text, CMyMoneyView::kUpgradeNotice);
    EXPECT_EQ(boxes.last().title, QStringLiteral("提示"));
    EXPECT_EQ(boxes.last().icon, QMessageBox::Warning);
    EXPECT_EQ(Values(view), QStringList({ "1.00", "2.00", "3.00", "4.00" }));
}

TEST_F(Funds, AReplyWhileAnotherViewIsActiveChangesNothing)
{
    qvtest::BoxRecorder boxes;
    env.peer.setReply(13784, Money("5", "5", "5", "5"));
    CMyMoneyView* view = Show();
    ASSERT_TRUE(view);
    // The first reply must be on screen before the switch, or the later comparison with 5.00 would
    // prove nothing.
    ASSERT_TRUE(PumpUntil([&] { return view->Value(0)->text() == QStringLiteral("5.00"); }));
    env.Frame()->OnSwitchView(2801);
    // This reply carries other amounts and the upgrade flag, so a view that still handled it would
    // betray itself by both a changed value and a box.
    ASSERT_TRUE(env.peer.push(13784, Money("9", "9", "9", "9", 1)));
    // There is no event to wait for when nothing should happen, so the frame just gets some time
    // to arrive.
    Pump(150);
    EXPECT_EQ(view->Value(0)->text(), QStringLiteral("5.00"));
    EXPECT_EQ(boxes.count(), 0u);
}

TEST_F(Funds, TheAccountPageOpensOnlyForAWebAddress)
{
    env.peer.setReply(13784, Money("", "", "", ""));
    CMyMoneyView* view = Show();
    ASSERT_TRUE(view);
    ASSERT_TRUE(env.WaitIdle());
    markettest::Click(view->AccountPageButton());
    EXPECT_EQ(opened, QStringList({ QString::fromStdString(accountUrl) }));
    // The address is read from the login response at each click, so replacing it there is enough.
    // A file address, an empty text, a script address and a bare path must not reach the hook,
    // leaving the one earlier entry.
    for (const char* bad : { "file:///etc/passwd", "", "javascript:alert(1)", "/usr/bin/xterm" }) {
        env.App().m_loginResponse.set_myaccounturl(bad);
        markettest::Click(view->AccountPageButton());
    }
    EXPECT_EQ(opened.size(), 1);
}

} // namespace fundsviewtest
