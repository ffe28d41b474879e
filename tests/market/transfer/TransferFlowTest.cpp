// The outgoing point-to-point transfer against the loopback peer: the request chain at
// each confirmation level, the fee cases, the favourite-customer picker, the checks,
// the links, and screenshots of the dialog at levels 0, 1 and 3.
#include "market/MarketTestSupport.h"

#include "../security/SignTestSupport.h"
#include "TestPeer.h"
#include "app/AppPaths.h"
#include "app/CclaimdeskApp.h"
#include "app/OpenUrl.h"
#include "files/CoreReplies.h"
#include "market/calculators/CCalculatorTabDlg.h"
#include "market/transfer/CDlgCustSel.h"
#include "market/transfer/CDlgTransferregEleConfirm.h"
#include "market/transfer/TransferDialogRunner.h"
#include "market/transfer/TransferReplies.h"
#include "net/AppMessage.h"
#include "net/AppMessageIds.h"
#include "net/Dispatcher.h"
#include "net/NetSession.h"
#include "net/SendPacket.h"
#include "platform/text/TextCodec.h"
#include "security/CfcaToolClient.h"
#include "support/SessionIdTestCases.h"
#include "security/SmsCodeButton.h"
#include "security/TradePasswordCheck.h"
#include "support/FlowSetUp.h"
#include "ui/CHyperLink2.h"
#include "ui/CMyListCtrl.h"
#include "ui/CXrNumericEdit.h"

#include "MyCustFavorit.pb.h"
#include "MyTradeInfo.pb.h"
#include "MyTransferInfo.pb.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSettings>
#include <QTemporaryDir>
#include <QTimer>
#include <QToolButton>
#include <gtest/gtest.h>

