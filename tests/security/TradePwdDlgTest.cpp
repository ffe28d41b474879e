// The transfer-password dialog against the loopback peer: the check request, the
// verdict reaching only the dialog that asked, the refusal, and the painted layouts.
#include "SecurityTestSupport.h"
#include "support/SessionIdTestCases.h"

#include "app/Skin.h"
#include "net/AppMessage.h"
#include "net/AppMessageIds.h"
#include "security/CCustSettingPwd.h"
#include "security/CTradePwdDlg.h"
#include "security/ServiceRequests.h"
#include "security/SmsCodeButton.h"
#include "ui/CMyTraButton.h"
#include "ui/SkinDraw.h"

#include "CustLogin.pb.h"

#include <QLabel>
#include <QLineEdit>
#include <QTest>

namespace tradepwddlgtest {

using namespace sectest;
using namespace sessionidtestcases;
namespace pb = com::quorvel::tc::common::buff;

namespace {

// Connects the shared set-up and tear-down functions to googletest, so they run once around all
// tests of the program and not once per test.
class SecurityEnvironment : public ::testing::Environment {
public:
    void SetUp() override { SetUpEnv(); }
    void TearDown() override { TearDownEnv(); }
};
// The initialiser registers the environment before RUN_ALL_TESTS; googletest takes ownership of
// it.
const auto* const g_registered = ::testing::AddGlobalTestEnvironment(new SecurityEnvironment);

// Upper-case hex, and compared as exact text by the peer and the tests, so a lower-case digest
// from the client would count as wrong.
constexpr char kRightDigest[] = "E99A18C428CB38D5F260853678922E03"; // MD5 of "abc123"

// Serialises a check reply. In these tests code 0 accepts the password and 1 refuses it. The text
// is given in UTF-8 and travels as GBK, so the client has to convert it back before showing it.
std::string Verdict(int code, const char* text = "")
{
    pb::CheckTradePwdMsg_Response r;
    r.mutable_responsemsg()->set_rescode(static_cast<unsigned>(code));
    r.mutable_responsemsg()->set_resmsg(Utf8ToGbk(text));
    return r.SerializeAsString();
}

// A window that asks for checks itself and records what reaches it.
class OtherAsker : public QWidget {
public:
    // Message ids in order of arrival, so a test can see both which verdicts came and how many.
    std::vector<int> got;

protected:
    bool event(QEvent* e) override
    {
        // Application events are recorded and stop here; the rest must go on to QWidget, or
        // showing and hiding would not work normally.
        if (AppEvent::Is(e)) {
            got.push_back(static_cast<AppEvent*>(e)->msg());
            return true;
        }
        return QWidget::event(e);
    }
};

class TradePwd : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The peer and the password check's waiting list are shared by the whole program. Replies,
        // frames or unanswered checks left by an earlier test would otherwise be counted in this
        // one or take its verdict.
        Peer().clearReplies();
        Peer().clearFrames();
        TradePasswordCheck::Reset();
        // A negative amount is the setting in which the request carries no SMS code; the threshold
        // test below varies it.
        App().m_loginResponse.set_tradeneedcaamount("-1");
        // A fixed screen size keeps positions that depend on the screen width the same on every
        // machine.
        SetSkinScreenSize(QSize(1440, 900));
    }
    void TearDown() override
    {
        // Undoes the size set in SetUp, so it does not carry over into tests outside this fixture.
        SetSkinScreenSize(QSize());
        Pump(5);
    }
    // The peer accepts "abc123" and refuses anything else.
    static void AnswerChecks()
    {
        // The request holds the digest and not the typed password, so the comparison is with
        // kRightDigest. The refusal text contains markup on purpose, for the test that it is shown
        // literally.
        Peer().setReply(kCheckTradePwd_13731, [](const TestPeer::Frame& f) {
            pb::CheckTradePwdMsg_Request req;
            req.ParseFromString(f.payload);
            return TestPeer::Replies { { kCheckTradePwd_13731,
                req.tradepwd() == kRightDigest ? Verdict(0) : Verdict(1, "密码错误<b>3</b>次") } };
        });
    }
    // Layout, caption and contract data are set before InitDialog, and show() is used instead of a
    // modal exec(), so the test keeps control and can push verdicts itself.
    static void Open(CTradePwdDlg& dlg, int layout = 10)
    {
        dlg.m_nLayout = layout;
        dlg.m_strCaption = QStringLiteral("债权债务抵销合同确认");
        dlg.SetOffsetInfo(
            {}, {}, QStringLiteral("DX20240506001"), QStringLiteral("1234567.8"), QStringLiteral("HT-2024-0098"), {});
        dlg.InitDialog();
        dlg.show();
    }
    // A parse failure is recorded but does not stop the test; the checks on the returned message
    // then run on whatever was parsed.
    static pb::CheckTradePwdMsg_Request Sent(const TestPeer::Frame& f)
    {
        pb::CheckTradePwdMsg_Request req;
        EXPECT_TRUE(req.ParseFromString(f.payload));
        return req;
    }
    // googletest builds a new fixture object for each test, so each test gets its own recorder.
    Answers answers;
};

} // namespace

