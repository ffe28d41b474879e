/*
 * Shows one transfer in read-only fields and lets the customer accept or refuse it in mode "2", or
 * withdraw it in the other mode. Build creates the widgets for both modes, then LoadTransfer fills
 * them, works out the price figures and shows the part that belongs to the mode. Each decision is
 * sent as a request and leaves the dialog open; event closes it when the positive reply arrives.
 * The contract takes a similar path: it is requested first and shown when its message comes in.
 */
#include "market/incoming/CDlgInTransferConfirm.h"

#include "app/AppHelpers.h"
#include "app/CclaimdeskApp.h"
#include "app/MessageBox.h"
#include "app/OpenUrl.h"
#include "frame/CDlgHtml.h"
#include "market/EnterMovesFocus.h"
#include "market/IncomingTransferRules.h"
#include "market/MarketForm.h"
#include "market/MarketRules.h"
#include "market/MarketSession.h"
#include "market/calculators/CCalculatorTabDlg.h"
#include "market/incoming/IncomingTransferRequests.h"
#include "market/transfer/CDlgTransferregEleConfirm.h"
#include "net/AppMessage.h"
#include "net/AppMessageIds.h"
#include "net/MsgTypes.h"
#include "net/SendPacket.h"
#include "platform/text/TextCodec.h"
#include "security/Md5Context.h"
#include "ui/CHyperLink2.h"

#include "MyTransferInfo.pb.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStyle>
#include <QToolButton>
#include <QVBoxLayout>

namespace qvpb = com::quorvel::tc::common::buff;
using MarketForm::kText;

namespace {

const QString kDlgInTransferConfirmTitle = QStringLiteral("提示");

// The label doubles as the object name, so an edit can be told apart without a pointer to it.
QLineEdit* MakeField(const QString& label, QWidget* parent)
{
    QLineEdit* edit = MarketForm::MakeReadOnlyEdit(label, parent);
    edit->setObjectName(label);
    edit->setMinimumWidth(170);
    return edit;
}

// The link gets an empty address; what a click does is decided by the connections made in Build.
CHyperLink2* MakeLink(const QString& text, QWidget* parent)
{
    auto* link = new CHyperLink2(text, QString(), parent);
    link->setAccessibleName(text);
    link->setCursor(Qt::PointingHandCursor);
    link->SetColours(MarketForm::kLink, MarketForm::kLink, parent->palette().color(QPalette::Highlight));
    return link;
}

QString Text(const std::string& gbk)
{
    return FromGbk(gbk);
}

} // namespace

// The order matters: LoadTransfer writes to the widgets that Build creates. The transfer is
// copied, so later changes to the caller's record do not reach the dialog.
CDlgInTransferConfirm::CDlgInTransferConfirm(const Transfer& transfer, const QString& mode, QWidget* parent)
    : QDialog(parent)
    , m_transfer(transfer)
    , m_strMode(mode)
{
    setWindowTitle(QStringLiteral("债权转让"));
    MarketForm::PaintSkin(this);
    Build();
    LoadTransfer();
    EnterMovesFocus::Install(this);
}