namespace transferflowtest {

using namespace markettest;
using namespace sessionidtestcases;
using namespace std::chrono_literals;
namespace pb = com::quorvel::tc::common::buff;

namespace {

// The check reply in these tests holds a result code and no message, so this fixed text has to
// come from the client. A refused registration, by contrast, shows the text the peer sent.
const QString kSmsRefused = QStringLiteral("短信验证码错误或超时！");

// Builds the claim that is being transferred. The hold amount is a parameter because it sets the
// transferable amount: with nothing frozen, "30000" lets up to 30000.00 be typed. Rate 6, 100 rate
// days and 195 remaining days feed the interest, price and yield figures. Names are put in GBK,
// while codes, dates and amounts stay plain ASCII.
pb::MyHoldCreditTransfer::HoldCreditBean Claim(const char* hold = "30000")
{
    pb::MyHoldCreditTransfer::HoldCreditBean c;
    c.set_orgname(Utf8ToGbk("登记机构"));
    c.set_crdcode("CRD-1");
    c.set_crdid("11");
    c.set_orgid("7");
    c.set_biztypename(Utf8ToGbk("应收账款"));
    c.set_backbuydate("2027-06-30");
    c.set_crdregdate("2026-01-05");
    c.set_originalcontract("HT-9");
    c.set_creditor(Utf8ToGbk("甲公司"));
    c.set_debtor(Utf8ToGbk("乙公司"));
    c.set_holdamount(hold);
    c.set_frozenamount("0");
    c.set_rate("6");
    c.set_ratedays("100");
    c.set_remainingdays("195");
    c.set_accountid("A-1");
    return c;
}

// Builds one fee entry for a reply. The parameters are the settlement type, the fee paid online,
// the fee taken from the claim and the largest fee taken from the claim. The fixed 9985 fits a
// claim of 10000 with a maximum fee of 15 (10000 - 15), which the capping test relies on.
pb::FeeInfoBean FeeBean(const char* type, const char* fee, const char* crdFee, const char* maxCrdFee)
{
    pb::FeeInfoBean b;
    b.set_sttltype(type);
    b.set_fee(fee);
    b.set_crdfee(crdFee);
    b.set_maxcrdfee(maxCrdFee);
    b.set_maxtransferamount("9985");
    b.set_crdfeenointerest("4");
    b.set_maxcrdfeenointerest("14");
    return b;
}

// An empty list together with a non-zero result code stands for a refused fee query. The message
// is converted to GBK, so callers pass ordinary UTF-8 literals.
std::string FeeReply(std::initializer_list<pb::FeeInfoBean> beans, int rescode = 0, const char* message = "")
{
    pb::GetFeeInfoMsg::Response r;
    for (const auto& b : beans)
        *r.add_feeinfolistmsg() = b;
    r.mutable_responsemsg()->set_rescode(rescode);
    r.mutable_responsemsg()->set_resmsg(Utf8ToGbk(message));
    return r.SerializeAsString();
}

// One builder serves the registration (13814), the submission (13805) and the signed confirmation
// (13818), since all three are answered with the same message type. The html is the registration
// text that a certificate-level transfer signs; left empty, there is nothing to sign.
std::string OutReply(int rescode, const char* message = "", const char* html = "")
{
    pb::MyOutTransfer::Response r;
    r.mutable_responsemsg()->set_rescode(rescode);
    r.mutable_responsemsg()->set_resmsg(Utf8ToGbk(message));
    r.set_myhtml(html);
    return r.SerializeAsString();
}

std::string CheckReply(int rescode)
{
    pb::CheckTradePwdMsg::Response r;
    r.mutable_responsemsg()->set_rescode(rescode);
    return r.SerializeAsString();
}

// Rows are numbered from 1, so Favourites(3) gives C101, C102 and C103. Zero rows gives a valid
// reply with an empty list, which the picker test uses to show that the list is left alone.
std::string Favourites(int rows)
{
    pb::MyCustFavoritBuf::Response r;
    for (int i = 1; i <= rows; ++i) {
        auto* b = r.add_custfavoritlist();
        b->set_custno("C10" + std::to_string(i));
        b->set_custname(Utf8ToGbk("客户" + std::to_string(i)));
        b->set_remark(Utf8ToGbk("备注"));
    }
    return r.SerializeAsString();
}

// Takes the request and answers nothing, which holds the dialog in its waiting state. A test can
// then look at the disabled confirm button, or push a reply of its own at a chosen moment.
TestPeer::Responder Silent()
{
    return [](const TestPeer::Frame&) { return TestPeer::Replies {}; };
}

// Parses the frame at the given index among those the peer received under this code. It uses
// EXPECT because ASSERT needs a function returning void; if the frame is missing, the failure is
// recorded and an empty request comes back instead of an out-of-range access. The contract request
// (13807) is read with it too, as it has the same message type.
pb::MyOutTransfer::Request Sent(TestPeer& peer, std::uint32_t code, std::size_t index = 0)
{
    pb::MyOutTransfer::Request r;
    const auto frames = peer.frames(code);
    EXPECT_GT(frames.size(), index) << code;
    if (frames.size() > index) {
        EXPECT_TRUE(r.ParseFromString(frames[index].payload));
    }
    return r;
}

// The transferable-holdings view as the transfer cases see it.
class HostView : public QWidget, public TransferHoldHost {
public:
    // What the dialog reported back. Both names stay as the test set them when a transfer is
    // refused, which is how the refusal test proves that the last transferee is kept.
    QString lastNo, lastName;
    int queries = 0;
    int done = 0;
    void SetLastTransferee(const QString& no, const QString& name) override
    {
        lastNo = no;
        lastName = name;
    }
    void QueryFirstPage() override { ++queries; }

protected:
    bool event(QEvent* e) override
    {
        // The cast is valid only once Is() has confirmed the event type, so the order of the two
        // conditions matters. Success reaches the view as an event and not as a call, so tests
        // pump the event loop before they read the counter.
        if (AppEvent::Is(e) && static_cast<AppEvent*>(e)->msg() == WM_APP_TRANSFER_DONE) {
            ++done;
            return true;
        }
        return QWidget::event(e);
    }
};

// Runs the real dialog against the loopback peer. Typing an amount and leaving the field asks for
// the fee (13821) and settles the verify level. Confirming then runs the code check (13819) at SMS
// level, the registration (13814), the signed confirmation (13818) at certificate level, and the
// submission (13805). Each step waits for the reply before it, so a test steers the chain by
// setting replies before the click. Tests call Open, then SetAmount, then Ready, and then press
// confirm.
class TransferFlow : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        dir = new QTemporaryDir;
        // QSettings built without arguments takes its location from these two names, and setPath
        // affects only settings objects created afterwards. Both must therefore come before the
        // first test, so that everything is written to the temporary directory and not to the
        // user's own settings.
        QCoreApplication::setOrganizationName(QStringLiteral("Quorvel"));
        QCoreApplication::setApplicationName(QStringLiteral("qvledger"));
        AppPaths::SetOverride(dir->path(), dir->path());
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, dir->filePath(QStringLiteral("config")));
        QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, dir->filePath(QStringLiteral("config")));
    }
    static void TearDownTestSuite()
    {
        AppPaths::SetOverride(QString());
        delete dir;
        dir = nullptr;
    }

    void SetUp() override
    {
        auto& s = app.m_loginResponse;
        s.set_custid("1000");
        s.set_custno("C1");
        s.set_custname(Utf8ToGbk("张三"));
        s.set_mobile("13800138000");
        s.set_orgid("7");
        s.set_orgname(Utf8ToGbk("平台机构"));
        // These three limits choose the verify level. Up to and including 1000 needs no password
        // (level 0), 3000 needs the password alone (level 2), 6000 is above 5000 and adds the SMS
        // code (level 1), and 25000 is above 20000 and adds the certificate (level 3). The level
        // numbers do not rise with the amount.
        s.set_nopwdoutamount(1000);
        s.set_tradeneedsmsamount("5000");
        s.set_tradeneedcaamount("20000");
        // With -1 the single-transfer limit does not stop even the 25000 used below, whereas "0"
        // is a real limit that refuses 800.
        s.set_netoutsingle("-1");
        s.set_transfersignperiod("3");
        // Yearly rate and reference rate for the reference price. Claims with a due date are
        // discounted by the yearly 10 %, and claims without one are multiplied by the 90 %.
        app.m_crdCashRates.set_crd2cashyearrate("10");
        app.m_crdCashRates.set_crd2cashreferencerate("90");
        ASSERT_TRUE(qvtest::ConnectToPeer(peer, kConnBusiness));
        // TearDown clears the dispatcher's handlers, so they have to be registered again for each
        // test. Without them the peer's replies would reach no dialog.
        RegisterCoreReplies();
        RegisterTransferReplies();
        TradePasswordCheck::Reset();
        SetOpenUrlHook([this](const QUrl& url) { opened.push_back(url.toString()); });
        peer.setReply(13821, FeeReply({ FeeBean("1", "0", "0", "0") })); // no fee
        // By default the registration, the submission and the signed confirmation are all
        // accepted. A test replaces just the step it wants to refuse, delay or fill with a text.
        peer.setReply(13814, OutReply(0));
        peer.setReply(13805, OutReply(0));
        peer.setReply(13818, OutReply(0));
    }
    void TearDown() override
    {
        // The hook captures this fixture, and gtest makes a new fixture for each test, so it must
        // be gone before the object is destroyed.
        SetOpenUrlHook({});
        dialog.reset();
        TransferDialogRunner::SetCurrent(nullptr, nullptr);
        Net().DisConnect(kConnBusiness);
        Dispatcher::Instance().ClearHandlers();
        CoreReplyHooks::Reset();
        TradePasswordCheck::Reset();
        // The temporary directory is shared by the whole suite. Clearing here keeps one test's
        // site addresses or certificate backend from reaching the next, such as the link test,
        // which begins with no site configured.
        QSettings().clear();
    }

    // Opens the dialog (without the modal run) and waits for the fee at load.
    CDlgTransferregEleConfirm* Open(const char* hold = "30000", const char* no = "C2", const char* name = "李四")
    {
        // Counted before the dialog exists, so the wait below is for one frame more than any
        // earlier query. The reply counter belongs to the dialog and starts afresh, which is why
        // it is compared with exactly 1.
        const std::size_t fees = peer.frameCount(13821);
        dialog = std::make_unique<CDlgTransferregEleConfirm>(
            Claim(hold), QString::fromUtf8(no), QString::fromUtf8(name), &host);
        // Must come before InitDialog, which sends the fee query: SetAmount finds the dialog
        // through the runner, and so the runner has to know it just as in a modal run.
        TransferDialogRunner::SetCurrent(dialog.get(), &host);
        dialog->InitDialog();
        dialog->show();
        EXPECT_TRUE(peer.waitForFrame(13821, 5s, fees + 1));
        EXPECT_TRUE(PumpUntil([&] { return dialog->FeeReplies() == 1; }));
        return dialog.get();
    }

    // Types an amount and leaves the field; waits for the new fee reply.
    void SetAmount(const char* amount)
    {
        const std::size_t fees = peer.frameCount(13821);
        CDlgTransferregEleConfirm* d = TransferDialogRunner::Current();
        const int replies = d->FeeReplies();
        d->AmountEdit()->SetWindowText(QString::fromUtf8(amount));
        d->OnAmountKillFocus();
        EXPECT_TRUE(peer.waitForFrame(13821, 5s, fees + 1));
        EXPECT_TRUE(PumpUntil([&] { return d->FeeReplies() > replies; }));
    }

    // Fills in what confirming needs besides the amount. Call it after SetAmount, since a changed
    // amount empties the SMS field and the code would be lost.
    void Ready(const char* password = "abc", const char* sms = "")
    {
        dialog->PasswordEdit()->setText(QString::fromUtf8(password));
        dialog->SmsEdit()->setText(QString::fromUtf8(sms));
        dialog->ConsentCheck()->setChecked(true);
    }

    static inline QTemporaryDir* dir = nullptr;
    CclaimdeskApp app;
    TestPeer peer;
    // Declared before the dialog, which is given its address. Members are destroyed in reverse
    // order, so the host outlives the dialog.
    HostView host;
    std::unique_ptr<CDlgTransferregEleConfirm> dialog;
    std::vector<QString> opened;
};

} // namespace