TEST_F(TradePwd, TheCasesOfBothCodesAreRegistered)
{
    for (std::uint32_t code : SecurityReplyCodes())
        EXPECT_TRUE(Dispatcher::Instance().HasHandler(code)) << code;
    // Compared as a whole list, so an added, missing or reordered code fails as well.
    EXPECT_EQ(SecurityReplyCodes(), (std::vector<std::uint32_t> { 13731, 13820 }));
}

TEST_F(TradePwd, WrongThenRightPasswordEndsWithOkAndTheDigest)
{
    AnswerChecks();
    CTradePwdDlg dlg;
    Open(dlg);
    // "abc" has a different digest, so the peer set up by AnswerChecks refuses it.
    dlg.PasswordEdit()->setText(QStringLiteral("abc"));
    // The first attempt confirms by mouse and the second by the Return key, so both ways are
    // covered.
    QTest::mouseClick(dlg.OkButton(), Qt::LeftButton);
    ASSERT_TRUE(answers.Shown(QStringLiteral("输入的转让密码有误，请重新输入。")));
    EXPECT_TRUE(dlg.isVisible());
    EXPECT_TRUE(dlg.PasswordEdit()->text().isEmpty());
    EXPECT_TRUE(dlg.m_strPassword.isEmpty()) << "a refused digest is not kept";
    EXPECT_EQ(dlg.m_bChecked, 0);
    EXPECT_EQ(MessageBoxHook::Records().back().icon, QMessageBox::Warning);

    // The spaces must be trimmed before hashing: "  abc123 " has to produce the digest of
    // "abc123", or the peer would refuse it.
    dlg.PasswordEdit()->setText(QStringLiteral("  abc123 "));
    QTest::keyClick(dlg.PasswordEdit(), Qt::Key_Return);
    ASSERT_TRUE(PumpUntil([&] { return !dlg.isVisible(); }));
    EXPECT_EQ(dlg.result(), CTradePwdDlg::IDOK);
    EXPECT_EQ(dlg.m_bChecked, 1);
    EXPECT_EQ(dlg.m_strPassword, QString::fromLatin1(kRightDigest));
    const auto frames = Peer().frames(kCheckTradePwd_13731);
    // One request for each attempt: confirming must not send twice.
    ASSERT_EQ(frames.size(), 2u);
    const auto req = Sent(frames.back());
    EXPECT_EQ(req.custid(), 1042u);
    EXPECT_EQ(req.tradepwd(), kRightDigest);
    // The single box is the refusal of the first attempt; success closes the dialog without a
    // message.
    EXPECT_EQ(answers.Boxes().size(), 1u);
}

TEST_F(TradePwd, BlankPasswordAsksForItAndSendsNothing)
{
    CTradePwdDlg dlg;
    // The label is part of the message, so the text expected below ends with this wording.
    dlg.m_strPasswordLabel = QStringLiteral("交易密码");
    Open(dlg);
    // Text made only of spaces counts as blank.
    dlg.PasswordEdit()->setText(QStringLiteral("   "));
    dlg.OnConfirm();
    EXPECT_EQ(answers.Boxes(), std::vector<QString> { QStringLiteral("请输入交易密码") });
    // Gives a frame sent by mistake time to arrive before the count is taken.
    Pump(50);
    EXPECT_EQ(Peer().frameCount(kCheckTradePwd_13731), 0u);
    // Nothing was sent, so nothing may be waiting; a leftover entry would take the verdict of a
    // later check.
    EXPECT_EQ(TradePasswordCheck::Pending(kCheckTradePwd_13731), 0u);
}

