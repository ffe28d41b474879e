/*
 * Runs the three-step password reset on one stacked widget, with m_nStep choosing both the visible
 * page and what the OK button does. Each step checks its fields locally, stops at the first
 * message and otherwise sends one packet. Sending does not move the dialog on: BeginSmsStep enters
 * step 1 when the reply to the account check is handed in, and ShowStep brings the controls into
 * line with m_nStep. The customer id and mobile number kept from that reply go into the later
 * requests.
 */
#include "security/CResetPwdDlg.h"

#include "app/AppHelpers.h"
#include "app/CclaimdeskApp.h"
#include "app/MessageBox.h"
#include "net/MsgTypes.h"
#include "net/SendPacket.h"
#include "security/Md5Context.h"
#include "ui/CImgCtrl.h"
#include "platform/text/TextCodec.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace qvpb = com::quorvel::tc::common::buff;

namespace {
// The numeric id becomes the object name, so a control can be found by it. A maxLength of 0 leaves
// Qt's default limit in place, as for the captcha and SMS edits.
QLineEdit* NewEdit(QWidget* parent, int id, int maxLength, bool digits)
{
    auto* edit = new QLineEdit(parent);
    edit->setObjectName(QString::number(id));
    if (maxLength > 0)
        edit->setMaxLength(maxLength);
    // The pattern also matches an empty text, so the edit can be cleared; the validator is a child
    // of the edit and is destroyed with it.
    if (digits)
        edit->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), edit));
    edit->setMinimumWidth(180);
    return edit;
}

QLabel* NewLabel(QWidget* parent, int id, const QString& text)
{
    auto* label = new QLabel(text, parent);
    label->setObjectName(QString::number(id));
    return label;
}
} // namespace

