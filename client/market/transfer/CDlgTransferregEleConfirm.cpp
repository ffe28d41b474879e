#include "market/transfer/CDlgTransferregEleConfirm.h"

#include "app/CclaimdeskApp.h"
#include "app/ImageRes.h"
#include "app/MessageBox.h"
#include "app/OpenUrl.h"
#include "app/SessionCustId.h"
#include "app/Settings.h"
#include "app/Skin.h"
#include "frame/CDlgHtml.h"
#include "login/CLoginDlgEx.h"
#include "market/EnterMovesFocus.h"
#include "market/MarketForm.h"
#include "market/calculators/CCalculatorTabDlg.h"
#include "market/transfer/CDlgCustSel.h"
#include "net/AppMessage.h"
#include "net/AppMessageIds.h"
#include "net/MsgTypes.h"
#include "net/SendPacket.h"
#include "platform/text/TextCodec.h"
#include "security/Md5Context.h"
#include "security/SignWithCertificate.h"
#include "security/SmsCodeButton.h"
#include "security/TradePasswordCheck.h"
#include "security/TradeSmsCode.h"
#include "ui/CHyperLink2.h"
#include "ui/CMyGroupBox.h"
#include "ui/CXrNumericEdit.h"

#include "CustLogin.pb.h"
#include "MyCustFavorit.pb.h"
#include "MyTradeInfo.pb.h"

#include <QApplication>
#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QToolButton>
#include <QVBoxLayout>

namespace qvpb = com::quorvel::tc::common::buff;
using MarketRules::VerifyLevel;

namespace {

const QColor kAmountColour(198, 114, 0);
const QColor kPriceColour(151, 2, 36);
const QString kDlgTransferregEleConfirmTitle = QStringLiteral("提示");
const Decimal kMinAmount = *Decimal::Parse("0.000000001");
const Decimal kCapTolerance = *Decimal::Parse("0.00001");
const Decimal kAmountTolerance = *Decimal::Parse("0.000001");
constexpr int kLabelWidth = 92;

const qvpb::CustLoginMsg_Response& Session()
{
    static const qvpb::CustLoginMsg_Response empty;
    CclaimdeskApp* app = theAppPtr();
    return app ? app->Session() : empty;
}

Decimal Number(const QString& text)
{
    return MarketRules::ReadAmount(text.trimmed());
}

std::string Gbk(const QString& text)
{
    return ToGbk(text);
}

// Receives the verdicts of the SMS-code check for its dialog (TradePasswordCheck posts
// them to the asker that sent the check).
class SmsCheckAsker : public QObject {
public:
    explicit SmsCheckAsker(CDlgTransferregEleConfirm* dialog)
        : QObject(dialog)
        , dialog_(dialog)
    {
    }

protected:
    bool event(QEvent* e) override
    {
        if (!AppEvent::Is(e))
            return QObject::event(e);
        const int msg = static_cast<AppEvent*>(e)->msg();
        if (msg == WM_APP_REPLY_OK || msg == WM_APP_REPLY_FAILED) {
            dialog_->OnSmsCheckVerdict(msg == WM_APP_REPLY_OK);
            return true;
        }
        return QObject::event(e);
    }

private:
    CDlgTransferregEleConfirm* dialog_;
};

QLineEdit* ReadOnlyEdit(const QString& name, QWidget* parent)
{
    auto* edit = new QLineEdit(parent);
    edit->setReadOnly(true);
    edit->setAccessibleName(name);
    edit->setFocusPolicy(Qt::ClickFocus); // Tab and Enter go from input to input
    QPalette pal = edit->palette();
    pal.setColor(QPalette::Base, Skin::Current());
    pal.setColor(QPalette::Text, MarketForm::kText);
    edit->setPalette(pal);
    return edit;
}

QLineEdit* InputEdit(const QString& name, int maxLength, QWidget* parent)
{
    auto* edit = new QLineEdit(parent);
    edit->setMaxLength(maxLength);
    edit->setAccessibleName(name);
    QPalette pal = edit->palette();
    pal.setColor(QPalette::Base, Qt::white);
    pal.setColor(QPalette::Text, MarketForm::kText);
    edit->setPalette(pal);
    return edit;
}

CXrNumericEdit* AmountField(const QString& name, bool readOnly, QWidget* parent)
{
    CXrNumericEdit* edit = MarketForm::MakeNumberEdit(name, parent);
    QPalette pal = edit->palette();
    pal.setColor(QPalette::Base, readOnly ? Skin::Current() : QColor(Qt::white));
    edit->setPalette(pal);
    edit->setReadOnly(readOnly);
    if (readOnly)
        edit->setFocusPolicy(Qt::ClickFocus);
    else
        edit->setMaxLength(30);
    return edit;
}

QLabel* Colored(const QString& text, const QColor& colour, QWidget* parent)
{
    auto* label = new QLabel(text, parent);
    MarketForm::SetTextColour(label, colour);
    return label;
}

CHyperLink2* Link(const QString& text, QWidget* parent)
{
    auto* link = new CHyperLink2(text, QString(), parent);
    link->SetColours(MarketForm::kLink, MarketForm::kLink, QApplication::palette().color(QPalette::Highlight));
    link->setAccessibleName(text);
    link->setCursor(Qt::PointingHandCursor);
    return link;
}

// A label cell: an optional red "*" before the text, right-aligned.
QWidget* LabelCell(const QString& text, bool star, const QColor& colour, QWidget* parent, QLabel** labelOut = nullptr)
{
    auto* cell = new QWidget(parent);
    auto* row = new QHBoxLayout(cell);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(1);
    row->addStretch(1);
    if (star)
        row->addWidget(Colored(QStringLiteral("*"), MarketForm::kRed, cell));
    QLabel* label = Colored(text, colour, cell);
    row->addWidget(label);
    if (labelOut)
        *labelOut = label;
    return cell;
}

// A row of the "其他信息" group: label cell of a fixed width, then the widgets.
QWidget* FormRow(QWidget* parent, QWidget* labelCell, std::initializer_list<QWidget*> widgets)
{
    auto* row = new QWidget(parent);
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    labelCell->setFixedWidth(kLabelWidth);
    layout->addWidget(labelCell);
    for (QWidget* w : widgets)
        layout->addWidget(w);
    layout->addStretch(1);
    return row;
}

CMyGroupBox* Group(const QString& caption, QWidget* parent)
{
    auto* box = new CMyGroupBox(parent);
    box->SetCaption(caption).SetCaptionTextColor(MarketForm::kText).SetBackgroundColor(Skin::Current());
    box->setAccessibleName(caption);
    return box;
}

QString HostPath(QString host, const QString& path)
{
    host = host.trimmed();
    while (host.endsWith(QLatin1Char('/')))
        host.chop(1);
    return host.isEmpty() ? QString() : host + path;
}

} // namespace