// ---------------------------------------------------------------- the chain by level

TEST_F(TransferFlow, APasswordFreeTransferRegistersThenSubmitsTheSameRequest)
{
    BoxRecorder boxes;
    bool drove = false;
    // RunTransferDialog blocks in its own event loop, so the steps are queued first and run inside
    // that loop. An ASSERT in the lambda leaves just the lambda; the drove flag carries such a
    // failure out to the test body.
    QTimer::singleShot(0, [&] {
        CDlgTransferregEleConfirm* d = TransferDialogRunner::Current(); // the run owns it
        ASSERT_TRUE(d);
        // The reply to the query at load must be in before an amount is typed, otherwise SetAmount
        // could take that late reply for the answer to its own query.
        EXPECT_TRUE(PumpUntil([&] { return d->FeeReplies() == 1; }));
        SetAmount("1000");
        EXPECT_EQ(d->m_strVerifyLevel, QStringLiteral("0"));
        d->ConsentCheck()->setChecked(true);
        drove = true;
        Click(d->ConfirmButton());
    });
    const int result = RunTransferDialog(&host, Claim(), QStringLiteral("C2"), QStringLiteral(" 李四 "));
    ASSERT_TRUE(drove);
    EXPECT_EQ(result, QDialog::Accepted);
    EXPECT_EQ(TransferDialogRunner::Current(), nullptr);

    const auto registered = peer.frames(13814);
    const auto submitted = peer.frames(13805);
    ASSERT_EQ(registered.size(), 1u);
    ASSERT_EQ(submitted.size(), 1u);
    // The submission repeats the registration byte for byte. At level 0 the request carries
    // touchidtrans "1" in place of a password digest, and amounts are sent with two decimals, so
    // the typed 1000 becomes "1000.00".
    EXPECT_EQ(submitted[0].payload, registered[0].payload);
    const auto r = Sent(peer, 13814);
    EXPECT_EQ(r.touchidtrans(), "1");
    EXPECT_FALSE(r.has_accesspwd());
    EXPECT_EQ(r.crdmoney(), "1000.00");
    EXPECT_EQ(r.transferamount(), "1000.00");
    EXPECT_EQ(r.incustno(), "C2");
    EXPECT_EQ(r.outcustno(), "C1");
    EXPECT_EQ(r.outcustid(), "1000");
    EXPECT_EQ(r.crdid(), "11");
    EXPECT_EQ(r.crdorgid(), "7");
    EXPECT_EQ(r.backbuydate(), "2027-06-30");
    EXPECT_EQ(r.clienttype(), "3");
    EXPECT_EQ(r.isdifu(), "0");
    EXPECT_EQ(r.fee(), "0");
    EXPECT_EQ(r.sttltype(), "1");
    EXPECT_EQ(r.price(), "0.00");

    // The view keeps the trimmed transferee, lists again and shows the success.
    EXPECT_EQ(host.lastNo, QStringLiteral("C2"));
    EXPECT_EQ(host.lastName, QStringLiteral("李四"));
    EXPECT_EQ(host.queries, 1);
    EXPECT_TRUE(PumpUntil([&] { return host.done == 1; }));
    // No message box on success: the view is told by the event counted above.
    EXPECT_EQ(boxes.count(), 0u);
}

TEST_F(TransferFlow, ARefusedTransferClosesTheDialogAndKeepsTheLastTransferee)
{
    BoxRecorder boxes;
    host.lastNo = QStringLiteral("C9");
    peer.setReply(13805, OutReply(4, "受让人账户状态异常"));
    Open();
    SetAmount("800");
    Ready();
    Click(dialog->ConfirmButton());
    ASSERT_TRUE(PumpUntil([&] { return !dialog->isVisible(); }));
    // A refused submission still closes the dialog as Accepted, so the result code does not tell
    // success from refusal. The difference lies in the box with the peer's text and in the host,
    // which gets no new transferee, no fresh query and no event.
    EXPECT_EQ(dialog->result(), QDialog::Accepted);
    EXPECT_TRUE(boxes.has(QStringLiteral("受让人账户状态异常")));
    EXPECT_EQ(host.lastNo, QStringLiteral("C9"));
    EXPECT_EQ(host.queries, 0);
    // Gives a wrongly sent event time to arrive. Without the pump the zero below would prove
    // nothing, since the event could still be waiting in the queue.
    Pump(50);
    EXPECT_EQ(host.done, 0);
}

