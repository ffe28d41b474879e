// The order payment confirmation: its verification level, the SMS-code request's fields,
// its checks, the payment gateway's request against a local HTTP server, and the
// investment view's buy-result dialog.
#include "MarketTestSupport.h"
#include "PeerFrameEnv.h"

#include "app/CclaimdeskApp.h"
#include "market/CPayConfirmDlg.h"
#include "market/MarketArea.h"
#include "market/PaymentGateway.h"
#include "market/invest/CBuyOkDlg.h"
#include "market/invest/CBuyinOrderInfoDlg.h"
#include "market/invest/CInCompleteOrderDlg.h"
#include "market/invest/CInvestmentDownFormView.h"
#include "market/invest/CInvestmentFormView.h"
#include "net/AppMessage.h"
#include "net/AppMessageIds.h"
#include "platform/text/TextCodec.h"
#include "security/SmsCodeButton.h"
#include "security/TradeSmsCode.h"
#include "support/AccessibleNames.h"
#include "support/BoxRecorder.h"

#include "MyTradeInfo.pb.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSettings>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTimer>

namespace payconfirmtest {

namespace pb = com::quorvel::tc::common::buff;
using peerframe::Pump;
using peerframe::PumpUntil;

namespace {

// Only the payment varies between callers, because the tests use it to pick the verification
// level. The other figures agree among themselves: 9,500.00 plus the 3.00 bank fee gives the
// 9,503.00 total, whatever payment is passed.
CPayConfirmDlg::Order SampleOrder(const QString& payment)
{
    CPayConfirmDlg::Order o;
    o.orderNo = QStringLiteral("DD20260301001");
    o.orderTime = QStringLiteral("2026-03-01 10:20:30");
    o.crdCode = QStringLiteral("CRD501");
    o.seller = QStringLiteral("上海示范贸易有限公司");
    o.claimAmount = QStringLiteral("10,000.00");
    o.price = QStringLiteral("9,500.00");
    o.payment = payment;
    o.dueDate = QStringLiteral("2026-09-30");
    o.bankFee = QStringLiteral("3.00");
    o.total = QStringLiteral("9,503.00");
    o.bankName = QStringLiteral("中国工商银行");
    o.cardNo = QStringLiteral("6222021234567890");
    return o;
}

// A local HTTP server that records each request and answers it after `delayMs`.
struct SlowGateway {
    explicit SlowGateway(int delayMs, QByteArray body)
    {
        // With no port given, the system picks a free one, and Address() reads it back. Call
        // Address() only after construction.
        server.listen(QHostAddress::LocalHost);
        QObject::connect(&server, &QTcpServer::newConnection, [this, delayMs, body] {
            while (QTcpSocket* s = server.nextPendingConnection()) {
                QObject::connect(s, &QTcpSocket::readyRead, s, [this, s, delayMs, body] {
                    buffer += s->readAll();
                    // A request can arrive in several pieces, so bytes are gathered until the
                    // blank line that ends the headers. A GET has no body, so that is the whole
                    // request. The buffer is shared by the connections, which suits one request at
                    // a time.
                    if (!buffer.contains("\r\n\r\n"))
                        return;
                    requests << buffer;
                    buffer.clear();
                    // The socket is the timer's context object, so a connection destroyed during
                    // the delay gets no answer. The precise timer keeps the delay close to its
                    // nominal value, which the elapsed-time check below relies on.
                    QTimer::singleShot(delayMs, Qt::PreciseTimer, s, [s, body] {
                        s->write("HTTP/1.1 200 OK\r\nContent-Type: text/plain\r\nConnection: close\r\nContent-Length: "
                            + QByteArray::number(body.size()) + "\r\n\r\n" + body);
                        // Qt sends the bytes still waiting to be written before it closes the
                        // connection, so the answer isn't cut off.
                        s->disconnectFromHost();
                    });
                });
            }
        });
    }
    QString Address() const { return QStringLiteral("http://127.0.0.1:%1").arg(server.serverPort()); }
    QTcpServer server;
    QByteArray buffer;
    QList<QByteArray> requests;
};

// Builds a fresh frame and peer for each test, with a payment threshold of 10000 in the login
// response. A failed start is fatal in SetUp, so the test body is then skipped.
struct Pay : ::testing::Test {
    void SetUp() override
    {
        ASSERT_TRUE(
            env.Start([](CclaimdeskApp&) { RegisterMarketReplies(); }, [](CclaimdeskApp& a) { RegisterMarketArea(a); },
                [](CclaimdeskApp& a) { a.m_loginResponse.set_tradeneedcaamount("10000"); }));
    }
    void TearDown() override
    {
        // The setting is stored outside the process and would outlive the test, leaving later runs
        // with the address of a server that is gone. TearDown also runs after a failed assertion
        // in the body.
        QSettings(QStringLiteral("Quorvel"), QStringLiteral("qvledger"))
            .remove(QStringLiteral("Market/PaymentGateway"));
    }
    peerframe::Env env;
};

} // namespace

TEST_F(Pay, LevelSmsFieldsAndChecks)
{
    CPayConfirmDlg dlg;
    struct Case {
        const char* threshold;
        const char* payment;
        bool sms;
    };
    // The comparison is strict: 9999.99 is below 10000 and asks for an SMS code, while exactly
    // 10000 doesn't. With an empty threshold even a payment of 1 asks for none.
    for (const Case& c :
        { Case { "10000", "9999.99", true }, Case { "10000", "10000", false }, Case { "", "1", false } }) {
        SCOPED_TRACE(c.payment);
        env.App().m_loginResponse.set_tradeneedcaamount(c.threshold);
        dlg.SetOrder(SampleOrder(QString::fromLatin1(c.payment)));
        EXPECT_EQ(dlg.Level() == MarketRules::VerifyLevel::SmsCode, c.sms);
        // The dialog hasn't been shown yet, so isVisible() would be false for the field in each
        // case. isVisibleTo() tells whether it would appear along with the dialog.
        EXPECT_EQ(dlg.SmsEdit()->isVisibleTo(&dlg), c.sms);
    }
    // The last case left the threshold empty, so it is set again. A payment of 100 is then back at
    // the SMS level.
    env.App().m_loginResponse.set_tradeneedcaamount("10000");
    dlg.SetOrder(SampleOrder(QStringLiteral("100")));
    const TradeSmsFields f = dlg.SmsFields();
    // For a payment of 100 the field must read 102.00, so it carries neither the payment nor the
    // order's price of 9,500.00 unchanged.
    EXPECT_EQ(f.price.value_or(QString()), QStringLiteral("102.00"));
    EXPECT_EQ(f.bankCard.value_or(QString()), QStringLiteral("7890"));
    EXPECT_EQ(f.flag, 3u);
    EXPECT_TRUE(f.busy);
    // A five-character number gives an empty tail, not its last four characters, whereas the
    // sample card 6222021234567890 gives 7890.
    EXPECT_EQ(CPayConfirmDlg::CardTail(QStringLiteral("12345")), QString());
    // The remark quotes the order's price, 9,500.00, and not the payment of 100 set above.
    EXPECT_EQ(
        dlg.PaymentRemark(), QStringLiteral("受让债权,债权代码：CRD501,投资金额(元)：9,500.00,订单号：DD20260301001"));

    // Each click stops at the first missing entry: the password first, then the SMS code. The
    // recorder keeps counting, so a count of 2 after the second click means the password check
    // passed and exactly one more box came up.
    markettest::BoxRecorder boxes;
    dlg.PayButton()->click();
    ASSERT_EQ(boxes.count(), 1u);
    EXPECT_EQ(boxes.last().text, QStringLiteral("请输入转让密码"));
    dlg.PasswordEdit()->setText(QStringLiteral("secret"));
    dlg.PayButton()->click();
    ASSERT_EQ(boxes.count(), 2u);
    EXPECT_EQ(boxes.last().text, QStringLiteral("请输入短信验证码！"));

    // The SMS code: the request goes out and the 30-second countdown starts.
    dlg.SmsButton()->click();
    ASSERT_TRUE(env.peer.waitForFrame(13507));
    EXPECT_FALSE(dlg.SmsButton()->isEnabled());
    EXPECT_TRUE(dlg.SmsButton()->IsCounting());

    // Makes the payment match the 9,503.00 total in the picture. It is still below 10000, so the
    // SMS field stays visible in the screenshot.
    dlg.SetOrder(SampleOrder(QStringLiteral("9503.00")));
    markettest::Screenshot(&dlg, QStringLiteral("market_pay_confirm"));
    EXPECT_EQ(qvtest::UnnamedControls(&dlg), QStringList());
}

TEST_F(Pay, TheGatewayGetsOneRequestAndTheWindowStaysResponsive)
{
    // The body is encoded as GBK, and the box text checked below shows that the message is decoded
    // from it. The three-second delay leaves time to see whether the event loop keeps running.
    SlowGateway gateway(3000, Utf8ToGbk("success=false&message=余额不足").c_str());
    QSettings(QStringLiteral("Quorvel"), QStringLiteral("qvledger"))
        .setValue(QStringLiteral("Market/PaymentGateway"), gateway.Address());
    markettest::BoxRecorder boxes;
    CPayConfirmDlg dlg;
    dlg.SetOrder(SampleOrder(QStringLiteral("100")));
    pb::PayOrderMsg::Response reply;
    reply.set_encrepedmsg("a=1&b=2");
    int ticks = 0;
    // At 50 ms a tick, three seconds allow about 60 ticks. The check below asks for 30, which
    // leaves room for a slow machine but would fail if the wait blocked the event loop.
    QTimer tick;
    QObject::connect(&tick, &QTimer::timeout, [&] { ++ticks; });
    tick.start(50);
    QElapsedTimer clock;
    clock.start();
    dlg.OnGatewayReply(reply);
    // The order is already emptied when OnGatewayReply returns, so nothing after this point can
    // rely on the dialog still holding it.
    EXPECT_TRUE(dlg.GetOrder().orderNo.isEmpty());
    ASSERT_TRUE(PumpUntil([&] { return boxes.count() == 1; }, 15000));
    // The clock starts before the request does, so the elapsed time includes the server's 3000 ms
    // delay. The bound is 100 ms lower to allow for timer tolerance.
    EXPECT_GE(clock.elapsed(), 2900);
    EXPECT_GE(ticks, 30); // the event loop ran all along
    EXPECT_EQ(boxes.last().text, QStringLiteral("余额不足"));
    ASSERT_EQ(gateway.requests.size(), 1);
    const QByteArray request = gateway.requests.first();
    // The reply's encrepedmsg becomes the query string unchanged, and the path is appended to the
    // configured address.
    EXPECT_TRUE(request.startsWith("GET /PAY_WEB/quorpayBgPay.shtml?a=1&b=2 HTTP/1.1\r\n")) << request.constData();
    EXPECT_TRUE(request.toLower().contains("content-type: application/x-www-form-urlencoded")) << request.constData();

    // No gateway set: no request, the timeout message.
    QSettings(QStringLiteral("Quorvel"), QStringLiteral("qvledger")).remove(QStringLiteral("Market/PaymentGateway"));
    // The same dialog and reply are used again, so the gateway address has to be read on each call
    // and not kept from the first. The request count of 1 below confirms that the old server
    // wasn't contacted.
    dlg.OnGatewayReply(reply);
    ASSERT_TRUE(PumpUntil([&] { return boxes.count() == 2; }));
    EXPECT_EQ(boxes.last().text, QStringLiteral("支付请求超时！"));
    EXPECT_EQ(gateway.requests.size(), 1);
}

namespace {
// Counts the refresh messages that reach a window.
struct RefreshCounter : QObject {
    // Returning false lets the event travel on to the view, so counting doesn't change how the
    // refresh is handled.
    bool eventFilter(QObject*, QEvent* e) override
    {
        if (e->type() == static_cast<QEvent::Type>(WM_APP_REFRESH))
            ++count;
        return false;
    }
    int count = 0;
};
} // namespace

TEST_F(Pay, OnlyAnAcceptedPaymentRefreshesTheViewAndARefusalIsAlwaysShown)
{
    // The refresh is expected at the active main view, so a page has to be open before the filter
    // is installed.
    env.Frame()->OnSwitchView(2881);
    QWidget* view = GetActiveMainView();
    ASSERT_TRUE(view);
    RefreshCounter refreshes;
    view->installEventFilter(&refreshes);
    struct Case {
        const char* answer;
        const char* box; // empty: no box
        bool refresh;
    };
    // A missing message and an empty one both fall back to the general failure text. FALSE in
    // capitals with a trailing line break still counts as a refusal, and a success without a
    // message shows no box.
    const Case cases[] = {
        { "success=false&message=余额不足", "余额不足", false },
        { "success=false&message=", "支付失败！", false },
        { "success=false", "支付失败！", false },
        { "success=FALSE\r\n", "支付失败！", false },
        { "success=true&message=", "", true },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.answer);
        // Each case has its own server, so the request count checked below belongs to that case
        // alone.
        SlowGateway gateway(0, Utf8ToGbk(c.answer).c_str());
        QSettings(QStringLiteral("Quorvel"), QStringLiteral("qvledger"))
            .setValue(QStringLiteral("Market/PaymentGateway"), gateway.Address());
        qvtest::BoxRecorder boxes;
        refreshes.count = 0;
        CPayConfirmDlg dlg;
        dlg.SetOrder(SampleOrder(QStringLiteral("100")));
        pb::PayOrderMsg::Response reply;
        reply.set_encrepedmsg("a=1");
        dlg.OnGatewayReply(reply);
        // Waits for the effect this case expects. The extra 50 ms afterwards gives an unwanted box
        // or a second refresh time to appear before the counts are compared.
        if (c.refresh) {
            ASSERT_TRUE(PumpUntil([&] { return refreshes.count > 0; }));
        } else {
            ASSERT_TRUE(PumpUntil([&] { return boxes.count() > 0; }));
        }
        Pump(50);
        EXPECT_EQ(gateway.requests.size(), 1);
        EXPECT_EQ(refreshes.count, c.refresh ? 1 : 0);
        if (*c.box) {
            ASSERT_EQ(boxes.count(), 1u);
            EXPECT_EQ(boxes.last().text, QString::fromUtf8(c.box));
            EXPECT_EQ(boxes.last().title, QStringLiteral("提示"));
            EXPECT_EQ(boxes.last().icon, QMessageBox::Warning);
        } else {
            EXPECT_EQ(boxes.count(), 0u);
        }
    }
    // The view belongs to the fixture's frame and outlives the local counter, so the filter is
    // taken off before the counter goes.
    view->removeEventFilter(&refreshes);
}

