// Closed-loop offsets against the loopback peer: the confirmation list and its filter,
// agreeing (transfer password, certificate signature over the contract's bytes above the
// threshold, checked by openssl with the key on a SoftHSM token) and disagreeing, the
// contract replies handed to the active view, the offset records with their filter,
// details, claim details and document downloads.
#include "../security/SignTestSupport.h"
#include "OffsetTestSupport.h"
#include "ledger/ConfirmTestSupport.h"
#include "ledger/LedgerTestSupport.h"

#include "app/OpenUrl.h"
#include "files/CoreReplies.h"
#include "files/FileSaving.h"
#include "ledger/offsets/CCrdOffSetConfirmDlg.h"
#include "ledger/offsets/CCrdOffSetConfirmView.h"
#include "ledger/offsets/CCrdOffsetRecordDlg.h"
#include "ledger/offsets/CCrdOffsetRecordView.h"
#include "ledger/offsets/OffsetReplies.h"
#include "net/AppMessage.h"
#include "net/AppMessageIds.h"
#include "security/CTradePwdDlg.h"
#include "security/CfcaToolClient.h"
#include "security/SecurityReplies.h"
#include "security/TradePasswordCheck.h"
#include "ui/CCheckableDateEdit.h"
#include "ui/CHyperLink2.h"
#include "ui/CMyListCtrl.h"
#include "ui/CPagerBar.h"
#include "ui/SkinDraw.h"

#include "Common.pb.h"
#include "MyTradeInfo.pb.h"

#include <QCheckBox>
#include <QDir>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSettings>
#include <QTest>
#include <QTimer>

namespace offsetflowtest {

using namespace ledgertest;
using namespace offsettest;

namespace {

// The contract as the server sends it: GBK text, bytes of 0x80 and above included.
const std::string kContract
    = Utf8ToGbk("<html><body><h1>债权债务抵销协议</h1><p>甲乙丙三方同意抵销。</p></body></html>");

// Title and text of each document handed to the HTML viewer, in order. The hook set in
// StartOffsetEnv appends here and SetUp empties it before each test.
std::vector<std::pair<QString, QString>> g_html;
// The signing identity, created and deleted with the suite. Its token is set up only by the
// signing test, so the other tests do not need one.
signtest::Identity* g_id = nullptr;
// What the PIN prompt answers. SetUp empties it, so a test that expects a signature has to supply
// the PIN itself.
std::optional<QString> g_pin;

// Runs in two steps around the ledger's own start. The settings paths are redirected first,
// because a QSettings object created during the start would already use the user's folder. Views,
// replies and hooks need the application object and follow after it. `started` is set only in the
// second step, so both run on the first call and neither runs again.
Env& StartOffsetEnv()
{
    static bool started = false;
    // Static, so the folder lasts until the program ends and the settings stay readable for every
    // test.
    static QTemporaryDir settings;
    if (!started) {
        // Application settings (QSettings) in a private folder, never the user's own.
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, settings.path());
        QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, settings.path());
    }
    Env& env = ledgertest::StartEnv();
    if (!started) {
        started = true;
        env.app->Ui().showHtmlDocument
            = [](const QString& html, const QString& title) { g_html.emplace_back(title, html); };
        RegisterCoreReplies();
        RegisterSecurityReplies();
        env.app->AddDocTemplate(2844, QStringLiteral("CCrdOffSetConfirmView"));
        env.app->AddDocTemplate(2843, QStringLiteral("CCrdOffsetRecordView"));
        // The hook reads g_pin each time it is called, so a test can set the PIN long after the
        // environment has started.
        CfcaToolClient::SetPinPromptHook([](const QString&) { return g_pin; });
        // The skin's reference screen: the password dialog's summary sits as designed.
        SetSkinScreenSize(QSize(1440, 900));
    }
    return env;
}

// Replaces the whole Cfca group: old keys are removed before the new ones are written, so
// SetCfca({}) leaves none from an earlier test. The sync writes the values out, so that code
// reading them through its own QSettings object finds them.
void SetCfca(const std::map<QString, QString>& values)
{
    QSettings s(QStringLiteral("Quorvel"), QStringLiteral("qvledger"));
    s.remove(QStringLiteral("Cfca"));
    for (const auto& [key, value] : values)
        s.setValue(QStringLiteral("Cfca/") + key, value);
    s.sync();
}

// Answer to the transfer password check; 0 accepts. The text goes out as GBK, but the password
// dialog is expected to show its own wording on a refusal.
std::string Verdict(int code, const char* msg = "")
{
    pb::CheckTradePwdMsg_Response r;
    r.mutable_responsemsg()->set_rescode(static_cast<unsigned>(code));
    r.mutable_responsemsg()->set_resmsg(Utf8ToGbk(msg));
    return r.SerializeAsString();
}

// A contract reply. The operation type decides where it goes: 1 opens the text in the viewer, 2
// continues the customer's answer. The contract is set without conversion because kContract
// already holds GBK bytes, and these exact bytes are what gets signed.
std::string Contract(int operType, int rescode = 0, const char* resmsg = "")
{
    pb::CreditContractMsg_Response r;
    r.set_myhtml(kContract);
    r.set_opertype(operType);
    r.mutable_responsemsg()->set_rescode(static_cast<unsigned>(rescode));
    r.mutable_responsemsg()->set_resmsg(Utf8ToGbk(resmsg));
    return r.SerializeAsString();
}

