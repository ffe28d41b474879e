// Every area's reply cases registered together, as the client does at start-up: each
// code has exactly one case, so no area takes another's replies.
#include "StartupWiring.h"
#include "app/AppPaths.h"
#include "app/CclaimdeskApp.h"
#include "app/ReplyWaiter.h"
#include "app/ViewRegistry.h"
#include "frame/CMainFrame.h"
#include "frame/FrameTestSupport.h"
#include "login/CLoginDlgEx.h"
#include "net/AppMessage.h"
#include "net/AppMessageIds.h"
#include "net/Dispatcher.h"
#include "net/MsgTypes.h"
#include "platform/text/TextCodec.h"
#include "support/BoxRecorder.h"
#include "support/EventPump.h"

#include "CustLogin.pb.h"
#include "MessageInfo.pb.h"
#include "MyGoodFriend.pb.h"
#include "MyRecvAndPay.pb.h"
#include "MyTradeInfo.pb.h"

#include <QCoreApplication>
#include <QStringList>
#include <QTemporaryDir>
#include <QTimer>
#include <algorithm>
#include <functional>
#include <memory>
#include <set>
#include <vector>

#include <gtest/gtest.h>

namespace wiringtest {

TEST(StartupWiring, EveryCodeHasExactlyOneCase)
{
    Dispatcher& d = Dispatcher::Instance();
    d.ClearHandlers();
    const auto before = d.DuplicateRegistrations();
    RegisterAllReplies();
    EXPECT_EQ(d.DuplicateRegistrations(), before);
    // A few codes of different areas, to show the wiring reached each of them.
    for (std::uint32_t code : { 13001u, 13016u, 13039u })
        EXPECT_TRUE(d.HasHandler(code)) << code;
    d.ClearHandlers();
}

TEST(StartupWiring, ASecondCaseForACodeIsRefusedAndTheFirstStays)
{
    // Without the fatal switch a duplicate is counted and ignored.
    Dispatcher& d = Dispatcher::Instance();
    d.ClearHandlers();
    int first = 0, second = 0;
    d.Register(13004, [&](std::uint32_t, int, const std::string&) { ++first; });
    if (qEnvironmentVariableIntValue("QV_FATAL_DUPLICATE_CASE") == 1) {
        EXPECT_DEATH(d.Register(13004, [&](std::uint32_t, int, const std::string&) { ++second; }), "already has a case");
    } else {
        const auto before = d.DuplicateRegistrations();
        d.Register(13004, [&](std::uint32_t, int, const std::string&) { ++second; });
        EXPECT_EQ(d.DuplicateRegistrations(), before + 1);
    }
    d.DispatchResponse(13004, 1, "x");
    EXPECT_EQ(first, 1);
    EXPECT_EQ(second, 0);
    d.ClearHandlers();
}

TEST(StartupWiring, TheWithholdingLetterGoesToTheWindowWaitingForIt)
{
    Dispatcher& d = Dispatcher::Instance();
    d.ClearHandlers();
    RegisterAllReplies();
    struct Recorder : QObject {
        QStringList texts;
        bool event(QEvent* e) override
        {
            if (!AppEvent::Is(e))
                return QObject::event(e);
            auto* a = static_cast<AppEvent*>(e);
            if (a->msg() == WM_APP_REPLY_TEXT)
                texts << QString::fromStdString(a->text());
            return true;
        }
    };
    com::quorvel::tc::common::buff::WithholdingProtocolMsg_Response letter;
    letter.set_myhtml("<p>letter</p>");
    auto waiter = std::make_unique<Recorder>();
    ReplyWaiter::Set(kWithholdingProtocol_13730, waiter.get());
    d.DispatchResponse(kWithholdingProtocol_13730, kConnBusiness, letter.SerializeAsString());
    QCoreApplication::sendPostedEvents();
    EXPECT_EQ(waiter->texts, QStringList { QStringLiteral("<p>letter</p>") });
    // Once answered, or once the window has gone, the next letter goes to the active view.
    d.DispatchResponse(kWithholdingProtocol_13730, kConnBusiness, letter.SerializeAsString());
    ReplyWaiter::Set(kWithholdingProtocol_13730, waiter.get());
    waiter.reset();
    d.DispatchResponse(kWithholdingProtocol_13730, kConnBusiness, letter.SerializeAsString());
    QCoreApplication::sendPostedEvents();
    EXPECT_EQ(ReplyWaiter::Take(kWithholdingProtocol_13730), nullptr);
    d.ClearHandlers();
}

namespace {
namespace pb = com::quorvel::tc::common::buff;

// The codes that have a case: the business codes and the connection events.
std::set<std::uint32_t> CodesWithCases()
{
    std::set<std::uint32_t> codes;
    for (std::uint32_t code = 13000; code < 14000; ++code)
        if (Dispatcher::Instance().HasHandler(code))
            codes.insert(code);
    for (std::uint32_t code : { NETEVT_SERVER_TEXT, NETEVT_OFFLINE, NETEVT_ONLINE, NETEVT_SESSION_EXPIRED })
        if (Dispatcher::Instance().HasHandler(code))
            codes.insert(code);
    return codes;
}

template <class M> std::string Bytes(const M& m)
{
    return m.SerializeAsString();
}

// One area's first reply and where its case puts it.
struct FirstReply {
    const char* area;
    std::uint32_t code;
    std::string payload;
    std::function<bool(CclaimdeskApp&)> delivered;
};

std::vector<FirstReply> FirstReplies(const std::vector<QDialog*>& ran)
{
    auto ranDialog = [&ran](QDialog* dlg) { return dlg && std::find(ran.begin(), ran.end(), dlg) != ran.end(); };
    pb::CustLoginMsg_Response limits;
    limits.mutable_responsemsg()->set_rescode(0);
    limits.set_nopwdoutamount(500);
    pb::CustFriendGroupMsg_Response groups;
    groups.add_configlist()->set_name(Utf8ToGbk("同事"));
    pb::ContactUsMsg_Response contact;
    contact.set_orgname(Utf8ToGbk("客服中心"));
    pb::CrdCashMsg_Response rates;
    rates.set_crd2cashyearrate("3.65");
    pb::MessageCountMsg_Response counts;
    counts.mutable_messagecountlist()->set_contactsmsgcount("2");
    pb::SaleCrdFeeInfoMsg_Response fee;
    fee.mutable_rspbean()->set_fee("1.50");
    pb::CrdCloseProtocolMsg_Response protocol;
    protocol.set_servicehtml(Utf8ToGbk("<p>服务协议</p>"));
    protocol.set_opertype(2);
    pb::MyRecvAndPayMsg_Response claims;
    claims.add_recvandpaylist()->set_amount("1234.50");
    return {
        { "login", kCustLogin_13041, Bytes(limits),
            [](CclaimdeskApp& a) { return a.Session().nopwdoutamount() == 500; } },
        { "social", kCustFriendGroup_13924, Bytes(groups),
            [](CclaimdeskApp& a) { return a.m_friendGroups.configlist_size() == 1; } },
        { "frame", kContactUs_13004, Bytes(contact),
            [](CclaimdeskApp& a) { return FromGbk(a.m_contactUs.orgname()) == QStringLiteral("客服中心"); } },
        { "core", kCrdCash_13132, Bytes(rates),
            [](CclaimdeskApp& a) { return a.m_crdCashRates.crd2cashyearrate() == "3.65"; } },
        { "core, message counts", kMessageCount_13980, Bytes(counts),
            [](CclaimdeskApp& a) { return a.m_strFriendMsgTab == QStringLiteral("好友消息(2)"); } },
        { "market", kSaleCrdFeeInfo_13759, Bytes(fee), [](CclaimdeskApp& a) { return a.m_saleFeeInfo.FEE == "1.50"; } },
        { "market, offset-service dialog", kCrdCloseProtocol_13535, Bytes(protocol),
            [ranDialog](CclaimdeskApp& a) { return ranDialog(a.m_dlgOpenService.Existing()); } },
        { "ledger, claim record window", kMyRecvAndPay_13540, Bytes(claims),
            [ranDialog](CclaimdeskApp& a) { return ranDialog(a.m_dlgCrdRecordInfo.Existing()); } },
        { "ledger, held-claim window", kMyRecvAndPay_13541, Bytes(claims),
            [ranDialog](CclaimdeskApp& a) { return ranDialog(a.m_dlgCrdCustStockInfo.Existing()); } },
    };
}
} // namespace

// The login dialog opens with only the login's cases; the successful login reply closes it
// from inside its case, and the replies right behind it, in the same run of the
// dispatcher, already find the cases of every area and the windows those cases hand to.
TEST(StartupWiring, TheRepliesRightAfterTheLoginFindEveryCaseAndItsWindow)
{
    Dispatcher& d = Dispatcher::Instance();
    d.ClearHandlers();
    RegisterAllReplies();
    const std::set<std::uint32_t> everyCode = CodesWithCases();
    d.ClearHandlers();

    QTemporaryDir data;
    AppPaths::SetOverride(data.path(), data.path());
    qvtest::BoxRecorder boxes;
    CMainFrame::SetTimings(frametest::QuietTimings());
    // No server list here: the dialog's connection attempt fails at once, and the replies
    // are handed to the dispatcher as the receive path hands them.
    CLoginDlgEx::SetConnectWait(1, 1);
    auto app = std::make_unique<CclaimdeskApp>();
    app->SetInstanceName(QStringLiteral("QVCORE-wiring-%1").arg(QCoreApplication::applicationPid()));
    InstallStartupHooks(*app);
    app->Hooks().startNetwork = {};
    app->Hooks().closeNetwork = {};

    // Run right behind the login reply: which codes have a case then.
    constexpr std::uint32_t kMarker = 13999; // no case of the client uses it
    std::set<std::uint32_t> atFirstReply;
    bool loginShownWithOnlyItsCases = false;
    d.Replace(kMarker, [&](std::uint32_t, int, const std::string&) { atFirstReply = CodesWithCases(); });

    std::vector<QDialog*> ran;
    const std::vector<FirstReply> replies = FirstReplies(ran);
    std::function<void()> sendWhenShown = [&] {
        QWidget* dialog = app->m_pLoginDlg.data();
        if (!dialog || !dialog->isVisible()) {
            QTimer::singleShot(10, sendWhenShown);
            return;
        }
        loginShownWithOnlyItsCases = !d.HasHandler(kCustFriendGroup_13924) && d.HasHandler(kCustLogin_13001);
        // The login reply below answers a login request of the dialog, as after its button.
        if (auto* login = qobject_cast<CLoginDlgEx*>(dialog))
            login->ExpectLoginReply();
        pb::CustLoginMsg_Response login;
        login.mutable_responsemsg()->set_rescode(0);
        login.set_custid("77");
        login.set_custno("100000000001");
        login.set_logintoken("TOKEN-LOGIN");
        // Held back until all have arrived, so that one run of the dispatcher takes them.
        d.Pause();
        d.Post(kConnBusiness, kCustLogin_13001, Bytes(login));
        d.Post(kConnBusiness, kMarker, "right after the login");
        for (const FirstReply& r : replies)
            d.Post(kConnBusiness, r.code, r.payload);
        QMetaObject::invokeMethod(
            &d, [&d] { d.Resume(); }, Qt::QueuedConnection);
    };
    QTimer::singleShot(0, sendWhenShown);
    // The windows that replies run are closed as they show.
    QTimer closer;
    closer.setInterval(10);
    QObject::connect(&closer, &QTimer::timeout, [&] {
        for (QDialog* dlg : { app->m_dlgOpenService.Existing(), app->m_dlgCrdRecordInfo.Existing(),
                 app->m_dlgCrdCustStockInfo.Existing() }) {
            if (dlg && dlg->isVisible()) {
                ran.push_back(dlg);
                dlg->reject();
            }
        }
    });
    closer.start();

    const auto before = d.counters();
    ASSERT_TRUE(app->InitInstance());
    EXPECT_TRUE(loginShownWithOnlyItsCases);
    EXPECT_TRUE(qvtest::PumpUntil([&] { return ran.size() >= 3; }));
    closer.stop();

    std::vector<std::uint32_t> missing;
    for (std::uint32_t code : everyCode)
        if (!atFirstReply.count(code))
            missing.push_back(code);
    EXPECT_FALSE(atFirstReply.empty());
    EXPECT_TRUE(missing.empty()) << "first missing case: " << (missing.empty() ? 0 : missing.front());
    const auto after = d.counters();
    EXPECT_EQ(after.unknownDropped, before.unknownDropped);
    EXPECT_EQ(after.parseDropped, before.parseDropped);
    EXPECT_EQ(after.dispatched - before.dispatched, replies.size() + 2);
    for (const FirstReply& r : replies)
        EXPECT_TRUE(r.delivered(*app)) << r.area << ": " << r.code;
    EXPECT_EQ(ran.size(), 3u);

    if (CSDIFrame* frame = app->m_pMainWnd.data()) {
        app->m_pMainWnd = nullptr;
        delete frame;
    }
    app->ExitInstance();
    app.reset();
    d.ClearHandlers();
    ClearViewClasses();
    CMainFrame::SetTimings(FrameTimings {});
    CLoginDlgEx::SetConnectWait(8, 1500);
    AppPaths::SetOverride(QString());
    MessageBoxHook::Enable(false);
}

} // namespace wiringtest
