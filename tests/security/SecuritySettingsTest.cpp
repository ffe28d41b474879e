// The security settings view against the loopback peer: the state queries and their
// texts, the switches, the setting dialogs through the password check, refusals, the
// server's unasked notice (13049), and the session thresholds written on confirmation.
#include "SettingsTestSupport.h"

#include "app/CSDIFrame.h"
#include "app/CclaimdeskApp.h"
#include "net/Dispatcher.h"
#include "net/MsgTypes.h"
#include "platform/text/TextCodec.h"
#include "security/CCustSettingCFCADlg.h"
#include "security/CCustSettingNoPwdReceivedDlg.h"
#include "security/CCustSettingNoPwdTransDlg.h"
#include "security/CCustSettingPwd.h"
#include "security/CNetTransfeSingleDlg.h"
#include "security/CNoConfirmRecvDlg.h"
#include "security/CSecuritySettingView.h"
#include "security/SecurityUi.h"
#include "security/TradePasswordCheck.h"
#include "ui/CColorButton.h"
#include "ui/CMyListCtrl.h"
#include "ui/CXrNumericEdit.h"

#include "CustLogin.pb.h"
#include "MyTradeInfo.pb.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <map>
#include <mutex>

namespace securitysettingstest {

using namespace settingstest;
namespace pb = com::quorvel::tc::common::buff;

namespace {

// Operates the security settings view through its row buttons and the modal dialogs they open,
// with a loopback peer as the server. Replies are either pushed at the view unasked or prepared
// for the requests it will send. A click that opens a dialog returns only after the dialog closes,
// so the work inside it is registered with WhenModal beforehand. Tests then compare the row's
// text, the thresholds in the session and the requests the peer received, since a confirmation
// must update row and session while a refusal must change neither.
pb::CustOpenSrvMsg_Response Reply(int code, const std::string& param = {}, unsigned rescode = 0,
    const std::string& resmsg = {}, std::optional<unsigned> openflag = std::nullopt)
{
    pb::CustOpenSrvMsg_Response r;
    r.set_srvcode(std::to_string(code));
    // An empty parameter stays unset in the message, so a reply without an amount differs from one
    // with amount "0".
    if (!param.empty())
        r.set_srvparam(param);
    r.mutable_responsemsg()->set_rescode(rescode);
    if (!resmsg.empty())
        r.mutable_responsemsg()->set_resmsg(Utf8ToGbk(resmsg.c_str()));
    // Only the state reports of 13042 pass a flag here. Confirmations and notices go without one.
    if (openflag)
        r.set_openflag(*openflag);
    return r;
}

// A payload that cannot be parsed is recorded as a failure, and the test goes on with what was
// read.
pb::CustOpenSrvMsg_Request RequestOf(const TestPeer::Frame& f)
{
    pb::CustOpenSrvMsg_Request r;
    EXPECT_TRUE(r.ParseFromString(f.payload));
    return r;
}

class SecuritySettings : public ::testing::Test {
protected:
    void SetUp() override
    {
        ResetSession();
        // Shortens the pause before the view asks for a state again after a confirmation, so the
        // tests need not wait for the normal one.
        SecurityUi::SetReplyPauseMs(10);
        E().business->clearFrames();
        E().business->clearReplies();
        TradePasswordCheck::Reset();
        boxes = std::make_unique<BoxRecorder>();
        // The session is reset before the switch, so the view comes up with the fresh customer
        // data and not with what an earlier test left.
        ASSERT_TRUE(E().frame->SwitchViewById(2861));
        view = E().app->GetViewOfClass<CSecuritySettingView>();
        ASSERT_TRUE(view);
    }
    void TearDown() override
    {
        E().business->clearReplies();
        // The recorder is still alive during this pump, so a box raised by a late reply is
        // recorded and does not open for real.
        Pump(20);
        boxes.reset();
    }
    // Reports a state for a service as the server would (13042).
    void Report(int code, unsigned flag, const std::string& param = {})
    {
        PushAndWait(13042, Reply(code, param, 0, {}, flag));
        // Flag 2 is open and 3 is closed. The assertion ends only this helper, so a test continues
        // after a failure here.
        ASSERT_EQ(view->State(code), int(flag));
    }
    // The peer accepts every transfer password.
    static void AcceptPasswords()
    {
        // Answers every check with 0 whatever the digest is. Tests that care about the digest read
        // it from the recorded 13731 frame.
        E().business->setReply(13731, [](const TestPeer::Frame&) {
            pb::CheckTradePwdMsg_Response ok;
            ok.mutable_responsemsg()->set_rescode(0);
            return TestPeer::Replies { { 13731, ok.SerializeAsString() } };
        });
    }
    // The peer confirms every request of `type` with its own code and parameter.
    static void Confirm(std::uint32_t type, unsigned rescode = 0, const std::string& resmsg = {})
    {
        // The values are captured by copy because the peer calls this long after Confirm has
        // returned.
        E().business->setReply(type, [type, rescode, resmsg](const TestPeer::Frame& f) {
            pb::CustOpenSrvMsg_Request req;
            req.ParseFromString(f.payload);
            // The request's own parameter is sent back, so the amount a row shows has travelled
            // through the request. std::stoi throws on text that is not a number, so requests of
            // this type must carry a numeric srvcode.
            auto r = Reply(std::stoi(req.srvcode()), req.srvparam(), rescode, resmsg);
            r.set_opertype(req.opertype());
            return TestPeer::Replies { { type, r.SerializeAsString() } };
        });
    }