TEST_F(TransferFlow, AnSmsLevelTransferChecksTheCodeFirstAndAgainForANewAmount)
{
    BoxRecorder boxes;
    // Any result code but 0 would do to refuse; the reply has no message, so the dialog shows its
    // fixed text.
    peer.setReply(13819, CheckReply(3));
    Open();
    SetAmount("6000");
    ASSERT_EQ(dialog->m_strVerifyLevel, QStringLiteral("1"));
    Ready("abc", "123456");

    // Refused: the fixed text, the focus on the code, nothing registered.
    Click(dialog->ConfirmButton());
    ASSERT_TRUE(peer.waitForFrame(13819));
    ASSERT_TRUE(PumpUntil([&] { return boxes.has(kSmsRefused); }));
    pb::CheckTradePwdMsg::Request check;
    ASSERT_TRUE(check.ParseFromString(peer.frames(13819).at(0).payload));
    EXPECT_EQ(check.custid(), 1000u);
    EXPECT_EQ(check.smscode(), "123456");
    // The check at this point is about the code alone, so the password is left out although it has
    // been typed.
    EXPECT_FALSE(check.has_tradepwd());
    EXPECT_TRUE(PumpUntil([&] { return dialog->SmsEdit()->hasFocus(); }));
    Pump(50);
    EXPECT_EQ(peer.frameCount(13814), 0u);
    EXPECT_TRUE(dialog->ConfirmButton()->isEnabled());

    // Accepted: the registration with the password's digest.
    peer.setReply(13819, CheckReply(0));
    // The registration stays unanswered, which keeps the chain running for the second press below.
    // The answer is pushed by hand afterwards.
    peer.setReply(13814, Silent());
    Click(dialog->ConfirmButton());
    ASSERT_TRUE(peer.waitForFrame(13814));
    EXPECT_EQ(Sent(peer, 13814).accesspwd(), "900150983CD24FB0D6963F7D28E17F72");
    EXPECT_FALSE(Sent(peer, 13814).has_touchidtrans());

    // While it runs, a second press registers nothing more.
    EXPECT_FALSE(dialog->ConfirmButton()->isEnabled());
    // Called directly because a click on a disabled button does nothing. This shows that the
    // method itself refuses a second run and does not lean on the button state alone.
    dialog->OnConfirmTransfer();
    Pump(80);
    EXPECT_EQ(peer.frameCount(13814), 1u);

    // Refused registration: its text, and the customer may confirm again.
    peer.push(13814, OutReply(7, "债权已冻结"));
    ASSERT_TRUE(PumpUntil([&] { return boxes.has(QStringLiteral("债权已冻结")); }));
    EXPECT_TRUE(dialog->ConfirmButton()->isEnabled());

    // The code was checked for 6000: another amount asks for a check again.
    SetAmount("7000");
    EXPECT_TRUE(dialog->SmsEdit()->text().isEmpty());
    dialog->SmsEdit()->setText(QStringLiteral("654321"));
    Click(dialog->ConfirmButton());
    // The third check: one was refused, one was accepted for 6000, and this one is for 7000. An
    // accepted code is tied to its amount, so the earlier approval is not used again.
    ASSERT_TRUE(peer.waitForFrame(13819, 5s, 3));
    EXPECT_EQ(peer.frameCount(13814), 1u);
}

// CheckSmsCode's return value is summed and compared with the frames the peer got. A check
// reported as sent but missing at the peer, or sent but not reported, would make the two differ.
TEST_F(TransferFlow, TheCodeCheckCarriesTheWholeSessionIdOrIsNotSent)
{
    Open();
    SetAmount("6000");
    Ready("abc", "123456");
    std::size_t reportedSent = 0;
    ExpectOnlyWholeSessionIdsSent(
        peer, 13819, [&] { reportedSent += dialog->CheckSmsCode(); }, CustIdIn<pb::CheckTradePwdMsg::Request>);
    EXPECT_EQ(reportedSent, peer.frameCount(13819));
}

TEST_F(TransferFlow, ACertificateLevelTransferSignsTheRegistrationText)
{
    BoxRecorder boxes;
    // A test identity stands in for the customer's certificate. The pkcs12 backend reads it from a
    // file, and the hook supplies the passphrase, so no prompt halts the run.
    signtest::Identity id;
    {
        QSettings s;
        s.setValue(QStringLiteral("Cfca/Backend"), QStringLiteral("pkcs12"));
        s.setValue(QStringLiteral("Cfca/Pkcs12File"), id.p12);
    }
    CfcaToolClient::SetPinPromptHook(
        [](const QString&) { return std::optional<QString>(QString::fromLatin1(signtest::kPassphrase)); });

    // An empty registration text is not signed: nothing is sent, confirm works again.
    peer.setReply(13814, OutReply(0, "", ""));
    Open();
    SetAmount("25000");
    ASSERT_EQ(dialog->m_strVerifyLevel, QStringLiteral("3"));
    Ready();
    Click(dialog->ConfirmButton());
    ASSERT_TRUE(peer.waitForFrame(13814));
    // The registration itself was accepted here, so the button coming back is the sole sign that
    // the chain ended. It must come back, or the customer could not try again.
    ASSERT_TRUE(PumpUntil([&] { return dialog->ConfirmButton()->isEnabled(); }));
    EXPECT_EQ(peer.frameCount(13818), 0u);

    peer.setReply(13814, OutReply(0, "", "<p>c</p>"));
    Click(dialog->ConfirmButton());
    ASSERT_TRUE(peer.waitForFrame(13805));
    const auto confirmed = Sent(peer, 13818);
    const auto submitted = Sent(peer, 13805);
    EXPECT_EQ(confirmed.msg(), "<p>c</p>");
    EXPECT_FALSE(confirmed.cfcadn().empty());
    EXPECT_FALSE(confirmed.signedmsg().empty());
    EXPECT_EQ(confirmed.accesspwd(), "900150983CD24FB0D6963F7D28E17F72");
    // What is submitted is the signed request as it was confirmed, with text, certificate name,
    // signature and password digest, and not the plain registration of level 0.
    EXPECT_EQ(submitted.SerializeAsString(), confirmed.SerializeAsString());
    QString out;
    // The signature is verified over the exact bytes of the registration text. If the text were
    // converted or trimmed before signing, this would fail even though the fields above are
    // filled.
    EXPECT_TRUE(id.VerifyCms(confirmed.signedmsg(), "<p>c</p>", &out)) << out.toStdString();
    ASSERT_TRUE(PumpUntil([&] { return !dialog->isVisible(); }));
    CfcaToolClient::SetPinPromptHook(nullptr);
}

TEST_F(TransferFlow, ARefusedSignedConfirmationLetsTheCustomerConfirmAgain)
{
    BoxRecorder boxes;
    // The signing step is the dialog's; the core's case answers 13818.
    peer.setReply(13818, OutReply(6, "签名验证失败"));
    Open();
    // An amount of 800 is level 0 and needs no certificate, so this test runs without a signing
    // setup. The silent registration keeps the dialog waiting while the test sends the
    // confirmation itself.
    SetAmount("800");
    Ready();
    peer.setReply(13814, Silent());
    Click(dialog->ConfirmButton());
    ASSERT_TRUE(peer.waitForFrame(13814));
    EXPECT_FALSE(dialog->ConfirmButton()->isEnabled());
    // As if the signature had been made: the core's case refuses it.
    ASSERT_TRUE(SendPacket(dialog->m_request.SerializeAsString(), 13818));
    ASSERT_TRUE(PumpUntil([&] { return boxes.has(QStringLiteral("签名验证失败")); }));
    EXPECT_TRUE(PumpUntil([&] { return dialog->ConfirmButton()->isEnabled(); }));
    EXPECT_EQ(peer.frameCount(13805), 0u);
}