// ---------------------------------------------------------------- construction

CDlgTransferregEleConfirm::CDlgTransferregEleConfirm(
    const Claim& claim, const QString& presetCustNo, const QString& presetCustName, QWidget* parent)
    : QDialog(parent)
    , m_claim(claim)
    , m_strPresetCustNo(presetCustNo)
    , m_strPresetCustName(presetCustName)
{
    setWindowTitle(QStringLiteral("债权转让"));
    MarketForm::PaintSkin(this);
    m_smsAsker = new SmsCheckAsker(this);
    BuildControls();
    EnterMovesFocus::Install(this);
}

CDlgTransferregEleConfirm::~CDlgTransferregEleConfirm() = default;

void CDlgTransferregEleConfirm::BuildControls()
{
    // ---- 债权信息
    CMyGroupBox* claimBox = Group(QStringLiteral("债权信息"), this);
    auto* grid = new QGridLayout(claimBox);
    grid->setContentsMargins(12, 24, 12, 10);
    grid->setHorizontalSpacing(6);
    grid->setVerticalSpacing(6);
    auto place = [&](int row, int side, QWidget* labelCell, QWidget* field, const QString& unit = QString()) {
        const int col = side * 3;
        labelCell->setMinimumWidth(kLabelWidth);
        grid->addWidget(labelCell, row, col);
        grid->addWidget(field, row, col + 1);
        if (!unit.isEmpty())
            grid->addWidget(MarketForm::MakeLabel(unit, claimBox), row, col + 2);
    };
    auto ro = [&](int row, int side, const QString& label, QLineEdit*& edit, const QString& unit = QString()) {
        edit = ReadOnlyEdit(label, claimBox);
        place(row, side, LabelCell(label, false, MarketForm::kText, claimBox), edit, unit);
    };
    ro(0, 0, QStringLiteral("债权管理公司"), m_editOrg);
    ro(0, 1, QStringLiteral("债权代码"), m_editCrdCode);
    ro(1, 0, QStringLiteral("业务品种"), m_editBizType);
    ro(1, 1, QStringLiteral("债权到期日期"), m_editDueDate);
    ro(2, 0, QStringLiteral("初始登记日期"), m_editRegDate);
    ro(2, 1, QStringLiteral("债权依据(合同)"), m_editContract);
    ro(3, 0, QStringLiteral("初始债权人"), m_editCreditor);
    ro(3, 1, QStringLiteral("债务人"), m_editDebtor);
    m_editTransferable = AmountField(QStringLiteral("可转让数额"), true, claimBox);
    place(4, 0, LabelCell(QStringLiteral("可转让数额"), false, MarketForm::kText, claimBox), m_editTransferable,
        QStringLiteral("元"));
    ro(4, 1, QStringLiteral("年利率"), m_editRate, QStringLiteral("%"));
    ro(5, 0, QStringLiteral("应计利息"), m_editAccrued, QStringLiteral("元"));
    ro(5, 1, QStringLiteral("转让利息"), m_editTransferInterest, QStringLiteral("元"));

    m_editAmount = AmountField(QStringLiteral("转让数额"), false, claimBox);
    place(
        6, 0, LabelCell(QStringLiteral("转让数额"), true, kAmountColour, claimBox), m_editAmount, QStringLiteral("元"));
    m_editPrice = AmountField(QStringLiteral("转让价款"), false, claimBox);
    place(
        6, 1, LabelCell(QStringLiteral("转让价款"), false, kPriceColour, claimBox), m_editPrice, QStringLiteral("元"));
    grid->addWidget(Colored(QStringLiteral("本次转让的债权金额"), kAmountColour, claimBox), 7, 1, 1, 2);
    grid->addWidget(Colored(QStringLiteral("本次债权转让的价格或抵付债务金额"), kPriceColour, claimBox), 7, 4, 1, 2);

    m_btnBackCompute = MarketForm::MakeButton(QStringLiteral("反算债权转让数额"), claimBox);
    grid->addWidget(m_btnBackCompute, 8, 1);
    auto* offset = new QWidget(claimBox);
    auto* offsetRow = new QHBoxLayout(offset);
    offsetRow->setContentsMargins(0, 0, 0, 0);
    m_checkOffset = new QCheckBox(offset);
    m_checkOffset->setAccessibleName(QStringLiteral("抵付债务"));
    m_linkOffset = Link(QStringLiteral("抵付债务"), offset);
    offsetRow->addWidget(m_checkOffset);
    offsetRow->addWidget(m_linkOffset);
    offsetRow->addStretch(1);
    grid->addWidget(offset, 8, 4);

    ro(9, 0, QStringLiteral("今日参考价"), m_editReference, QStringLiteral("元"));
    ro(9, 1, QStringLiteral("折价率"), m_editDiscount, QStringLiteral("%"));
    ro(10, 0, QStringLiteral("预期年化收益率"), m_editYield, QStringLiteral("%"));
    m_btnCalculator = new QToolButton(claimBox);
    m_btnCalculator->setIcon(QIcon(LoadResImage(597, QSize(20, 20))));
    m_btnCalculator->setIconSize(QSize(20, 20));
    m_btnCalculator->setAutoRaise(true);
    m_btnCalculator->setCursor(Qt::PointingHandCursor);
    m_btnCalculator->setToolTip(QStringLiteral("价值计算器"));
    m_btnCalculator->setAccessibleName(QStringLiteral("价值计算器"));
    grid->addWidget(m_btnCalculator, 10, 3, Qt::AlignLeft);

    m_editFee = AmountField(QStringLiteral("服务费"), true, claimBox);
    place(11, 0, LabelCell(QStringLiteral("服务费"), false, MarketForm::kText, claimBox), m_editFee,
        QStringLiteral("元"));
    auto* pay = new QWidget(claimBox);
    auto* payRow = new QHBoxLayout(pay);
    payRow->setContentsMargins(0, 0, 0, 0);
    m_radioOnline = new QRadioButton(QStringLiteral("网银支付"), pay);
    m_radioOnline->setAccessibleName(m_radioOnline->text());
    m_radioClaim = new QRadioButton(QStringLiteral("债权抵付"), pay);
    m_radioClaim->setAccessibleName(m_radioClaim->text());
    m_radioOnline->setEnabled(false);
    m_radioClaim->setEnabled(false);
    m_linkFeeRules = Link(QStringLiteral("资费规则"), pay);
    // Kept from the template, never shown.
    auto* claimPaidNote = new QLabel(QStringLiteral("(债权抵付)"), pay);
    auto* changeMethod = Link(QStringLiteral("更换支付方式"), pay);
    claimPaidNote->hide();
    changeMethod->hide();
    for (QWidget* w :
        std::initializer_list<QWidget*> { m_radioOnline, m_radioClaim, claimPaidNote, changeMethod, m_linkFeeRules })
        payRow->addWidget(w);
    payRow->addStretch(1);
    grid->addWidget(pay, 11, 3, 1, 3);
    for (int i = 0; i < 2; ++i) {
        auto* method = new QLabel(QStringLiteral("计算方法"), claimBox);
        method->hide();
    }
    grid->setColumnStretch(1, 1);
    grid->setColumnStretch(4, 1);

    // ---- 受让人信息
    CMyGroupBox* inBox = Group(QStringLiteral("受让人信息"), this);
    auto* inGrid = new QGridLayout(inBox);
    inGrid->setContentsMargins(12, 24, 12, 10);
    m_editCustNo = InputEdit(QStringLiteral("受让人客户号"), 50, inBox);
    m_btnSelect = MarketForm::MakeButton(QStringLiteral("选择"), inBox);
    m_editCustName = InputEdit(QStringLiteral("受让人名称"), 50, inBox);
    m_btnSaveFavourite = MarketForm::MakeButton(QStringLiteral("存为常用"), inBox);
    QWidget* noCell = LabelCell(QStringLiteral("受让人客户号"), true, MarketForm::kText, inBox);
    noCell->setMinimumWidth(kLabelWidth);
    inGrid->addWidget(noCell, 0, 0);
    inGrid->addWidget(m_editCustNo, 0, 1);
    inGrid->addWidget(m_btnSelect, 0, 2);
    inGrid->addWidget(LabelCell(QStringLiteral("受让人名称"), true, MarketForm::kText, inBox), 0, 3);
    inGrid->addWidget(m_editCustName, 0, 4);
    inGrid->addWidget(m_btnSaveFavourite, 0, 5);
    inGrid->setColumnStretch(1, 1);
    inGrid->setColumnStretch(4, 1);

    // ---- 其他信息
    CMyGroupBox* otherBox = Group(QStringLiteral("其他信息"), this);
    auto* other = new QVBoxLayout(otherBox);
    other->setContentsMargins(12, 24, 12, 12);
    other->setSpacing(8);
    m_editMessage = new QPlainTextEdit(otherBox);
    m_editMessage->setAccessibleName(QStringLiteral("留言"));
    m_editMessage->setTabChangesFocus(true);
    m_editMessage->setFixedHeight(56);
    {
        QPalette pal = m_editMessage->palette();
        pal.setColor(QPalette::Base, Qt::white);
        pal.setColor(QPalette::Text, MarketForm::kText);
        m_editMessage->setPalette(pal);
    }
    connect(m_editMessage, &QPlainTextEdit::textChanged, this, [this] {
        // At most 500 characters, as the template's edit.
        const QString text = m_editMessage->toPlainText();
        if (text.size() > 500) {
            QSignalBlocker block(m_editMessage);
            m_editMessage->setPlainText(text.left(500));
            m_editMessage->moveCursor(QTextCursor::End);
        }
    });
    auto* messageRow = new QHBoxLayout();
    QWidget* messageLabel = LabelCell(QStringLiteral("留言"), false, MarketForm::kText, otherBox);
    messageLabel->setFixedWidth(kLabelWidth);
    messageRow->addWidget(messageLabel, 0, Qt::AlignTop);
    messageRow->addWidget(m_editMessage, 1);
    other->addLayout(messageRow);

    m_editPassword = InputEdit(QStringLiteral("转让密码"), 30, otherBox);
    m_editPassword->setEchoMode(QLineEdit::Password);
    m_editPassword->setFixedWidth(200);
    m_linkForgot = Link(QStringLiteral("忘记转让密码？"), otherBox);
    m_rowPassword = FormRow(otherBox, LabelCell(QStringLiteral("转让密码"), true, MarketForm::kText, otherBox),
        { m_editPassword, m_linkForgot });
    other->addWidget(m_rowPassword);

    m_radioSmsMode = new QRadioButton(QStringLiteral("短信验证"), otherBox);
    m_radioCfcaMode = new QRadioButton(QStringLiteral("CFCA验证"), otherBox);
    for (QRadioButton* r : { m_radioSmsMode, m_radioCfcaMode }) {
        r->setAccessibleName(r->text());
        r->setEnabled(false);
        r->setAutoExclusive(false);
    }
    m_rowMode = FormRow(otherBox, LabelCell(QStringLiteral("安全验证方式"), false, MarketForm::kText, otherBox),
        { m_radioSmsMode, m_radioCfcaMode });
    other->addWidget(m_rowMode);

    m_editSms = InputEdit(QStringLiteral("短信校验码"), 14, otherBox);
    m_editSms->setFixedWidth(200);
    m_btnSms = new SmsCodeButton(QStringLiteral("免费获取"), otherBox);
    m_btnSms->setFlat(true);
    m_btnSms->setCursor(Qt::PointingHandCursor);
    MarketForm::SetTextColour(m_btnSms, MarketForm::kLink);
    {
        QPalette pal = m_btnSms->palette();
        pal.setColor(QPalette::ButtonText, MarketForm::kLink);
        m_btnSms->setPalette(pal);
    }
    m_rowSms = FormRow(
        otherBox, LabelCell(QStringLiteral("短信校验码"), true, MarketForm::kText, otherBox), { m_editSms, m_btnSms });
    other->addWidget(m_rowSms);

    m_checkConsent = new QCheckBox(QStringLiteral("我同意"), otherBox);
    m_checkConsent->setAccessibleName(QStringLiteral("我同意《债权转让合同》"));
    MarketForm::SetTextColour(m_checkConsent, MarketForm::kText);
    m_linkContract = Link(QStringLiteral("《债权转让合同》"), otherBox);
    m_rowConsent = new QWidget(otherBox);
    {
        auto* row = new QHBoxLayout(m_rowConsent);
        row->setContentsMargins(kLabelWidth + 6, 0, 0, 0);
        row->setSpacing(2);
        row->addWidget(m_checkConsent);
        row->addWidget(m_linkContract);
        row->addStretch(1);
    }
    other->addWidget(m_rowConsent);

    m_btnConfirm = MarketForm::MakeButton(QStringLiteral("确认转让"), otherBox);
    m_btnCancel = MarketForm::MakeButton(QStringLiteral("取消"), otherBox);
    m_linkHelp = Link(QStringLiteral("获取帮助"), otherBox);
    auto* buttons = new QHBoxLayout();
    buttons->addSpacing(kLabelWidth + 6);
    buttons->addWidget(m_btnConfirm);
    buttons->addWidget(m_btnCancel);
    buttons->addStretch(1);
    buttons->addWidget(m_linkHelp);
    other->addLayout(buttons);

    auto* layout = new QVBoxLayout(this);
    layout->setSizeConstraint(QLayout::SetFixedSize); // hidden rows collapse, the window follows
    layout->setContentsMargins(12, 12, 12, 12);
    layout->addWidget(claimBox);
    layout->addWidget(inBox);
    layout->addWidget(otherBox);
    claimBox->setMinimumWidth(760);

    // ---- handlers
    connect(m_btnSelect, &QPushButton::clicked, this, &CDlgTransferregEleConfirm::OnSelectTransferee);
    connect(m_btnSaveFavourite, &QPushButton::clicked, this, &CDlgTransferregEleConfirm::OnSaveFavourite);
    connect(m_btnConfirm, &QPushButton::clicked, this, &CDlgTransferregEleConfirm::OnConfirmTransfer);
    connect(m_btnCancel, &QPushButton::clicked, this, &QDialog::accept);
    connect(m_btnBackCompute, &QPushButton::clicked, this, &CDlgTransferregEleConfirm::OnBackCompute);
    connect(m_btnCalculator, &QToolButton::clicked, this, &CDlgTransferregEleConfirm::OnValueCalculator);
    connect(m_radioOnline, &QRadioButton::clicked, this, &CDlgTransferregEleConfirm::OnPayOnline);
    connect(m_radioClaim, &QRadioButton::clicked, this, &CDlgTransferregEleConfirm::OnPayByClaim);
    connect(m_editTransferable, &QLineEdit::textChanged, this, &CDlgTransferregEleConfirm::OnTransferableChange);
    connect(m_editAmount, &QLineEdit::textChanged, this, &CDlgTransferregEleConfirm::OnAmountChange);
    connect(m_btnSms, &QPushButton::clicked, this, &CDlgTransferregEleConfirm::RequestSmsCode);
    connect(m_linkContract, &CHyperLink2::clicked, this, &CDlgTransferregEleConfirm::RequestContract);
    connect(m_linkOffset, &CHyperLink2::clicked, this, [this] {
        ShowMessage(this,
            QStringLiteral("抵付债务是指债权出让人用本债权抵付（抵扣）向债权受让人所负的与本债权转让价款等额的债务"
                           "（如货款、消费款等），抵付（抵扣）相关款项明细可根据需要由双方另行约定。"),
            kDlgTransferregEleConfirmTitle, QMessageBox::NoIcon);
    });
    connect(m_linkForgot, &CHyperLink2::clicked, this, [] { OpenUrl(TradePasswordResetUrl()); });
    connect(m_linkFeeRules, &CHyperLink2::clicked, this, [] { OpenUrl(FeeHelpUrl()); });
    connect(m_linkHelp, &CHyperLink2::clicked, this, [] { OpenUrl(TransferHelpUrl()); });
    m_editAmount->installEventFilter(this);
    m_editPrice->installEventFilter(this);
    m_editMessage->installEventFilter(this);
}