// Lays out the fields in a grid of four columns, label and edit twice per row, with the message,
// deadline, password, consent and button rows below. Nothing is hidden here, since which parts are
// visible depends on the mode and the amount, and LoadTransfer settles that.
void CDlgInTransferConfirm::Build()
{
    auto* grid = new QGridLayout();
    grid->setHorizontalSpacing(8);
    grid->setVerticalSpacing(6);
    int row = 0;
    // Adds one grid row and stores the new edits through the reference parameters. With an empty
    // right label only the left half is built and the right pointer is left untouched. row moves
    // on by one in either case, so the calls run from top to bottom.
    auto pair = [&](const QString& leftLabel, QLineEdit*& left, const QString& rightLabel, QLineEdit*& right) {
        left = MakeField(leftLabel, this);
        grid->addWidget(MarketForm::MakeLabel(leftLabel, this), row, 0, Qt::AlignRight);
        grid->addWidget(left, row, 1);
        if (!rightLabel.isEmpty()) {
            right = MakeField(rightLabel, this);
            grid->addWidget(MarketForm::MakeLabel(rightLabel, this), row, 2, Qt::AlignRight);
            grid->addWidget(right, row, 3);
        }
        ++row;
    };
    pair(QStringLiteral("债权管理公司"), m_editOrg, QStringLiteral("债权代码"), m_editCode);
    pair(QStringLiteral("业务品种"), m_editBizType, QStringLiteral("债权到期日"), m_editDueDate);
    pair(QStringLiteral("初始登记日期"), m_editRegDate, QStringLiteral("债权依据(合同)"), m_editContract);
    pair(QStringLiteral("初始债权人"), m_editCreditor, QStringLiteral("债务人"), m_editDebtor);
    pair(QStringLiteral("转让数额"), m_editAmount, QStringLiteral("年利率"), m_editRate);
    pair(QStringLiteral("受让利息"), m_editInterest, QStringLiteral("转让价款"), m_editPrice);
    pair(QStringLiteral("折价率(%)"), m_editDiscount, QStringLiteral("今日参考价(元)"), m_editReference);
    for (QLineEdit* e : { m_editAmount, m_editRate, m_editInterest, m_editPrice, m_editDiscount, m_editReference })
        e->setAlignment(Qt::AlignRight | Qt::AlignVCenter);

    // The yield with the value calculator beside it, and the offset flag.
    m_editYield = MakeField(QStringLiteral("预期年化收益率(%)"), this);
    m_editYield->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    m_btnCalculator = new QToolButton(this);
    m_btnCalculator->setIcon(style()->standardIcon(QStyle::SP_FileDialogDetailedView));
    m_btnCalculator->setToolTip(QStringLiteral("价值计算器"));
    m_btnCalculator->setAccessibleName(QStringLiteral("价值计算器"));
    m_btnCalculator->setCursor(Qt::PointingHandCursor);
    auto* yieldBox = new QHBoxLayout();
    yieldBox->setContentsMargins(0, 0, 0, 0);
    yieldBox->addWidget(m_editYield, 1);
    yieldBox->addWidget(m_btnCalculator);
    grid->addWidget(MarketForm::MakeLabel(QStringLiteral("预期年化收益率(%)"), this), row, 0, Qt::AlignRight);
    grid->addLayout(yieldBox, row, 1);
    m_checkOffset = new QCheckBox(QStringLiteral("抵付债务"), this);
    m_checkOffset->setAccessibleName(m_checkOffset->text());
    // The box only displays the transfer's flag. It is disabled for the user, but RequestContract
    // still reads its state.
    m_checkOffset->setEnabled(false);
    m_linkOffset = MakeLink(QStringLiteral("什么是抵付债务？"), this);
    auto* offsetBox = new QHBoxLayout();
    offsetBox->setContentsMargins(0, 0, 0, 0);
    offsetBox->addWidget(m_checkOffset);
    offsetBox->addWidget(m_linkOffset);
    offsetBox->addStretch();
    grid->addLayout(offsetBox, row, 3);
    ++row;

    pair(QStringLiteral("出让人客户号"), m_editOutNo, QStringLiteral("出让人客户名称"), m_editOutName);
    pair(QStringLiteral("受让人客户号"), m_editInNo, QStringLiteral("受让人客户名称"), m_editInName);
    m_editOutNo->setAccessibleName(QStringLiteral("出让人客户号"));
    m_editInNo->setAccessibleName(QStringLiteral("受让人客户号"));

    m_editMessage = new QPlainTextEdit(this);
    m_editMessage->setReadOnly(true);
    m_editMessage->setAccessibleName(QStringLiteral("出让人留言"));
    m_editMessage->setFixedHeight(54);
    // Without this, Tab could be taken by the text box and would not move on to the next control.
    m_editMessage->setTabChangesFocus(true);
    MarketForm::SetTextColour(m_editMessage, kText);
    grid->addWidget(MarketForm::MakeLabel(QStringLiteral("出让人留言"), this), row, 0, Qt::AlignRight | Qt::AlignTop);
    grid->addWidget(m_editMessage, row, 1, 1, 3);
    ++row;
    // pair takes its right edit by reference and so needs a variable even when there is no right
    // half. It stays null.
    QLineEdit* unused = nullptr;
    pair(QStringLiteral("转让提交时间"), m_editCreated, QString(), unused);
    grid->setColumnStretch(1, 1);
    grid->setColumnStretch(3, 1);

    m_labelDeadline = MarketForm::MakeLabel(QString(), this);
    m_labelDeadline->setWordWrap(true);
    MarketForm::SetTextColour(m_labelDeadline, MarketForm::kRed);

    // Password row: label, red marker, edit, the reset link.
    m_rowPassword = new QWidget(this);
    // The row has a widget of its own so that LoadTransfer can hide the label, marker, edit and
    // link with one call. The consent row is built the same way.
    auto* pwd = new QHBoxLayout(m_rowPassword);
    pwd->setContentsMargins(0, 0, 0, 0);
    auto* pwdLabel = MarketForm::MakeLabel(QStringLiteral("受让密码"), m_rowPassword);
    auto* marker = MarketForm::MakeLabel(QStringLiteral("*"), m_rowPassword);
    MarketForm::SetTextColour(marker, MarketForm::kRed);
    m_editPassword = new QLineEdit(m_rowPassword);
    m_editPassword->setEchoMode(QLineEdit::Password);
    m_editPassword->setMaxLength(30);
    m_editPassword->setAccessibleName(QStringLiteral("受让密码"));
    m_editPassword->setObjectName(QStringLiteral("password"));
    m_editPassword->setFixedWidth(200);
    pwdLabel->setBuddy(m_editPassword);
    auto* linkForgot = MakeLink(QStringLiteral("忘记受让密码？"), m_rowPassword);
    pwd->addWidget(pwdLabel);
    pwd->addWidget(marker);
    pwd->addWidget(m_editPassword);
    pwd->addSpacing(8);
    pwd->addWidget(linkForgot);
    pwd->addStretch();

    m_rowConsent = new QWidget(this);
    auto* consent = new QHBoxLayout(m_rowConsent);
    consent->setContentsMargins(0, 0, 0, 0);
    m_checkConsent = new QCheckBox(QStringLiteral("我同意"), m_rowConsent);
    m_checkConsent->setAccessibleName(QStringLiteral("我同意《债权转让合同》"));
    m_linkContract = MakeLink(QStringLiteral("《债权转让合同》"), m_rowConsent);
    consent->addWidget(m_checkConsent);
    consent->addWidget(m_linkContract);
    consent->addStretch();

    auto makeButton = [this](const QString& text) {
        auto* b = new QPushButton(text, this);
        b->setAccessibleName(text);
        // Keeps Enter in an edit from pressing one of these buttons, which QDialog would otherwise
        // allow by default. Each of them starts a decision on the transfer.
        b->setAutoDefault(false);
        b->setCursor(Qt::PointingHandCursor);
        MarketForm::SetTextColour(b, kText);
        return b;
    };
    m_btnAccept = makeButton(QStringLiteral("同意受让"));
    m_btnReject = makeButton(QStringLiteral("不同意受让"));
    m_btnCancelTransfer = makeButton(QStringLiteral("取消债权转让"));
    m_linkContract1 = MakeLink(QStringLiteral("《债权转让合同》"), this);
    m_linkHelp = MakeLink(QStringLiteral("获取帮助"), this);
    auto* buttons = new QHBoxLayout();
    buttons->addWidget(m_linkContract1);
    buttons->addStretch();
    buttons->addWidget(m_btnAccept);
    buttons->addWidget(m_btnReject);
    buttons->addWidget(m_btnCancelTransfer);
    buttons->addStretch();
    buttons->addWidget(m_linkHelp);

    auto* main = new QVBoxLayout(this);
    main->setContentsMargins(14, 12, 14, 10);
    main->setSpacing(8);
    main->addLayout(grid);
    main->addWidget(m_labelDeadline);
    main->addWidget(m_rowPassword);
    main->addWidget(m_rowConsent);
    main->addLayout(buttons);

    connect(m_btnAccept, &QPushButton::clicked, this, &CDlgInTransferConfirm::OnAccept);
    connect(m_btnReject, &QPushButton::clicked, this, &CDlgInTransferConfirm::OnReject);
    connect(m_btnCancelTransfer, &QPushButton::clicked, this, &CDlgInTransferConfirm::OnCancelTransfer);
    connect(m_btnCalculator, &QToolButton::clicked, this, &CDlgInTransferConfirm::OnValueCalculator);
    // Both links ask for the same contract. One sits in the consent row and the other beside the
    // buttons, and LoadTransfer shows just one of them, depending on the mode.
    for (CHyperLink2* link : { m_linkContract, m_linkContract1 })
        connect(link, &CHyperLink2::clicked, this, &CDlgInTransferConfirm::RequestContract);
    connect(m_linkOffset, &CHyperLink2::clicked, this, [this] {
        ShowMessage(this,
            QStringLiteral("抵付债务是指债权出让人用本债权抵付（抵扣）向债权受让人所负的与本债权转让价款等额的债务（如"
                           "货款、消费款等），"
                           "抵付（抵扣）相关款项明细可根据需要由双方另行约定。"),
            kDlgInTransferConfirmTitle);
    });
    connect(
        linkForgot, &CHyperLink2::clicked, this, [] { OpenUrl(CDlgTransferregEleConfirm::TradePasswordResetUrl()); });
    connect(m_linkHelp, &CHyperLink2::clicked, this, [] { OpenUrl(CDlgTransferregEleConfirm::TransferHelpUrl()); });
}

