/*
 * Asks the transferee for the transfer password and, in the SMS mode, for a code that is checked
 * before the dialog may end as accepted. OnAccept checks the input and either finishes at once
 * through Accepted or sends the check request, whose answer comes back through event.
 * RequestSmsCode has a code sent and starts the countdown that also governs the note about it. The
 * outcome is left in m_bAccepted and m_strPassword, which the owner reads after the run.
 */
#include "market/incoming/CCrdPwdAcceptDlg.h"

#include "app/CclaimdeskApp.h"
#include "app/MessageBox.h"
#include "app/SessionCustId.h"
#include "market/EnterMovesFocus.h"
#include "market/MarketForm.h"
#include "market/MarketSession.h"
#include "net/AppMessage.h"
#include "net/AppMessageIds.h"
#include "platform/text/TextCodec.h"
#include "security/SmsCodeButton.h"
#include "security/TradePasswordCheck.h"
#include "security/TradeSmsCode.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {
const QString kTitle = QStringLiteral("提示");
}

// Build has to come before the event filters, since it creates the edits and the button they are
// installed on. Qt runs the filter installed last first, so these must also stay after
// EnterMovesFocus::Install.
CCrdPwdAcceptDlg::CCrdPwdAcceptDlg(const QString& mode, const Transfer& transfer, QWidget* parent)
    : QDialog(parent)
    , m_transfer(transfer)
    , m_strMode(mode)
{
    setWindowTitle(QStringLiteral("受让确认"));
    MarketForm::PaintSkin(this);
    Build();
    EnterMovesFocus::Install(this);
    // Enter on the control before 受让 accepts as well (this filter runs first).
    for (QWidget* w :
        { static_cast<QWidget*>(m_editPassword), static_cast<QWidget*>(m_editSms), static_cast<QWidget*>(m_btnSms) })
        w->installEventFilter(this);
}