// The server's result for a submitted answer. With the defaults it is a success; a nonzero code
// and a text make it a refusal, as in SignOk(21, ...).
std::string SignOk(int rescode = 0, const char* resmsg = "")
{
    pb::OffSetSignConfirmSignMsg_Response r;
    r.mutable_responsemsg()->set_rescode(static_cast<unsigned>(rescode));
    r.mutable_responsemsg()->set_resmsg(Utf8ToGbk(resmsg));
    return r.SerializeAsString();
}

// The first page of a list with `total` offsets, at most 12 rows. `first` is added whatever the
// total is; the others get ids from 7002 on, the amount 2500 and matching numbers, so i = 1 gives
// DX20240315002. A total of 3 gives 3 rows, a total of 30 gives 12.
pb::MyOffSetConfirmMsg_Response ConfirmPage(int total, const pb::OffSetConfirmBean& first)
{
    pb::MyOffSetConfirmMsg_Response r;
    r.mutable_pageinfo()->set_total(total);
    *r.add_offsetconfirmlist() = first;
    for (int i = 1; i < std::min(total, 12); ++i) {
        auto o = SampleOffset(std::to_string(7001 + i).c_str(), "2500");
        o.set_offsetno("DX2024031500" + std::to_string(i + 1));
        *r.add_offsetconfirmlist() = o;
    }
    return r;
}

} // namespace

class OffsetFlow : public ::testing::Test {
protected:
    // The environment lives for the whole program and is only looked up here, while the signing
    // identity belongs to the suite and is deleted when it ends.
    static void SetUpTestSuite()
    {
        env = &StartOffsetEnv();
        g_id = new signtest::Identity;
    }
    static void TearDownTestSuite()
    {
        delete g_id;
        g_id = nullptr;
    }
    // Puts back whatever a test may have changed: recorded boxes, frames and replies on both
    // connections, the password check's state, the PIN and the signing settings.
    void SetUp() override
    {
        MessageBoxHook::Clear();
        env->business.clearFrames();
        env->business.clearReplies();
        env->files.clearFrames();
        env->files.clearReplies();
        TradePasswordCheck::Reset();
        g_html.clear();
        g_pin.reset();
        SetCfca({});
        // The amount above which an agreement must be signed, as text from the login reply. The
        // signing test overwrites it, so it is set again before each test.
        env->app->m_loginResponse.set_offsetservneedcaamount("1000");
        // A fixed day, so that whatever the window derives from the current date is the same on
        // each run.
        CCrdOffSetConfirmDlg::SetClock([] { return QDate(2024, 3, 15); });
    }
    // Removes the fixed clock and the save hook so that neither reaches the next test. The save
    // hook refers to locals of the test that set it.
    void TearDown() override
    {
        CCrdOffSetConfirmDlg::SetClock(nullptr);
        SetSaveFileNameHook(nullptr);
        Pump(10);
    }

    // The confirmation view on its first page, `offset` in row 1.
    CCrdOffSetConfirmView* ShowConfirmView(const pb::OffSetConfirmBean& offset, int total = 3)
    {
        // The page is scripted before the switch, so a query sent by the switch itself gets the
        // same answer as the explicit one below. The wait is for min(total, 12) rows, the same
        // limit ConfirmPage uses.
        env->business.setReply(13515, ConfirmPage(total, offset).SerializeAsString());
        EXPECT_TRUE(env->frame->SwitchViewById(2844));
        auto* view = qobject_cast<CCrdOffSetConfirmView*>(env->frame->GetActiveView());
        if (!view)
            return nullptr;
        view->OnViewQuery(2844);
        EXPECT_TRUE(PumpUntil([&] { return view->List()->GetItemCount() == std::min(total, 12); }));
        return view;
    }

    // Opens the row's offset and runs `body` inside the window's run; the window must
    // end by itself or the body closes it.
    static void RunWindow(CCrdOffSetConfirmView* view, std::function<void(CCrdOffSetConfirmDlg&)> body)
    {
        bool ran = false;
        // OpenSelected does not return while the window is open, so the body is queued first and
        // runs inside the window's event loop.
        QTimer::singleShot(0, [&] {
            CCrdOffSetConfirmDlg* dlg = view->ConfirmDialog();
            ASSERT_TRUE(dlg);
            // The body may let the window close and be deleted. The guarded pointer turns null in
            // that case, so the rejection below only touches a window that still exists. Rejecting
            // one that is still open is what lets OpenSelected return.
            QPointer<CCrdOffSetConfirmDlg> guard(dlg);
            body(*dlg);
            ran = true;
            if (guard && guard->isVisible())
                guard->reject();
        });
        view->List()->SelectRow(0);
        view->OpenSelected();
        // Fails if the callback never ran or a missing window ended it early; without this a test
        // could pass with none of its inner checks executed.
        EXPECT_TRUE(ran);
        EXPECT_EQ(view->ConfirmDialog(), nullptr);
    }

    // Types `password` into the password dialog when it shows and confirms it.
    static void AnswerPassword(const QString& password, std::function<void(CTradePwdDlg&)> after = {})
    {
        // To be called before the step that opens the password dialog. Both arguments are copied
        // into the callback, which runs after this function has returned. `after` is called once
        // the password has been confirmed and is used to look at a refusal and close the dialog.
        WhenModal<CTradePwdDlg>([password, after](CTradePwdDlg& pwd) {
            EXPECT_EQ(pwd.m_nLayout, 10);
            EXPECT_EQ(pwd.m_strCaption, QStringLiteral("债权债务抵销合同确认"));
            pwd.PasswordEdit()->setText(password);
            pwd.OnConfirm();
            if (after)
                after(pwd);
        });
    }