// Searches all edits below the dialog, nested ones such as the password edit included, and returns
// the first whose accessible name equals the label, or null when none does. Changing an accessible
// name therefore breaks lookups by the old one.
QLineEdit* CDlgInTransferConfirm::Field(const QString& label) const
{
    for (QLineEdit* e : findChildren<QLineEdit*>())
        if (e->accessibleName() == label)
            return e;
    return nullptr;
}

// The amount as the field shows it. The price figures, the password rule, the transfer limit and
// the calculator all start from this text, so they work on the same value.
QString CDlgInTransferConfirm::AmountText() const
{
    return m_editAmount->text();
}

// Fills the fields first, because the steps after that read them back: UpdatePriceFigures takes
// the amount, price and rate from the edits, and NeedsPassword takes the amount.
void CDlgInTransferConfirm::LoadTransfer()
{
    const Transfer& t = m_transfer;
    m_editOrg->setText(Text(t.orgname()));
    m_editCode->setText(Text(t.crdcode()));
    m_editBizType->setText(Text(t.biztypename()));
    m_editDueDate->setText(Text(t.backbuydate()));
    m_editRegDate->setText(Text(t.crdregdate()));
    m_editContract->setText(Text(t.originalcontract()));
    m_editCreditor->setText(Text(t.creditor()));
    m_editDebtor->setText(Text(t.debtor()));
    m_editAmount->setText(Text(t.transferamount()));
    const QString rate = Text(t.rate());
    // A missing rate is shown as "0.00", and since UpdatePriceFigures reads this edit, it also
    // enters the calculation as that.
    m_editRate->setText(rate.isEmpty() ? QStringLiteral("0.00") : rate);
    m_editInterest->setText(Text(t.transferinterest()));
    m_editPrice->setText(Text(t.price()));
    m_editOutNo->setText(Text(t.outcustno()));
    m_editOutName->setText(Text(t.outcustname()));
    m_editInNo->setText(Text(t.incustno()));
    m_editInName->setText(Text(t.incustname()));
    m_editMessage->setPlainText(Text(t.transferormsg()));
    m_editCreated->setText(Text(t.createdate()));
    // These two have no field of their own. They are kept for UpdatePriceFigures and so must be
    // set before it is called.
    m_strRemainingDays = Text(t.pcremainingdays());
    m_strRateDays = Text(t.dayswithrate());
    // The flag arrives as text and is read as a number. A value other than zero ticks the box: "1"
    // does, "0" does not.
    m_checkOffset->setChecked(MarketRules::ReadAmount(Text(t.isdifu())).Sign() != 0);
    // Setting a text leaves the cursor at its end, which would scroll a long name so that its
    // beginning is cut off.
    for (QLineEdit* e : findChildren<QLineEdit*>())
        e->setCursorPosition(0);

    UpdatePriceFigures();

    // Mode "2" shows the deadline, the consent row and the accept and refuse buttons. Any other
    // mode shows the withdraw button and the separate contract link instead, so the two sets never
    // appear together.
    const bool accepting = m_strMode == QLatin1String("2");
    m_labelDeadline->setVisible(accepting);
    m_rowConsent->setVisible(accepting);
    m_btnAccept->setVisible(accepting);
    m_btnReject->setVisible(accepting);
    m_linkContract1->setVisible(!accepting);
    m_btnCancelTransfer->setVisible(!accepting);
    if (accepting)
        m_labelDeadline->setText(
            QStringLiteral("请在") + Text(t.expiretime()) + QStringLiteral("前确认，超时未确认将自动取消！"));
    // The password row has a condition of its own: even when accepting it stays hidden if the
    // amount is password-free.
    m_rowPassword->setVisible(NeedsPassword());
}