// ---------------------------------------------------------------- fee

TEST_F(TransferFlow, TheFeeReplyDecidesFeeAndSettlementSent)
{
    BoxRecorder boxes;
    // Case A: nothing to pay, taken from the claim.
    peer.setReply(13821, FeeReply({ FeeBean("2", "8", "0", "15") }));
    Open();
    SetAmount("800");
    Ready();
    Click(dialog->ConfirmButton());
    ASSERT_TRUE(peer.waitForFrame(13805));
    EXPECT_EQ(Sent(peer, 13814).fee(), "0");
    EXPECT_EQ(Sent(peer, 13814).sttltype(), "2");
    const pb::GetFeeInfoMsg::Request first = [&] {
        pb::GetFeeInfoMsg::Request r;
        r.ParseFromString(peer.frames(13821).at(0).payload);
        return r;
    }();
    // The field is present though empty: before an amount is typed the query still sets it, and
    // has_transferamount tells that apart from a field left out.
    EXPECT_TRUE(first.has_transferamount());
    EXPECT_EQ(first.transferamount(), ""); // at load, before an amount
    EXPECT_EQ(first.crdcode(), "CRD-1");
    EXPECT_EQ(first.outcustid(), "1000");
}

TEST_F(TransferFlow, AWholeAmountFromTheClaimIsCappedAndPaysTheMaximumFee)
{
    BoxRecorder boxes;
    Open("10000"); // no fee at load: the transferable field shows the whole 10,000
    // Changed after Open, so the cap arrives together with the typed amount. 10000 is the whole
    // claim, so the maximum fee of 15 applies instead of 9, and the amount is lowered to 9985 to
    // leave room for it.
    peer.setReply(13821, FeeReply({ FeeBean("2", "8", "9", "15") }));
    SetAmount("10000");
    EXPECT_EQ(dialog->FeeEdit()->GetWindowText(), QStringLiteral("15.00"));
    EXPECT_EQ(dialog->TransferableEdit()->GetWindowText(), QStringLiteral("9985.00"));
    EXPECT_EQ(dialog->AmountEdit()->GetWindowText(), QStringLiteral("9985.00"));
    EXPECT_TRUE(dialog->PayByClaimRadio()->isChecked());
    EXPECT_FALSE(dialog->PayOnlineRadio()->isEnabled());

    // The contract request carries the fee state as the registration would.
    peer.setReply(13807, Silent());
    dialog->RequestContract();
    ASSERT_TRUE(peer.waitForFrame(13807));
    const auto contract = Sent(peer, 13807);
    // 14 is the maximum fee without interest. It goes with the maximum fee of 15; the ordinary 4
    // would belong to the fee of 9.
    EXPECT_EQ(contract.crdfeenointerest(), "14");
    EXPECT_EQ(contract.fee(), "15");
    EXPECT_EQ(contract.sttltype(), "2");
    EXPECT_EQ(contract.transferoraccountid(), "A-1");
    EXPECT_EQ(contract.transfersignperiod(), "3");
    EXPECT_FALSE(contract.has_clienttype());
    EXPECT_FALSE(contract.has_accesspwd());
}

TEST_F(TransferFlow, AChoiceOfPayingFromTheClaimSurvivesANewFeeReply)
{
    BoxRecorder boxes;
    // Type 3 leaves both ways of paying open and starts with online payment. After the switch to
    // the claim, the request holds type 2 and the claim fee of 9, not type 3 and the online fee of
    // 8.
    peer.setReply(13821, FeeReply({ FeeBean("3", "8", "9", "15") }));
    Open();
    SetAmount("800");
    EXPECT_TRUE(dialog->PayOnlineRadio()->isChecked());
    EXPECT_TRUE(dialog->PayByClaimRadio()->isEnabled());
    Click(dialog->PayByClaimRadio());
    EXPECT_TRUE(dialog->PayByClaimRadio()->isChecked());
    // A new amount brings a new fee reply that again says type 3. The customer's choice must
    // outlast it, or the payment would silently go back to online.
    SetAmount("900");
    EXPECT_TRUE(dialog->PayByClaimRadio()->isChecked());
    Ready();
    Click(dialog->ConfirmButton());
    ASSERT_TRUE(peer.waitForFrame(13814));
    EXPECT_EQ(Sent(peer, 13814).sttltype(), "2");
    EXPECT_EQ(Sent(peer, 13814).fee(), "9");
}

TEST_F(TransferFlow, ARefusedFeeQueryBlocksTheConfirmation)
{
    BoxRecorder boxes;
    peer.setReply(13821, FeeReply({}, 5, "费率未配置"));
    Open();
    EXPECT_TRUE(PumpUntil([&] { return boxes.has(QStringLiteral("费率未配置")); }));
    EXPECT_EQ(dialog->m_fee.m_bFeeInfoOk, 0);
    // The second query is refused as well, so a valid amount, password and consent still cannot
    // get past the missing fee. The contract request is stopped for the same reason, with its own
    // text.
    SetAmount("800");
    Ready();
    Click(dialog->ConfirmButton());
    EXPECT_TRUE(boxes.has(QStringLiteral("资费获取失败，请稍后再试。")));
    dialog->RequestContract();
    EXPECT_TRUE(boxes.has(QStringLiteral("请填写完整的债权出让信息后再查看电子合同！")));
    Pump(80);
    EXPECT_EQ(peer.frameCount(13814), 0u);
    EXPECT_EQ(peer.frameCount(13819), 0u);
    EXPECT_EQ(peer.frameCount(13807), 0u);
    EXPECT_TRUE(dialog->ConfirmButton()->isEnabled());
}

// ---------------------------------------------------------------- checks and keys