    // The answer sent with code 13517, or nothing if no such request is found. Callers assert on
    // the result before reading any field.
    static std::optional<pb::OffSetConfirmSignBean> SentAnswer()
    {
        auto req = LastRequest<pb::OffSetSignConfirmSignMsg_Request>(env->business, 13517);
        if (!req)
            return std::nullopt;
        return req->offsetconfirmsignlist();
    }

    static inline Env* env = nullptr;
};

TEST_F(OffsetFlow, FilterStartsTickedAndTogglingAsksForPageOne)
{
    // 30 offsets at 12 a page give 3 pages, so the last page differs from the first and the return
    // to page 1 can be observed.
    auto* view = ShowConfirmView(SampleOffset(), 30);
    ASSERT_TRUE(view);
    auto req = LastRequest<pb::MyOffSetConfirmMsg_Request>(env->business, 13515);
    ASSERT_TRUE(req);
    EXPECT_EQ(req->custid(), "1042");
    // "0" asks for the offsets waiting for this customer and goes with the ticked box; "1" asks
    // for every offset. The box starts ticked, so the first query must already carry "0".
    EXPECT_EQ(req->confirmstate(), "0");
    EXPECT_EQ(req->currentpage(), 1);
    EXPECT_EQ(req->showcount(), 12);
    EXPECT_TRUE(view->AwaitingMeCheck()->isChecked());
    EXPECT_EQ(view->PageText(), QStringLiteral("第 1 页   总页数:3    总条数:30 "));
    EXPECT_EQ(view->List()->GetItemText(0, 2), QStringLiteral("DX20240315001"));
    EXPECT_EQ(view->List()->GetItemText(0, 3), QStringLiteral("1,000.00"));
    EXPECT_EQ(view->List()->GetItemText(1, 3), QStringLiteral("2,500.00"));
    EXPECT_EQ(view->IntroLink()->GetURL(), QStringLiteral("https://www.example.com/offset/intro.html"));
    QList<QUrl> opened;
    SetOpenUrlHook([&](const QUrl& url) { opened << url; });
    // A real mouse click on the link, with the hook catching the address so that no browser
    // starts.
    QTest::mouseClick(view->IntroLink(), Qt::LeftButton, {}, QPoint(5, 5));
    SetOpenUrlHook(nullptr);
    EXPECT_EQ(opened, QList<QUrl> { QUrl(QStringLiteral("https://www.example.com/offset/intro.html")) });
    EXPECT_EQ(view->PagerBar()->LastButton()->text(), QStringLiteral("尾页"));
    qvtest::SaveShot(env->frame, QStringLiteral("ledger_offset_confirm_view"));

    // On page 3, unticking asks for page 1 of every offset; ticking again for page 1 of mine.
    env->business.clearFrames();
    view->PagerBar()->LastButton()->click();
    req = LastRequest<pb::MyOffSetConfirmMsg_Request>(env->business, 13515);
    ASSERT_TRUE(req);
    EXPECT_EQ(req->currentpage(), 3);
    // The first click unticks the box and expects "1", the second ticks it again and expects "0".
    // The frames are cleared before each click, so the request examined is the one that click
    // caused.
    for (const char* state : { "1", "0" }) {
        env->business.clearFrames();
        view->AwaitingMeCheck()->click();
        req = LastRequest<pb::MyOffSetConfirmMsg_Request>(env->business, 13515);
        ASSERT_TRUE(req);
        EXPECT_EQ(req->confirmstate(), state);
        EXPECT_EQ(req->currentpage(), 1);
    }

    // An empty page.
    pb::MyOffSetConfirmMsg_Response empty;
    empty.mutable_pageinfo()->set_total(0);
    env->business.setReply(13515, empty.SerializeAsString());
    view->RefreshButton()->click();
    ASSERT_TRUE(PumpUntil([&] { return view->List()->GetItemCount() == 0; }));
    EXPECT_EQ(view->PageText(), QStringLiteral("第 0 页   总页数:0    总条数:0 "));
    view->OpenSelected(); // no row: nothing opens
    EXPECT_EQ(view->ConfirmDialog(), nullptr);
}

