// The password page: the local checks of each page (one box, nothing sent), the digests
// the requests carry, and the reply case that shows the server's text and empties the page.
#include "SettingsTestSupport.h"

#include "app/AppHelpers.h"
#include "app/CSDIFrame.h"
#include "app/CclaimdeskApp.h"
#include "net/Dispatcher.h"
#include "platform/text/TextCodec.h"
#include "security/CDlgUpdateLoginPass.h"
#include "security/CDlgUpdateTradePass.h"
#include "security/CSetTradePwdDlg.h"
#include "security/CViewPassManager.h"
#include "ui/CTabSheet.h"

#include "MyTransferInfo.pb.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTabBar>

namespace passwordpagestest {

using namespace settingstest;
namespace pb = com::quorvel::tc::common::buff;

namespace {

// Drives the login and transfer password pages and the view that holds them as tabs, with a
// loopback peer in place of the server. SetUp resets the session and clears the peer's frames
// before a new box recorder starts, so counts begin at zero in each test. The tests of local
// checks expect one box, the focus on the field at fault and no request. The sending tests compare
// the digests in the request, and the last test pushes replies at the view to see which page
// reacts.
class PasswordPages : public ::testing::Test {
protected:
    void SetUp() override
    {
        ResetSession();
        E().business->clearFrames();
        boxes = std::make_unique<BoxRecorder>();
    }
    void TearDown() override { boxes.reset(); }
    // Nothing of `code` reaches the peer (a later ping proves the link delivered what came first).
    static bool NothingSent(std::uint32_t code)
    {
        // A frame sent by mistake gets this long to arrive. The count covers the time since SetUp
        // cleared the frames, so one call after a loop speaks for all its cases.
        Pump(50);
        return E().business->frameCount(code) == 0;
    }
    std::unique_ptr<BoxRecorder> boxes;
};

// One input and the first failure it must cause. The page for a first password has no old field in
// its table, so oldText stays empty there.
struct CheckCase {
    QString oldText, newText, confirmText, message;
    int focus; // 0 old, 1 new, 2 confirmation
};

TEST_F(PasswordPages, ChangePageChecksStopAtTheFirstFailureAndSendNothing)
{
    const QString rule = kPasswordRuleMessage;
    // Each row passes the checks before the one it names, so the table also fixes their order.
    // "ab1c5" has no blank but only 5 characters and stops at the length, while "abcdefgh" is long
    // enough but all letters and stops at the rule.
    const CheckCase cases[] = {
        { "", "abc1234", "abc1234", "请输入旧登录密码！", 0 },
        { "abc123", "", "", "请输入新登录密码！", 1 },
        { "abc123", "abc 1234", "abc 1234", "新登录密码不能包含空格！", 1 },
        { "abc123", "ab1c5", "ab1c5", "密码长度为6-14位字符，请重新输入！", 1 },
        { "abc123", "abcdefgh", "abcdefgh", rule, 1 },
        { "abc123", "abc1234", "", "请输入确认新登录密码！", 2 },
        { "abc123", "abc1234", "abc1235", "两次输入的密码不一致！", 2 },
        { "abc123", "abc123", "abc123", "新登录密码与旧登录密码不能相同！", 1 },
    };
    CDlgUpdateLoginPass page;
    page.show();
    for (const CheckCase& c : cases) {
        // The box count adds up over the cases, so it is cleared to make "exactly one" hold for
        // each row.
        MessageBoxHook::Clear();
        page.OldEdit()->setText(c.oldText);
        page.NewEdit()->setText(c.newText);
        page.ConfirmEdit()->setText(c.confirmText);
        EXPECT_FALSE(page.OnChange()) << c.message.toStdString();
        ASSERT_EQ(boxes->count(), 1u) << c.message.toStdString();
        EXPECT_EQ(boxes->lastText(), c.message);
        QLineEdit* focus[] = { page.OldEdit(), page.NewEdit(), page.ConfirmEdit() };
        // QWidget::focusWidget returns the child that last received setFocus, so the check does
        // not depend on the window being active.
        EXPECT_EQ(page.focusWidget(), focus[c.focus]) << c.message.toStdString();
    }
    EXPECT_TRUE(NothingSent(13903));
}

TEST_F(PasswordPages, LengthLimitsAndCaseCount)
{
    CDlgUpdateTradePass page;
    EXPECT_EQ(page.NewEdit()->maxLength(), 14);
    // 6 and 14 characters pass; old and new differing only in case are different.
    for (const QString& pw : { QStringLiteral("abc123"), QStringLiteral("abcdefgh123456") }) {
        MessageBoxHook::Clear();
        // For "abc123" the old password becomes "ABC123". A comparison that ignored case would
        // take the two as equal and show a box.
        page.OldEdit()->setText(pw.toUpper());
        page.NewEdit()->setText(pw);
        page.ConfirmEdit()->setText(pw);
        page.OnChange();
        EXPECT_EQ(boxes->count(), 0u) << pw.toStdString();
    }
    // The last argument asks for the second frame, one for each of the two passwords.
    EXPECT_TRUE(E().business->waitForFrame(13904, std::chrono::seconds(5), 2));
}

TEST_F(PasswordPages, SetPageChecksInItsOwnOrder)
{
    // An empty password and an empty confirmation give the same text, so only the expected focus,
    // 1 or 2, tells those two rows apart.
    const CheckCase cases[] = {
        { {}, "", "", "请输入转让密码！", 1 },
        { {}, "abc 123", "", "转让密码不能包含空格！", 1 },
        { {}, "a1b2c3d4e5f6g7h", "", "密码长度为6-14位字符，请重新输入！", 1 },
        { {}, "123456", "", kPasswordRuleMessage, 1 },
        { {}, "abc123", "", "请输入转让密码！", 2 },
        { {}, "abc123", "abc124", "两次输入的密码不一致！", 2 },
    };
    CSetTradePwdDlg page;
    page.show();
    page.NewEdit()->setMaxLength(32); // the 15-character case gets past the edit's own limit
    for (const CheckCase& c : cases) {
        MessageBoxHook::Clear();
        page.NewEdit()->setText(c.newText);
        page.ConfirmEdit()->setText(c.confirmText);
        EXPECT_FALSE(page.OnSet());
        ASSERT_EQ(boxes->count(), 1u) << c.message.toStdString();
        EXPECT_EQ(boxes->lastText(), c.message);
        EXPECT_EQ(page.focusWidget(), c.focus == 1 ? page.NewEdit() : page.ConfirmEdit());
    }
    EXPECT_TRUE(NothingSent(13905));
}

TEST_F(PasswordPages, ChangeSendsTheDigestsOfTheTrimmedTexts)
{
    CDlgUpdateLoginPass page;
    // The old digest expected below is that of "abc123", so the blanks around it must be gone
    // before it is computed.
    page.OldEdit()->setText(QStringLiteral("  abc123 "));
    page.NewEdit()->setText(QStringLiteral("abc1234"));
    page.ConfirmEdit()->setText(QStringLiteral("abc1234"));
    page.ConfirmButton()->click();
    auto frame = E().business->waitForFrame(13903);
    ASSERT_TRUE(frame);
    pb::ModifyPassWordMsg_Request r;
    ASSERT_TRUE(r.ParseFromString(frame->payload));
    EXPECT_EQ(r.oldloginpwd(), "E99A18C428CB38D5F260853678922E03");
    EXPECT_EQ(r.newloginpwd(), "A141C47927929BC2D1FB6D336A256DF4");
    EXPECT_EQ(r.custno(), "C20190001");
    EXPECT_EQ(r.custid(), "1042");
    EXPECT_EQ(r.custtel(), "021-5550000");
    EXPECT_EQ(FromGbk(r.modifyname()), QStringLiteral("张三"));
    // What was typed stays in the edits until the server confirms.
    EXPECT_EQ(page.OldEdit()->text(), QStringLiteral("  abc123 "));
}

TEST_F(PasswordPages, FirstTransferPasswordHasNoOldDigest)
{
    // The view picks its second page from the session when it is constructed. The stored password
    // must therefore be cleared first, or the page for changing it would appear.
    E().app->m_loginResponse.clear_tradepwd();
    CViewPassManager view;
    auto* page = qobject_cast<CSetTradePwdDlg*>(view.TradePage());
    ASSERT_TRUE(page);
    EXPECT_EQ(view.Tabs()->TabBar()->tabText(1), QStringLiteral("设置转让密码"));
    page->NewEdit()->setText(QStringLiteral("Pass#2024"));
    // The confirmation is compared as typed, with its trailing blank, although the change page
    // trims texts for the digest.
    page->ConfirmEdit()->setText(QStringLiteral("Pass#2024 "));
    // A trailing blank in the confirmation makes the two differ: nothing sent.
    EXPECT_FALSE(page->OnSet());
    page->ConfirmEdit()->setText(QStringLiteral("Pass#2024"));
    EXPECT_TRUE(page->OnSet());
    auto frame = E().business->waitForFrame(13905);
    ASSERT_TRUE(frame);
    pb::ModifyPassWordMsg_Request r;
    ASSERT_TRUE(r.ParseFromString(frame->payload));
    // There is no earlier password, so the field is left out of the request and not filled with
    // the digest of an empty text.
    EXPECT_FALSE(r.has_oldloginpwd());
    EXPECT_EQ(r.newloginpwd(), "78CB01B8D670EB8751F540B4CB6DC405");
}

TEST_F(PasswordPages, TabsFollowTheSessionAndTheSwitchFocusesTheOldPassword)
{
    ASSERT_TRUE(E().frame->SwitchViewById(2809));
    auto* view = E().app->GetViewOfClass<CViewPassManager>();
    ASSERT_TRUE(view);
    // The reset session has a transfer password, so this time the second tab is the page for
    // changing it.
    EXPECT_TRUE(qobject_cast<CDlgUpdateTradePass*>(view->TradePage()));
    EXPECT_EQ(view->Tabs()->TabBar()->tabText(0), QStringLiteral("修改登录密码"));
    EXPECT_EQ(view->Tabs()->TabBar()->tabText(1), QStringLiteral("修改转让密码"));
    EXPECT_EQ(view->LoginPage()->CustNoEdit()->text(), QStringLiteral("C20190001"));
    SaveShot(E().frame, QStringLiteral("security_password_view"));
    // A repeated query for the view moves the focus to the old password of whichever tab is
    // current, which is why it is tried on both tabs.
    view->OnViewQuery(2809);
    EXPECT_EQ(view->window()->focusWidget(), view->LoginPage()->OldEdit());
    view->Tabs()->SetCurSel(1);
    view->OnViewQuery(2809);
    EXPECT_EQ(view->window()->focusWidget(), view->TradePage()->OldEdit());
    // The view belongs to the shared frame and outlives this test, so the first tab is selected
    // again.
    view->Tabs()->SetCurSel(0);
}

TEST_F(PasswordPages, ReplyShowsTheServerTextAndClearsOnlyAfterSuccess)
{
    ASSERT_TRUE(E().frame->SwitchViewById(2809));
    auto* view = E().app->GetViewOfClass<CViewPassManager>();
    ASSERT_TRUE(view);
    CPasswordPage* trade = view->TradePage();
    auto fill = [&] {
        trade->OldEdit()->setText(QStringLiteral("old123"));
        trade->NewEdit()->setText(QStringLiteral("new1234"));
        trade->ConfirmEdit()->setText(QStringLiteral("new1234"));
    };
    fill();
    pb::ModifyPassWordMsg_Response refused;
    refused.mutable_responsemsg()->set_rescode(5);
    refused.mutable_responsemsg()->set_resmsg(Utf8ToGbk("旧转让密码错误"));
    // 13904 answers the transfer password request, so the view has to hand it to that page and not
    // to the login page.
    Push(13904, refused);
    ASSERT_TRUE(PumpUntil([&] { return boxes->count() == 1; }));
    EXPECT_EQ(MessageBoxHook::Records().back().icon, QMessageBox::Warning);
    EXPECT_EQ(boxes->lastText(), QStringLiteral("旧转让密码错误"));
    // A refusal leaves the typed texts in place, so they can be corrected without starting again.
    EXPECT_EQ(trade->OldEdit()->text(), QStringLiteral("old123"));

    // No result code is set, so it reads as the protobuf default 0, which counts as success and
    // gives the information icon.
    pb::ModifyPassWordMsg_Response done;
    done.mutable_responsemsg()->set_resmsg(Utf8ToGbk("修改成功"));
    // Text in the other page shows that success empties only the page the reply belongs to.
    view->LoginPage()->OldEdit()->setText(QStringLiteral("kept"));
    Push(13904, done);
    // The recorder is not cleared between the replies, so the second box brings the count to 2.
    ASSERT_TRUE(PumpUntil([&] { return boxes->count() == 2; }));
    EXPECT_EQ(MessageBoxHook::Records().back().icon, QMessageBox::Information);
    EXPECT_EQ(boxes->lastText(), QStringLiteral("修改成功"));
    EXPECT_TRUE(trade->OldEdit()->text().isEmpty());
    EXPECT_TRUE(trade->NewEdit()->text().isEmpty());
    EXPECT_TRUE(trade->ConfirmEdit()->text().isEmpty());
    // The other page keeps what it holds.
    EXPECT_EQ(view->LoginPage()->OldEdit()->text(), QStringLiteral("kept"));
}

} // namespace

} // namespace passwordpagestest