TEST_F(TradePwd, SmsCodeTravelsEmptyExactlyWhenTheCertificateThresholdIsNotNegative)
{
    // "-0.01" shows that the amount is not cut to a whole number, since that would give 0 and
    // include the code. An empty threshold counts as not negative, like "0" and "50000".
    const struct {
        const char* threshold;
        bool present;
    } cases[] = { { "-1", false }, { "-0.01", false }, { "", true }, { "0", true }, { "50000", true } };
    for (const auto& c : cases) {
        // Without this, waitForFrame could return the request of the previous case.
        Peer().clearFrames();
        App().m_loginResponse.set_tradeneedcaamount(c.threshold);
        CTradePwdDlg dlg;
        Open(dlg, 7);
        EXPECT_EQ(dlg.SmsFlag(), c.present) << c.threshold;
        // The SMS field stays hidden in both cases; the flag changes only the request.
        EXPECT_FALSE(dlg.SmsEdit()->isVisible());
        dlg.PasswordEdit()->setText(QStringLiteral("abc123"));
        dlg.OnConfirm();
        const auto f = Peer().waitForFrame(kCheckTradePwd_13731);
        ASSERT_TRUE(f) << c.threshold;
        const auto req = Sent(*f);
        // Presence is tested apart from content: the field is either absent or present and empty,
        // and reading smscode() alone gives an empty text for both.
        EXPECT_EQ(req.has_smscode(), c.present) << c.threshold;
        EXPECT_TRUE(req.smscode().empty());
        dlg.reject();
    }
}

TEST_F(TradePwd, ACheckCarriesTheWholeSessionIdOrIsNotSent)
{
    // The test customer again afterwards, whatever happens here.
    struct SessionGuard {
        // A destructor runs even when an ASSERT leaves the test early, so later tests get the
        // expected customer id back.
        ~SessionGuard() { App().m_loginResponse.set_custid("1042"); }
    } guard;
    CTradePwdDlg dlg;
    Open(dlg);
    CCustSettingPwd identity;
    identity.show();
    OtherAsker asker;
    std::size_t reportedSent = 0;
    // Three separate places send the same request code; each must apply the rule about the session
    // id by itself.
    const struct {
        const char* what;
        std::function<void()> check;
    } cases[] = {
        { "the transfer-password dialog",
            [&] {
                dlg.PasswordEdit()->setText(QStringLiteral("abc123"));
                dlg.OnConfirm();
            } },
        { "the identity check",
            [&] {
                identity.PasswordEdit()->setText(QStringLiteral("abc123"));
                QTest::mouseClick(identity.OkButton(), Qt::LeftButton);
            } },
        { "a setting dialog's check",
            [&] { reportedSent += ServiceRequests::SendPasswordCheck(&asker, QStringLiteral("abc123")); } },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Empties the waiting list so that the count after each case covers only the checks of
        // that case.
        TradePasswordCheck::Reset();
        ExpectOnlyWholeSessionIdsSent(Peer(), kCheckTradePwd_13731, c.check, CustIdIn<pb::CheckTradePwdMsg_Request>);
        // A check that did not go out waits for no verdict, which would be another's.
        EXPECT_EQ(TradePasswordCheck::Pending(kCheckTradePwd_13731), SentCount());
    }
    // SendPasswordCheck reports whether it sent, and the sum of its true results must match the
    // number of requests that should have gone out.
    EXPECT_EQ(reportedSent, SentCount());
    EXPECT_TRUE(answers.Boxes().empty());
}