TEST_F(OffsetFlow, DisagreeingAsksAndSendsTheReasonWithoutPasswordOrSignature)
{
    auto* view = ShowConfirmView(SampleOffset());
    ASSERT_TRUE(view);
    // All replies for the whole course are scripted up front: the detail, the contract for an
    // answer (type 2) and the success of the submission. The body then only has to work through
    // the window.
    env->business.setReply(13516, DetailReply(SampleOffset()).SerializeAsString());
    env->business.setReply(13534, Contract(2));
    env->business.setReply(13517, SignOk());
    RunWindow(view, [&](CCrdOffSetConfirmDlg& dlg) {
        auto detail = LastRequest<pb::MyOffSetConfirmDetailMsg_Request>(env->business, 13516);
        ASSERT_TRUE(detail);
        EXPECT_EQ(detail->offsetregid(), "5501");
        EXPECT_EQ(detail->id(), "7001");
        // The claim rows arrive with the detail reply, so the window is used only after both are
        // listed.
        ASSERT_TRUE(PumpUntil([&] { return dlg.DetailList()->GetItemCount() == 2; }));

        // No reason: the box, nothing asked.
        dlg.DisagreeRadio()->click();
        // Without a reason the window stops before its first request; not even the contract is
        // asked for.
        dlg.OkButton()->click();
        EXPECT_TRUE(HasBox(QStringLiteral("请填写不同意的原因")));
        EXPECT_EQ(env->business.frameCount(13534), 0u);

        // No to the question: nothing sent.
        dlg.ReasonEdit()->setPlainText(QStringLiteral("  抵销数额与账面不符 "));
        // The answer is set before the click because the question is asked in the course of it.
        // The contract is fetched first and the question comes after its reply, so a No still
        // leaves one 13534 request behind but no 13517.
        MessageBoxHook::SetNextAnswer(QMessageBox::No);
        dlg.OkButton()->click();
        auto contract = LastRequest<pb::CreditContractMsg_Request>(env->business, 13534);
        ASSERT_TRUE(contract);
        EXPECT_EQ(contract->opertype(), 2);
        EXPECT_EQ(contract->reqbean().orderid(), "5501");
        ASSERT_TRUE(BoxShown(QStringLiteral("您确定不参与此次应收应付账款闭环抵销吗？")));
        EXPECT_EQ(MessageBoxHook::Records().back().title, QStringLiteral("拒绝确认"));
        EXPECT_EQ(MessageBoxHook::Records().back().icon, QMessageBox::Question);
        Pump(50);
        EXPECT_EQ(env->business.frameCount(13517), 0u);

        // Yes: the refusal goes out and the window closes after its success text.
        MessageBoxHook::Clear();
        // Set after Clear, so that clearing the records cannot affect the prepared answer.
        MessageBoxHook::SetNextAnswer(QMessageBox::Yes);
        env->business.clearFrames();
        dlg.OkButton()->click();
        auto answer = SentAnswer();
        ASSERT_TRUE(answer);
        EXPECT_EQ(answer->ispass(), "2");
        // The reason was typed with blanks at both ends and is sent without them, in GBK.
        EXPECT_EQ(FromGbk(answer->refusereason()), QStringLiteral("抵销数额与账面不符"));
        EXPECT_EQ(answer->id(), "7001");
        EXPECT_EQ(answer->offsetregid(), "5501");
        EXPECT_EQ(answer->custid(), "1042");
        EXPECT_EQ(answer->custno(), "C20190001");
        EXPECT_EQ(FromGbk(answer->custname()), QStringLiteral("上海示范贸易有限公司"));
        // A refusal is never signed, so the three signature fields must be unset, and no password
        // check may have been sent either.
        EXPECT_FALSE(answer->has_cfcadn() || answer->has_msg() || answer->has_signedmsg());
        EXPECT_EQ(env->business.frameCount(13731), 0u);
        ASSERT_TRUE(BoxShown(QStringLiteral("操作成功，本次应收应付账款闭环抵销业务自动终止，不发生效力。")));
        // The window closes by itself after the success text; RunWindow's guard then finds nothing
        // left to reject.
        EXPECT_TRUE(PumpUntil([&] { return !dlg.isVisible(); }));
    });
    // The page again after the success.
    EXPECT_TRUE(env->business.waitForFrame(13515, 5s, 1));
}

TEST_F(OffsetFlow, AgreementIsSignedOnlyAboveTheThreshold)
{
    QString why;
    // Prepares the token with the test key. On failure the reason is printed, since every
    // signature check below depends on it.
    ASSERT_TRUE(g_id->SetUpToken(&why)) << why.toStdString();
    SetCfca({ { "Pkcs11Module", QString::fromLatin1(signtest::kSoftHsmModule) } });
    g_pin = QString::fromLatin1(signtest::kPin);

    // The limit itself is not signed: 1000.00 against 1000 goes out without a signature, 1000.01
    // with one. A negative threshold and a blank one both switch signing off, even for 99999.00.
    const struct {
        const char* threshold;
        const char* amount;
        bool signs;
    } cases[] = {
        { "1000", "1000.00", false },
        { "1000", "1000.01", true },
        { "-1", "1000.01", false },
        { "", "99999.00", false },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.threshold) + " / " + c.amount);
        env->app->m_loginResponse.set_offsetservneedcaamount(c.threshold);
        const auto offset = SampleOffset("7001", c.amount);
        auto* view = ShowConfirmView(offset);
        ASSERT_TRUE(view);
        env->business.setReply(13516, DetailReply(offset).SerializeAsString());
        env->business.setReply(13534, Contract(2));
        env->business.setReply(13731, Verdict(0));
        env->business.setReply(13517, SignOk());
        // Cleared after the page has loaded, so that the counts and the requests read in the body
        // belong to this case and not to the one before it.
        env->business.clearFrames();
        MessageBoxHook::Clear();
        RunWindow(view, [&](CCrdOffSetConfirmDlg& dlg) {
            ASSERT_TRUE(PumpUntil([&] { return dlg.DetailList()->GetItemCount() == 2; }));
            // The contract must be acknowledged first.
            dlg.OkButton()->click();
            EXPECT_TRUE(HasBox(QStringLiteral("请勾选我已阅读并同意抵销合同")));
            EXPECT_EQ(env->business.frameCount(13534), 0u);

            dlg.ReadCheck()->setChecked(true);
            // Armed just before the click, because the password dialog opens only once the
            // contract reply has arrived.
            AnswerPassword(QStringLiteral("Trade#2024"));
            dlg.OkButton()->click();
            auto answer = SentAnswer();
            ASSERT_TRUE(answer);
            EXPECT_EQ(answer->ispass(), "1");
            EXPECT_EQ(answer->refusereason(), "");
            EXPECT_TRUE(dlg.PasswordChecked());
            auto check = LastRequest<pb::CheckTradePwdMsg_Request>(env->business, 13731);
            ASSERT_TRUE(check);
            // The password must have been sent in some form; the test does not fix its
            // representation.
            EXPECT_FALSE(check->tradepwd().empty());
            // For an agreement the signature is the only part that depends on the threshold. The
            // password check is needed in all four cases.
            EXPECT_EQ(answer->has_signedmsg(), c.signs);
            if (c.signs) {
                // The signature covers the bytes the server sent, so the message must be the GBK
                // original. A round trip through Unicode or a re-encoding to UTF-8 would change
                // the bytes and the verification would fail.
                EXPECT_EQ(answer->msg(), kContract) << "the contract's own bytes";
                EXPECT_NE(FromGbk(answer->cfcadn()).indexOf(QString::fromUtf8(signtest::kCustomerCn)), -1);
                QString out;
                // Checked against kContract, not against the message field, so a signature over
                // any other text is caught even if the request is consistent in itself.
                EXPECT_TRUE(g_id->VerifyCms(answer->signedmsg(), kContract, &out)) << out.toStdString();
            } else {
                EXPECT_FALSE(answer->has_cfcadn() || answer->has_msg());
            }
            ASSERT_TRUE(BoxShown(QStringLiteral(
                "您已完成确认，请等待其他客户完成确认操作，全部确认完成后，系统将短信通知确认本次闭环抵销结果。")));
        });
    }
}

