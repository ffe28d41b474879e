// The reset-password dialog on its own: input checks, captcha, countdown.
#include "app/MessageBox.h"
#include "security/CResetPwdDlg.h"
#include "platform/text/TextCodec.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <gtest/gtest.h>

namespace resetpwdtest {

namespace {
// Tests the reset dialog without a server by calling its handlers directly. Each test gets a new
// dialog that already holds the captcha code "XyZ9", and message boxes are recorded instead of
// shown. The dialog moves through m_nStep: 0 checks account, mobile and captcha, 1 runs the SMS
// countdown, and 2 takes the new password. Tests reach a later step through BeginSmsStep, or by
// setting m_nStep and calling ShowStep, and they advance the countdown by calling OnTimer.
class ResetPwdTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        MessageBoxHook::Enable(true);
        MessageBoxHook::Clear();
        auto captcha = std::make_unique<CResetPwdDlg::ValidateCodeResponse>();
        captcha->set_code("XyZ9");
        // Ownership moves to the dialog, so the local pointer must not be used after this.
        dlg.SetCaptcha(std::move(captcha));
    }
    // Returns an empty text when no box was recorded, so a case that wrongly passes its checks
    // fails the comparison and does not read from an empty list.
    QString LastBox() const
    {
        const auto& r = MessageBoxHook::Records();
        return r.empty() ? QString() : r.back().text;
    }
    CResetPwdDlg dlg;
};
} // namespace

TEST_F(ResetPwdTest, StartsAtStepZeroWithLimitedDigitFields)
{
    EXPECT_EQ(dlg.windowTitle(), QStringLiteral("重置登录密码"));
    EXPECT_EQ(dlg.m_nStep, 0);
    EXPECT_EQ(dlg.OkButton()->text(), QStringLiteral("下一步"));
    EXPECT_EQ(dlg.AccountEdit()->maxLength(), 12);
    EXPECT_EQ(dlg.MobileEdit()->maxLength(), 11);
    EXPECT_EQ(dlg.NewPasswordEdit()->maxLength(), 14);
    EXPECT_EQ(dlg.ConfirmEdit()->maxLength(), 14);
}

TEST_F(ResetPwdTest, StepZeroChecksInOrder)
{
    struct Case {
        QString account, mobile, captcha, message;
    };
    // The rows follow the order of the checks. "23800138000" has the right 11 digits but starts
    // with 2, so the form of the number is refused and not its length. A failing row stays at step
    // 0.
    const Case cases[] = {
        { {}, QStringLiteral("13800138000"), QStringLiteral("xyz9"), QStringLiteral("请填写您的账号！") },
        { QStringLiteral("100000000001"), {}, QStringLiteral("xyz9"), QStringLiteral("请填写您预留的手机号！") },
        { QStringLiteral("100000000001"), QStringLiteral("23800138000"), QStringLiteral("xyz9"),
            QStringLiteral("请输入正确的手机号码！") },
        { QStringLiteral("100000000001"), QStringLiteral("13800138000"), {}, QStringLiteral("请填写验证码！") },
        { QStringLiteral("100000000001"), QStringLiteral("13800138000"), QStringLiteral("abcd"),
            QStringLiteral("验证码填写不正确，请重新填写！") },
    };
    for (const Case& c : cases) {
        // Without this, LastBox could return the text of the previous row when the current one
        // shows nothing.
        MessageBoxHook::Clear();
        dlg.AccountEdit()->setText(c.account);
        dlg.MobileEdit()->setText(c.mobile);
        dlg.CaptchaEdit()->setText(c.captcha);
        dlg.OnOK();
        EXPECT_EQ(LastBox(), c.message);
        EXPECT_EQ(dlg.m_nStep, 0);
    }
    // A wrong captcha empties the field.
    EXPECT_EQ(dlg.CaptchaEdit()->text(), QString());
}