TEST_F(TradePwd, OnlyTheAskersOwnVerdictReachesIt)
{
    OtherAsker other;
    other.show();
    OtherAsker closedAsker;
    closedAsker.show();
    TradePasswordCheck::Request req;
    req.set_custid(1042);
    req.set_tradepwd("X");
    // Three checks go out under one code: this window's, the closed one's and the dialog's. The
    // pushed verdicts name no asker, so order is the only thing that can match them, and the order
    // of these calls decides the rest of the test.
    ASSERT_TRUE(TradePasswordCheck::Send(&other, req));
    ASSERT_TRUE(TradePasswordCheck::Send(&closedAsker, req));
    // Hiding must not remove its place in the queue; otherwise the second verdict would go to the
    // dialog.
    closedAsker.hide(); // its dialog ended before the verdict came
    CTradePwdDlg dlg;
    Open(dlg);
    dlg.PasswordEdit()->setText(QStringLiteral("abc123"));
    dlg.OnConfirm();
    // Waits until three requests have arrived, so all the checks are out before the first verdict
    // is pushed.
    ASSERT_TRUE(Peer().waitForFrame(kCheckTradePwd_13731, std::chrono::seconds(5), 3));

    // The notice the server sends unasked is no verdict.
    pb::CustOpenSrvMsg_Response notice;
    notice.set_srvcode("108");
    // If this notice used up a place in the queue, each later verdict would reach the wrong asker.
    ASSERT_TRUE(Peer().push(kCustOpenSrv_13049, notice.SerializeAsString()));
    // The first verdict is the other window's, the second the closed one's.
    ASSERT_TRUE(Peer().push(kCheckTradePwd_13731, Verdict(0)));
    ASSERT_TRUE(PumpUntil([&] { return !other.got.empty(); }));
    EXPECT_EQ(other.got, std::vector<int> { WM_APP_REPLY_OK });
    ASSERT_TRUE(Peer().push(kCheckTradePwd_13731, Verdict(1)));
    // Two checks were waiting and one is left: the verdict for the closed window was used up
    // although nobody received it.
    ASSERT_TRUE(PumpUntil([] { return TradePasswordCheck::Pending(kCheckTradePwd_13731) == 1; }));
    Pump(50);
    EXPECT_TRUE(closedAsker.got.empty());
    EXPECT_TRUE(dlg.isVisible());
    EXPECT_EQ(dlg.m_bChecked, 0);
    EXPECT_TRUE(answers.Boxes().empty());

    // A verdict of the other code is not this dialog's either.
    ASSERT_TRUE(Peer().push(kCheckTradePwd_13820, Verdict(0)));
    Pump(50);
    EXPECT_TRUE(dlg.isVisible());

    // The third verdict under this code finally belongs to the dialog.
    ASSERT_TRUE(Peer().push(kCheckTradePwd_13731, Verdict(0)));
    ASSERT_TRUE(PumpUntil([&] { return !dlg.isVisible(); }));
    EXPECT_EQ(dlg.result(), CTradePwdDlg::IDOK);
    EXPECT_EQ(dlg.m_bChecked, 1);
    // The first window still has its single verdict and did not see the later ones.
    EXPECT_EQ(other.got.size(), 1u);
}

TEST_F(TradePwd, AVerdictForAnEarlierRunDoesNotEndTheNextOne)
{
    CTradePwdDlg dlg;
    Open(dlg);
    dlg.PasswordEdit()->setText(QStringLiteral("abc123"));
    dlg.OnConfirm();
    ASSERT_TRUE(Peer().waitForFrame(kCheckTradePwd_13731));
    // Closes the dialog while its check is still unanswered.
    QTest::mouseClick(dlg.CloseButton(), Qt::LeftButton);
    EXPECT_EQ(dlg.result(), CTradePwdDlg::IDCANCEL);
    // The same object is opened again, so comparing the window's address alone could not tell the
    // old run from the new one.
    Open(dlg); // the owner runs it again
    ASSERT_TRUE(Peer().push(kCheckTradePwd_13731, Verdict(0)));
    // A count of 0 proves that the late verdict was handled, so the dialog staying open is not
    // just a matter of timing.
    ASSERT_TRUE(PumpUntil([] { return TradePasswordCheck::Pending(kCheckTradePwd_13731) == 0; }));
    Pump(50);
    EXPECT_TRUE(dlg.isVisible());
    EXPECT_EQ(dlg.m_bChecked, 0);
    dlg.reject();
}

