/*
 * Runs the modal confirmation of a purchase or a financing publication, from choosing how strictly
 * to confirm it to taking the server's verdict. SetConfirmInfo must come first, because DoModal
 * calls InitDialog, which derives the level from the stored amount and mode and shows the controls
 * for it. OnConfirm either ends the dialog at once, when no password is needed, or sends the
 * digest of the typed password and leaves the dialog open. The answer arrives later in event(),
 * which closes with IDOK or goes through ShowCheckError for another try.
 */
#include "market/invest/CInvestEnsure.h"

#include "app/AppHelpers.h"
#include "app/MessageBox.h"
#include "app/SessionCustId.h"
#include "market/InvestRules.h"
#include "market/MarketForm.h"
#include "market/MarketRules.h"
#include "market/MarketSession.h"
#include "net/AppMessage.h"
#include "net/AppMessageIds.h"
#include "platform/text/TextCodec.h"
#include "security/Md5Context.h"
#include "security/SmsCodeButton.h"
#include "security/TradePasswordCheck.h"
#include "security/TradeSmsCode.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {
// The object name is the key for Field(): id 1002 gives "edit1002", which is what Field(1002)
// searches for. If the two patterns differ, the lookup returns null.
QLineEdit* InvestEnsureReadOnlyEdit(const QString& name, int id, QWidget* parent)
{
    auto* e = new QLineEdit(parent);
    e->setReadOnly(true);
    e->setObjectName(QStringLiteral("edit%1").arg(id));
    e->setAccessibleName(name);
    return e;
}
} // namespace

