// The setting dialogs on their own: the circulation-limit checks (one box, nothing sent),
// the password-free dialog's start and its wrong-password answer, and the exempt-range
// addition.
#include "SettingsTestSupport.h"

#include "app/CclaimdeskApp.h"
#include "platform/text/TextCodec.h"
#include "security/CCustSettingNoPwdTransDlg.h"
#include "security/CNetTransfeSingleDlg.h"
#include "security/CNoConfirmRecvAddDlg.h"
#include "security/TradePasswordCheck.h"
#include "ui/CXrNumericEdit.h"

#include "CustLogin.pb.h"
#include "MyTradeInfo.pb.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace settingdialogstest {

using namespace settingstest;
namespace pb = com::quorvel::tc::common::buff;

namespace {

// Every test starts with a reset session, no frames or replies left on the business peer, a reset
// password check and an empty box record, so counts and last texts belong to that test alone.
class SettingDialogs : public ::testing::Test {
protected:
    void SetUp() override
    {
        ResetSession();
        E().business->clearFrames();
        E().business->clearReplies();
        TradePasswordCheck::Reset();
        boxes = std::make_unique<BoxRecorder>();
    }
    void TearDown() override
    {
        E().business->clearReplies();
        boxes.reset();
    }
    // Counts the frames of the three request codes together, 13731 being the password check.
    // Events are pumped first, since a request sent by mistake would reach the peer only later and
    // a count taken at once would be zero regardless.
    static std::size_t ServiceRequests()
    {
        Pump(40);
        std::size_t n = 0;
        for (std::uint32_t code : { 13043u, 13044u, 13731u })
            n += E().business->frameCount(code);
        return n;
    }
    std::unique_ptr<BoxRecorder> boxes;
};

TEST_F(SettingDialogs, LimitChecksStopBeforeAnythingIsSent)
{
    const QString giving = QStringLiteral("单日转让限额应大于等于单笔转让限额！");
    const QString receiving = QStringLiteral("单日受让限额应大于等于单笔受让限额！");
    struct Case {
        int kind;
        QString paired, entered, message;
    };
    // Kinds 1 and 2 are the single and daily limits for giving, 3 and 4 the same for receiving.
    // The entered value is compared with its paired one in the direction the kind demands: 1000.01
    // as a single limit against a daily 1000 fails by one cent. Cases that pass the limit checks
    // stop at the missing password, which shows that the pair check let them through.
    const Case cases[] = {
        { 2, "2000", "1000", giving }, // daily below the single limit
        { 1, "1000", "2000", giving }, // single above the daily limit
        { 3, "1000", "1000.01", receiving }, { 4, "2000", "1999.99", receiving }, { 1, "", "0", "流转限额必须大于0！" },
        { 1, "1000", "1000", "请输入转让密码！" }, // equal limits pass the pair check
        { 2, "", "1", "请输入转让密码！" }, // no paired limit: no comparison
    };
    for (const Case& c : cases) {
        // The record is emptied for each case so that exactly one box can be demanded below.
        MessageBoxHook::Clear();
        CNetTransfeSingleDlg dlg;
        dlg.SetLimit(c.kind, 2, QStringLiteral("100"), c.paired);
        dlg.InitDialog();
        dlg.AmountEdit()->SetWindowText(c.entered);
        dlg.OkButton()->click();
        ASSERT_EQ(boxes->count(), 1u) << c.kind << " " << c.entered.toStdString();
        EXPECT_EQ(boxes->lastText(), c.message) << c.kind << " " << c.entered.toStdString();
        // The service code follows from the kind: 1 gives 109 and 4 gives 112.
        EXPECT_EQ(dlg.ServiceCode(), QString::number(108 + c.kind));
    }
    EXPECT_EQ(ServiceRequests(), 0u);
}

TEST_F(SettingDialogs, UncheckingALimitThatIsNotSetSendsNothing)
{
    CNetTransfeSingleDlg dlg;
    // With no amount set the switch starts off and the amount field disabled. Pressing OK then
    // changes nothing, so the dialog closes as accepted without asking for a password or sending a
    // request.
    dlg.SetLimit(3, 3, QString(), QString());
    dlg.InitDialog();
    EXPECT_EQ(dlg.findChild<QLabel*>(QStringLiteral("1140"))->text(), QStringLiteral("网上单笔受让限额"));
    EXPECT_FALSE(dlg.Switch()->isChecked());
    EXPECT_FALSE(dlg.AmountEdit()->isEnabled());
    dlg.OkButton()->click();
    EXPECT_EQ(dlg.result(), QDialog::Accepted);
    EXPECT_EQ(boxes->count(), 0u);
    EXPECT_EQ(ServiceRequests(), 0u);
}

TEST_F(SettingDialogs, PasswordFreeStartAndAWrongPassword)
{
    CCustSettingNoPwdTransDlg dlg;
    // The amount 3000 matches no entry, so the selection falls back to the first of the six while
    // the switch still starts on.
    dlg.SetService(QStringLiteral("106"), 3, QStringLiteral("3000")); // not among the amounts
    dlg.InitDialog();
    dlg.show();
    EXPECT_TRUE(dlg.Switch()->isChecked());
    EXPECT_EQ(dlg.AmountList()->currentIndex(), 0);
    EXPECT_EQ(dlg.AmountList()->count(), 6);
    EXPECT_EQ(dlg.AmountList()->itemText(3), QStringLiteral("2000元/笔"));
    // Unchecked, then an amount chosen: the switch is on again, the password stays read-only.
    dlg.Switch()->click();
    EXPECT_TRUE(dlg.PasswordEdit()->isReadOnly());
    // The test enables the list and calls the selection handler itself, so this step does not
    // depend on which signal the list emits.
    dlg.AmountList()->setEnabled(true);
    dlg.AmountList()->setCurrentIndex(1);
    dlg.OnAmountSelected();
    EXPECT_TRUE(dlg.Switch()->isChecked());
    EXPECT_TRUE(dlg.PasswordEdit()->isReadOnly());
    // Off and on again through the switch itself makes the password editable, which choosing an
    // amount did not do.
    dlg.Switch()->click();
    dlg.Switch()->click();
    EXPECT_FALSE(dlg.PasswordEdit()->isReadOnly());

    // A blank password is not checked; a wrong one is emptied with the fixed text.
    dlg.PasswordEdit()->setText(QStringLiteral("   "));
    dlg.OkButton()->click();
    EXPECT_EQ(boxes->lastText(), QStringLiteral("请输入转让密码！"));
    pb::CheckTradePwdMsg_Response wrong;
    wrong.mutable_responsemsg()->set_rescode(1);
    wrong.mutable_responsemsg()->set_resmsg(Utf8ToGbk("密码错误"));
    // The reply serves one request only. Its result code 1 means refusal, and the box must show
    // the dialog's own text, not the 密码错误 sent by the server.
    E().business->addReplyOnce(13731, { { 13731, wrong.SerializeAsString() } });
    dlg.PasswordEdit()->setText(QStringLiteral("wrong1"));
    dlg.OkButton()->click();
    // The answer arrives through the event loop, so the box has to be waited for; the checks after
    // it rely on the reply having been handled.
    ASSERT_TRUE(PumpUntil([&] { return boxes->has(QStringLiteral("输入的转让密码有误，请重新输入。")); }));
    EXPECT_TRUE(dlg.PasswordEdit()->text().isEmpty());
    EXPECT_TRUE(dlg.isVisible());
    // The service request 13043 must not go out after a refused password, and the dialog stays
    // open for another try.
    EXPECT_EQ(E().business->frameCount(13043), 0u);
}

TEST_F(SettingDialogs, ASingleCodeIsAddedAsARangeOfOne)
{
    CNoConfirmRecvAddDlg dlg;
    dlg.SetRanges({ { QStringLiteral("12345678-0010"), QStringLiteral("12345678-0020") } });
    dlg.show();
    EXPECT_EQ(dlg.StartEdit()->maxLength(), 20);
    // The code lies just past the listed 0020, so it is free, and its blanks must be gone from
    // both the end field and the request.
    dlg.StartEdit()->setText(QStringLiteral(" 12345678-0021 "));
    SaveShot(&dlg, QStringLiteral("security_noconfirm_add_dialog"));
    ASSERT_TRUE(dlg.OnConfirm());
    EXPECT_EQ(dlg.EndEdit()->text(), QStringLiteral("12345678-0021"));
    auto frame = E().business->waitForFrame(13084);
    ASSERT_TRUE(frame);
    pb::CustOpenSrvMsg_Request r;
    ASSERT_TRUE(r.ParseFromString(frame->payload));
    ASSERT_EQ(r.acceptcrdcodelist_size(), 1);
    EXPECT_EQ(r.acceptcrdcodelist(0).startcrdcode(), "12345678-0021");
    EXPECT_EQ(r.acceptcrdcodelist(0).endcrdcode(), "12345678-0021");
    // An added range travels without a service code, only with the customer id and the list of
    // ranges.
    EXPECT_FALSE(r.has_srvcode());
    EXPECT_EQ(r.custid(), "1042");

    // An overlapping range is refused here; the server's refusal is shown by the dialog.
    dlg.StartEdit()->setText(QStringLiteral("12345678-0001"));
    dlg.EndEdit()->setText(QStringLiteral("12345678-0050"));
    // The range 0001 to 0050 encloses the listed 0010 to 0020, so OnConfirm returns false.
    EXPECT_FALSE(dlg.OnConfirm());
    EXPECT_EQ(boxes->lastText(), QStringLiteral("免确认债权代码已存在，不能重复增加。"));
    pb::CustOpenSrvMsg_Response refused;
    refused.mutable_responsemsg()->set_rescode(2);
    refused.mutable_responsemsg()->set_resmsg(Utf8ToGbk("范围已存在"));
    // The response is handed straight to the dialog, without a reply from the peer. Here the
    // server's own text is shown, decoded from GBK, unlike the fixed text for a wrong password.
    dlg.ShowAddFailure(refused);
    EXPECT_EQ(boxes->lastText(), QStringLiteral("范围已存在"));
}

} // namespace

} // namespace settingdialogstest