TEST_F(TradePwd, AnOwnerMayShowTheServersTextAndItStaysPlain)
{
    AnswerChecks();
    CTradePwdDlg dlg;
    // Replaces the fixed wrong-password message seen in the earlier test with text taken from the
    // server's reply.
    dlg.SetRefusalText(&TradePasswordCheck::ServerRefusalText);
    Open(dlg, 8);
    dlg.PasswordEdit()->setText(QStringLiteral("nope"));
    dlg.OnConfirm();
    // The tags must appear as typed characters: text from the server is not interpreted as rich
    // text.
    ASSERT_TRUE(answers.Shown(QStringLiteral("密码错误<b>3</b>次")));
    EXPECT_TRUE(dlg.isVisible());
    dlg.reject();
}

TEST_F(TradePwd, CheckErrorsClearTheirField)
{
    CTradePwdDlg dlg;
    Open(dlg);
    dlg.PasswordEdit()->setText(QStringLiteral("abc"));
    dlg.SmsEdit()->setText(QStringLiteral("1234"));
    dlg.m_strPassword = QStringLiteral("X");
    // An SMS error clears only the SMS field; the typed password and the stored digest remain.
    dlg.ShowCheckError(QStringLiteral("短信验证码错误或超时！"), CTradePwdDlg::kFieldSmsCode);
    EXPECT_TRUE(dlg.SmsEdit()->text().isEmpty());
    EXPECT_EQ(dlg.PasswordEdit()->text(), QStringLiteral("abc"));
    EXPECT_EQ(dlg.m_strPassword, QStringLiteral("X"));
    // A password error clears the digest along with the field, so an earlier value cannot be used
    // after a refusal.
    dlg.ShowCheckError(QStringLiteral("输入的转让密码有误，请重新输入。"), CTradePwdDlg::kFieldPassword);
    EXPECT_TRUE(dlg.PasswordEdit()->text().isEmpty());
    EXPECT_TRUE(dlg.m_strPassword.isEmpty());
    ASSERT_EQ(MessageBoxHook::Records().size(), 2u);
    EXPECT_EQ(MessageBoxHook::Records()[0].title, QStringLiteral("提示"));
    dlg.reject();
}

TEST_F(TradePwd, BranchNamesWrapAtTheWidthAndAlwaysEnd)
{
    const QFontMetrics fm(SkinFont(15));
    const QString name = QStringLiteral("中国工商银行股份有限公司北京市分行营业部朝阳门外大街第二支行");
    const QStringList lines = CTradePwdDlg::WrapToWidth(name, fm, 300);
    // At least two lines are required, or the name would fit and the wrapping would not be tested.
    ASSERT_GE(lines.size(), 2);
    // Joining the lines must give back the name exactly, so no character is lost, repeated or
    // replaced by a space at a break.
    EXPECT_EQ(lines.join(QString()), name);
    for (const QString& l : lines)
        EXPECT_LE(fm.horizontalAdvance(l), 300);
    EXPECT_EQ(CTradePwdDlg::WrapToWidth(QStringLiteral("短名"), fm, 300), QStringList { QStringLiteral("短名") });
    // Narrower than one character: one character a line instead of never ending.
    EXPECT_EQ(CTradePwdDlg::WrapToWidth(QStringLiteral("银行"), fm, 3),
        (QStringList { QStringLiteral("银"), QStringLiteral("行") }));
    EXPECT_TRUE(CTradePwdDlg::WrapToWidth(QString(), fm, 300).isEmpty());
}