QString CDlgTransferregEleConfirm::TradePasswordResetUrl()
{
    return HostPath(AppSettings::SecureAccountSite(), QStringLiteral("/acct/safe/tradePwdResetApplyIndex.shtml"));
}

QString CDlgTransferregEleConfirm::FeeHelpUrl()
{
    return HostPath(CLoginDlgEx::WebHost(), QStringLiteral("/help/fee.shtml"));
}

QString CDlgTransferregEleConfirm::TransferHelpUrl()
{
    return HostPath(CLoginDlgEx::WebHost(), QStringLiteral("/help/transfer.shtml"));
}

void CDlgTransferregEleConfirm::InitDialog()
{
    if (m_bInitDone)
        return;
    m_bInitDone = true;
    LoadClaim();
    m_editAmount->setFocus(Qt::OtherFocusReason);
}

int CDlgTransferregEleConfirm::exec()
{
    InitDialog();
    return QDialog::exec();
}

// ---------------------------------------------------------------- helpers

QString CDlgTransferregEleConfirm::Amount() const
{
    return m_editAmount->GetWindowText().trimmed();
}

QString CDlgTransferregEleConfirm::Price() const
{
    return m_editPrice->GetWindowText().trimmed();
}

QString CDlgTransferregEleConfirm::TransfereeNo() const
{
    return m_editCustNo->text().trimmed();
}