TEST_F(TransferFlow, EachFailedCheckShowsItsTextAndSendsNothing)
{
    // One row for each check, with everything else in the row valid, so the box can come from that
    // check alone. The offset row fails because no price was entered, and the password row shows
    // that blanks count as no password at 3000, which is above the password-free 1000.
    struct Case {
        const char* amount;
        const char* custNo;
        const char* limit;
        bool consent;
        bool offset;
        const char* password;
        const char* text;
    };
    const Case cases[] = {
        { "800", "C1", "-1", true, false, "", "债权受让人不能是自己！" },
        { "0", "C2", "-1", true, false, "", "请输入债权转让数额！" },
        { "800", "", "-1", true, false, "", "请输入债权受让人的客户号！" },
        { "800", "C2", "0", true, false, "", "单笔转让金额超限(单笔限额最高0)，请调整额度或通过柜台办理转让。" },
        { "800", "C2", "-1", true, true, "", "请输入有效的转让价款，抵付债务时转让价款必须大于0！" },
        { "3000", "C2", "-1", true, false, "  ", "请填写转让密码！" },
        { "800", "C2", "-1", false, false, "",
            "您必须完全同意《债权转让合同》才能进行债权转让，\n请勾选“我同意《债权转让合同》”！" },
    };
    Open();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        // A fresh recorder for each case, so a count of exactly 1 shows that checking stops at the
        // first failure and that no box is carried over from the case before.
        BoxRecorder boxes;
        // Set while the dialog is already open, so the limit has to be read when confirm is
        // pressed and not kept from the opening.
        app.m_loginResponse.set_netoutsingle(c.limit);
        dialog->AmountEdit()->SetWindowText(QString::fromUtf8(c.amount));
        dialog->CustNoEdit()->setText(QString::fromUtf8(c.custNo));
        dialog->ConsentCheck()->setChecked(c.consent);
        dialog->OffsetCheck()->setChecked(c.offset);
        dialog->PasswordEdit()->setText(QString::fromUtf8(c.password));
        Click(dialog->ConfirmButton());
        ASSERT_EQ(boxes.count(), 1u);
        EXPECT_EQ(boxes.last().text, QString::fromUtf8(c.text));
        EXPECT_EQ(boxes.last().title, QStringLiteral("提示"));
        EXPECT_TRUE(dialog->ConfirmButton()->isEnabled());
    }
    Pump(80);
    EXPECT_EQ(peer.frameCount(13814), 0u);
    EXPECT_EQ(peer.frameCount(13819), 0u);

    // An amount above the transferable amount is set back to it when the field is left.
    BoxRecorder boxes;
    dialog->AmountEdit()->SetWindowText(QStringLiteral("40000"));
    dialog->OnAmountKillFocus();
    EXPECT_TRUE(boxes.has(QStringLiteral("债权转让数额不能大于可转让数额！")));
    EXPECT_EQ(dialog->AmountEdit()->GetWindowText(), QStringLiteral("30000.00"));
}

TEST_F(TransferFlow, EnterMovesTheFocusAndNeverConfirms)
{
    BoxRecorder boxes;
    Open();
    SetAmount("800");
    Ready();
    // A widget reports focus only in the active window, so the window is activated before the
    // focus is set and waited for.
    dialog->activateWindow();
    dialog->CustNameEdit()->setFocus();
    ASSERT_TRUE(PumpUntil([&] { return dialog->CustNameEdit()->hasFocus(); }));
    QTest::keyClick(dialog->CustNameEdit(), Qt::Key_Return);
    EXPECT_FALSE(dialog->CustNameEdit()->hasFocus());
    dialog->ConfirmButton()->setFocus();
    QTest::keyClick(dialog->ConfirmButton(), Qt::Key_Return);
    QTest::keyClick(dialog->ConfirmButton(), Qt::Key_Enter);
    Pump(80);
    EXPECT_EQ(peer.frameCount(13814), 0u);
    EXPECT_TRUE(dialog->isVisible());

    // Ctrl+A in the message selects the whole message.
    dialog->MessageEdit()->setPlainText(QStringLiteral("第一行\n第二行"));
    dialog->MessageEdit()->setFocus();
    QTest::keyClick(dialog->MessageEdit(), Qt::Key_A, Qt::ControlModifier);
    // Three characters on each line plus one separator: QTextCursor gives the line break back as a
    // single character, so 3 + 1 + 3 = 7.
    EXPECT_EQ(dialog->MessageEdit()->textCursor().selectedText().size(), 7);
}

TEST_F(TransferFlow, TheSmsLinkCountsDownAndAnAmountChangeCancelsIt)
{
    BoxRecorder boxes;
    Open();
    SetAmount("6000");
    Click(dialog->SmsLink());
    // The code is not requested without a password. The press sends nothing, so the first frame
    // read below belongs to the second press.
    EXPECT_TRUE(boxes.has(QStringLiteral("请填写转让密码！")));
    dialog->PasswordEdit()->setText(QStringLiteral("abc"));
    dialog->CustNameEdit()->setText(QStringLiteral(" 李四 "));
    Click(dialog->SmsLink());
    ASSERT_TRUE(peer.waitForFrame(13507));
    EXPECT_EQ(dialog->SmsLink()->text(), QStringLiteral("100秒后重新获取校验码"));
    EXPECT_FALSE(dialog->SmsLink()->isEnabled());
    pb::TradeSmsCodeMsg::Request sms;
    ASSERT_TRUE(sms.ParseFromString(peer.frames(13507).at(0).payload));
    EXPECT_EQ(sms.flag(), 3u);
    // The name was typed with blanks around it and is sent trimmed and in GBK.
    EXPECT_EQ(FromGbk(sms.custname()), QStringLiteral("李四"));
    EXPECT_EQ(sms.crdamount(), "6000.00");
    EXPECT_EQ(sms.crdcode(), "CRD-1");

    dialog->SmsEdit()->setText(QStringLiteral("1"));
    // The running countdown belongs to the code for 6000. With 7000 that code is of no use, so the
    // link is free at once and the typed digit is removed.
    SetAmount("7000");
    EXPECT_EQ(dialog->SmsLink()->text(), QStringLiteral("免费获取"));
    EXPECT_TRUE(dialog->SmsLink()->isEnabled());
    EXPECT_TRUE(dialog->SmsEdit()->text().isEmpty());
}

// ---------------------------------------------------------------- picker