// Decides both whether the password row is visible and whether OnAccept demands a password and
// puts it into the request. Withdrawing never needs one. When accepting, the amount is compared
// under the session's password-free allowance.
bool CDlgInTransferConfirm::NeedsPassword() const
{
    if (m_strMode != QLatin1String("2"))
        return false;
    return !MarketRules::IncomingTransferIsPasswordFree(
        MarketRules::ReadAmount(AmountText()), MarketSession().nopwdinamount());
}

// Computes the reference price, discount rate and yield from the fields and the rates held by the
// application. Without an application object the two rates are empty texts and the calculation
// still runs with them.
void CDlgInTransferConfirm::UpdatePriceFigures()
{
    const CclaimdeskApp* app = theAppPtr();
    const QString yearRate = app ? FromGbk(app->m_crdCashRates.crd2cashyearrate()) : QString();
    const QString referenceRate = app ? FromGbk(app->m_crdCashRates.crd2cashreferencerate()) : QString();
    const QString amount = AmountText().trimmed();
    const QString price = m_editPrice->text().trimmed();
    // The remaining-days text selects the formula. A long-term claim is priced with its own yearly
    // rate, its days with rate and the reference rate; a dated one with the remaining days and the
    // application's yearly rate.
    const MarketRules::PriceFigures f = MarketRules::IsLongTerm(m_strRemainingDays)
        ? MarketRules::LongTermPriceFigures(amount, price, m_editRate->text().trimmed(), m_strRateDays, referenceRate)
        : MarketRules::DatedPriceFigures(amount, price, m_strRemainingDays, yearRate, false);
    m_editReference->setText(f.referencePrice);
    m_editDiscount->setText(f.discountRate);
    m_editYield->setText(f.yield);
}