QString CDlgTransferregEleConfirm::TransfereeName() const
{
    return m_editCustName->text().trimmed();
}

bool CDlgTransferregEleConfirm::IsSelf(const QString& custNo) const
{
    return custNo == FromGbk(Session().custno());
}

bool CDlgTransferregEleConfirm::DueDateIsLongTerm() const
{
    return m_editDueDate->text() == MarketRules::kLongTerm;
}

void CDlgTransferregEleConfirm::Warn(const QString& text, QWidget* focus)
{
    ShowMessage(this, text, kDlgTransferregEleConfirmTitle, QMessageBox::Warning);
    if (focus)
        focus->setFocus(Qt::OtherFocusReason);
}

void CDlgTransferregEleConfirm::SetChainRunning(bool running)
{
    m_bChainRunning = running;
    m_btnConfirm->setEnabled(!running);
}

void CDlgTransferregEleConfirm::OnChainStopped()
{
    SetChainRunning(false);
}

bool CDlgTransferregEleConfirm::SendTransfer(const Request& request, std::uint32_t code)
{
    return SendPacket(request.SerializeAsString(), code, kConnBusiness, true);
}

// ---------------------------------------------------------------- claim and level

void CDlgTransferregEleConfirm::LoadClaim()
{
    m_editCustNo->setText(m_strPresetCustNo);
    m_editCustName->setText(m_strPresetCustName);
    m_editOrg->setText(FromGbk(m_claim.orgname()));
    m_editCrdCode->setText(FromGbk(m_claim.crdcode()));
    m_editBizType->setText(FromGbk(m_claim.biztypename()));
    m_editDueDate->setText(FromGbk(m_claim.backbuydate()));
    const QString rate = FromGbk(m_claim.rate());
    m_editRate->setText(rate.isEmpty() ? QStringLiteral("0.00") : rate);
    m_editRegDate->setText(FromGbk(m_claim.crdregdate()));
    m_editContract->setText(FromGbk(m_claim.originalcontract()));
    m_editCreditor->setText(FromGbk(m_claim.creditor()));
    m_editDebtor->setText(FromGbk(m_claim.debtor()));
    m_editDiscount->setText(QStringLiteral("0.00"));
    m_strRateDays = FromGbk(m_claim.ratedays());
    m_strRemainingDays = FromGbk(m_claim.remainingdays());

    const Decimal transferable = MarketRules::ReadAmount(FromGbk(m_claim.holdamount()))
        - MarketRules::ReadAmount(FromGbk(m_claim.frozenamount()));
    m_strTransferable = QString::fromStdString(transferable.Format(2));
    MarketForm::SetNumberText(m_editTransferable, m_strTransferable);

    m_editPrice->SetWindowText(QString());
    m_fee.Clear();

    ApplyVerifyLayout(ComputeVerifyLevel().toInt());
    QueryFeeInfo();
}