TEST(PaymentGatewayAnswer, SuccessAndMessageAreRead)
{
    // The pairs are found by name, so the unknown x=1 in front does no harm, and the trailing line
    // break isn't part of the message.
    const GatewayAnswer a = ReadGatewayAnswer("x=1&success=true&message=ok\r\n");
    EXPECT_TRUE(a.reached);
    EXPECT_EQ(a.success, QStringLiteral("true"));
    EXPECT_EQ(a.message, QStringLiteral("ok"));
    // A page without the expected pairs counts as not reached, even though something did answer.
    EXPECT_FALSE(ReadGatewayAnswer("<html>error</html>").reached);
    // An address with an unsupported scheme gives an empty URL. A trailing slash on a valid
    // address isn't doubled when the path is added.
    EXPECT_TRUE(PaymentGateway::RequestUrl(QStringLiteral("ftp://h"), QStringLiteral("a")).isEmpty());
    EXPECT_EQ(PaymentGateway::RequestUrl(QStringLiteral("https://pay.test:8088/"), QStringLiteral("a=1")),
        QStringLiteral("https://pay.test:8088/PAY_WEB/quorpayBgPay.shtml?a=1"));
}

TEST_F(Pay, TheInvestmentViewShowsABuyResultOrItsRefusal)
{
    env.Frame()->OnSwitchView(2881);
    auto* view = env.App().GetViewOfClass<CInvestmentFormView>();
    ASSERT_TRUE(view);
    markettest::BoxRecorder boxes;
    // A non-zero result code marks the refusal, and its GBK message becomes the box text. The
    // reply is moved into the posted message, so the pointer is empty afterwards.
    auto refused = std::make_unique<pb::BuyCrdMsg_Response>();
    refused->mutable_responsemsg()->set_rescode(5);
    refused->mutable_responsemsg()->set_resmsg(Utf8ToGbk("额度不足"));
    PostAppMessage(view, WM_APP_PAYEE_ACCOUNT_STATE, 0, 0, std::move(refused));
    ASSERT_TRUE(PumpUntil([&] { return boxes.count() == 1; }));
    EXPECT_EQ(boxes.last().text, QStringLiteral("额度不足"));

    QString summary;
    // The result dialog is modal, so the timer has to read and close it from inside the event
    // loop. It is therefore started before the accepted reply is posted.
    QTimer poll;
    poll.setInterval(10);
    QObject::connect(&poll, &QTimer::timeout, [&] {
        if (auto* dlg = qobject_cast<CBuyOkDlg*>(QApplication::activeModalWidget())) {
            // Stopped first because Screenshot pumps events for 80 ms. A running timer would fire
            // again in that time and enter this handler a second time.
            poll.stop();
            summary = dlg->Summary()->text();
            markettest::Screenshot(dlg, QStringLiteral("market_buy_ok"));
            EXPECT_EQ(qvtest::UnnamedControls(dlg), QStringList());
            dlg->CloseButton()->click();
        }
    });
    poll.start();
    auto accepted = std::make_unique<pb::BuyCrdMsg_Response>();
    accepted->mutable_orderinfo()->set_orderno("DD1");
    accepted->mutable_orderinfo()->set_crdnumber("10000");
    PostAppMessage(view, WM_APP_PAYEE_ACCOUNT_STATE, 0, 0, std::move(accepted));
    ASSERT_TRUE(PumpUntil([&] { return !summary.isEmpty(); }));
    EXPECT_TRUE(summary.contains(QStringLiteral("订单号：DD1")));
    // Still the one box from the refusal: an accepted purchase opens the dialog and adds no box.
    EXPECT_EQ(boxes.count(), 1u);
}