TEST_F(ResetPwdTest, CountdownRunsFromSixtyThenShowsTheResendButton)
{
    CResetPwdDlg::CheckResponse reply;
    reply.set_flag(0);
    reply.set_mobile("13800138000");
    reply.set_custid("5");
    // Takes over the reply, moves to step 1 and starts the timer in one call. The reply stays
    // readable through CheckResult.
    dlg.BeginSmsStep(reply);
    EXPECT_EQ(dlg.m_nStep, 1);
    EXPECT_EQ(dlg.OkButton()->text(), QStringLiteral("确定"));
    EXPECT_TRUE(dlg.IsTimerRunning());
    EXPECT_EQ(dlg.CheckResult().custid(), "5");
    EXPECT_EQ(dlg.CountdownLabel()->text(), QStringLiteral("60秒后可重新获取验证码"));
    dlg.OnTimer(); // after one second the text still reads 60
    EXPECT_EQ(dlg.CountdownLabel()->text(), QStringLiteral("60秒后可重新获取验证码"));
    dlg.OnTimer();
    EXPECT_EQ(dlg.CountdownLabel()->text(), QStringLiteral("59秒后可重新获取验证码"));
    // Two ticks are already done, so the loop counts from 3. From tick 1 on, tick n shows 61 - n,
    // which gives 60 at the first, 59 at the second and 0 at tick 61.
    for (int i = 3; i <= 61; ++i)
        dlg.OnTimer();
    EXPECT_EQ(dlg.CountdownLabel()->text(), QStringLiteral("0秒后可重新获取验证码"));
    EXPECT_TRUE(dlg.IsTimerRunning());
    // The dialog is never shown, so isVisible would be false for all its children. isVisibleTo
    // tells whether the button would appear together with the dialog.
    EXPECT_FALSE(dlg.ResendButton()->isVisibleTo(&dlg));
    dlg.OnTimer(); // 62 seconds
    EXPECT_FALSE(dlg.IsTimerRunning());
    EXPECT_TRUE(dlg.ResendButton()->isVisibleTo(&dlg));
    EXPECT_FALSE(dlg.CountdownLabel()->isVisibleTo(&dlg));
}

TEST_F(ResetPwdTest, StepTwoStopsTheTimerWithoutTheResendButton)
{
    CResetPwdDlg::CheckResponse reply;
    reply.set_mobile("13800138000");
    // Starts the timer, which must still be running when the dialog is moved on to step 2.
    dlg.BeginSmsStep(reply);
    dlg.m_nStep = 2;
    // With the countdown already at 0, two ticks reach its end. In step 2 that stops the timer but
    // must not offer to resend a code that is no longer needed.
    dlg.m_nCountdown = 0;
    dlg.ShowStep();
    dlg.OnTimer();
    dlg.OnTimer();
    EXPECT_FALSE(dlg.IsTimerRunning());
    EXPECT_FALSE(dlg.ResendButton()->isVisibleTo(&dlg));
    EXPECT_TRUE(dlg.NewPasswordEdit()->isVisibleTo(&dlg));
}

TEST_F(ResetPwdTest, NewPasswordChecks)
{
    dlg.m_nStep = 2;
    dlg.ShowStep();
    struct Case {
        QString password, confirm, message;
    };
    // The password is checked completely before the confirmation, so the first four rows can leave
    // the confirmation empty. "abc 12" has 6 characters and fails only for its blank, while
    // "abc12" has 5 and fails for its length.
    const Case cases[] = {
        { {}, {}, QStringLiteral("请填写新的密码！") },
        { QStringLiteral("abc 123"), {}, QStringLiteral("新密码中不能包含空格！") },
        { QStringLiteral("ab12"), {}, QStringLiteral("新密码栏位不能小于6位！") },
        { QStringLiteral("abcdefg"), {},
            QStringLiteral("密码至少包含字母、数字、符号中的两种，不含空格，请重新输入！") },
        { QStringLiteral("abc123"), {}, QStringLiteral("请填写确认新密码！") },
        { QStringLiteral("abc123"), QStringLiteral("abc 12"), QStringLiteral("确认密码中不能包含空格！") },
        { QStringLiteral("abc123"), QStringLiteral("abc12"), QStringLiteral("确认密码栏位不能小于6位！") },
        { QStringLiteral("abc123"), QStringLiteral("abc124"), QStringLiteral("两次填写的密码不同，请重新填写！") },
    };
    for (const Case& c : cases) {
        MessageBoxHook::Clear();
        dlg.NewPasswordEdit()->setText(c.password);
        dlg.ConfirmEdit()->setText(c.confirm);
        dlg.OnOK();
        EXPECT_EQ(LastBox(), c.message) << c.password.toStdString();
    }
}

TEST_F(ResetPwdTest, ANewerCaptchaReplacesTheKeptOne)
{
    auto second = std::make_unique<CResetPwdDlg::ValidateCodeResponse>();
    second->set_code("NEW1");
    // What was typed belongs to the captcha being replaced, so SetCaptcha has to empty the field
    // as well.
    dlg.CaptchaEdit()->setText(QStringLiteral("typed"));
    dlg.SetCaptcha(std::move(second));
    EXPECT_EQ(dlg.Captcha()->code(), "NEW1");
    EXPECT_EQ(dlg.CaptchaEdit()->text(), QString());
}

} // namespace resetpwdtest