void CCrdPwdAcceptDlg::Build()
{
    auto* grid = new QGridLayout();
    grid->setHorizontalSpacing(10);
    grid->setVerticalSpacing(8);
    const QString labels[4] = { QStringLiteral("债权代码"), QStringLiteral("转让数额"), QStringLiteral("出让人客户号"),
        QStringLiteral("出让人名称") };
    // These point into m_transfer, the dialog's own copy, and not into the caller's record. The
    // order must match the labels above, because the loop pairs them by index.
    const std::string* texts[4]
        = { &m_transfer.crdcode(), &m_transfer.transferamount(), &m_transfer.outcustno(), &m_transfer.outcustname() };
    int row = 0;
    // row runs on after the loop: the four values take rows 0 to 3, the password row 4 and the
    // note row 5.
    for (int i = 0; i < 4; ++i, ++row) {
        grid->addWidget(MarketForm::MakeLabel(labels[i], this), row, 0, Qt::AlignRight);
        m_values[i] = MarketForm::MakeLabel(FromGbk(*texts[i]), this);
        m_values[i]->setAccessibleName(labels[i]);
        m_values[i]->setTextInteractionFlags(Qt::TextSelectableByMouse);
        grid->addWidget(m_values[i], row, 1, 1, 2);
    }
    auto* pwdLabel = MarketForm::MakeLabel(QStringLiteral("转让密码"), this);
    m_editPassword = new QLineEdit(this);
    m_editPassword->setEchoMode(QLineEdit::Password);
    m_editPassword->setMaxLength(30);
    m_editPassword->setAccessibleName(pwdLabel->text());
    pwdLabel->setBuddy(m_editPassword);
    MarketForm::SetTextColour(m_editPassword, MarketForm::kText);
    grid->addWidget(pwdLabel, row, 0, Qt::AlignRight);
    grid->addWidget(m_editPassword, row++, 1, 1, 2);

    m_labelNote = MarketForm::MakeLabel(QStringLiteral("系统已向您的手机发送了1条短信校验码，请输入校验码。"), this);
    MarketForm::SetTextColour(m_labelNote, MarketForm::kRed);
    m_labelNote->setWordWrap(true);
    m_labelNote->hide();
    grid->addWidget(m_labelNote, row++, 0, 1, 3);

    auto* mobileLabel = MarketForm::MakeLabel(QStringLiteral("手机号"), this);
    m_editMobile = MarketForm::MakeReadOnlyEdit(mobileLabel->text(), this);
    auto* smsLabel = MarketForm::MakeLabel(QStringLiteral("校验码"), this);
    m_editSms = new QLineEdit(this);
    m_editSms->setAccessibleName(smsLabel->text());
    smsLabel->setBuddy(m_editSms);
    MarketForm::SetTextColour(m_editSms, MarketForm::kText);
    m_btnSms = new SmsCodeButton(QStringLiteral("免费获取"), this);
    m_btnSms->setAccessibleName(QStringLiteral("免费获取"));
    // Buttons in a QDialog are auto-default unless told otherwise, and Enter in an edit would then
    // press one of them. Enter is handled by the filters instead.
    m_btnSms->setAutoDefault(false);
    // The mobile row and the code row, shown in the SMS mode only.
    QWidget* mobileWidgets[] = { mobileLabel, m_editMobile };
    QWidget* smsWidgets[] = { smsLabel, m_editSms, m_btnSms };
    grid->addWidget(mobileLabel, row, 0, Qt::AlignRight);
    grid->addWidget(m_editMobile, row++, 1, 1, 2);
    grid->addWidget(smsLabel, row, 0, Qt::AlignRight);
    grid->addWidget(m_editSms, row, 1);
    grid->addWidget(m_btnSms, row++, 2);
    grid->setColumnStretch(1, 1);
    // The SMS widgets are built in both modes and only hidden in the password mode, so the
    // pointers to them are valid in either.
    for (QWidget* w : mobileWidgets)
        w->setVisible(IsSmsMode());
    for (QWidget* w : smsWidgets)
        w->setVisible(IsSmsMode());
    if (IsSmsMode())
        m_editMobile->setText(FromGbk(MarketSession().mobile()));

    m_btnAccept = new QPushButton(QStringLiteral("受让"), this);
    m_btnCancel = new QPushButton(QStringLiteral(" 取消"), this);
    m_btnAccept->setAccessibleName(QStringLiteral("受让"));
    m_btnCancel->setAccessibleName(QStringLiteral("取消"));
    for (QPushButton* b : { m_btnAccept, m_btnCancel }) {
        b->setAutoDefault(false);
        b->setMinimumWidth(80);
    }
    auto* buttons = new QHBoxLayout();
    buttons->addStretch();
    buttons->addWidget(m_btnAccept);
    buttons->addWidget(m_btnCancel);
    buttons->addStretch();

    auto* main = new QVBoxLayout(this);
    main->setContentsMargins(18, 14, 18, 12);
    main->setSpacing(12);
    main->addLayout(grid);
    main->addLayout(buttons);
    setMinimumWidth(420);

    connect(m_btnAccept, &QPushButton::clicked, this, &CCrdPwdAcceptDlg::OnAccept);
    connect(m_btnCancel, &QPushButton::clicked, this, &CCrdPwdAcceptDlg::OnCancelClicked);
    connect(m_btnSms, &QPushButton::clicked, this, &CCrdPwdAcceptDlg::RequestSmsCode);
    // The note goes when the button is free again.
    m_noteTimer.setInterval(1000);
    // Looks at the button once a second and stops itself when the countdown is over, so the note
    // may outlast the countdown by up to about a second.
    connect(&m_noteTimer, &QTimer::timeout, this, [this] {
        if (!m_btnSms->IsCounting()) {
            m_labelNote->hide();
            m_noteTimer.stop();
        }
    });
}

// Each failed check shows its message, puts the focus on the field concerned and leaves the dialog
// open. The password is checked first in both modes. In the SMS mode the function returns with the
// request under way, and the dialog ends only when event receives the positive reply.
void CCrdPwdAcceptDlg::OnAccept()
{
    const QString password = m_editPassword->text().trimmed();
    if (password.isEmpty()) {
        ShowMessage(this, QStringLiteral("请填写出让密码！"), kTitle, QMessageBox::Warning);
        m_editPassword->setFocus();
        return;
    }
    if (!IsSmsMode()) {
        Accepted(password);
        return;
    }
    const QString code = m_editSms->text().trimmed();
    if (code.isEmpty()) {
        ShowMessage(this, QStringLiteral("请输入短信校验码"), kTitle, QMessageBox::Warning);
        m_editSms->setFocus();
        return;
    }
    // Only the code is checked here; the password goes to the owner.
    const auto custId = SessionCustIdAs<std::uint64_t>();
    if (!custId)
        return;
    TradePasswordCheck::Request req;
    req.set_custid(*custId);
    req.set_smscode(ToGbk(code));
    TradePasswordCheck::Send(this, req, kCheckTradePwd_13820);
}