QString CDlgTransferregEleConfirm::ComputeVerifyLevel()
{
    const auto& s = Session();
    const VerifyLevel level = MarketRules::OutgoingTransferLevel(
        Number(Amount()), s.nopwdoutamount(), FromGbk(s.tradeneedcaamount()), FromGbk(s.tradeneedsmsamount()));
    m_strVerifyLevel = MarketRules::LevelText(level);
    return m_strVerifyLevel;
}

void CDlgTransferregEleConfirm::ApplyVerifyLayout(int level)
{
    if (level < 0 || level > 3)
        return;
    const bool sms = level == 1;
    m_rowPassword->setVisible(level != 0);
    m_rowMode->setVisible(level == 1 || level == 3);
    m_rowSms->setVisible(sms);
    m_radioSmsMode->setChecked(sms);
    m_radioCfcaMode->setChecked(level == 3);
    m_editPassword->setEnabled(level != 0);
    m_linkForgot->setEnabled(level != 0);
    m_editSms->setEnabled(sms);
    m_btnSms->setEnabled(sms && !m_btnSms->IsCounting());
}

void CDlgTransferregEleConfirm::OnAmountKillFocus()
{
    if (Number(Amount()) - Number(m_strTransferable) > kCapTolerance) {
        Warn(QStringLiteral("债权转让数额不能大于可转让数额！"), m_editAmount);
        MarketForm::SetNumberText(m_editAmount, m_strTransferable);
    }
    const QString amount = Amount();
    if (amount == m_strLastAmount)
        return;
    ComputeVerifyLevel();
    m_strLastAmount = amount;
    // A code asked for, or checked for, the old amount is of no use now.
    m_bSmsChecked = 0;
    m_btnSms->Finish();
    m_btnSms->setText(QStringLiteral("免费获取"));
    m_btnSms->setAccessibleName(m_btnSms->text());
    m_editSms->clear();
    ApplyVerifyLayout(m_strVerifyLevel.toInt());
    QueryFeeInfo();
}

void CDlgTransferregEleConfirm::OnPriceKillFocus()
{
    const QString price = Price();
    if (price == m_strLastPrice)
        return;
    m_strLastPrice = price;
    UpdatePriceFigures();
}

// ---------------------------------------------------------------- transferee

void CDlgTransferregEleConfirm::OnSelectTransferee()
{
    auto* picker = new CDlgCustSel(this);
    m_pCustSelDlg = picker;
    picker->exec();
    if (!picker->m_strCustNo.isEmpty()) {
        m_editCustNo->setText(picker->m_strCustNo);
        m_editCustName->setText(picker->m_strCustName);
    }
    delete picker;
    m_pCustSelDlg = nullptr;
}

void CDlgTransferregEleConfirm::OnSaveFavourite()
{
    const QString no = m_editCustNo->text();
    const QString name = m_editCustName->text();
    if (no.isEmpty())
        return Warn(QStringLiteral("请输入债权受让人的客户号！"), m_editCustNo);
    if (name.isEmpty())
        return Warn(QStringLiteral("请输入债权受让人的名称！"), m_editCustName);
    if (IsSelf(no))
        return Warn(QStringLiteral("债权受让人不能是自己！"), m_editCustNo);
    qvpb::MyCustFavoritBuf_Request request;
    request.set_custno(Gbk(no));
    request.set_custname(Gbk(name));
    request.set_remark("");
    request.set_ownercustid(Session().custid());
    SendPacket(request.SerializeAsString(), kMyCustFavoritBuf_13912, kConnBusiness, false);
}