TEST_F(TransferFlow, ADoubleClickBelowTheRowsTakesTheSelectedFavourite)
{
    BoxRecorder boxes;
    peer.setReply(13913, Favourites(3));
    Open();
    bool ran = false;
    // OnSelectTransferee blocks until the picker closes, so these steps are queued to run inside
    // its loop. The picker pointer is set during that time and is null again afterwards.
    QTimer::singleShot(0, [&] {
        CDlgCustSel* picker = dialog->m_pCustSelDlg;
        ASSERT_TRUE(picker);
        ASSERT_TRUE(PumpUntil([&] { return picker->List()->GetItemCount() == 3; }));
        Screenshot(picker, QStringLiteral("market_cust_sel"));
        pb::MyCustFavoritBuf::Request asked;
        ASSERT_TRUE(asked.ParseFromString(peer.frames(13913).at(0).payload));
        EXPECT_EQ(asked.ownercustid(), "1000");
        EXPECT_FALSE(asked.has_custno());
        // A reply without rows keeps the rows on screen.
        peer.push(13913, Favourites(0));
        Pump(80);
        EXPECT_EQ(picker->List()->GetItemCount(), 3);
        // Row 1 is the second row, and its column 1 shows the running number "2". The same row
        // supplies C102 when it is taken.
        EXPECT_EQ(picker->List()->GetItemText(1, 1), QStringLiteral("2"));
        picker->List()->SelectRow(1);
        QWidget* space = picker->List()->viewport();
        ran = true;
        // Three rows leave the bottom of the list empty, so the click hits no row. The selected
        // row is taken, not the row under the mouse.
        QTest::mouseDClick(space, Qt::LeftButton, {}, QPoint(20, space->height() - 5));
    });
    dialog->OnSelectTransferee();
    ASSERT_TRUE(ran);
    EXPECT_EQ(dialog->CustNoEdit()->text(), QStringLiteral("C102"));
    EXPECT_EQ(dialog->CustNameEdit()->text(), QStringLiteral("客户2"));
    EXPECT_EQ(dialog->m_pCustSelDlg, nullptr);

    // Closed with the close box: the transferee stays.
    QTimer::singleShot(0, [&] { dialog->m_pCustSelDlg->reject(); });
    dialog->OnSelectTransferee();
    EXPECT_EQ(dialog->CustNoEdit()->text(), QStringLiteral("C102"));

    // A favourites reply while no picker is open does nothing.
    peer.push(13913, Favourites(2));
    TransferDialogRunner::SetCurrent(nullptr, nullptr);
    peer.push(13913, Favourites(2));
    Pump(80);
    EXPECT_EQ(boxes.count(), 0u);
}

TEST_F(TransferFlow, SavingAFavouriteChecksTheTransfereeAndSendsWithoutTheBusyWindow)
{
    BoxRecorder boxes;
    peer.setReply(13912, [](const TestPeer::Frame&) {
        pb::MyCustFavoritBuf::Response r;
        r.mutable_responsemsg()->set_rescode(0);
        return TestPeer::Replies { { 13912, r.SerializeAsString() } };
    });
    // Opens with the customer's own number as transferee, so the first press is refused.
    Open("30000", "C1", "张三");
    Click(dialog->SaveFavouriteButton());
    EXPECT_TRUE(boxes.has(QStringLiteral("债权受让人不能是自己！")));
    dialog->CustNoEdit()->setText(QStringLiteral("C2"));
    dialog->CustNameEdit()->setText(QStringLiteral("李四"));
    Click(dialog->SaveFavouriteButton());
    ASSERT_TRUE(peer.waitForFrame(13912));
    EXPECT_TRUE(PumpUntil([&] { return boxes.has(QStringLiteral("已成功添加为常用客户。")); }));
    pb::MyCustFavoritBuf::Request r;
    // The first frame the peer got already names C2, which shows that the refused press for C1
    // sent nothing.
    ASSERT_TRUE(r.ParseFromString(peer.frames(13912).at(0).payload));
    EXPECT_EQ(r.custno(), "C2");
    EXPECT_EQ(r.ownercustid(), "1000");
    // The remark is set in the request even when it is empty, so presence is tested and not
    // content.
    EXPECT_TRUE(r.has_remark());
}

// ---------------------------------------------------------------- links and figures

TEST_F(TransferFlow, LinksOpenTheConfiguredSitesOnly)
{
    BoxRecorder boxes;
    Open();
    SetAmount("3000"); // the password row, with its link, shows from level 2 on
    QTest::mouseClick(dialog->ForgotPasswordLink(), Qt::LeftButton);
    Pump(20);
    EXPECT_TRUE(opened.empty()); // no secure site configured
    {
        QSettings s;
        // One site ends in a slash and the other does not, yet both expected addresses have a
        // single slash at the join. The dialog is already open, so the settings must be read at
        // the click.
        s.setValue(QStringLiteral("Market/SecureAccountSite"), QStringLiteral("https://safe.test/"));
        s.setValue(QStringLiteral("Login/WebHost"), QStringLiteral("https://www.test"));
    }
    QTest::mouseClick(dialog->ForgotPasswordLink(), Qt::LeftButton);
    QTest::mouseClick(dialog->FeeRulesLink(), Qt::LeftButton);
    QTest::mouseClick(dialog->HelpLink(), Qt::LeftButton);
    EXPECT_EQ(opened,
        (std::vector<QString> { QStringLiteral("https://safe.test/acct/safe/tradePwdResetApplyIndex.shtml"),
            QStringLiteral("https://www.test/help/fee.shtml"),
            QStringLiteral("https://www.test/help/transfer.shtml") }));
    QTest::mouseClick(dialog->OffsetLink(), Qt::LeftButton);
    // The offset link explains itself in a box and opens no page. A count of 1 also shows that the
    // earlier click without a configured site was silent.
    ASSERT_EQ(boxes.count(), 1u);
    EXPECT_TRUE(boxes.last().text.startsWith(QStringLiteral("抵付债务是指")));
}

TEST_F(TransferFlow, PriceFiguresAndTheBackComputedAmount)
{
    BoxRecorder boxes;
    Open();
    SetAmount("10000");
    dialog->PriceEdit()->SetWindowText(QStringLiteral("9500"));
    dialog->OnPriceKillFocus();
    // 195 days at 10 %: 10000 x (1 - 10 x 195/365 / 100); the yield annualised (x 365/195).
    EXPECT_EQ(dialog->ReferencePriceEdit()->text(), QStringLiteral("9465.75"));
    EXPECT_EQ(dialog->DiscountEdit()->text(), QStringLiteral("5.00"));
    // The yield is measured against the price paid: 500 / 9500 is 5.2632 %, times 365/195 is
    // 9.8516. The discount of 5.00 is measured against the amount of 10000.
    EXPECT_EQ(dialog->YieldEdit()->text(), QStringLiteral("9.8516"));

    dialog->OnBackCompute();
    // The reference price formula turned round: 9500 / 0.946575 = 10036.18. For 29000 it gives
    // about 30637, more than the 30000 held, so that result is not taken over.
    EXPECT_EQ(dialog->AmountEdit()->GetWindowText(), QStringLiteral("10036.18"));
    // Beyond the transferable amount: the amount stays, the box says so.
    dialog->PriceEdit()->SetWindowText(QStringLiteral("29000"));
    dialog->OnBackCompute();
    EXPECT_TRUE(boxes.has(QStringLiteral("债权转让数额可能不足，请检查！")));
    EXPECT_EQ(dialog->AmountEdit()->GetWindowText(), QStringLiteral("10036.18"));

    // No amount gives this price (a year at 100 %): the amount stays as it is.
    app.m_crdCashRates.set_crd2cashyearrate("100");
    dialog->m_strRemainingDays = QStringLiteral("365");
    dialog->PriceEdit()->SetWindowText(QStringLiteral("500"));
    dialog->OnBackCompute();
    EXPECT_EQ(dialog->AmountEdit()->GetWindowText(), QStringLiteral("10036.18"));
}