TEST_F(Pay, ARefusedPaymentIsShownAndThePasswordAskedAgain)
{
    env.Frame()->OnSwitchView(2881);
    auto* pane = env.App().GetViewOfClass<CInvestmentDownFormView>();
    ASSERT_TRUE(pane);
    CPayConfirmDlg confirm;
    // The pane only borrows this pointer to a local dialog. It is set back to null further down,
    // before the dialog goes out of scope.
    pane->IncompletePage()->OrderPane()->m_dlgPayConfirm = &confirm;
    confirm.show();
    qvtest::BoxRecorder boxes;
    // An empty error still clears the password but shows no box.
    for (const char* error : { "余额不足", "" }) {
        SCOPED_TRACE(error);
        confirm.PasswordEdit()->setText(QStringLiteral("secret"));
        auto refused = std::make_unique<pb::PayOrderMsg_Response>();
        refused->set_errormsg(Utf8ToGbk(error));
        const std::size_t before = boxes.count();
        PostAppMessage(pane, WM_APP_REPLY_ATTACHMENT, 0, 0, std::move(refused));
        // The emptied password field is the one sign common to both cases, so it is what the wait
        // looks for.
        ASSERT_TRUE(PumpUntil([&] { return confirm.PasswordEdit()->text().isEmpty(); }));
        EXPECT_EQ(boxes.count(), before + (*error ? 1u : 0u));
        if (*error) {
            EXPECT_EQ(boxes.lastText(), QString::fromUtf8(error));
            EXPECT_EQ(boxes.last().icon, QMessageBox::Information);
        }
    }
    // Without a payment confirmation only the error is shown.
    pane->IncompletePage()->OrderPane()->m_dlgPayConfirm = nullptr;
    auto refused = std::make_unique<pb::PayOrderMsg_Response>();
    refused->set_errormsg(Utf8ToGbk("订单已关闭"));
    PostAppMessage(pane, WM_APP_REPLY_ATTACHMENT, 0, 0, std::move(refused));
    // The last recorded text was 余额不足, so the wait ends only when the new refusal's box has come
    // up.
    ASSERT_TRUE(PumpUntil([&] { return boxes.lastText() == QStringLiteral("订单已关闭"); }));
}

} // namespace payconfirmtest