    CSecuritySettingView* view = nullptr;
    std::unique_ptr<BoxRecorder> boxes;
};

TEST_F(SecuritySettings, WithoutAMobileTwelveServicesAreAskedFor)
{
    // Service 101 depends on the mobile number. Without one it is not asked for and counts as
    // closed, which leaves the twelve codes 102 to 113.
    E().app->m_loginResponse.clear_mobile();
    view->OnViewQuery(2861);
    auto last = E().business->waitForFrame(13042, std::chrono::seconds(5), 12);
    ASSERT_TRUE(last);
    // The wait ends at the twelfth frame. The extra pump would let a thirteenth arrive and break
    // the size check.
    Pump(50);
    const auto frames = E().business->frames(13042);
    ASSERT_EQ(frames.size(), 12u);
    for (int i = 0; i < 12; ++i) {
        const auto r = RequestOf(frames[i]);
        EXPECT_EQ(r.srvcode(), std::to_string(102 + i));
        EXPECT_EQ(r.custid(), "1042");
    }
    EXPECT_EQ(view->State(101), CSecuritySettingView::kClosed);
    // Its button then asks for a binding and sends nothing.
    view->Button(101)->click();
    EXPECT_EQ(boxes->lastText(), QStringLiteral("您的账号还未绑定手机号，请先进行绑定！"));
    EXPECT_EQ(view->StatusText(101), QStringLiteral("已关闭"));
    Pump(30);
    EXPECT_EQ(E().business->frameCount(13044) + E().business->frameCount(13043), 0u);

    // With a mobile number 101 comes first and carries it.
    ResetSession();
    E().business->clearFrames();
    // The reset session has a mobile number again, so the same query now sends thirteen requests.
    view->QueryServices();
    ASSERT_TRUE(E().business->waitForFrame(13042, std::chrono::seconds(5), 13));
    const auto r = RequestOf(E().business->frames(13042).front());
    EXPECT_EQ(r.srvcode(), "101");
    EXPECT_EQ(r.mobile(), "13812345678");
}

TEST_F(SecuritySettings, StatesShowAsTheServerReportsThem)
{
    struct Case {
        int code;
        unsigned flag;
        std::string param;
        QString status;
    };
    // An open flag alone is not enough for services with an amount: 107 with 0 reads as closed.
    // 108 differs, since 0 means any amount there and only -1 closes it. With flag 3 the amount is
    // ignored, as for 107 with 500.
    const Case cases[] = {
        { 102, 2, "", "已开启" },
        { 103, 3, "", "已关闭" },
        { 106, 2, "1000", "1000元/笔" },
        { 107, 2, "0", "已关闭" },
        { 107, 3, "500", "已关闭" },
        { 108, 2, "0", "任意金额" },
        { 108, 2, "-1", "已关闭" },
        { 108, 2, "20000", "20000元/笔" },
        { 110, 2, "5000", "5000元/日" },
        { 109, 2, "0.50", "0.50元/笔" }, // a limit above zero is a limit
        { 111, 2, "", "已关闭" },
        { 112, 2, "abc", "已关闭" }, // not a number counts as 0
        { 113, 2, "100", "100元/笔" },
    };
    for (const Case& c : cases) {
        Report(c.code, c.flag, c.param);
        EXPECT_EQ(view->StatusText(c.code), c.status) << c.code << " " << c.param;
    }
    // The button names the action and not the state, so an open row offers to close.
    EXPECT_EQ(view->Button(102)->text(), QStringLiteral("关闭"));
    EXPECT_EQ(view->Button(103)->text(), QStringLiteral("开启"));
    // Unknown flags and codes change nothing.
    Push(13042, Reply(110, "7000", 0, {}, 4u));
    Push(13042, Reply(999, "7000", 0, {}, 2u));
    auto garbage = Reply(110, "7000", 0, {}, 2u);
    garbage.set_srvcode("abc");
    Push(13042, garbage);
    Report(102, 3); // a later report proves the earlier ones were handled
    // If one of the three bad reports had been accepted, the row would now show 7000.
    EXPECT_EQ(view->StatusText(110), QStringLiteral("5000元/日"));
    EXPECT_EQ(view->State(110), 2);
    SaveShot(E().frame, QStringLiteral("security_settings_view"));
}

TEST_F(SecuritySettings, PasswordFreeAmountSetThroughThePasswordCheck)
{
    // A closed row opens its dialog for switching on, which is operation type 2 with the switch
    // off.
    Report(106, 3);
    AcceptPasswords();
    Confirm(13043);
    bool ran = false;
    WhenModal<CCustSettingNoPwdTransDlg>([&](CCustSettingNoPwdTransDlg* dlg) {
        ran = true;
        EXPECT_EQ(dlg->OperationType(), 2);
        EXPECT_FALSE(dlg->Switch()->isChecked());
        // setCurrentIndex does not emit the signal of a user's choice, so the handler is called
        // directly. It must turn the switch on.
        dlg->AmountList()->setCurrentIndex(2); // "1000元/笔"
        dlg->OnAmountSelected();
        EXPECT_TRUE(dlg->Switch()->isChecked());
        dlg->PasswordEdit()->setText(QStringLiteral(" abc123 "));
        SaveShot(dlg, QStringLiteral("security_nopwd_dialog"));
        // This starts a chain: the password goes out as 13731, its acceptance sends the amount as
        // 13043, and the confirmation of that closes the dialog.
        dlg->OkButton()->click();
    });
    view->Button(106)->click(); // returns when the confirmation closed the dialog
    EXPECT_TRUE(ran);
    EXPECT_EQ(view->StatusText(106), QStringLiteral("1000元/笔"));
    EXPECT_EQ(E().app->m_loginResponse.nopwdoutamount(), 1000);
    // The view must drop its pointer when the dialog is gone, because later notices look at it.
    EXPECT_FALSE(view->NoPwdTransferDialog());
    pb::CheckTradePwdMsg_Request check;
    ASSERT_TRUE(check.ParseFromString(E().business->frames(13731).at(0).payload));
    EXPECT_EQ(check.custid(), 1042u);
    EXPECT_EQ(check.tradepwd(), "E99A18C428CB38D5F260853678922E03");
    const auto set = RequestOf(E().business->frames(13043).at(0));
    EXPECT_EQ(set.srvcode(), "106");
    EXPECT_EQ(set.opertype(), 2u);
    EXPECT_EQ(set.srvparam(), "1000");
    EXPECT_EQ(set.custid(), "1042");
    EXPECT_EQ(FromGbk(set.createuser()), QStringLiteral("张三"));
    EXPECT_EQ(FromGbk(set.modifyuser()), QStringLiteral("张三"));
}

TEST_F(SecuritySettings, PasswordFreeOffGoesAtOnceWithAnEmptyParameter)
{
    Report(107, 2, "5000");
    Confirm(13048);
    // Gives the session a threshold that the confirmed switching off has to replace with -1.
    E().app->m_loginResponse.set_nopwdinamount(5000);
    WhenModal<CCustSettingNoPwdReceivedDlg>([&](CCustSettingNoPwdReceivedDlg* dlg) {
        EXPECT_EQ(dlg->windowTitle(), QStringLiteral("小额免密受让"));
        // An open row hands over operation type 3, and the request below carries the same value.
        EXPECT_EQ(dlg->OperationType(), 3);
        EXPECT_TRUE(dlg->Switch()->isChecked());
        EXPECT_EQ(dlg->AmountList()->currentText(), QStringLiteral("5000元/笔"));
        dlg->Switch()->click();
        EXPECT_FALSE(dlg->AmountList()->isEnabled());
        // Switching off needs no password, so the field is locked and no 13731 is sent.
        EXPECT_TRUE(dlg->PasswordEdit()->isReadOnly());
        dlg->OkButton()->click();
    });
    view->Button(107)->click();
    EXPECT_EQ(view->StatusText(107), QStringLiteral("已关闭"));
    EXPECT_EQ(E().app->m_loginResponse.nopwdinamount(), -1);
    const auto off = RequestOf(E().business->frames(13048).at(0));
    // The parameter must be present and empty. Reading srvparam alone could not tell that from a
    // missing field.
    EXPECT_TRUE(off.has_srvparam());
    EXPECT_EQ(off.srvparam(), "");
    EXPECT_EQ(off.opertype(), 3u);
    EXPECT_EQ(off.srvcode(), "107");
    EXPECT_EQ(E().business->frameCount(13731), 0u);
}

TEST_F(SecuritySettings, ARefusedChangeKeepsRowSessionAndDialogAndAsksAgain)
{
    // A switch: the close is refused, the row stays open and is asked for again.
    Report(102, 2);
    Confirm(13044, 9, "暂不允许关闭");
    // The click first asks for confirmation. The answer has to be queued before it, since the
    // click would otherwise wait at the question.
    MessageBoxHook::SetNextAnswer(QMessageBox::Yes);
    view->Button(102)->click();
    ASSERT_TRUE(PumpUntil([&] { return boxes->has(QStringLiteral("暂不允许关闭")); }));
    EXPECT_EQ(view->StatusText(102), QStringLiteral("已开启"));
    EXPECT_EQ(view->State(102), 2);
    ASSERT_TRUE(E().business->waitForFrame(13042));
    // The last state query names 102, so the view asks the server again and does not rely on its
    // own row after a refusal.
    EXPECT_EQ(RequestOf(E().business->frames(13042).back()).srvcode(), "102");
    EXPECT_EQ(RequestOf(E().business->frames(13044).at(0)).opertype(), 3u);

    // An amount: the refused closing keeps the session's threshold and the dialog.
    Report(106, 2, "500");
    // The session value matches the reported row, so a change made in spite of the refusal would
    // show in either of them.
    E().app->m_loginResponse.set_nopwdoutamount(500);
    Confirm(13048, 3, "服务暂停");
    bool stayed = false;
    WhenModal<CCustSettingNoPwdTransDlg>([&](CCustSettingNoPwdTransDlg* dlg) {
        dlg->Switch()->click();
        dlg->OkButton()->click();
        // The refusal arrives through the event loop, so it is awaited inside the dialog. has()
        // runs first, so visibility is read after the box has appeared.
        stayed = PumpUntil([&] { return boxes->has(QStringLiteral("服务暂停")); }) && dlg->isVisible();
        // The refusal leaves the dialog open, so the test must close it or the click on the row
        // would not return.
        dlg->reject();
    });
    view->Button(106)->click();
    EXPECT_TRUE(stayed);
    EXPECT_EQ(view->StatusText(106), QStringLiteral("500元/笔"));
    EXPECT_EQ(E().app->m_loginResponse.nopwdoutamount(), 500);
}

TEST_F(SecuritySettings, TheNoticeNeverSendsAChangeForAPasswordCheck)
{
    Report(103, 3);
    bool checked = false;
    WhenModal<CCustSettingPwd>([&](CCustSettingPwd* dlg) {
        // A notice that 103 is open arrives while the dialog still waits for the password. It must
        // neither send the opening nor close the dialog.
        pb::CustOpenSrvMsg_Response notice = Reply(103, "", 0);
        notice.set_opertype(2);
        Push(13049, notice);
        Pump(80);
        checked = E().business->frameCount(13043) == 0 && dlg->isVisible();
        // The password then passes: the opening goes out and its confirmation closes the dialog.
        AcceptPasswords();
        Confirm(13043);
        dlg->PasswordEdit()->setText(QStringLiteral("abc123"));
        dlg->OkButton()->click();
    });
    MessageBoxHook::SetNextAnswer(QMessageBox::Yes);
    view->Button(103)->click();
    // The flag starts as false, so this also fails when the dialog never opened and the handler
    // did not run.
    EXPECT_TRUE(checked);
    EXPECT_EQ(view->StatusText(103), QStringLiteral("已开启"));
    const auto open = RequestOf(E().business->frames(13043).at(0));
    EXPECT_EQ(open.srvcode(), "103");
    EXPECT_EQ(open.opertype(), 2u);
    EXPECT_EQ(boxes->texts().at(0), QStringLiteral("确定开启网上债权转让吗？"));
}

TEST_F(SecuritySettings, TheNoticeClosesARunningPasswordFreeOrCertificateDialog)
{
    Report(106, 2, "1000");
    bool closed = false;
    // The handler does not close the dialog. The click below can return only because the notice
    // closes it, so reaching the next line is itself the check.
    WhenModal<CCustSettingNoPwdTransDlg>([&](CCustSettingNoPwdTransDlg*) {
        auto notice = Reply(106, "", 0);
        notice.set_opertype(3);
        Push(13049, notice);
    });
    view->Button(106)->click();
    closed = true;
    EXPECT_TRUE(closed);
    EXPECT_EQ(view->StatusText(106), QStringLiteral("已关闭"));
    // The row changed through the notice alone, with no opening request from this side.
    EXPECT_EQ(E().business->frameCount(13043), 0u);

    // A refused notice only shows its text.
    Push(13049, Reply(106, "", 4, "通知失败"));
    ASSERT_TRUE(PumpUntil([&] { return boxes->has(QStringLiteral("通知失败")); }));

    // The certificate dialog: the row from the notice's amount.
    Report(108, 2, "0");
    pb::CustOpenSrvMsg_Response linked;
    linked.set_iscfcalinked("1");
    // The reply is used once. Its "1" marks the certificate as linked, which lets the view open
    // the dialog.
    E().business->addReplyOnce(13046, { { 13046, linked.SerializeAsString() } });
    WhenModal<CCustSettingCFCADlg>([&](CCustSettingCFCADlg*) {
        auto notice = Reply(108, "50000", 0);
        notice.set_opertype(2);
        Push(13049, notice);
    });
    view->Button(108)->click(); // the check (13046) is sent; its reply opens the dialog
    // The click only sends the query and returns, unlike 106, so the test has to wait. The row was
    // at any amount before and takes 50000 from the notice.
    ASSERT_TRUE(PumpUntil([&] { return view->StatusText(108) == QStringLiteral("50000元/笔"); }));
    EXPECT_EQ(RequestOf(E().business->frames(13046).at(0)).opertype(), 1u);
    EXPECT_TRUE(view->CfcaLinked());
    EXPECT_FALSE(view->CfcaDialog());
}

TEST_F(SecuritySettings, CertificateCheckRefusalsAndTheLinkedShortcut)
{
    Report(108, 3);
    pb::CustOpenSrvMsg_Response notLinked;
    // With "0" the view shows its own text and opens no dialog. The second reply fails with code
    // 7, and then the server's text is shown instead.
    notLinked.set_iscfcalinked("0");
    E().business->addReplyOnce(13046, { { 13046, notLinked.SerializeAsString() } });
    view->Button(108)->click();
    ASSERT_TRUE(PumpUntil([&] { return boxes->has(QStringLiteral("您尚未申请CFCA证书或证书已过期！")); }));
    E().business->addReplyOnce(13046, { { 13046, Reply(108, "", 7, "证书服务不可用").SerializeAsString() } });
    view->Button(108)->click();
    ASSERT_TRUE(PumpUntil([&] { return boxes->has(QStringLiteral("证书服务不可用")); }));
    // Both clicks sent a query, so a refusal is not remembered and the next click asks the server
    // again.
    EXPECT_EQ(E().business->frameCount(13046), 2u);
}

TEST_F(SecuritySettings, LimitConfirmationsKeepTheirDecimalAmounts)
{
    Report(110, 3);
    auto confirmed = Reply(110, "0.50");
    // The confirmation is pushed without a request before it, so the view must find the row by
    // srvcode alone.
    Push(13043, confirmed);
    ASSERT_TRUE(PumpUntil([&] { return view->StatusText(110) == QStringLiteral("0.50元/日"); }));
    EXPECT_EQ(E().app->m_loginResponse.netoutdaytotal(), "0.50");
    Push(13043, Reply(110, "0"));
    ASSERT_TRUE(PumpUntil([&] { return view->StatusText(110) == QStringLiteral("已关闭"); }));
    // For this limit 0 means none and is kept as -1. For 108 below, 0 is a real setting and stays
    // "0".
    EXPECT_EQ(E().app->m_loginResponse.netoutdaytotal(), "-1");
    Push(13043, Reply(108, "0"));
    ASSERT_TRUE(PumpUntil([&] { return view->StatusText(108) == QStringLiteral("任意金额"); }));
    EXPECT_EQ(E().app->m_loginResponse.tradeneedcaamount(), "0");
    // Both closings are pushed before the wait. They are handled in order, so once the row of 108
    // has changed, the value for 109 can be read too.
    Push(13044, Reply(109));
    Push(13048, Reply(108));
    ASSERT_TRUE(PumpUntil([&] { return view->StatusText(108) == QStringLiteral("已关闭"); }));
    EXPECT_EQ(E().app->m_loginResponse.netoutsingle(), "-1");
    EXPECT_EQ(E().app->m_loginResponse.tradeneedcaamount(), "-1");
}

TEST_F(SecuritySettings, LimitDialogSetsAndRemovesTheRow)
{
    // Both limits use the same dialog class. The two reports, one open and one closed, let the
    // test remove one and set the other.
    Report(109, 2, "2000");
    Report(110, 3);
    AcceptPasswords();
    Confirm(13043);
    WhenModal<CNetTransfeSingleDlg>([&](CNetTransfeSingleDlg* dlg) {
        EXPECT_EQ(dlg->windowTitle(), QStringLiteral("流转限额"));
        EXPECT_FALSE(dlg->Switch()->isChecked());
        dlg->Switch()->click();
        // "5000" is typed, but the request carries two decimals. The peer sends them back, so row
        // and session read 5000.00.
        dlg->AmountEdit()->SetWindowText(QStringLiteral("5000"));
        dlg->PasswordEdit()->setText(QStringLiteral("abc123"));
        SaveShot(dlg, QStringLiteral("security_limit_dialog"));
        dlg->OkButton()->click();
    });
    view->Button(110)->click();
    EXPECT_EQ(view->StatusText(110), QStringLiteral("5000.00元/日"));
    EXPECT_EQ(E().app->m_loginResponse.netoutdaytotal(), "5000.00");
    const auto set = RequestOf(E().business->frames(13043).at(0));
    EXPECT_EQ(set.srvcode(), "110");
    EXPECT_EQ(set.opertype(), 2u);

    // Removing the single limit: no password, the code of the limit on the request.
    Confirm(13044);
    WhenModal<CNetTransfeSingleDlg>([&](CNetTransfeSingleDlg* dlg) {
        EXPECT_TRUE(dlg->Switch()->isChecked());
        dlg->Switch()->click();
        dlg->OkButton()->click();
    });
    view->Button(109)->click();
    EXPECT_EQ(view->StatusText(109), QStringLiteral("已关闭"));
    const auto off = RequestOf(E().business->frames(13044).at(0));
    EXPECT_EQ(off.srvcode(), "109");
    EXPECT_EQ(off.srvparam(), "");
    EXPECT_EQ(off.opertype(), 3u);
    // The one check belongs to setting the day limit, so removing the single limit added none.
    EXPECT_EQ(E().business->frameCount(13731), 1u);
}

TEST_F(SecuritySettings, ReceiptWithoutConfirmationDeletesCheckedRowsAfterOneCheck)
{
    Report(113, 3);
    AcceptPasswords();
    Confirm(13043);
    Confirm(13085);
    E().business->setReply(13086, [](const TestPeer::Frame&) {
        pb::CustOpenSrvMsg_Response list;
        // Each row holds an id and the first and last code of a range. Only the id matters for the
        // delete request.
        const char* rows[][3] = { { "A1", "12345678-0001", "12345678-0009" },
            { "B2", "12345678-0020", "12345678-0029" }, { "C3", "87654321-0001", "87654321-0001" } };
        for (const auto& r : rows) {
            auto* bean = list.add_acceptcrdcodelist();
            bean->set_id(r[0]);
            bean->set_startcrdcode(r[1]);
            bean->set_endcrdcode(r[2]);
        }
        return TestPeer::Replies { { 13086, list.SerializeAsString() } };
    });
    std::vector<std::string> deleted;
    bool verifiedOnce = false;
    WhenModal<CNoConfirmRecvDlg>([&](CNoConfirmRecvDlg* dlg) {
        // The list is filled by the reply to 13086, which arrives after the dialog has opened.
        ASSERT_TRUE(PumpUntil([&] { return dlg->List()->rowCount() == 3; }));
        EXPECT_FALSE(dlg->List()->isEnabled()); // the switch is off
        dlg->Switch()->click();
        EXPECT_TRUE(dlg->List()->isEnabled());
        // A click on a row's box checks it.
        const QRect cell = dlg->List()->visualItemRect(dlg->List()->item(0, 0));
        // The mouse event goes to the viewport because an item view handles clicks there. A point
        // 10 pixels inside the cell's left edge falls on its check box.
        QTest::mouseClick(dlg->List()->viewport(), Qt::LeftButton, {}, QPoint(cell.left() + 10, cell.center().y()));
        EXPECT_EQ(dlg->List()->item(0, 0)->checkState(), Qt::Checked);
        dlg->List()->item(2, 0)->setCheckState(Qt::Checked);
        // Row 1 is selected for a moment but never checked. As B2 is missing from the deleted ids,
        // the check marks decide and not the selection.
        dlg->List()->SelectRow(1);
        dlg->List()->clearSelection();
        SaveShot(dlg, QStringLiteral("security_noconfirm_dialog"));
        // Deleting opens the password dialog on top of this one, so a second handler must be
        // registered before the click.
        WhenModal<CCustSettingPwd>([](CCustSettingPwd* pwd) {
            pwd->PasswordEdit()->setText(QStringLiteral("abc123"));
            pwd->OkButton()->click();
        });
        dlg->DeleteButton()->click(); // returns after the check and the delete request
        auto del = E().business->waitForFrame(13085);
        ASSERT_TRUE(del);
        const auto delRequest = RequestOf(*del);
        for (const auto& bean : delRequest.acceptcrdcodelist())
            deleted.push_back(bean.id());
        EXPECT_EQ(delRequest.srvcode(), "113");
        // Once verified, the switch-on goes without another check; the closed service
        // hands over the unset operation type.
        dlg->AmountList()->setCurrentIndex(3);
        dlg->OnAmountSelected();
        dlg->OkButton()->click();
        auto on = E().business->waitForFrame(13043);
        ASSERT_TRUE(on);
        // 4294967295 is 2 to the power of 32 less 1, the value -1 takes in an unsigned 32-bit
        // field.
        EXPECT_EQ(RequestOf(*on).opertype(), 4294967295u);
        EXPECT_EQ(RequestOf(*on).srvparam(), "500");
        // The single 13731 frame covers both the deletion and the switching on, so the dialog
        // keeps the accepted check while it is open.
        verifiedOnce = dlg->Verified() && E().business->frameCount(13731) == 1;
        ASSERT_TRUE(PumpUntil([&] { return boxes->has(QStringLiteral("设置成功")); }));
        // This dialog stays open after a successful setting, so the test closes it to let the
        // outer click return.
        dlg->reject();
    });
    view->Button(113)->click();
    EXPECT_EQ(deleted, (std::vector<std::string> { "A1", "C3" }));
    EXPECT_TRUE(verifiedOnce);
    EXPECT_EQ(view->StatusText(113), QStringLiteral("500元/笔"));
    EXPECT_EQ(E().app->m_loginResponse.noconfirmrecvamount(), "500");
    // After the pause the state of 113 is asked for again.
    ASSERT_TRUE(PumpUntil([&] {
        const auto f = E().business->frames(13042);
        // The empty check comes first because back() on an empty list is undefined.
        return !f.empty() && RequestOf(f.back()).srvcode() == "113";
    }));
}

} // namespace

} // namespace securitysettingstest