// Checks consent, then the password, then the transfer limit, and stops at the first that fails
// with a message and nothing sent. The limit comes last, so a customer over it first has to give
// consent and any password.
void CDlgInTransferConfirm::OnAccept()
{
    if (!m_checkConsent->isChecked()) {
        ShowMessage(this,
            QStringLiteral("您必须完全同意《债权转让合同》才能进行债权受让，\n请勾选“我同意《债权转让合同》”！"),
            kDlgInTransferConfirmTitle, QMessageBox::Warning);
        return;
    }
    const bool needsPassword = NeedsPassword();
    // Surrounding blanks are dropped before both the empty check and the digest, so a password
    // made only of blanks counts as missing.
    const QString password = m_editPassword->text().trimmed();
    if (needsPassword && password.isEmpty()) {
        ShowMessage(this, QStringLiteral("请填写转让密码！"), kDlgInTransferConfirmTitle, QMessageBox::Warning);
        m_editPassword->setFocus();
        return;
    }
    const QString limit = FromGbk(MarketSession().netintsingle());
    if (MarketRules::RefusedByTransferLimit(MarketRules::ReadAmount(AmountText()), limit)) {
        ShowMessage(this, IncomingTransferRules::LimitMessage(limit), kDlgInTransferConfirmTitle, QMessageBox::Warning);
        return;
    }
    auto req = IncomingTransferRequests::AcceptRequest(m_transfer, m_transfer.transferormsg());
    // The password leaves the dialog only as the upper-case MD5 hex text of its GBK bytes. The
    // encoding matters: characters outside ASCII have other bytes in UTF-8 and would give a
    // different digest. For a password-free amount the field is left unset.
    if (needsPassword)
        req.set_accesspwd(Md5Context::UpperHexOf(ToGbk(password)));
    // Sending does not close the dialog. It stays open until WM_APP_REPLY_OK arrives in event, so
    // the customer can try again if the acceptance is turned down.
    SendPacket(req.SerializeAsString(), kMyInTransfer_13810, kConnBusiness, true);
}