// Pages are added in step order because ShowStep uses m_nStep directly as the page index; a page
// inserted between them would shift the later steps. The OK button gets no text here, since the
// ShowStep call at the end sets it.
CResetPwdDlg::CResetPwdDlg(QWidget* parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("7002"));
    setWindowTitle(QStringLiteral("重置登录密码"));
    QPalette pal = palette();
    pal.setColor(QPalette::Window, QColor(213, 228, 242));
    setPalette(pal);
    setAutoFillBackground(true);

    m_pages = new QStackedWidget(this);

    // Step 0: account, mobile number, captcha.
    auto* page0 = new QWidget(m_pages);
    auto* grid0 = new QGridLayout(page0);
    m_account = NewEdit(page0, 1002, 12, true);
    m_mobile = NewEdit(page0, 1003, 11, true);
    m_captcha = NewEdit(page0, 1004, 0, false);
    m_picture = new CImgCtrl(page0);
    m_picture->setObjectName(QStringLiteral("1005"));
    m_picture->setFixedSize(90, 30);
    m_picture->setCursor(Qt::PointingHandCursor);
    m_picture->setToolTip(QStringLiteral("看不清？点击换一张"));
    grid0->addWidget(NewLabel(page0, 1011, QStringLiteral("客户号")), 0, 0);
    grid0->addWidget(m_account, 0, 1, 1, 2);
    grid0->addWidget(NewLabel(page0, 1012, QStringLiteral("手机号")), 1, 0);
    grid0->addWidget(m_mobile, 1, 1, 1, 2);
    grid0->addWidget(NewLabel(page0, 1013, QStringLiteral("验证码")), 2, 0);
    grid0->addWidget(m_captcha, 2, 1);
    grid0->addWidget(m_picture, 2, 2);
    // Overrides the 180 from NewEdit so that the 90-pixel picture fits beside this edit, within
    // the two columns the other edits span.
    m_captcha->setMinimumWidth(90);
    m_pages->addWidget(page0);
    connect(m_picture, &CImgCtrl::clicked, this, &CResetPwdDlg::RequestCaptcha);

    // Step 1: SMS code.
    auto* page1 = new QWidget(m_pages);
    auto* grid1 = new QGridLayout(page1);
    m_sentLabel = NewLabel(page1, 1015, QString());
    m_sms = NewEdit(page1, 1006, 0, true);
    m_countdownLabel = NewLabel(page1, 1017, QString());
    m_resend = new QPushButton(QStringLiteral("重新获取验证码"), page1);
    m_resend->setObjectName(QStringLiteral("1018"));
    // Otherwise this button would take Enter away from the default OK button while it has the
    // focus.
    m_resend->setAutoDefault(false);
    grid1->addWidget(m_sentLabel, 0, 0, 1, 2);
    grid1->addWidget(NewLabel(page1, 1016, QStringLiteral("请输入验证码")), 1, 0);
    grid1->addWidget(m_sms, 1, 1);
    grid1->addWidget(m_countdownLabel, 2, 1);
    grid1->addWidget(m_resend, 3, 1, Qt::AlignLeft);
    m_pages->addWidget(page1);
    connect(m_resend, &QPushButton::clicked, this, &CResetPwdDlg::OnResend);

    // Step 2: new password twice.
    auto* page2 = new QWidget(m_pages);
    auto* grid2 = new QGridLayout(page2);
    auto* rule = NewLabel(page2, 1019, QStringLiteral("密码由6-14位字符，至少包含字母、数字、符号中的两种，不含空格"));
    rule->setWordWrap(true);
    m_newPassword = NewEdit(page2, 1021, 14, false);
    m_newPassword->setEchoMode(QLineEdit::Password);
    m_confirm = NewEdit(page2, 1023, 14, false);
    m_confirm->setEchoMode(QLineEdit::Password);
    grid2->addWidget(rule, 0, 0, 1, 2);
    grid2->addWidget(NewLabel(page2, 1020, QStringLiteral("新密码")), 1, 0);
    grid2->addWidget(m_newPassword, 1, 1);
    grid2->addWidget(NewLabel(page2, 1022, QStringLiteral("确认密码")), 2, 0);
    grid2->addWidget(m_confirm, 2, 1);
    m_pages->addWidget(page2);

    m_ok = new QPushButton(this);
    m_ok->setObjectName(QStringLiteral("1014"));
    m_ok->setDefault(true);
    m_cancel = new QPushButton(QStringLiteral("取消"), this);
    m_cancel->setObjectName(QStringLiteral("1024"));
    m_cancel->setAutoDefault(false);
    connect(m_ok, &QPushButton::clicked, this, &CResetPwdDlg::OnOK);
    connect(m_cancel, &QPushButton::clicked, this, &QDialog::reject);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(m_ok);
    buttons->addWidget(m_cancel);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_pages);
    layout->addLayout(buttons);
    setFixedWidth(380);

    // Only the interval is set here; BeginSmsStep starts the timer.
    m_timer.setInterval(1000);
    connect(&m_timer, &QTimer::timeout, this, &CResetPwdDlg::OnTimer);

    // Start: picture, step 0, focus on the account.
    m_nStep = 0;
    ShowStep();
    m_account->setFocus(Qt::OtherFocusReason);
}

CResetPwdDlg::~CResetPwdDlg() = default;

// Taking the new reply frees the previous one. After a null captcha the old picture stays on
// screen, but StepAccount then has no expected code and refuses whatever is typed.
void CResetPwdDlg::SetCaptcha(std::unique_ptr<ValidateCodeResponse> captcha)
{
    m_pCaptcha = std::move(captcha);
    ShowCaptcha();
}

void CResetPwdDlg::ShowCaptcha()
{
    if (!m_pCaptcha)
        return;
    const std::string& buff = m_pCaptcha->buff();
    // The explicit size keeps zero bytes inside the picture data, and QByteArray copies them, so
    // the picture does not depend on a reply that SetCaptcha may free later.
    m_picture->SetPictureBytes(QByteArray(buff.data(), static_cast<qsizetype>(buff.size())));
    m_picture->SetImage(CImgCtrl::ModeBytes, QString());
    m_captcha->clear();
    m_picture->update();
}