TEST_F(OffsetFlow, WrongPasswordKeepsThePasswordDialogAndCancelSendsNothing)
{
    // 500.00 is below the threshold of 1000 from SetUp, so no signature is involved and no token
    // is needed.
    const auto offset = SampleOffset("7001", "500.00");
    auto* view = ShowConfirmView(offset);
    ASSERT_TRUE(view);
    env->business.setReply(13516, DetailReply(offset).SerializeAsString());
    env->business.setReply(13534, Contract(2));
    env->business.setReply(13731, Verdict(5, "密码错误"));
    RunWindow(view, [&](CCrdOffSetConfirmDlg& dlg) {
        ASSERT_TRUE(PumpUntil([&] { return dlg.DetailList()->GetItemCount() == 2; }));
        dlg.ReadCheck()->setChecked(true);
        bool refused = false, stillOpen = false;
        // Runs while the password dialog is still open. The results are kept in locals because the
        // dialog is gone when the outer checks are made, and the rejection ends it.
        AnswerPassword(QStringLiteral("wrong"), [&](CTradePwdDlg& pwd) {
            refused = BoxShown(QStringLiteral("输入的转让密码有误，请重新输入。"));
            stillOpen = pwd.isVisible();
            EXPECT_TRUE(pwd.PasswordEdit()->text().isEmpty());
            qvtest::SaveShot(&pwd, QStringLiteral("ledger_offset_password"));
            pwd.reject();
        });
        dlg.OkButton()->click();
        ASSERT_TRUE(PumpUntil([&] { return refused; }));
        EXPECT_TRUE(stillOpen);
        // Leaves time for a submission that should not happen. The password then counts as
        // unchecked and the confirmation window stays open for another attempt.
        Pump(50);
        EXPECT_FALSE(dlg.PasswordChecked());
        EXPECT_EQ(env->business.frameCount(13517), 0u);
        EXPECT_TRUE(dlg.isVisible());
    });
}

TEST_F(OffsetFlow, RefusedAnswerKeepsTheWindowOpen)
{
    const auto offset = SampleOffset("7001", "500.00");
    auto* view = ShowConfirmView(offset);
    ASSERT_TRUE(view);
    env->business.setReply(13516, DetailReply(offset).SerializeAsString());
    env->business.setReply(13534, Contract(2));
    env->business.setReply(13731, Verdict(0));
    // Contract and password both pass, so the refusal comes from the last step, the submission
    // itself.
    env->business.setReply(13517, SignOk(21, "该抵销已关闭"));
    RunWindow(view, [&](CCrdOffSetConfirmDlg& dlg) {
        ASSERT_TRUE(PumpUntil([&] { return dlg.DetailList()->GetItemCount() == 2; }));
        dlg.ReadCheck()->setChecked(true);
        AnswerPassword(QStringLiteral("Trade#2024"));
        // Opening the view has already asked for the page once. Clearing here makes the zero count
        // below mean that nothing was reloaded after the refusal.
        env->business.clearFrames();
        dlg.OkButton()->click();
        ASSERT_TRUE(BoxShown(QStringLiteral("该抵销已关闭")));
        EXPECT_EQ(MessageBoxHook::Records().back().icon, QMessageBox::Warning);
        Pump(50);
        EXPECT_TRUE(dlg.isVisible());
        EXPECT_EQ(env->business.frameCount(13515), 0u) << "no page again after a refusal";
    });
}