TEST_F(TradePwd, LayoutsTakeTheirPictureSizeAndPlaceTheControls)
{
    // Positions are written as the picture's size minus offsets. For layout 7 the edit is at 610 -
    // 180 - 168 = 262 and 560 - 26 - 168 = 366. OK and Cancel stand 300 - 180 = 120 apart in
    // layouts 7 and 8, and 350 - 210 = 140 in layout 10.
    const struct {
        int layout;
        QSize size;
        QPoint edit, ok, cancel;
    } cases[] = {
        { 7, { 610, 560 }, { 610 - 180 - 168, 560 - 26 - 168 }, { 610 - 99 - 300, 560 - 35 - 105 },
            { 610 - 99 - 180, 560 - 35 - 105 } },
        { 8, { 610, 583 }, { 610 - 180 - 178, 583 - 26 - 178 }, { 610 - 99 - 300, 583 - 35 - 125 },
            { 610 - 99 - 180, 583 - 35 - 125 } },
        { 10, { 610, 493 }, { 610 - 180 - 170, 493 - 26 - 173 }, { 610 - 99 - 350, 493 - 35 - 130 },
            { 610 - 99 - 210, 493 - 35 - 130 } },
    };
    for (const auto& c : cases) {
        CTradePwdDlg dlg;
        Open(dlg, c.layout);
        EXPECT_EQ(dlg.size(), c.size) << c.layout;
        EXPECT_EQ(dlg.PasswordEdit()->pos(), c.edit) << c.layout;
        EXPECT_EQ(dlg.OkButton()->pos(), c.ok) << c.layout;
        EXPECT_EQ(dlg.CancelButton()->pos(), c.cancel) << c.layout;
        EXPECT_TRUE(dlg.PaintsSummary());
        EXPECT_FALSE(dlg.MessageLabel()->isVisible());
        EXPECT_EQ(dlg.windowTitle(), QStringLiteral("债权债务抵销合同确认"));
        EXPECT_EQ(dlg.PasswordEdit()->accessibleName(), QStringLiteral("转让密码"));
        dlg.reject();
    }
    // Labels of layout 10 move with the screen width.
    CTradePwdDlg dlg;
    Open(dlg, 10);
    EXPECT_EQ(dlg.OffsetLabelX(), dlg.PasswordEdit()->x() - 90);
    // Doubling the width from 1440 to 2880 doubles the distance from 90 to 180. The dialog is
    // already open, so the position has to be worked out when asked for and not stored by
    // InitDialog.
    SetSkinScreenSize(QSize(2880, 1800));
    EXPECT_EQ(dlg.OffsetLabelX(), dlg.PasswordEdit()->x() - 180);
    dlg.reject();
}

TEST_F(TradePwd, Layout10ScreenshotAt1440)
{
    CTradePwdDlg dlg;
    Open(dlg, 10);
    Pump(30);
    const QImage shot = dlg.grab().toImage();
    ASSERT_TRUE(shot.save(qvtest::ShotPath(QStringLiteral("security_tradepwd_layout10"))));
    // The scans below use widget coordinates as pixel coordinates, which holds only when the
    // picture has exactly the dialog's size.
    EXPECT_EQ(shot.size(), QSize(610, 493));
    // The amount "1,234,567.80" in orange at the edit's x on the amount row, nothing
    // of it left of the edit; the labels end before it.
    const int x0 = dlg.PasswordEdit()->x();
    // Counts pixels in rows 225 to 244 with strong red, medium green and little blue; each true
    // comparison adds 1. Ranges are used because smoothed text has blended edges.
    auto orangeIn = [&](int left, int right) {
        int n = 0;
        for (int y = 225; y < 245; ++y)
            for (int x = left; x < right; ++x) {
                const QColor c = shot.pixelColor(x, y);
                n += c.red() > 200 && c.green() > 60 && c.green() < 150 && c.blue() < 80;
            }
        return n;
    };
    EXPECT_GT(orangeIn(x0, x0 + 120), 20);
    EXPECT_EQ(orangeIn(0, x0), 0);
    // Counts mid-tone pixels in rows 190 to 274 whose red and green differ by less than 8; darker
    // and lighter pixels are left out.
    auto greyIn = [&](int left, int right) {
        int n = 0;
        for (int y = 190; y < 275; ++y)
            for (int x = left; x < right; ++x) {
                const QColor c = shot.pixelColor(x, y);
                n += std::abs(c.red() - c.green()) < 8 && c.red() > 120 && c.red() < 200;
            }
        return n;
    };
    EXPECT_GT(greyIn(x0 - 90, x0), 50) << "labels 90 px left of the edit";
    // The edit is at x 610 - 180 - 170 = 260, so the labels start at 170 and columns 0 to 169 must
    // hold no grey text.
    EXPECT_EQ(greyIn(0, x0 - 90), 0);
    dlg.reject();
}