void CResetPwdDlg::ShowStep()
{
    // m_nStep is public; a value without a page leaves the controls as they are.
    if (m_nStep < 0 || m_nStep > 2)
        return;
    m_pages->setCurrentIndex(m_nStep);
    // In step 1 either the countdown label or the resend button shows, never both. The choice is
    // made only when this method runs, so OnTimer has to call it once the count is over.
    const bool counting = m_nCountdown >= 1;
    m_countdownLabel->setVisible(m_nStep == 1 && counting);
    m_resend->setVisible(m_nStep == 1 && !counting);
    m_ok->setText(m_nStep == 0 ? QStringLiteral("下一步") : QStringLiteral("确定"));
    m_cancel->setText(QStringLiteral("取消"));
}

// Call this with the reply of a successful check, as no result code is read here. Both fields are
// copied because the reply is only borrowed, and requests 13504, 13505 and 13506 send them back
// unchanged.
void CResetPwdDlg::BeginSmsStep(const CheckResponse& reply)
{
    m_checkResult.set_mobile(reply.mobile());
    m_checkResult.set_custid(reply.custid());
    m_nStep = 1;
    // Set before ShowStep, which reads it; a finished countdown leaves a negative value that would
    // show the resend button at once.
    m_nCountdown = 60;
    m_sentLabel->setText(QStringLiteral("系统已发送验证码短信到%1").arg(FromGbk(reply.mobile())));
    m_countdownLabel->setText(QStringLiteral("%1秒后可重新获取验证码").arg(m_nCountdown));
    m_timer.start();
    ShowStep();
    m_sms->setFocus(Qt::OtherFocusReason);
}

void CResetPwdDlg::FocusNewPassword()
{
    m_newPassword->setFocus(Qt::OtherFocusReason);
}

// The label is written before the count drops. From 60, the first tick shows 60 again, the 61st
// shows 0 and leaves -1, and the 62nd stops the timer and lets ShowStep swap the label for the
// resend button.
void CResetPwdDlg::OnTimer()
{
    if (m_nCountdown < 0) {
        m_timer.stop();
        ShowStep();
    } else {
        m_countdownLabel->setText(QStringLiteral("%1秒后可重新获取验证码").arg(m_nCountdown));
    }
    --m_nCountdown;
}

// Callers use "return Warn(...)" to leave the step. The focus moves after the message, and a null
// focus shows the message only.
void CResetPwdDlg::Warn(const QString& text, QLineEdit* focus)
{
    ShowMessage(this, text, QStringLiteral("提示"), QMessageBox::Warning);
    if (focus)
        focus->setFocus(Qt::OtherFocusReason);
}

// The old captcha stays in m_pCaptcha until SetCaptcha receives the new reply.
void CResetPwdDlg::RequestCaptcha()
{
    qvpb::ValidateCode_Request request;
    request.set_type("2");
    SendPacket(request.SerializeAsString(), kValidateCode_13502, kConnBusiness, false);
}

void CResetPwdDlg::OnOK()
{
    switch (m_nStep) {
    case 0:
        StepAccount();
        break;
    case 1:
        StepSms();
        break;
    case 2:
        StepNewPassword();
        break;
    default:
        break;
    }
}

void CResetPwdDlg::StepAccount()
{
    const QString account = m_account->text();
    const QString mobile = m_mobile->text();
    if (account.isEmpty())
        return Warn(QStringLiteral("请填写您的账号！"), m_account);
    if (mobile.isEmpty())
        return Warn(QStringLiteral("请填写您预留的手机号！"), m_mobile);
    // With an app object its own check decides, and a false result ends the step with no message
    // from here. The local rule and its message serve only when there is no app.
    if (CclaimdeskApp* app = theAppPtr()) {
        if (!app->CheckMobileNumber(mobile))
            return;
    } else if (!IsMobileNumber(mobile)) {
        return Warn(kMobileRuleMessage, m_mobile);
    }
    const QString typed = m_captcha->text();
    if (typed.isEmpty())
        return Warn(QStringLiteral("请填写验证码！"), m_captcha);
    const QString expected = m_pCaptcha ? FromGbk(m_pCaptcha->code()) : QString();
    // Case is ignored, so "ab3d" matches "AB3D". An empty expected code counts as wrong, so the
    // step cannot pass before a captcha has arrived.
    if (expected.isEmpty() || typed.compare(expected, Qt::CaseInsensitive) != 0) {
        ShowMessage(
            this, QStringLiteral("验证码填写不正确，请重新填写！"), QStringLiteral("提示"), QMessageBox::Warning);
        RequestCaptcha();
        m_captcha->clear();
        m_captcha->setFocus(Qt::OtherFocusReason);
        return;
    }
    qvpb::ResetPwdCheckMsg_Request request;
    request.set_custno(ToGbk(account));
    request.set_mobile(ToGbk(mobile));
    SendPacket(request.SerializeAsString(), kResetPwdCheck_13503, kConnBusiness, false);
}