TEST_F(OffsetFlow, ContractRepliesReachTheActiveView)
{
    const auto offset = SampleOffset();
    auto* view = ShowConfirmView(offset);
    ASSERT_TRUE(view);
    env->business.setReply(13516, DetailReply(offset).SerializeAsString());
    RunWindow(view, [&](CCrdOffSetConfirmDlg& dlg) {
        ASSERT_TRUE(PumpUntil([&] { return dlg.DetailList()->GetItemCount() == 2; }));
        // The contract link: the text in the viewer.
        env->business.setReply(13534, Contract(1));
        // The link asks with type 1, which only shows the text. The viewer receives it decoded
        // from GBK, while the signing path keeps the raw bytes.
        QTest::mouseClick(dlg.ContractLink(), Qt::LeftButton, {}, QPoint(5, 5));
        auto req = LastRequest<pb::CreditContractMsg_Request>(env->business, 13534);
        ASSERT_TRUE(req);
        EXPECT_EQ(req->opertype(), 1);
        ASSERT_TRUE(PumpUntil([] { return !g_html.empty(); }));
        EXPECT_EQ(g_html.back().first, QStringLiteral("债权债务抵销协议"));
        EXPECT_EQ(g_html.back().second, FromGbk(kContract));

        // A refused contract for the answer: the box, nothing sent.
        for (const auto& [code, text] : { std::pair { 12, "合同生成失败" }, std::pair { 13, "合同不存在" } }) {
            // Two different refusal codes must behave alike: the server's text in a warning, then
            // neither a password check nor a submission. The frames are cleared so that each code
            // is counted by itself.
            env->business.clearFrames();
            env->business.setReply(13534, Contract(2, code, text));
            dlg.ReadCheck()->setChecked(true);
            dlg.OkButton()->click();
            ASSERT_TRUE(BoxShown(QString::fromUtf8(text))) << code;
            EXPECT_EQ(MessageBoxHook::Records().back().icon, QMessageBox::Warning);
            Pump(30);
            EXPECT_EQ(env->business.frameCount(13731), 0u);
            EXPECT_EQ(env->business.frameCount(13517), 0u);
        }

        // Claim details: a claim record (SOURCEFLAG 0) and a holding.
        env->business.clearFrames();
        // The row's source decides the request. Row 0 is asked for with 13540 and its own id, with
        // no flag set. Row 1 goes out as 13541 with the offset's registration id 5501 in `id` and
        // the row's 8802 in `fromflag`.
        dlg.OnDetailDoubleClicked(0);
        auto record = LastRequest<pb::MyRecvAndPayMsg_Request>(env->business, 13540);
        ASSERT_TRUE(record);
        EXPECT_EQ(record->id(), "8801");
        EXPECT_FALSE(record->has_fromflag());
        dlg.OnDetailDoubleClicked(1);
        auto holding = LastRequest<pb::MyRecvAndPayMsg_Request>(env->business, 13541);
        ASSERT_TRUE(holding);
        EXPECT_EQ(holding->id(), "5501");
        EXPECT_EQ(holding->fromflag(), "8802");
    });
    // The answer's contract with no window open is dropped.
    PostAppMessage(view, WM_APP_REPLY_TEXT2, 0, 0, std::make_unique<pb::CreditContractMsg_Response>());
    // Delivers the posted message, which must pass without effect as there is no window left to
    // take the contract.
    Pump(20);
    for (std::uint32_t code : OffsetReplyCodes())
        EXPECT_TRUE(Dispatcher::Instance().HasHandler(code)) << code;
}

TEST_F(OffsetFlow, DetailRepliesWithoutRecordsOrWindowChangeNothing)
{
    const auto offset = SampleOffset();
    auto* view = ShowConfirmView(offset);
    ASSERT_TRUE(view);
    // A reply that carries the offset itself but no claim rows. The window must treat it as no
    // detail at all and leave its fields empty.
    pb::MyOffSetConfirmDetailMsg_Response noRecords;
    *noRecords.mutable_offsetconfirmlist() = offset;
    env->business.setReply(13516, noRecords.SerializeAsString());
    RunWindow(view, [&](CCrdOffSetConfirmDlg& dlg) {
        ASSERT_TRUE(env->business.waitForFrame(13516));
        // The wait above only proves that the request arrived; this gives the reply time to be
        // handled before the field is found empty.
        Pump(60);
        EXPECT_TRUE(dlg.Field(1009)->text().isEmpty());
    });
    // The peer sends a detail nobody asked for. With no window open it must be dropped without an
    // effect on the view.
    ASSERT_TRUE(env->business.push(13516, DetailReply(offset).SerializeAsString()));
    Pump(40); // no window: dropped
}