// Asks first and sends nothing on "no". Neither the consent box nor the password is looked at, as
// they concern accepting only.
void CDlgInTransferConfirm::OnReject()
{
    if (!AskYesNo(this, IncomingTransferRequests::RefusalQuestion(m_transfer), QStringLiteral("不同意受让债权确认")))
        return;
    SendPacket(IncomingTransferRequests::DecisionRequest(m_transfer, "2").SerializeAsString(), kMyInTransfer_13813,
        kConnBusiness, true);
}

void CDlgInTransferConfirm::OnCancelTransfer()
{
    if (!AskYesNo(this, QStringLiteral("您确认要取消该债权转让吗？"), QStringLiteral("取消债权转让")))
        return;
    // The state to request depends on the state the transfer is in now, so it is derived from the
    // record and not fixed as in OnReject.
    const QString state = IncomingTransferRules::WithdrawState(Text(m_transfer.statevalue()));
    SendPacket(IncomingTransferRequests::DecisionRequest(m_transfer, state.toStdString()).SerializeAsString(),
        kMyInTransfer_13812, kConnBusiness, true);
}

// Only sends the request; the contract is shown later, when WM_APP_REPLY_TEXT reaches event. The
// offset box is passed along with the claim code.
void CDlgInTransferConfirm::RequestContract()
{
    IncomingTransferRequests::RequestContract(m_transfer, m_editCode->text().trimmed(), m_checkOffset->isChecked());
}

// m_strContractHtml has to hold the contract before WM_APP_REPLY_TEXT is handled, since the viewer
// takes it as it is at that moment. The viewer is modal, so event does not return to its caller
// until it is closed.
void CDlgInTransferConfirm::ShowContract()
{
    CDlgHtml viewer(m_strContractHtml, this);
    viewer.exec();
}

// Opens the application's shared calculator, preset from this transfer. If there is no application
// object, or its calculator is missing or of another type, the click does nothing.
void CDlgInTransferConfirm::OnValueCalculator()
{
    CclaimdeskApp* app = theAppPtr();
    auto* calculator = app ? qobject_cast<CCalculatorTabDlg*>(app->m_dlgCalculator.data()) : nullptr;
    if (!calculator)
        return;
    const QString amount = AmountText();
    if (MarketRules::IsLongTerm(m_editDueDate->text())) {
        QString rate = m_editRate->text().trimmed();
        if (rate.isEmpty()) {
            // The rate stays as the calculator had it; the calculator still opens.
            rate = calculator->m_strYearRate;
            ShowMessage(this, QStringLiteral("年利率非法!"), kDlgInTransferConfirmTitle);
        }
        // A long-term claim presets the registration date and the rate and leaves the due date
        // empty. The other branch does the opposite: it passes the due date and leaves those two
        // empty.
        calculator->SetPreset(1, amount, QString(), m_editRegDate->text().trimmed(), rate);
    } else {
        calculator->SetPreset(0, amount, m_editDueDate->text(), QString(), QString());
    }
    calculator->exec();
}

// Receives the messages posted for the requests sent above. A positive reply ends the dialog
// whichever decision it answers, since accepting, refusing and withdrawing all finish the same
// way. Other messages go to QDialog and leave the dialog open.
bool CDlgInTransferConfirm::event(QEvent* e)
{
    if (!AppEvent::Is(e))
        return QDialog::event(e);
    switch (static_cast<AppEvent*>(e)->msg()) {
    case WM_APP_REPLY_TEXT:
        ShowContract();
        return true;
    case WM_APP_REPLY_OK:
        accept();
        return true;
    default:
        return QDialog::event(e);
    }
}

#include "moc_CDlgInTransferConfirm.cpp"