// The account and number come from m_checkResult, not from the edits of step 0, so the code is
// checked for the customer the server's reply named.
void CResetPwdDlg::StepSms()
{
    const QString code = m_sms->text();
    if (code.isEmpty())
        return Warn(QStringLiteral("请填写短信验证码！"), m_sms);
    qvpb::ResetPwdCheckMsg_Request request;
    request.set_custid(m_checkResult.custid());
    request.set_mobile(m_checkResult.mobile());
    request.set_mobilecode(ToGbk(code));
    SendPacket(request.SerializeAsString(), kResetPwdCheck_13505, kConnBusiness, false);
}

// The edits cap both texts at 14 characters, so only the minimum is tested here: "abc12" stops at
// the length test, before the character rule is asked.
void CResetPwdDlg::StepNewPassword()
{
    const QString password = m_newPassword->text();
    const QString confirm = m_confirm->text();
    if (password.isEmpty())
        return Warn(QStringLiteral("请填写新的密码！"), m_newPassword);
    if (password.contains(QLatin1Char(' ')))
        return Warn(QStringLiteral("新密码中不能包含空格！"), m_newPassword);
    if (password.size() < 6)
        return Warn(QStringLiteral("新密码栏位不能小于6位！"), m_newPassword);
    if (CclaimdeskApp* app = theAppPtr()) {
        if (!app->CheckPasswordRule(password)) {
            m_newPassword->setFocus(Qt::OtherFocusReason);
            return;
        }
    } else if (!IsPasswordRuleMet(password)) {
        return Warn(kPasswordRuleMessage, m_newPassword);
    }
    if (confirm.isEmpty())
        return Warn(QStringLiteral("请填写确认新密码！"), m_confirm);
    // The password has already passed these tests, so a confirmation failing one could not match
    // anyway; they only give a more precise message than the comparison below.
    if (confirm.contains(QLatin1Char(' ')))
        return Warn(QStringLiteral("确认密码中不能包含空格！"), m_confirm);
    if (confirm.size() < 6)
        return Warn(QStringLiteral("确认密码栏位不能小于6位！"), m_confirm);
    if (password != confirm)
        return Warn(QStringLiteral("两次填写的密码不同，请重新填写！"), m_confirm);
    qvpb::ResetPwdUpdateMsg_Request request;
    request.set_custid(m_checkResult.custid());
    request.set_mobile(m_checkResult.mobile());
    // The digest is taken over the GBK bytes; another encoding would give a different digest for
    // any non-ASCII character.
    request.set_password(Md5Context::UpperHexOf(ToGbk(password)));
    request.set_passwordre(Md5Context::UpperHexOf(ToGbk(confirm)));
    SendPacket(request.SerializeAsString(), kResetPwdUpdate_13506, kConnBusiness, false);
}

// Leaves the countdown alone; it starts again only through BeginSmsStep.
void CResetPwdDlg::OnResend()
{
    qvpb::ResetPwdCheckMsg_Request request;
    request.set_custid(m_checkResult.custid());
    request.set_mobile(m_checkResult.mobile());
    SendPacket(request.SerializeAsString(), kResetPwdCheck_13504, kConnBusiness, false);
}

#include "moc_CResetPwdDlg.cpp"