TEST_F(OffsetFlow, RecordsFilterAndPages)
{
    pb::OffSetRecordMsg_Response page;
    // 13 records at 12 a page give 2 pages.
    page.mutable_pageinfo()->set_total(13);
    for (int i = 0; i < 12; ++i) {
        auto* r = page.add_offsetrecordlist();
        r->set_id(std::to_string(3301 + i));
        r->set_offsetno("DX2024030100" + std::to_string(i));
        r->set_finishtime("2024-03-05 16:20:00");
        r->set_offsetamount("12345.6");
        r->set_offsetremark(Utf8ToGbk("三方闭环抵销已生效"));
    }
    env->business.setReply(13527, page.SerializeAsString());
    ASSERT_TRUE(env->frame->SwitchViewById(2843));
    auto* view = qobject_cast<CCrdOffsetRecordView*>(env->frame->GetActiveView());
    ASSERT_TRUE(view);
    view->OnViewQuery(2843);
    auto req = LastRequest<pb::OffSetRecordMsg_Request>(env->business, 13527);
    ASSERT_TRUE(req);
    // Both pickers start unticked, so the first query has no bounds; they are sent as empty
    // strings.
    EXPECT_EQ(req->startdate(), "");
    EXPECT_EQ(req->enddate(), "");
    EXPECT_EQ(req->contractno(), "");
    EXPECT_EQ(req->custid(), "1042");
    EXPECT_EQ(req->currentpage(), 1);
    EXPECT_EQ(req->showcount(), 12);
    ASSERT_TRUE(PumpUntil([&] { return view->List()->GetItemCount() == 12; }));
    EXPECT_EQ(view->PageText(), QStringLiteral("第 1 页   总页数:2    总条数:13 "));
    EXPECT_EQ(view->List()->GetItemText(0, 4), QStringLiteral("12,345.60"));
    // This view labels the button "末页", the confirmation view "尾页".
    EXPECT_EQ(view->PagerBar()->LastButton()->text(), QStringLiteral("末页"));
    qvtest::SaveShot(env->frame, QStringLiteral("ledger_offset_record_view"));

    // Filters: the number as typed; a start after the end is refused; equal dates and a
    // start alone are accepted.
    const QDate d(2024, 3, 10);
    // The first case starts on March 10 and ends on March 9, so it is refused and its text columns
    // are unused. One date missing leaves that bound empty without affecting the other.
    const struct {
        std::optional<QDate> start, end;
        bool sent;
        const char* startText;
        const char* endText;
    } cases[] = {
        { d, d.addDays(-1), false, "", "" },
        { d, d, true, "2024-03-10", "2024-03-10" },
        { d, std::nullopt, true, "2024-03-10", "" },
        { std::nullopt, d, true, "", "2024-03-10" },
    };
    // The blanks around and inside the number are intentional: the filter sends it unchanged,
    // unlike the refusal reason, which is trimmed.
    view->NumberEdit()->setText(QStringLiteral(" DX 2024 "));
    for (const auto& c : cases) {
        env->business.clearFrames();
        MessageBoxHook::Clear();
        // The tick decides whether a bound is sent. It is set in both directions for each case,
        // because the pickers still hold the dates of the case before.
        view->StartPicker()->SetChecked(bool(c.start));
        if (c.start)
            view->StartPicker()->SetDateTime(QDateTime(*c.start, QTime(0, 0)));
        view->EndPicker()->SetChecked(bool(c.end));
        if (c.end)
            view->EndPicker()->SetDateTime(QDateTime(*c.end, QTime(0, 0)));
        view->QueryButton()->click();
        if (!c.sent) {
            EXPECT_TRUE(HasBox(QStringLiteral("抵销开始时间不能大于结束时间")));
            // Gives an unwanted query time to arrive before the count is compared with zero.
            Pump(30);
            EXPECT_EQ(env->business.frameCount(13527), 0u);
            continue;
        }
        req = LastRequest<pb::OffSetRecordMsg_Request>(env->business, 13527);
        ASSERT_TRUE(req);
        EXPECT_EQ(req->startdate(), c.startText);
        EXPECT_EQ(req->enddate(), c.endText);
        EXPECT_EQ(req->contractno(), " DX 2024 ");
    }

    // 清空 sends nothing; the next 查询 has no bounds.
    env->business.clearFrames();
    view->ClearButton()->click();
    Pump(30);
    EXPECT_EQ(env->business.frameCount(13527), 0u);
    EXPECT_TRUE(view->NumberEdit()->text().isEmpty());
    EXPECT_FALSE(view->StartPicker()->IsChecked());
    // Clearing resets only the filter fields. The rows of the last query stay until the next one
    // is sent.
    EXPECT_EQ(view->List()->GetItemCount(), 12);
    view->QueryButton()->click();
    req = LastRequest<pb::OffSetRecordMsg_Request>(env->business, 13527);
    ASSERT_TRUE(req);
    EXPECT_EQ(req->startdate(), "");
    EXPECT_EQ(req->contractno(), "");

    // A negative total disables the paging.
    page.mutable_pageinfo()->set_total(-1);
    page.clear_offsetrecordlist();
    // Sent without a request, since the view takes a page whenever one arrives. The emptied list
    // shows that the reply was handled before the buttons are examined.
    ASSERT_TRUE(env->business.push(13527, page.SerializeAsString()));
    ASSERT_TRUE(PumpUntil([&] { return view->List()->GetItemCount() == 0; }));
    for (QPushButton* b : { view->PagerBar()->FirstButton(), view->PagerBar()->PreviousButton(),
             view->PagerBar()->NextButton(), view->PagerBar()->LastButton() })
        EXPECT_FALSE(b->isEnabled());

    // The disclosure text of a claim, and any other text, through the viewer.
    PostAppMessage(view, WM_APP_REPLY_TEXT, 1, 0, nullptr, "<p>债权</p>");
    PostAppMessage(view, WM_APP_REPLY_TEXT, 0, 0, nullptr, "<p>其他</p>");
    // The two texts are shown in the order they were posted. The first parameter picks the title:
    // 1 gives "债权说明", 0 an empty one.
    ASSERT_TRUE(PumpUntil([] { return g_html.size() == 2; }));
    EXPECT_EQ(g_html[0].first, QStringLiteral("债权说明"));
    EXPECT_EQ(g_html[1].first, QString());
}