// Builds the widgets and connections only; texts, captions by mode and the visible rows are left
// to InitDialog. m_level starts as Password, so NeedsCertificate() is false until
// SelectVerifyLevel has run.
CInvestEnsure::CInvestEnsure(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::WindowSystemMenuHint)
    , m_level(MarketRules::VerifyLevel::Password)
{
    setObjectName(QStringLiteral("CInvestEnsure"));
    setWindowTitle(QStringLiteral("投资债权确认"));
    MarketForm::PaintSkin(this);

    auto* grid = new QGridLayout();
    grid->setHorizontalSpacing(8);
    grid->setVerticalSpacing(10);
    m_editCode = InvestEnsureReadOnlyEdit(QStringLiteral("债权代码"), 1002, this);
    m_editDueDate = InvestEnsureReadOnlyEdit(QStringLiteral("债权到期日期"), 1003, this);
    m_editAmount = InvestEnsureReadOnlyEdit(QStringLiteral("受让数额"), 1004, this);
    m_editPrice = InvestEnsureReadOnlyEdit(QStringLiteral("受让价"), 1005, this);
    m_editPassword = new QLineEdit(this);
    m_editPassword->setObjectName(QStringLiteral("edit1007"));
    m_editPassword->setEchoMode(QLineEdit::Password);
    m_editPassword->setAccessibleName(QStringLiteral("转让密码"));
    m_editSms = new QLineEdit(this);
    m_editSms->setObjectName(QStringLiteral("edit1009"));
    m_editSms->setAccessibleName(QStringLiteral("手机验证码"));
    m_editSms->setMaxLength(10);

    // These labels are members because they change later: InitDialog recaptions the amount and
    // price by mode, and SelectVerifyLevel hides the rest together with their edits.
    m_labelAmount = MarketForm::MakeLabel(QStringLiteral("受让数额"), this);
    m_labelPrice = MarketForm::MakeLabel(QStringLiteral("受让价"), this);
    m_labelStar = MarketForm::MakeLabel(QStringLiteral("*"), this);
    MarketForm::SetTextColour(m_labelStar, MarketForm::kRed);
    m_labelPassword = MarketForm::MakeLabel(QStringLiteral("转让密码"), this);
    m_labelSms = MarketForm::MakeLabel(QStringLiteral("手机验证码"), this);

    SmsCodeButton::Style style { 100, QStringLiteral("%1秒后重新获取验证码"), true };
    m_btnSms = new SmsCodeButton(QStringLiteral("获取验证码"), this, style);
    m_btnSms->setObjectName(QStringLiteral("btn1006"));
    // Push buttons in a QDialog are auto-default unless told otherwise, so without this Enter in
    // an edit could ask for an SMS code.
    m_btnSms->setAutoDefault(false);
    m_btnConfirm = MarketForm::MakeButton(QStringLiteral("确定"), this);
    m_btnConfirm->setObjectName(QStringLiteral("btn1008"));

    auto label = [this](const char* text) { return MarketForm::MakeLabel(QString::fromUtf8(text), this); };
    auto unit = [this] { return MarketForm::MakeLabel(QStringLiteral("元"), this); };
    grid->addWidget(label("债权代码"), 0, 1, Qt::AlignRight);
    grid->addWidget(m_editCode, 0, 2);
    grid->addWidget(label("债权到期日期"), 1, 1, Qt::AlignRight);
    grid->addWidget(m_editDueDate, 1, 2);
    grid->addWidget(m_labelAmount, 2, 1, Qt::AlignRight);
    grid->addWidget(m_editAmount, 2, 2);
    grid->addWidget(unit(), 2, 3);
    grid->addWidget(m_labelPrice, 3, 1, Qt::AlignRight);
    grid->addWidget(m_editPrice, 3, 2);
    grid->addWidget(unit(), 3, 3);
    grid->addWidget(m_labelStar, 4, 0, Qt::AlignRight);
    grid->addWidget(m_labelPassword, 4, 1, Qt::AlignRight);
    grid->addWidget(m_editPassword, 4, 2);
    grid->addWidget(m_labelSms, 5, 1, Qt::AlignRight);
    grid->addWidget(m_editSms, 5, 2);
    grid->addWidget(m_btnSms, 5, 3);
    grid->addWidget(m_btnConfirm, 6, 2, Qt::AlignLeft);
    grid->setColumnMinimumWidth(2, 200);
    grid->setColumnMinimumWidth(3, 150);
    grid->setRowMinimumHeight(6, 34);
    m_btnConfirm->setMinimumWidth(130);

    auto* main = new QVBoxLayout(this);
    main->setContentsMargins(18, 24, 18, 18);
    main->addLayout(grid);
    main->addStretch();

    connect(m_btnConfirm, &QPushButton::clicked, this, &CInvestEnsure::OnConfirm);
    connect(m_btnSms, &QPushButton::clicked, this, &CInvestEnsure::OnGetSmsCode);
}

// Reflects the last SelectVerifyLevel. SetConfirmInfo leaves m_level as it was, so ask only after
// the dialog has been prepared or run.
bool CInvestEnsure::NeedsCertificate() const
{
    return m_level == MarketRules::VerifyLevel::Certificate && !m_bPasswordFree;
}

QLineEdit* CInvestEnsure::Field(int id) const
{
    return findChild<QLineEdit*>(QStringLiteral("edit%1").arg(id));
}

// Only stores the values; the widgets take them over in InitDialog, so a call while the dialog is
// showing changes nothing on screen. Clearing m_bVerified here keeps a pass from an earlier run
// from counting for the new operation.
void CInvestEnsure::SetConfirmInfo(const QString& crdCode, const QString& amount, const QString& dueDate,
    const QString& price, const QString& fee, int mode, const QString& phone)
{
    m_strCode = crdCode;
    m_strAmount = amount;
    m_strDueDate = dueDate;
    m_strPrice = price;
    m_strFee = fee;
    m_nMode = mode;
    m_strPhone = phone;
    m_bPasswordFree = false;
    m_bSubmitted = false;
    m_bVerified = false;
    m_strPassword.clear();
    m_strSmsCode.clear();
}