// ---------------------------------------------------------------- confirmation chain

CDlgTransferregEleConfirm::Request CDlgTransferregEleConfirm::BuildRequest(bool forContract) const
{
    const auto& s = Session();
    const QString amount = m_editAmount->GetWindowText();
    Request r;
    r.set_crdcode(Gbk(m_editCrdCode->text()));
    r.set_incustno(Gbk(m_editCustNo->text()));
    r.set_outcustno(s.custno());
    r.set_crdmoney(Gbk(amount));
    r.set_backbuydate(DueDateIsLongTerm() ? std::string() : Gbk(m_editDueDate->text()));
    r.set_incustname(Gbk(m_editCustName->text()));
    r.set_outcustname(s.custname());
    r.set_incustorgname("");
    r.set_outcustorgname(s.orgname());
    r.set_fee(m_fee.m_strFee.isEmpty() ? std::string("0.00") : Gbk(m_fee.m_strFee));
    r.set_sttltype(Gbk(m_fee.m_strSettleType));
    r.set_strnote(Gbk(m_editMessage->toPlainText()));
    r.set_incustid("");
    r.set_outcustid(s.custid());
    r.set_crdid(m_claim.crdid());
    r.set_transferamount(Gbk(amount));
    r.set_holderaccountid("");
    r.set_crdorgid(m_claim.orgid());
    r.set_orgname(s.orgname());
    r.set_debtor(m_claim.debtor());
    r.set_crdcreditor(m_claim.creditor());
    r.set_price(Gbk(m_editPrice->GetWindowText()));
    if (!forContract)
        r.set_clienttype("3");
    r.set_crdfeenointerest(Gbk(m_fee.m_strCrdFeeNoInterest));
    r.set_isdifu(m_checkOffset->isChecked() ? "1" : "0");
    if (forContract) {
        r.set_transferoraccountid(m_claim.accountid());
        r.set_transfersignperiod(s.transfersignperiod());
    } else if (m_strVerifyLevel == QLatin1String("0")) {
        r.set_touchidtrans("1");
    } else {
        r.set_accesspwd(Md5Context::UpperHexOf(Gbk(m_editPassword->text().trimmed())));
    }
    return r;
}

void CDlgTransferregEleConfirm::OnConfirmTransfer()
{
    if (m_bChainRunning)
        return; // the replies of the running chain decide
    SetChainRunning(RunConfirm());
}

bool CDlgTransferregEleConfirm::RunConfirm()
{
    if (m_fee.m_bFeeInfoOk == 0) {
        Warn(QStringLiteral("资费获取失败，请稍后再试。"));
        return false;
    }
    if (m_editCrdCode->text().isEmpty()) {
        Warn(QStringLiteral("请先在上面的列表中选择您要转让的债权！"));
        return false;
    }
    const QString no = m_editCustNo->text();
    if (no.isEmpty()) {
        Warn(QStringLiteral("请输入债权受让人的客户号！"), m_editCustNo);
        return false;
    }
    if (m_editCustName->text().isEmpty()) {
        Warn(QStringLiteral("请输入债权受让人的名称！"), m_editCustName);
        return false;
    }
    if (IsSelf(no)) {
        Warn(QStringLiteral("债权受让人不能是自己！"), m_editCustNo);
        return false;
    }
    const Decimal amount = Number(Amount());
    if (amount < kMinAmount) {
        Warn(QStringLiteral("请输入债权转让数额！"), m_editAmount);
        return false;
    }
    if (amount - Number(m_strTransferable) > kAmountTolerance) {
        Warn(QStringLiteral("债权转让数额不能大于可转让数额！"), m_editAmount);
        return false;
    }
    if (m_fee.FeeTakenFromClaim() && m_fee.ClaimFeeDoesNotFit(Amount(), m_strTransferable)) {
        Warn(QStringLiteral("实际可出让的债权数额不足，请检查！"), m_editAmount);
        return false;
    }
    if (m_checkOffset->isChecked() && Number(Price()) < kMinAmount) {
        Warn(QStringLiteral("请输入有效的转让价款，抵付债务时转让价款必须大于0！"), m_editPrice);
        return false;
    }
    const QString limit = FromGbk(Session().netoutsingle());
    if (MarketRules::RefusedByTransferLimit(amount, limit)) {
        Warn(QStringLiteral("单笔转让金额超限(单笔限额最高") + limit
                + QStringLiteral(")，请调整额度或通过柜台办理转让。"),
            m_editAmount);
        return false;
    }
    const QString level = ComputeVerifyLevel();
    if (level != QLatin1String("0") && m_editPassword->text().trimmed().isEmpty()) {
        Warn(QStringLiteral("请填写转让密码！"), m_editPassword);
        return false;
    }
    if (level == QLatin1String("1") && m_editSms->text().trimmed().isEmpty()) {
        Warn(QStringLiteral("请填写短信验证码！"), m_editSms);
        return false;
    }
    if (!m_checkConsent->isChecked()) {
        Warn(QStringLiteral("您必须完全同意《债权转让合同》才能进行债权转让，\n请勾选“我同意《债权转让合同》”！"));
        return false;
    }
    // The code was checked for one amount; another amount needs a new check.
    if (m_bSmsChecked && m_strSmsCheckedAmount != Amount())
        m_bSmsChecked = 0;
    if (level == QLatin1String("1") && m_bSmsChecked == 0)
        return CheckSmsCode();
    m_request = BuildRequest(false);
    return SendTransfer(m_request, kMyOutTransfer_13814);
}

bool CDlgTransferregEleConfirm::CheckSmsCode()
{
    const auto custId = SessionCustIdAs<std::uint64_t>();
    if (!custId)
        return false;
    qvpb::CheckTradePwdMsg_Request request;
    request.set_custid(*custId);
    request.set_smscode(Gbk(m_editSms->text().trimmed()));
    m_strSmsCheckedAmount = Amount();
    return TradePasswordCheck::Send(m_smsAsker, request, kCheckTradePwd_13819);
}