TEST_F(TransferFlow, AClaimWithoutADueDateShowsInterestAndOpensTheInterestCalculator)
{
    BoxRecorder boxes;
    CCalculatorTabDlg calculator;
    app.m_dlgCalculator = &calculator;
    auto claim = Claim("10000");
    claim.set_backbuydate(Utf8ToGbk("长期有效"));
    claim.set_remainingdays(Utf8ToGbk("长期有效"));
    claim.set_rate("7.30");
    // Built by hand because Open uses an unchanged claim. The term and the remaining days are
    // words here and not a date and a number, so no yield can be worked out and the field shows
    // dashes.
    dialog = std::make_unique<CDlgTransferregEleConfirm>(claim, QString(), QString(), &host);
    TransferDialogRunner::SetCurrent(dialog.get(), &host);
    dialog->InitDialog();
    dialog->show();
    ASSERT_TRUE(PumpUntil([&] { return dialog->FeeReplies() == 1; }));
    // 7.30 % over 100 rate days: 200.00 on the whole 10,000.
    EXPECT_EQ(dialog->AccruedInterestEdit()->text(), QStringLiteral("200.00"));
    SetAmount("5000");
    EXPECT_EQ(dialog->TransferInterestEdit()->text(), QStringLiteral("100.00"));
    EXPECT_EQ(dialog->YieldEdit()->text(), QStringLiteral("--"));
    // (5000 + 100) x 90 %.
    EXPECT_EQ(dialog->ReferencePriceEdit()->text(), QStringLiteral("4590.00"));

    bool ran = false;
    // The calculator runs modally from the button, so its fields are read inside its loop and
    // reject() then lets the click return. It receives the typed amount, not the whole claim, and
    // an empty due date.
    QTimer::singleShot(0, [&] {
        ran = true;
        EXPECT_EQ(calculator.m_nPage, 1);
        EXPECT_EQ(calculator.m_strAmount, QStringLiteral("5000.00"));
        EXPECT_TRUE(calculator.m_strDueDate.isEmpty());
        EXPECT_EQ(calculator.m_strRegDate, QStringLiteral("2026-01-05"));
        EXPECT_EQ(calculator.m_strYearRate, QStringLiteral("7.30"));
        calculator.reject();
    });
    Click(dialog->CalculatorButton());
    EXPECT_TRUE(ran);

    // Without a rate: the box, and the calculator still opens with the rate it had.
    dialog->RateEdit()->clear();
    QTimer::singleShot(0, [&] { calculator.reject(); });
    Click(dialog->CalculatorButton());
    EXPECT_TRUE(boxes.has(QStringLiteral("年利率非法!")));
    EXPECT_EQ(calculator.m_strYearRate, QStringLiteral("7.30"));
    // The calculator is a local object, so the application must drop the pointer before the test
    // ends.
    app.m_dlgCalculator = nullptr;
}

// ---------------------------------------------------------------- screenshots

TEST_F(TransferFlow, TheRowsStackWithoutGapsAtEachLevel)
{
    BoxRecorder boxes;
    Open();
    struct Shot {
        const char* amount;
        const char* level;
        bool password, mode, sms;
    };
    // The order is mixed on purpose of coverage: 0 to 3 adds two rows, 3 to 1 adds one and 1 to 2
    // removes two, so the layout has to grow and shrink within one open dialog.
    const Shot shots[] = { { "800", "0", false, false, false }, { "25000", "3", true, true, false },
        { "6000", "1", true, true, true }, { "3000", "2", true, false, false } };
    int lastHeight = 0;
    std::map<std::string, int> heights;
    for (const Shot& s : shots) {
        SCOPED_TRACE(s.level);
        SetAmount(s.amount);
        ASSERT_EQ(dialog->m_strVerifyLevel, QString::fromUtf8(s.level));
        const QImage shot = Screenshot(dialog.get(), QStringLiteral("market_transfer_level_") + s.level);
        EXPECT_FALSE(shot.isNull());
        EXPECT_EQ(dialog->PasswordRow()->isVisible(), s.password);
        EXPECT_EQ(dialog->ModeRow()->isVisible(), s.mode);
        EXPECT_EQ(dialog->SmsRow()->isVisible(), s.sms);
        // At levels 0 and 2 neither mode is checked, since the choice between SMS code and
        // certificate does not arise there.
        EXPECT_EQ(dialog->SmsModeRadio()->isChecked(), std::string(s.level) == "1");
        EXPECT_EQ(dialog->CfcaModeRadio()->isChecked(), std::string(s.level) == "3");
        // The consent row follows the last row shown, however many there are.
        const QWidget* last = s.sms ? dialog->SmsRow()
            : s.mode                ? dialog->ModeRow()
            : s.password            ? dialog->PasswordRow()
                                    : static_cast<QWidget*>(dialog->MessageEdit());
        // Both edges are mapped to the dialog's coordinates, because the rows may have different
        // parents. A gap from 0 to 14 pixels means that the rows neither overlap nor leave the
        // space of a hidden row behind.
        const int lastBottom = last->mapTo(dialog.get(), QPoint(0, last->height())).y();
        const int consentTop = dialog->ConsentRow()->mapTo(dialog.get(), QPoint(0, 0)).y();
        EXPECT_GE(consentTop, lastBottom);
        EXPECT_LE(consentTop - lastBottom, 14);
        heights[s.level] = dialog->height();
        lastHeight = dialog->height();
    }
    // Height follows the number of rows shown and not the level number: none at 0, the password at
    // 2, password and mode at 3, and all three at 1.
    EXPECT_LT(heights["0"], heights["2"]);
    EXPECT_LT(heights["2"], heights["3"]);
    EXPECT_LT(heights["3"], heights["1"]);
    EXPECT_GT(lastHeight, 0);
}

} // namespace transferflowtest