// Reads the thresholds from the session at each call and sets m_level, m_bPasswordFree and
// m_bSmsRequired from one result, so the three agree. It needs m_strAmount and m_nMode, and
// therefore SetConfirmInfo, beforehand.
MarketRules::VerifyLevel CInvestEnsure::SelectVerifyLevel()
{
    const auto& s = MarketSession();
    const int limit = m_nMode == kModeInvestment ? s.nopwdinamount() : s.nopwdoutamount();
    m_level = MarketRules::BuyConfirmLevel(
        MarketRules::ReadAmount(m_strAmount), limit, FromGbk(s.tradeneedcaamount()), FromGbk(s.tradeneedsmsamount()));
    m_bPasswordFree = m_level == MarketRules::VerifyLevel::PasswordFree;
    m_bSmsRequired = m_level == MarketRules::VerifyLevel::SmsCode;
    // The SMS controls show only at the SMS level, and never in investment mode.
    const bool sms = m_bSmsRequired && m_nMode != kModeInvestment;
    m_labelSms->setVisible(sms);
    m_editSms->setVisible(sms);
    m_btnSms->setVisible(sms);
    // The password row shows at each level except PasswordFree, so the SMS and certificate levels
    // ask for the password as well.
    m_labelStar->setVisible(!m_bPasswordFree);
    m_labelPassword->setVisible(!m_bPasswordFree);
    m_editPassword->setVisible(!m_bPasswordFree);
    return m_level;
}

// The level comes first because it decides which rows are visible, and adjustSize() near the end
// must measure the dialog with the hidden rows already gone.
void CInvestEnsure::InitDialog()
{
    SelectVerifyLevel();
    m_editCode->setText(m_strCode);
    m_editAmount->setText(m_strAmount);
    m_editDueDate->setText(m_strDueDate);
    m_editPrice->setText(m_strPrice);
    const bool investment = m_nMode == kModeInvestment;
    setWindowTitle(investment ? QStringLiteral("投资确认") : QStringLiteral("融资确认"));
    MarketForm::SetFieldLabel(
        m_labelAmount, m_editAmount, investment ? QStringLiteral("受让数额") : QStringLiteral("转让数额"));
    MarketForm::SetFieldLabel(
        m_labelPrice, m_editPrice, investment ? QStringLiteral("受让价") : QStringLiteral("转让价"));
    // One dialog object can be run more than once, so what was typed and the digest of an earlier
    // run are dropped here too, even without a new SetConfirmInfo.
    m_editPassword->clear();
    m_editSms->clear();
    m_strPassword.clear();
    m_strSmsCode.clear();
    m_editCode->setCursorPosition(m_strCode.size());
    adjustSize();
    m_btnConfirm->setFocus(Qt::OtherFocusReason);
}

int CInvestEnsure::DoModal()
{
    InitDialog();
    return exec();
}