void CDlgTransferregEleConfirm::OnSmsCheckVerdict(bool accepted)
{
    if (!accepted) {
        m_bSmsChecked = 0;
        OnChainStopped();
        ShowMessage(parentWidget() ? parentWidget() : this, QStringLiteral("短信验证码错误或超时！"), kDlgTransferregEleConfirmTitle,
            QMessageBox::Warning);
        m_editSms->setFocus(Qt::OtherFocusReason);
        return;
    }
    m_bSmsChecked = 1;
    SetChainRunning(RunConfirm());
}

void CDlgTransferregEleConfirm::SignTransfer(const Reply& reply)
{
    // A signature over nothing would confirm nothing: an empty text is not signed.
    if (reply.myhtml().empty()) {
        OnChainStopped();
        return;
    }
    SignPrompts prompts;
    prompts.certMessage = QStringLiteral("请将您的CFCA证书(USBKey)插入到电脑上！");
    prompts.certIcon = QMessageBox::Information;
    prompts.checkComponents = true;
    prompts.owner = this;
    const std::optional<SignedText> signedText = SignWithCertificate(reply.myhtml(), prompts);
    if (!signedText) {
        OnChainStopped();
        return;
    }
    m_request.set_msg(signedText->text);
    m_request.set_cfcadn(signedText->certificate);
    m_request.set_signedmsg(signedText->signature);
    if (!SendTransfer(m_request, kMyOutTransfer_13818))
        OnChainStopped();
}

void CDlgTransferregEleConfirm::SubmitTransfer()
{
    const Request copy = m_request;
    if (!SendTransfer(copy, kMyOutTransfer_13805))
        OnChainStopped();
}

// ---------------------------------------------------------------- SMS code and contract

void CDlgTransferregEleConfirm::RequestSmsCode()
{
    if (m_editPassword->text().trimmed().isEmpty())
        return Warn(QStringLiteral("请填写转让密码！"), m_editPassword);
    const QString mobile = FromGbk(Session().mobile());
    if (mobile.isEmpty())
        return Warn(QStringLiteral("为保障您的账户安全，请绑定手机号之后再进行此项操作！"));
    CclaimdeskApp* app = theAppPtr();
    if (app && !app->CheckMobileNumber(mobile))
        return;
    m_btnSms->Start();
    m_nSmsCountdown = m_btnSms->Remaining();
    TradeSmsFields fields;
    fields.amount = Amount();
    fields.claimCode = m_editCrdCode->text().trimmed();
    fields.custName = m_editCustName->text().trimmed();
    fields.flag = 3;
    SendTradeSmsCode(fields);
}

void CDlgTransferregEleConfirm::RequestContract()
{
    const QString message = QStringLiteral("请填写完整的债权出让信息后再查看电子合同！");
    const Decimal amount = Number(Amount());
    if (m_editCrdCode->text().isEmpty())
        return Warn(message);
    if (amount < kMinAmount)
        return Warn(message, m_editAmount);
    if (m_editCustNo->text().isEmpty())
        return Warn(message, m_editCustNo);
    if (m_editCustName->text().isEmpty())
        return Warn(message, m_editCustName);
    if (IsSelf(m_editCustNo->text()))
        return Warn(message, m_editCustNo);
    if (m_fee.m_bFeeInfoOk == 0)
        return Warn(message);
    if (m_fee.FeeTakenFromClaim() && Number(m_strTransferable) < amount + Number(m_fee.m_strCrdFeeNoInterest))
        return Warn(message, m_editAmount);
    SendTransfer(BuildRequest(true), kMyOutTransfer_13807);
}

void CDlgTransferregEleConfirm::ShowContract()
{
    CDlgHtml viewer(m_strContractHtml, this);
    viewer.exec();
}

// ---------------------------------------------------------------- messages and keys

bool CDlgTransferregEleConfirm::event(QEvent* e)
{
    if (!AppEvent::Is(e))
        return QDialog::event(e);
    auto* app = static_cast<AppEvent*>(e);
    switch (app->msg()) {
    case WM_APP_TRANSFER_SIGN:
        if (const auto* reply = app->replyAs<Reply>())
            SignTransfer(*reply);
        else
            OnChainStopped();
        return true;
    case WM_APP_REPLY_TEXT:
        ShowContract();
        return true;
    case WM_APP_REPLY_ERROR_TEXT:
        SubmitTransfer();
        return true;
    case WM_APP_REPLY_FAILED:
        OnChainStopped();
        return true;
    case WM_APP_REPLY_OK:
        OnChainStopped();
        accept();
        return true;
    default:
        return QDialog::event(e);
    }
}