TEST_F(OffsetFlow, RecordWindowDownloadsItsDocumentsAndOpensClaims)
{
    pb::OffSetRecordMsg_Response page;
    page.mutable_pageinfo()->set_total(1);
    page.add_offsetrecordlist()->set_id("3301");
    env->business.setReply(13527, page.SerializeAsString());
    ASSERT_TRUE(env->frame->SwitchViewById(2843));
    auto* view = qobject_cast<CCrdOffsetRecordView*>(env->frame->GetActiveView());
    ASSERT_TRUE(view);
    view->QueryFirstPage();
    ASSERT_TRUE(PumpUntil([&] { return view->List()->GetItemCount() == 1; }));

    pb::CustAttachDownMsg_Response file;
    file.set_code(5);
    file.set_filedata("%PDF-");
    file.set_originalname("2-5501.pdf");
    // Both documents get this same reply, so the test tells them apart by their requests and by
    // the saved files, not by content.
    env->files.setReply(13529, file.SerializeAsString());
    QTemporaryDir out;
    QStringList proposed;
    // Numbers the saved files by the order of the downloads: 1.pdf, then 2.pdf. The later check
    // for 2.pdf therefore proves that the second download ran to its end.
    SetSaveFileNameHook([&](const QString& name) {
        proposed << name;
        return out.filePath(QString::number(proposed.size()) + ".pdf");
    });
    env->business.setReply(13528, RecordDetail().SerializeAsString());

    bool ran = false;
    // Queued before OpenSelected for the same reason as in RunWindow: the call at the end does not
    // return until this callback has closed the window.
    QTimer::singleShot(0, [&] {
        CCrdOffsetRecordDlg* dlg = view->RecordDialog();
        ASSERT_TRUE(dlg);
        auto detail = LastRequest<pb::OffSetRecordInfo_Request>(env->business, 13528);
        ASSERT_TRUE(detail);
        EXPECT_EQ(detail->id(), "3301");
        ASSERT_TRUE(PumpUntil([&] { return dlg->ClaimList()->GetItemCount() == 2; }));

        // Nothing selected: a double click asks for nothing.
        env->business.clearFrames();
        // With no row selected neither claim code may be used, hence the sum of the two counts.
        dlg->OnClaimDoubleClicked();
        Pump(20);
        EXPECT_EQ(env->business.frameCount(13540) + env->business.frameCount(13542), 0u);
        dlg->ClaimList()->SelectRow(0);
        dlg->OnClaimDoubleClicked();
        auto claim = LastRequest<pb::MyRecvAndPayMsg_Request>(env->business, 13540);
        ASSERT_TRUE(claim);
        EXPECT_EQ(claim->id(), "4401");
        // The flag is present but empty here, while the confirmation window leaves it unset in its
        // 13540 request. Both forms are checked because protobuf tells them apart.
        EXPECT_TRUE(claim->has_fromflag());
        EXPECT_EQ(claim->fromflag(), "");
        dlg->ClaimList()->SelectRow(1);
        dlg->OnClaimDoubleClicked();
        // The second claim goes out under another code, 13542, with its flag "2"; the row decides
        // which request is used.
        claim = LastRequest<pb::MyRecvAndPayMsg_Request>(env->business, 13542);
        ASSERT_TRUE(claim);
        EXPECT_EQ(claim->id(), "4402");
        EXPECT_EQ(claim->fromflag(), "2");

        // The two documents on the file connection.
        QTest::mouseClick(dlg->ContractLink(), Qt::LeftButton, {}, QPoint(5, 5));
        auto contract = LastRequest<pb::CustAttachDownMsg_Request>(env->files, 13529);
        ASSERT_TRUE(contract);
        EXPECT_EQ(contract->id(), "2");
        // The file name is built from the document's id and the registration id: 2 and 5501 give
        // "2-5501.pdf". The proof voucher below uses 6 and adds the customer id, giving
        // "6-5501-1042.pdf".
        EXPECT_EQ(contract->filename(), "2-5501.pdf");
        EXPECT_EQ(contract->originalname(), "2-5501.pdf");
        QTest::mouseClick(dlg->ProofLink(), Qt::LeftButton, {}, QPoint(5, 5));
        // The trailing 2 asks for the second download request, so that the contract's request is
        // not read again.
        auto proof = LastRequest<pb::CustAttachDownMsg_Request>(env->files, 13529, 2);
        ASSERT_TRUE(proof);
        EXPECT_EQ(proof->id(), "6");
        EXPECT_EQ(proof->filename(), "6-5501-1042.pdf");
        EXPECT_EQ(proof->originalname(), "6-5501-1042.pdf");
        EXPECT_EQ(env->business.frameCount(13529), 0u);
        EXPECT_TRUE(PumpUntil([&] { return QFile::exists(out.filePath("2.pdf")); }));

        // A registration id that is not a plain name: the links ask for nothing.
        env->files.clearFrames();
        // The registration id becomes part of a file name, and "../5501" would turn that name into
        // a path. Both downloads must report false and send nothing.
        dlg->FillDetail(RecordDetail("../5501"));
        EXPECT_FALSE(dlg->DownloadContract());
        EXPECT_FALSE(dlg->DownloadProofVoucher());
        Pump(30);
        EXPECT_EQ(env->files.frameCount(13529), 0u);
        // Set only at the end, so an assertion that leaves the callback early is reported by the
        // check after OpenSelected.
        ran = true;
        dlg->CloseButton()->click();
    });
    // The selection made here is gone once the window has closed, which the last line checks with
    // -1.
    view->List()->SelectRow(0);
    view->OpenSelected();
    EXPECT_TRUE(ran);
    EXPECT_EQ(view->RecordDialog(), nullptr);
    EXPECT_EQ(view->List()->GetSelectedRow(), -1);
}

} // namespace offsetflowtest