TEST_F(TradePwd, ScreenshotsOfTheOtherLayouts)
{
    {
        // Set up by hand instead of through Open, because these layouts show bank account data and
        // Open fills in the contract data of layout 10.
        CTradePwdDlg dlg;
        dlg.m_nLayout = 7;
        dlg.m_strCaption = QStringLiteral("绑定代扣账户");
        dlg.SetBankAccountInfo(QStringLiteral("北京某某贸易有限公司"), QStringLiteral("6222 0200 1234 5678 901"),
            QStringLiteral("中国工商银行"), QStringLiteral("北京市 朝阳区"),
            QStringLiteral("中国工商银行股份有限公司北京市分行营业部朝阳门外大街第二支行"), QString());
        dlg.InitDialog();
        dlg.show();
        Pump(30);
        ASSERT_TRUE(dlg.grab().save(qvtest::ShotPath(QStringLiteral("security_tradepwd_layout7"))));
        dlg.reject();
    }
    {
        CTradePwdDlg dlg;
        dlg.m_nLayout = 8;
        dlg.m_strCaption = QStringLiteral("代扣账户");
        dlg.SetBankAccountInfo(QStringLiteral("张三"), QStringLiteral("6228 4800 0000 1234"),
            QStringLiteral("中国农业银行"), QStringLiteral("上海市 浦东新区"), QStringLiteral("陆家嘴支行"),
            QStringLiteral("是"));
        dlg.InitDialog();
        dlg.show();
        Pump(30);
        ASSERT_TRUE(dlg.grab().save(qvtest::ShotPath(QStringLiteral("security_tradepwd_layout8"))));
        dlg.reject();
    }
    {
        // No layout is chosen here, so the default applies: a smaller dialog with a message in
        // place of the painted summary.
        CTradePwdDlg dlg;
        dlg.m_strCaption = QStringLiteral("转让密码确认");
        dlg.m_strMessage
            = QStringLiteral("您正在解除银行卡（尾号1234）的绑定，请输入转让密码确认本次操作。<b>不是标记</b>");
        dlg.InitDialog();
        dlg.show();
        Pump(30);
        EXPECT_TRUE(dlg.MessageLabel()->isVisible());
        // The message contains tags that must stay visible as text, so the label may not detect
        // rich text by itself.
        EXPECT_EQ(dlg.MessageLabel()->textFormat(), Qt::PlainText);
        EXPECT_EQ(dlg.size(), QSize(420, 245));
        ASSERT_TRUE(dlg.grab().save(qvtest::ShotPath(QStringLiteral("security_tradepwd_layout0"))));
        dlg.reject();
    }
}

TEST_F(TradePwd, ALinkDropForgetsTheChecksOfTheOldLink)
{
    OtherAsker before;
    before.show();
    TradePasswordCheck::Request req;
    req.set_custid(1042);
    req.set_tradepwd("X");
    // One check waits under each code, so the test can see that a lost link clears both queues.
    ASSERT_TRUE(TradePasswordCheck::Send(&before, req));
    ASSERT_TRUE(TradePasswordCheck::Send(&before, req, kCheckTradePwd_13820));
    ASSERT_TRUE(Peer().waitForFrame(kCheckTradePwd_13820));
    // The file connection going down changes nothing.
    TradePasswordCheck::OnLinkDown(kConnFile);
    EXPECT_EQ(TradePasswordCheck::Pending(kCheckTradePwd_13731), 1u);
    // Only the notification is made by hand; the connection itself stays up, so the push further
    // down still arrives.
    TradePasswordCheck::OnLinkDown(kConnBusiness);
    EXPECT_EQ(TradePasswordCheck::Pending(kCheckTradePwd_13731), 0u);
    EXPECT_EQ(TradePasswordCheck::Pending(kCheckTradePwd_13820), 0u);

    // The verdict on the new link is the check asked on it.
    OtherAsker after;
    after.show();
    ASSERT_TRUE(TradePasswordCheck::Send(&after, req));
    // If the old check had survived the drop, this verdict would go to the first window and the
    // second would wait in vain.
    ASSERT_TRUE(Peer().push(kCheckTradePwd_13731, Verdict(1)));
    ASSERT_TRUE(PumpUntil([&] { return !after.got.empty(); }));
    // A refusal reaches the asker as its own message id, unlike the accepting verdict in the
    // earlier test.
    EXPECT_EQ(after.got, std::vector<int> { WM_APP_REPLY_FAILED });
    EXPECT_TRUE(before.got.empty());
}

} // namespace tradepwddlgtest