bool CDlgTransferregEleConfirm::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::FocusOut) {
        if (watched == m_editAmount)
            OnAmountKillFocus();
        else if (watched == m_editPrice)
            OnPriceKillFocus();
    } else if (event->type() == QEvent::KeyPress && watched == m_editMessage) {
        auto* key = static_cast<QKeyEvent*>(event);
        if (key->matches(QKeySequence::SelectAll)) {
            m_editMessage->selectAll();
            m_editMessage->ensureCursorVisible();
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

// ---------------------------------------------------------------- fee and figures

bool CDlgTransferregEleConfirm::QueryFeeInfo()
{
    qvpb::GetFeeInfoMsg_Request request;
    request.set_crdcode(m_claim.crdcode());
    request.set_crdid(m_claim.crdid());
    request.set_orgid(m_claim.orgid());
    request.set_outcustid(Session().custid());
    // The query at load goes out before any amount is typed: with an empty amount.
    request.set_transferamount(m_bFeeQueried ? Gbk(Amount()) : std::string());
    m_bFeeQueried = true;
    return SendPacket(request.SerializeAsString(), kGetFeeInfo_13821, kConnBusiness, true);
}

void CDlgTransferregEleConfirm::OnFeeRefused()
{
    ++m_nFeeReplies;
    m_fee.Refuse();
}

void CDlgTransferregEleConfirm::ShowFee(const TransferFee::Shown& shown)
{
    if (shown.badMethod)
        ShowMessage(this, QStringLiteral("请选择正确的支付方式！"), kDlgTransferregEleConfirmTitle, QMessageBox::Warning);
    if (shown.transferable)
        MarketForm::SetNumberText(m_editTransferable, *shown.transferable);
    if (shown.amount)
        MarketForm::SetNumberText(m_editAmount, *shown.amount);
    if (shown.feeText)
        MarketForm::SetNumberText(m_editFee, *shown.feeText);
    if (shown.radios) {
        m_radioOnline->setEnabled(shown.radios->onlineEnabled);
        m_radioClaim->setEnabled(shown.radios->claimEnabled);
        // Unchecking both needs the group's exclusivity off for a moment.
        m_radioOnline->setAutoExclusive(false);
        m_radioClaim->setAutoExclusive(false);
        m_radioOnline->setChecked(shown.radios->onlineChecked);
        m_radioClaim->setChecked(shown.radios->claimChecked);
        m_radioOnline->setAutoExclusive(true);
        m_radioClaim->setAutoExclusive(true);
    }
}

void CDlgTransferregEleConfirm::SetFeeInfo(const qvpb::GetFeeInfoMsg_Response& reply)
{
    ++m_nFeeReplies;
    for (const auto& bean : reply.feeinfolistmsg()) {
        TransferFee::Bean b;
        b.settleType = FromGbk(bean.sttltype());
        b.fee = FromGbk(bean.fee());
        b.crdFee = FromGbk(bean.crdfee());
        b.maxCrdFee = FromGbk(bean.maxcrdfee());
        b.maxTransferAmount = FromGbk(bean.maxtransferamount());
        b.crdFeeNoInterest = FromGbk(bean.crdfeenointerest());
        b.maxCrdFeeNoInterest = FromGbk(bean.maxcrdfeenointerest());
        ShowFee(m_fee.Apply(b, Amount(), m_strTransferable, m_editTransferable->GetWindowText()));
    }
    UpdatePriceFigures();
}

void CDlgTransferregEleConfirm::UpdatePaymentMethod()
{
    ShowFee(m_fee.UpdatePaymentMethod(Amount(), m_strTransferable));
    UpdatePriceFigures();
}

void CDlgTransferregEleConfirm::OnPayOnline()
{
    m_fee.m_strPayMethod = QStringLiteral("1");
    UpdatePaymentMethod();
}

void CDlgTransferregEleConfirm::OnPayByClaim()
{
    m_fee.m_strPayMethod = QStringLiteral("2");
    UpdatePaymentMethod();
}

void CDlgTransferregEleConfirm::UpdatePriceFigures()
{
    CclaimdeskApp* app = theAppPtr();
    const QString yearRate = app ? FromGbk(app->m_crdCashRates.crd2cashyearrate()) : QString();
    const QString referenceRate = app ? FromGbk(app->m_crdCashRates.crd2cashreferencerate()) : QString();
    const MarketRules::PriceFigures figures = MarketRules::IsLongTerm(m_strRemainingDays)
        ? MarketRules::LongTermPriceFigures(Amount(), Price(), m_editRate->text(), m_strRateDays, referenceRate)
        : MarketRules::DatedPriceFigures(Amount(), Price(), m_strRemainingDays, yearRate, true);
    m_editReference->setText(figures.referencePrice);
    m_editDiscount->setText(figures.discountRate);
    m_editYield->setText(figures.yield);
}

void CDlgTransferregEleConfirm::OnTransferableChange()
{
    const QString due = m_editDueDate->text();
    if (!due.isEmpty() && due != MarketRules::kLongTerm)
        return;
    m_editAccrued->setText(
        MarketRules::RateDaysInterest(m_editRate->text(), m_editTransferable->GetWindowText(), m_strRateDays));
}

void CDlgTransferregEleConfirm::OnAmountChange()
{
    const QString due = m_editDueDate->text();
    if (!due.isEmpty() && due != MarketRules::kLongTerm)
        return;
    m_editTransferInterest->setText(MarketRules::RateDaysInterest(m_editRate->text(), Amount(), m_strRateDays));
}

void CDlgTransferregEleConfirm::OnBackCompute()
{
    const QString price = Price();
    if (price == QLatin1String("0.00"))
        return;
    CclaimdeskApp* app = theAppPtr();
    const QString result = DueDateIsLongTerm()
        ? MarketRules::CashToPrincipal(price, m_strRateDays, m_editRate->text().trimmed(),
            app ? FromGbk(app->m_crdCashRates.crd2cashreferencerate()) : QString())
        : MarketRules::CashToClaimAmount(
            price, m_strRemainingDays, app ? FromGbk(app->m_crdCashRates.crd2cashyearrate()) : QString());
    if (result == MarketRules::kNoFigure) {
        // No amount gives this price: the amount stays as it is.
    } else if (Number(result) > Number(m_editTransferable->GetWindowText())) {
        ShowMessage(this, QStringLiteral("债权转让数额可能不足，请检查！"), kDlgTransferregEleConfirmTitle, QMessageBox::Information);
        m_editPrice->setFocus(Qt::OtherFocusReason);
    } else {
        MarketForm::SetNumberText(m_editAmount, result);
        m_editAmount->setFocus(Qt::OtherFocusReason);
    }
    OnAmountKillFocus();
}

void CDlgTransferregEleConfirm::OnValueCalculator()
{
    CclaimdeskApp* app = theAppPtr();
    auto* calculator = app ? qobject_cast<CCalculatorTabDlg*>(app->m_dlgCalculator.data()) : nullptr;
    if (!calculator)
        return;
    const QString amount
        = Amount() == QLatin1String("0.00") ? m_editTransferable->GetWindowText() : m_editAmount->GetWindowText();
    if (DueDateIsLongTerm()) {
        QString rate = m_editRate->text();
        if (rate.isEmpty()) {
            rate = calculator->m_strYearRate;
            ShowMessage(this, QStringLiteral("年利率非法!"), kDlgTransferregEleConfirmTitle, QMessageBox::Warning);
        }
        calculator->SetPreset(1, amount, QString(), m_editRegDate->text().trimmed(), rate);
    } else {
        calculator->SetPreset(0, amount, m_editDueDate->text(), QString(), QString());
    }
    calculator->exec();
}

#include "moc_CDlgTransferregEleConfirm.cpp"