// Sets the results before accept ends the run, because the owner reads them as soon as exec
// returns.
void CCrdPwdAcceptDlg::Accepted(const QString& password)
{
    m_strPassword = password;
    m_bAccepted = 1;
    accept();
}

// Ends through accept just like an acceptance, so the return value of exec does not tell the two
// apart. The owner has to look at m_bAccepted.
void CCrdPwdAcceptDlg::OnCancelClicked()
{
    m_bAccepted = 0;
    accept();
}

// Requires the password before a code may be requested, although the request does not carry it.
// The note, the countdown and the request start only after the mobile number has passed its checks
// too.
void CCrdPwdAcceptDlg::RequestSmsCode()
{
    if (m_editPassword->text().trimmed().isEmpty()) {
        ShowMessage(this, QStringLiteral("请填写出让密码！"), kTitle, QMessageBox::Warning);
        m_editPassword->setFocus();
        return;
    }
    const QString mobile = FromGbk(MarketSession().mobile());
    if (mobile.isEmpty()) {
        ShowMessage(
            this, QStringLiteral("为保障您的账户安全，请绑定手机号之后再进行此项操作！"), kTitle, QMessageBox::Warning);
        return;
    }
    if (CclaimdeskApp* app = theAppPtr(); app && !app->CheckMobileNumber(mobile))
        return;
    m_labelNote->show();
    m_btnSms->Start();
    m_noteTimer.start();
    TradeSmsFields fields;
    fields.amount = FromGbk(m_transfer.transferamount());
    fields.claimCode = FromGbk(m_transfer.crdcode());
    fields.custName = FromGbk(m_transfer.incustname());
    fields.flag = 3;
    SendTradeSmsCode(fields);
}

void CCrdPwdAcceptDlg::ShowCheckFailure(const QString& text, int code)
{
    // The focus is set before the box opens, so the user can type a new code as soon as it is
    // closed. Other codes leave the entered text in place.
    if (code == 14) {
        m_editSms->clear();
        m_editSms->setFocus();
    }
    ShowMessage(this, text, kTitle, QMessageBox::Warning);
}

// Receives the answer to the check sent by OnAccept. Both reply messages end here; a failure whose
// reply is not of the expected type is consumed without a box. Other application messages go on to
// QDialog.
bool CCrdPwdAcceptDlg::event(QEvent* e)
{
    if (AppEvent::Is(e)) {
        auto* a = static_cast<AppEvent*>(e);
        if (a->msg() == WM_APP_REPLY_OK) {
            Accepted(m_editPassword->text().trimmed());
            return true;
        }
        if (a->msg() == WM_APP_REPLY_FAILED) {
            if (const auto* reply = a->replyAs<TradePasswordCheck::Response>())
                ShowCheckFailure(FromGbk(reply->responsemsg().resmsg()), int(reply->responsemsg().rescode()));
            return true;
        }
    }
    return QDialog::event(e);
}

// Only Enter on the control directly before the accept button is taken here. On the other watched
// controls the key passes on, so that it can move the focus.
bool CCrdPwdAcceptDlg::eventFilter(QObject* watched, QEvent* e)
{
    if (e->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(e)->key();
        if ((key == Qt::Key_Return || key == Qt::Key_Enter)
            && EnterMovesFocus::NextInTabOrder(this, qobject_cast<QWidget*>(watched)) == m_btnAccept) {
            // The focus moves before the checks run. If a field is empty, OnAccept puts the focus
            // back on that field, and the reverse order would undo this.
            m_btnAccept->setFocus();
            OnAccept();
            return true;
        }
    }
    return QDialog::eventFilter(watched, e);
}

#include "moc_CCrdPwdAcceptDlg.cpp"