// Acts on the flags from the last SelectVerifyLevel. m_bVerified is reset on each press and
// becomes true only on the password-free path or when event() receives the pass.
void CInvestEnsure::OnConfirm()
{
    m_bSubmitted = true;
    m_bVerified = false;
    if (m_bPasswordFree) {
        m_bVerified = true;
        done(IDOK);
        return;
    }
    const QString typed = m_editPassword->text().trimmed();
    if (typed.isEmpty()) {
        m_strPassword.clear();
        ShowMessage(this, QStringLiteral("请输入转让密码"), QStringLiteral("提示"), QMessageBox::Warning);
        m_editPassword->setFocus(Qt::OtherFocusReason);
        return;
    }
    // The digest is taken over the GBK bytes of the trimmed text, so spaces around the password do
    // not count, and another encoding would give a different digest for non-ASCII characters. From
    // here on m_strPassword holds the digest, not the typed text.
    m_strPassword = QString::fromStdString(Md5Context::UpperHexOf(ToGbk(typed)));
    // The same condition that shows the SMS edit in SelectVerifyLevel; without the mode test,
    // investment mode would demand a code from a field the user cannot see.
    if (m_bSmsRequired && m_nMode != kModeInvestment) {
        m_strSmsCode = m_editSms->text().trimmed();
        if (m_strSmsCode.isEmpty()) {
            ShowMessage(this, QStringLiteral("请输入验证码"), QStringLiteral("提示"), QMessageBox::Warning);
            m_editSms->setFocus(Qt::OtherFocusReason);
            m_bSubmitted = false;
            return;
        }
    }
    // Without a customer id in the session nothing is sent, and the dialog simply stays open.
    const auto custId = SessionCustIdAs<std::uint64_t>();
    if (!custId)
        return;
    TradePasswordCheck::Request req;
    req.set_custid(*custId);
    req.set_tradepwd(m_strPassword.toStdString());
    // In investment mode no code is asked: the SMS level still sends an empty one and
    // the server decides.
    if (m_bSmsRequired)
        req.set_smscode(ToGbk(m_strSmsCode));
    // Passing this makes the dialog the receiver of the verdict, which event() handles as
    // WM_APP_REPLY_OK or WM_APP_REPLY_FAILED. The method returns without closing anything.
    TradePasswordCheck::Send(this, req, kCheckTradePwd_13731);
}

// Only a password refusal drops the digest; after a refused SMS code it stays until the next
// OnConfirm computes it again.
void CInvestEnsure::ShowCheckError(const QString& message, int field)
{
    if (field == kFieldPassword)
        m_strPassword.clear();
    m_bSubmitted = false;
    SecurityUi::ShowCheckError(this, message, field, m_editPassword, m_editSms);
}

void CInvestEnsure::OnGetSmsCode()
{
    const QString mobile = FromGbk(MarketSession().mobile());
    if (mobile.isEmpty()) {
        ShowMessage(this, QStringLiteral("为保障您的账户安全，请绑定手机号之后再进行此项操作！"),
            QStringLiteral("提示"), QMessageBox::Warning);
        return;
    }
    if (!MarketCheckMobile(this, mobile))
        return;
    // The session's thresholds may have changed since the dialog opened, so the level and the
    // visible controls are worked out again before a code is requested.
    SelectVerifyLevel();
    m_btnSms->Start();
    TradeSmsFields fields;
    // The amounts travel without thousands separators.
    fields.amount = InvestRules::WithoutCommas(m_strAmount);
    fields.claimCode = m_strCode;
    fields.price = InvestRules::WithoutCommas(m_strPrice);
    // The mode itself is the flag: 1 for investment, 2 for financing when the caller passes
    // kModeFinancing.
    fields.flag = static_cast<unsigned>(m_nMode);
    SendTradeSmsCode(fields);
}

// Takes only the two verdict messages; everything else, other application messages included, goes
// on to QDialog.
bool CInvestEnsure::event(QEvent* e)
{
    if (AppEvent::Is(e)) {
        auto* a = static_cast<AppEvent*>(e);
        if (a->msg() == WM_APP_REPLY_OK) {
            // Set before done(), because done() ends exec() and the caller then decides by
            // Verified().
            m_bVerified = true;
            done(IDOK);
            return true;
        }
        if (a->msg() == WM_APP_REPLY_FAILED) {
            // A failure may come without a usable reply; an empty response then stands in, so the
            // error path still runs. res refers into one of the two objects, so empty has to live
            // as long as res is used.
            const auto* reply = a->replyAs<TradePasswordCheck::Response>();
            const TradePasswordCheck::Response empty;
            const auto& res = (reply ? *reply : empty).responsemsg();
            // SUBCODE is text naming the field at fault. Text that is not a number converts to 0,
            // which is neither the password field nor the SMS field of the header.
            ShowCheckError(FromGbk(res.resmsg()), QString::fromStdString(res.subcode()).trimmed().toInt());
            return true;
        }
    }
    return QDialog::event(e);
}

#include "moc_CInvestEnsure.cpp"
