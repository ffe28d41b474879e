// The identity check ("身份验证"), the certificate-verified transfer setting with its
// signature checked by openssl, the shared signing sequence's boxes, and the SMS code.
#include "SecurityTestSupport.h"
#include "SignTestSupport.h"

#include "security/CCustSettingCFCADlg.h"
#include "security/CCustSettingPwd.h"
#include "security/SignWithCertificate.h"
#include "security/SmsCodeButton.h"
#include "security/TradeSmsCode.h"

#include "CustLogin.pb.h"
#include "MyTradeInfo.pb.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTest>

namespace identitydlgtest {

using namespace sectest;
namespace pb = com::quorvel::tc::common::buff;

namespace {

// Runs the password dialog, the certificate setting dialog, the signing sequence, the countdown
// button and the SMS code request against a test peer that records frames and sends prepared
// replies. The fixture builds one signing identity for the suite and clears the peer and the
// certificate settings before each test. A test picks a signing back end through those settings,
// puts the passphrase or PIN into answers, confirms in a dialog, and then reads the frame that
// reached the peer. Signed requests are checked over their raw GBK bytes, and refusals by the
// exact boxes shown and by the absence of a frame.
const QString kInsert = QStringLiteral("请将您的CFCA证书(USBKey)插入到电脑上");
const QString kNotInstalled = QStringLiteral("系统检测到您的电脑还未安装CFCA组件，不安装将无法正常使用。");

// Serializes a reply that carries just a result code. In the password test 0 leads to
// passwordAccepted and 1 to the wrong-password box.
std::string IdentityVerdict(int code)
{
    pb::CheckTradePwdMsg_Response r;
    r.mutable_responsemsg()->set_rescode(static_cast<unsigned>(code));
    return r.SerializeAsString();
}

// The identity is shared by the suite, while answers belongs to one test. SetUp does not restore
// m_strCfcaParam or SOFTHSM2_CONF, so a test that changes either of them has to put it back
// itself.
class Identity : public ::testing::Test {
protected:
    static void SetUpTestSuite() { id = new signtest::Identity; }
    static void TearDownTestSuite()
    {
        delete id;
        id = nullptr;
    }
    void SetUp() override
    {
        // Frames and replies are kept by the shared peer, so anything left from an earlier test
        // could satisfy a wait or spoil a count in this one.
        Peer().clearReplies();
        Peer().clearFrames();
        TradePasswordCheck::Reset();
        App().Ui().cfcaBackendUsable = nullptr;
        SetCfcaSettings({});
    }
    void TearDown() override
    {
        // The settings go back to empty first, and the short pump then lets events queued by the
        // test run before the next test starts.
        SetCfcaSettings({});
        Pump(5);
    }
    // The settings name only the file. The passphrase is asked for while signing, so a test that
    // wants a signature must also set answers.answer.
    static void UseP12() { SetCfcaSettings({ { "Backend", "pkcs12" }, { "Pkcs12File", id->p12 } }); }
    // Waits for a frame with this code and parses it. If none comes, the failure is recorded and
    // an empty request is returned, so the caller's field checks still run without touching a
    // missing frame.
    static pb::CustOpenSrvMsg_Request SentSetting(std::uint32_t code)
    {
        pb::CustOpenSrvMsg_Request req;
        const auto f = Peer().waitForFrame(code);
        EXPECT_TRUE(f) << code;
        if (f) {
            EXPECT_TRUE(req.ParseFromString(f->payload));
        }
        return req;
    }
    // Checks what the signed requests have in common. The signed text is a timestamp directly
    // followed by the setting, as in "2024-01-02 03:04:05关闭CFCA证书验证转让", and the anchors allow
    // nothing before or after it.
    static void ExpectSignedSetting(const pb::CustOpenSrvMsg_Request& req, const QString& setting)
    {
        const QString msg = FromGbk(req.msg());
        EXPECT_TRUE(QRegularExpression(QStringLiteral("^\\d{4}-\\d\\d-\\d\\d \\d\\d:\\d\\d:\\d\\d")
            + QRegularExpression::escape(setting) + QStringLiteral("$"))
                        .match(msg)
                        .hasMatch())
            << msg.toStdString();
        // The name constant is UTF-8 and the field is GBK, so both are turned into QString before
        // they are compared.
        EXPECT_NE(FromGbk(req.cfcadn()).indexOf(QStringLiteral("CN=") + QString::fromUtf8(signtest::kCustomerCn)), -1)
            << req.cfcadn();
        QString out;
        // The signature is verified over the bytes of msg as they were sent, not over the decoded
        // text, because a signature holds only for the exact bytes.
        EXPECT_TRUE(id->VerifyCms(req.signedmsg(), req.msg(), &out)) << out.toStdString();
        EXPECT_EQ(req.custid(), "1042");
        EXPECT_EQ(FromGbk(req.createuser()), QStringLiteral("张三"));
        EXPECT_EQ(req.modifyuser(), req.createuser());
        // Switching on and switching off both carry the 108 and 2 given to SetService. The frame
        // code, 13047 or 13048, and srvparam tell the two apart.
        EXPECT_EQ(req.srvcode(), "108");
        EXPECT_EQ(req.opertype(), 2u);
    }
    // The inline definition avoids a separate one outside the class. SetUpTestSuite creates the
    // object and TearDownTestSuite deletes it, so tests only borrow it.
    static inline signtest::Identity* id = nullptr;
    Answers answers;
};

} // namespace

TEST_F(Identity, PasswordCheckWithoutSmsCodeSignalsTheOwner)
{
    // The peer accepts a single digest, the one " abc123  " must produce further down. An
    // untrimmed text would give another digest and be refused.
    Peer().setReply(kCheckTradePwd_13731, [](const TestPeer::Frame& f) {
        pb::CheckTradePwdMsg_Request req;
        req.ParseFromString(f.payload);
        return TestPeer::Replies { { kCheckTradePwd_13731,
            IdentityVerdict(req.tradepwd() == "E99A18C428CB38D5F260853678922E03" ? 0 : 1) } };
    });
    App().m_loginResponse.set_tradeneedcaamount("0");
    CCustSettingPwd dlg;
    dlg.SetService(QStringLiteral("103"), 2);
    QSignalSpy accepted(&dlg, &CCustSettingPwd::passwordAccepted);
    dlg.show();
    EXPECT_EQ(dlg.PasswordEdit()->maxLength(), 25);

    // Blanks alone count as no input, so this stops at the local box before a request is made.
    dlg.PasswordEdit()->setText(QStringLiteral("    "));
    QTest::mouseClick(dlg.OkButton(), Qt::LeftButton);
    EXPECT_EQ(answers.Boxes(), std::vector<QString> { QStringLiteral("请输入转让密码！") });

    dlg.PasswordEdit()->setText(QStringLiteral("abc"));
    QTest::mouseClick(dlg.OkButton(), Qt::LeftButton);
    // The verdict comes back from the peer, so the test has to wait for the box. The refusal then
    // empties the edit and emits no signal.
    ASSERT_TRUE(answers.Shown(QStringLiteral("输入的转让密码有误，请重新输入。")));
    EXPECT_TRUE(dlg.PasswordEdit()->text().isEmpty());
    EXPECT_EQ(accepted.count(), 0);

    dlg.PasswordEdit()->setText(QStringLiteral(" abc123  "));
    QTest::mouseClick(dlg.OkButton(), Qt::LeftButton);
    ASSERT_TRUE(accepted.wait(5000));
    EXPECT_TRUE(dlg.isVisible()) << "the owner closes it once the change is confirmed";
    pb::CheckTradePwdMsg_Request req;
    // The refused attempt with "abc" also left a frame, so back() is needed to get the accepted
    // one.
    ASSERT_TRUE(req.ParseFromString(Peer().frames(kCheckTradePwd_13731).back().payload));
    EXPECT_FALSE(req.has_smscode());
    EXPECT_EQ(req.custid(), 1042u);

    // Acceptance only emits the signal. The opening request goes out when the owner calls
    // SendOpenRequest, and it takes its code and operation from SetService.
    dlg.SendOpenRequest();
    pb::CustOpenSrvMsg_Request open = SentSetting(kCustOpenSrv_13043);
    EXPECT_EQ(open.custid(), "1042");
    EXPECT_EQ(open.srvcode(), "103");
    EXPECT_EQ(open.opertype(), 2u);
    EXPECT_EQ(FromGbk(open.createuser()), QStringLiteral("张三"));
    EXPECT_EQ(open.modifyuser(), open.createuser());
    EXPECT_FALSE(open.has_msg());
    dlg.close();
    EXPECT_FALSE(dlg.isVisible());
    // QWidget::grab renders the widget itself, so the picture can be taken after the dialog has
    // closed.
    ASSERT_TRUE(dlg.grab().save(qvtest::ShotPath(QStringLiteral("security_identity_check"))));
}

TEST_F(Identity, CertificateSettingStartsFromTheCurrentAmount)
{
    // An empty or negative amount means off, while "0" means on for any amount at item 1. 30000 is
    // a valid threshold without a list entry, so the switch is on but the list stays at item 0.
    const struct {
        const char* amount;
        bool on;
        int item;
    } cases[] = {
        { "", false, 0 },
        { "-1", false, 0 },
        { "0", true, 1 },
        { "10000", true, 2 },
        { "50000", true, 4 },
        { "100000", true, 5 },
        { "30000", true, 0 },
    };
    for (const auto& c : cases) {
        CCustSettingCFCADlg dlg;
        // SetService hands over the amount that InitDialog then shows, so it has to come first.
        dlg.SetService(QStringLiteral("108"), 2, QString::fromLatin1(c.amount));
        dlg.InitDialog();
        EXPECT_EQ(dlg.Switch()->isChecked(), c.on) << c.amount;
        EXPECT_EQ(dlg.AmountList()->currentIndex(), c.item) << c.amount;
        EXPECT_EQ(dlg.AmountList()->count(), 6);
    }
    CCustSettingCFCADlg dlg;
    dlg.SetService(QStringLiteral("108"), 2, QStringLiteral("50000"));
    dlg.InitDialog();
    dlg.show();
    // Switching off disables the list and returns it to item 0. Switching on again only enables
    // it, so the old 50000 is not restored.
    dlg.Switch()->click();
    EXPECT_FALSE(dlg.Switch()->isChecked());
    EXPECT_FALSE(dlg.AmountList()->isEnabled());
    EXPECT_EQ(dlg.AmountList()->currentIndex(), 0);
    dlg.Switch()->click();
    EXPECT_TRUE(dlg.AmountList()->isEnabled());
    // In Qt setChecked does not emit clicked and setCurrentIndex does not emit activated. The test
    // therefore sets the list up by hand and emits activated itself, which must turn the switch
    // on.
    dlg.Switch()->setChecked(false);
    dlg.AmountList()->setEnabled(true);
    dlg.AmountList()->setCurrentIndex(3);
    emit dlg.AmountList()->activated(3);
    EXPECT_TRUE(dlg.Switch()->isChecked());
    ASSERT_TRUE(dlg.grab().save(qvtest::ShotPath(QStringLiteral("security_cfca_setting"))));
}

TEST_F(Identity, SwitchingOnWithoutAnAmountAsksForOneAndSendsNothing)
{
    UseP12();
    CCustSettingCFCADlg dlg;
    dlg.SetService(QStringLiteral("108"), 2, QStringLiteral("-1"));
    dlg.InitDialog();
    // The back end is usable here, so only the missing amount can stop the confirmation. The empty
    // question list shows that it stops before signing begins.
    dlg.Switch()->setChecked(true);
    dlg.OnConfirm();
    EXPECT_EQ(answers.Boxes(), std::vector<QString> { QStringLiteral("请选择起点金额！") });
    EXPECT_TRUE(answers.questions.empty());
    // Gives a frame sent by mistake time to arrive before the counts are read.
    Pump(50);
    EXPECT_EQ(Peer().frameCount(kCustOpenSrv_13047) + Peer().frameCount(kCustOpenSrv_13048), 0u);
}

TEST_F(Identity, AnyAmountIsSignedFromTheFileAndVerifies)
{
    UseP12();
    answers.answer = QString::fromLatin1(signtest::kPassphrase);
    CCustSettingCFCADlg dlg;
    dlg.SetService(QStringLiteral("108"), 2, QStringLiteral("-1"));
    dlg.InitDialog();
    dlg.show();
    // Item 1 is the any-amount entry. It becomes srvparam "0" and the words 任意金额 in the signed
    // text.
    dlg.AmountList()->setCurrentIndex(1);
    emit dlg.AmountList()->activated(1);
    QTest::mouseClick(dlg.OkButton(), Qt::LeftButton);
    const auto req = SentSetting(kCustOpenSrv_13047);
    EXPECT_EQ(req.srvparam(), "0");
    ExpectSignedSetting(req, QStringLiteral("开启CFCA证书验证转让,起点金额：任意金额"));
    EXPECT_EQ(answers.questions.size(), 1u) << "the passphrase is asked once";
    EXPECT_TRUE(answers.Boxes().empty());
    EXPECT_TRUE(dlg.isVisible()) << "open until its owner closes it";
}

TEST_F(Identity, SwitchingOffIsSignedOnTheTokenAndVerifies)
{
    QString why;
    // The token must exist before the settings point at the module, because the dialog signs with
    // a key found on it.
    ASSERT_TRUE(id->SetUpToken(&why)) << why.toStdString();
    SetCfcaSettings({ { "Pkcs11Module", QString::fromLatin1(signtest::kSoftHsmModule) } });
    answers.answer = QString::fromLatin1(signtest::kPin);
    CCustSettingCFCADlg dlg;
    dlg.SetService(QStringLiteral("108"), 2, QStringLiteral("20000"));
    dlg.InitDialog();
    dlg.show();
    dlg.Switch()->click();
    // If the switch were still on, the confirmation would not be the switching off that the wait
    // for 13048 expects, so the test stops here.
    ASSERT_FALSE(dlg.Switch()->isChecked());
    dlg.OnConfirm();
    const auto req = SentSetting(kCustOpenSrv_13048);
    EXPECT_EQ(req.srvparam(), "-1");
    ExpectSignedSetting(req, QStringLiteral("关闭CFCA证书验证转让"));
    ASSERT_EQ(answers.questions.size(), 1u);
    EXPECT_NE(answers.questions[0].indexOf(QStringLiteral("PIN")), -1);

    // A wrong PIN or a cancelled question: no box, nothing sent, not asked again.
    for (std::optional<QString> answer :
        { std::optional<QString>(QStringLiteral("999999")), std::optional<QString>() }) {
        // The successful change above left a 13048 frame and a question, and both must go before
        // the counts below mean anything.
        Peer().clearFrames();
        answers.questions.clear();
        answers.answer = answer;
        dlg.OnConfirm();
        Pump(50);
        EXPECT_EQ(answers.questions.size(), 1u);
        EXPECT_TRUE(answers.Boxes().empty());
        EXPECT_EQ(Peer().frameCount(kCustOpenSrv_13048), 0u);
    }
}

TEST_F(Identity, UnusableBackEndOrMissingKeyShowsTheBoxesAndSendsNothing)
{
    // The module does not load: the component check says so, nothing else happens.
    SetCfcaSettings({ { "Pkcs11Module", QStringLiteral("/nonexistent/libpkcs11.so") } });
    // The check shows its own box, so the records are cleared before the same box is expected from
    // the dialog.
    EXPECT_EQ(App().CheckCfcaComponents(), 0);
    MessageBoxHook::Clear();
    CCustSettingCFCADlg dlg;
    dlg.SetService(QStringLiteral("108"), 2, QStringLiteral("0"));
    dlg.InitDialog();
    // The dialog runs the component check before it signs, so a missing back end gives this one
    // box and not the message about inserting the key.
    dlg.OnConfirm();
    EXPECT_EQ(answers.Boxes(), std::vector<QString> { kNotInstalled });

    // Without the component check: the component box, then the caller's message.
    MessageBoxHook::Clear();
    SignPrompts prompts;
    prompts.certMessage = kInsert + QStringLiteral("！");
    prompts.certIcon = QMessageBox::Information;
    // A direct call skips the component check. The sequence then shows its own warning first and
    // the caller's message second, the latter with the icon from prompts.
    EXPECT_FALSE(SignWithCertificate(Utf8ToGbk("转让"), prompts));
    ASSERT_EQ(answers.Boxes(), (std::vector<QString> { QStringLiteral("请安装CFCA TOOL组件！"), prompts.certMessage }));
    EXPECT_EQ(MessageBoxHook::Records()[0].icon, QMessageBox::Warning);
    EXPECT_EQ(MessageBoxHook::Records()[1].icon, QMessageBox::Information);

    // The module loads but no key is plugged in: the check passes, the caller's message.
    QTemporaryDir empty;
    // The configuration points SoftHSM at a directory without tokens, so the module loads but
    // finds no key. SoftHSM locates this file through SOFTHSM2_CONF, so the variable is changed
    // before the module is used again.
    const QString conf = empty.filePath(QStringLiteral("softhsm2.conf"));
    signtest::Identity::WriteFile(
        conf, QStringLiteral("directories.tokendir = %1\nlog.level = ERROR\n").arg(empty.path()).toUtf8());
    const QByteArray oldConf = qgetenv("SOFTHSM2_CONF");
    qputenv("SOFTHSM2_CONF", conf.toLocal8Bit());
    SetCfcaSettings({ { "Pkcs11Module", QString::fromLatin1(signtest::kSoftHsmModule) } });
    MessageBoxHook::Clear();
    EXPECT_EQ(App().CheckCfcaComponents(), 1);
    EXPECT_TRUE(answers.Boxes().empty());
    // This dialog was created while the module could not be loaded. It now gets as far as looking
    // for a key, so the back end is looked up on confirmation and not kept from InitDialog.
    dlg.OnConfirm();
    EXPECT_EQ(answers.Boxes(), std::vector<QString> { kInsert });
    EXPECT_TRUE(answers.questions.empty());
    // Token signing elsewhere in the process reads the same variable and would otherwise find the
    // empty directory.
    qputenv("SOFTHSM2_CONF", oldConf);
    Pump(50);
    EXPECT_EQ(Peer().frameCount(kCustOpenSrv_13047), 0u);

    // A failed signature with a failure text: that text, nothing else.
    UseP12();
    MessageBoxHook::Clear();
    // With a wrong passphrase the key file yields no certificate, so certMessage appears even
    // though failText is set.
    answers.answer = QStringLiteral("wrong");
    prompts.failText = QStringLiteral("签名失败！确定CFCA证书是否可用");
    EXPECT_FALSE(SignWithCertificate(Utf8ToGbk("转让"), prompts));
    EXPECT_EQ(answers.Boxes(), std::vector<QString> { prompts.certMessage }) << "a wrong passphrase finds nothing";
}

TEST_F(Identity, SignedTextCarriesTheBytesGivenAndTheSignatureOverThem)
{
    UseP12();
    answers.answer = QString::fromLatin1(signtest::kPassphrase);
    const std::string gbk = Utf8ToGbk("2024-01-02 03:04:05抵销确认：同意");
    SignPrompts prompts;
    prompts.certMessage = kInsert;
    const auto sig = SignWithCertificate(gbk, prompts);
    ASSERT_TRUE(sig);
    // The text comes back byte for byte in GBK, so a caller can send it together with the
    // signature made over it.
    EXPECT_EQ(sig->text, gbk);
    QString out;
    EXPECT_TRUE(id->VerifyCms(sig->signature, gbk, &out)) << out.toStdString();
    EXPECT_NE(FromGbk(sig->certificate).indexOf(QString::fromUtf8(signtest::kCustomerCn)), -1);

    // A filter from the server list that matches nothing: the caller's message.
    App().m_strCfcaParam = QStringLiteral("CN=somebody else");
    EXPECT_FALSE(SignWithCertificate(gbk, prompts));
    EXPECT_EQ(answers.Boxes(), std::vector<QString> { kInsert });
    App().m_strCfcaParam.clear();
}

TEST_F(Identity, SmsCodeButtonCountsDownInBothStyles)
{
    SmsCodeButton verify(QStringLiteral("免费获取"));
    verify.Start();
    EXPECT_FALSE(verify.isEnabled());
    EXPECT_EQ(verify.text(), QStringLiteral("100秒后重新获取校验码"));
    // The ticks are made by hand. No event loop runs between these calls, so the button's own
    // timer cannot add one.
    verify.OnTick();
    EXPECT_EQ(verify.text(), QStringLiteral("99秒后重新获取校验码"));
    // One tick and 98 more make 99, and 100 less 99 leaves 1.
    for (int i = 0; i < 98; ++i)
        verify.OnTick();
    EXPECT_EQ(verify.text(), QStringLiteral("1秒后重新获取校验码"));
    EXPECT_TRUE(verify.IsCounting());
    verify.OnTick(); // 100 seconds after the request
    EXPECT_EQ(verify.text(), QStringLiteral("重新获取"));
    EXPECT_TRUE(verify.isEnabled());
    EXPECT_FALSE(verify.IsCounting());
    EXPECT_EQ(verify.accessibleName(), QStringLiteral("重新获取"));

    SmsCodeButton pay(QStringLiteral("获取验证码"), nullptr, SmsCodeButton::Payment());
    // This style disables the button at once but keeps its text until the first tick, which shows
    // 30. The end therefore comes at tick 31 and not at tick 30.
    pay.Start();
    EXPECT_EQ(pay.text(), QStringLiteral("获取验证码"));
    EXPECT_FALSE(pay.isEnabled());
    pay.OnTick();
    EXPECT_EQ(pay.text(), QStringLiteral("30秒后重新获取验证码"));
    for (int i = 0; i < 29; ++i)
        pay.OnTick();
    EXPECT_EQ(pay.text(), QStringLiteral("1秒后重新获取验证码"));
    pay.OnTick(); // 31 seconds after the request
    EXPECT_EQ(pay.text(), QStringLiteral("重新获取"));
    EXPECT_TRUE(pay.isEnabled());

    // The real timer drives it.
    SmsCodeButton quick(QStringLiteral("免费获取"), nullptr, { 2, QStringLiteral("%1秒"), true });
    // With ticks this short the two-step countdown ends far inside the 2000 limit of the wait.
    quick.SetTickInterval(10);
    quick.Start();
    EXPECT_TRUE(PumpUntil([&] { return quick.isEnabled(); }, 2000));
    EXPECT_EQ(quick.text(), QStringLiteral("重新获取"));
}

TEST_F(Identity, TradeSmsCodeCarriesTheSessionAndTheCallersFields)
{
    // Only three fields are filled in here. The customer, mobile and organisation values checked
    // below come from the session.
    TradeSmsFields f;
    f.amount = QStringLiteral("1000.00");
    f.claimCode = QStringLiteral("ZQ2024001");
    f.custName = QStringLiteral("李四");
    ASSERT_TRUE(SendTradeSmsCode(f));
    auto frame = Peer().waitForFrame(kTradeSmsCode_13507);
    ASSERT_TRUE(frame);
    pb::TradeSmsCodeMsg_Request req;
    ASSERT_TRUE(req.ParseFromString(frame->payload));
    EXPECT_EQ(req.custid(), "1042");
    EXPECT_EQ(req.mobile(), "13800138000");
    EXPECT_EQ(req.orgid(), "7");
    EXPECT_EQ(FromGbk(req.orgname()), QStringLiteral("平台机构"));
    EXPECT_EQ(req.recvcustno(), "C20190001");
    EXPECT_EQ(FromGbk(req.recvcustname()), QStringLiteral("张三"));
    EXPECT_EQ(req.crdamount(), "1000.00");
    EXPECT_EQ(req.crdcode(), "ZQ2024001");
    EXPECT_EQ(FromGbk(req.custname()), QStringLiteral("李四"));
    EXPECT_EQ(req.flag(), 3u);
    // Fields the caller left empty are absent from the request, not sent as empty strings.
    EXPECT_FALSE(req.has_price());
    EXPECT_FALSE(req.has_bankcard());

    // Without this the wait below could return the first request again.
    Peer().clearFrames();
    TradeSmsFields pay;
    pay.amount = QStringLiteral("500");
    pay.claimCode = QStringLiteral("ZQ9");
    pay.price = QStringLiteral("502.00");
    pay.bankCard = QStringLiteral("1234");
    ASSERT_TRUE(SendTradeSmsCode(pay));
    frame = Peer().waitForFrame(kTradeSmsCode_13507);
    ASSERT_TRUE(frame);
    // ParseFromString clears the message first, so the custname of the first request cannot linger
    // in the reused object.
    ASSERT_TRUE(req.ParseFromString(frame->payload));
    EXPECT_FALSE(req.has_custname());
    EXPECT_EQ(req.price(), "502.00");
    EXPECT_EQ(req.bankcard(), "1234");
}

} // namespace identitydlgtest
