/*
 * Collects a new card's details, has them checked and confirmed, and sends them to the server. The
 * caller constructs the dialog and then calls OnInitDialog, which asks for the provinces and fills
 * in the holder. Number changes and the bank picker both feed m_bank and m_bankId. OnSave checks
 * the form and copies its values into members, SubmitCard shows the copies for confirmation, and
 * BuildRequest turns them into the message. Replies come back through event(), where a successful
 * add closes the dialog.
 */
#include "banking/cards/CAddBankCardDlg.h"

#include "app/CclaimdeskApp.h"
#include "app/SessionCustId.h"
#include "banking/BankCardRules.h"
#include "banking/cards/BankCardRequests.h"
#include "banking/cards/BankingUi.h"
#include "banking/cards/CAddBankCardConfirmDlg.h"
#include "banking/cards/CSelectBankDlg.h"
#include "banking/cards/PasteGuard.h"
#include "banking/cards/RegionCombos.h"
#include "net/AppMessage.h"
#include "net/AppMessageIds.h"
#include "net/MsgTypes.h"
#include "net/SendPacket.h"
#include "platform/text/TextCodec.h"
#include "security/SecurityUi.h"
#include "ui/TextLimit.h"
#include "ui/WidgetHelpers.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpressionValidator>
#include <QVBoxLayout>

using namespace SecurityUi;
namespace pb = com::quorvel::tc::common::buff;

namespace {

// The red required-field mark on the dialog's light blue.
QLabel* NewStar(QWidget* parent, int id)
{
    QLabel* star = NewStatic(parent, id, QStringLiteral("*"), kRed);
    QPalette pal = star->palette();
    pal.setColor(QPalette::Window, QColor(213, 228, 242));
    star->setPalette(pal);
    // A QLabel does not paint its own background by default, so without this the Window colour set
    // above would not show.
    star->setAutoFillBackground(true);
    return star;
}

QComboBox* NewCombo(QWidget* parent, int id, const QString& label)
{
    auto* combo = new QComboBox(parent);
    combo->setObjectName(QString::number(id));
    combo->setAccessibleName(label);
    combo->setMinimumWidth(120);
    return combo;
}

} // namespace

CAddBankCardDlg::CAddBankCardDlg(QWidget* parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("5019"));
    setWindowTitle(QStringLiteral("添加银行卡"));
    ApplySkinBackground(this);
    BuildControls();
    // Comes after BuildControls because it is given the two combo boxes created there.
    m_regions = new RegionCombos(m_province, m_city);

    // textChanged fires for every edit, typed or set by code, so each change sends a new check,
    // including the change that empties the field.
    connect(m_number, &QLineEdit::textChanged, this, &CAddBankCardDlg::CheckCardNumber);
    connect(m_pick, &QPushButton::clicked, this, &CAddBankCardDlg::OnPickBank);
    connect(m_save, &QPushButton::clicked, this, &CAddBankCardDlg::OnSave);
    connect(m_cancel, &QPushButton::clicked, this, &CAddBankCardDlg::reject);
    PasteGuard::Install(this);
}

CAddBankCardDlg::~CAddBankCardDlg() = default;

void CAddBankCardDlg::BuildControls()
{
    m_holder = BankingUi::NewEdit(this, 1002, QStringLiteral("户名"), true);
    m_number = BankingUi::NewEdit(this, 1007, QStringLiteral("银行账号"));
    m_number->setMaxLength(kNumberLimit);
    // The validator admits zero to 30 ASCII digits and so keeps letters and spaces from being
    // typed. It does not filter text set by code, which only the maximum length cuts short. The
    // edit is its parent and deletes it.
    m_number->setValidator(
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]{0,%1}").arg(kNumberLimit)), m_number));
    m_bank = BankingUi::NewEdit(this, 1011, QStringLiteral("开户行"), true);
    m_pick = NewButton(this, 1008, QStringLiteral("..."));
    m_pick->setAccessibleName(QStringLiteral("选择银行"));
    m_pick->setFixedWidth(32);
    m_province = NewCombo(this, 1003, QStringLiteral("开户行省"));
    m_city = NewCombo(this, 1017, QStringLiteral("开户行市"));
    m_branch = BankingUi::NewEdit(this, 1012, QStringLiteral("支行名称"));
    // The limit counts GBK bytes, not characters: 32 bytes hold 32 ASCII letters but only 16
    // Chinese characters at two bytes each.
    LimitTextBytes(m_branch, kBranchLimit);
    m_yes = new QRadioButton(QStringLiteral("是"), this);
    m_yes->setObjectName(QStringLiteral("1111"));
    m_yes->setAccessibleName(QStringLiteral("默认账户：是"));
    m_no = new QRadioButton(QStringLiteral("否"), this);
    m_no->setObjectName(QStringLiteral("1075"));
    m_no->setAccessibleName(QStringLiteral("默认账户：否"));
    auto* group = new QButtonGroup(this);
    group->addButton(m_yes);
    group->addButton(m_no);
    m_save = NewButton(this, 1261, QStringLiteral("保存"));
    m_cancel = NewButton(this, 1262, QStringLiteral("取消"));
    m_hint = NewStatic(this, 1103, QStringLiteral("请绑定本人的银行卡"));

    auto* grid = new QGridLayout;
    grid->setHorizontalSpacing(6);
    grid->setVerticalSpacing(12);
    // The row number indexes both arrays and is also the grid row of the field added below. A row
    // inserted or moved has to change in the arrays, the loop bound and the addWidget calls
    // together.
    const int starIds[] = { 1124, 1125, 1126, 1127, 1129, 1130 };
    const QString labels[] = { QStringLiteral("户名："), QStringLiteral("银行账号："), QStringLiteral("开户行："),
        QStringLiteral("开户行省市："), QStringLiteral("支行名称："), QStringLiteral("默认账户：") };
    for (int row = 0; row < 6; ++row) {
        grid->addWidget(NewStar(this, starIds[row]), row, 0);
        grid->addWidget(NewStatic(this, -1, labels[row]), row, 1, Qt::AlignRight);
    }
    grid->addWidget(m_holder, 0, 2, 1, 2);
    grid->addWidget(m_number, 1, 2, 1, 2);
    auto* bankRow = new QHBoxLayout;
    bankRow->addWidget(m_bank, 1);
    bankRow->addWidget(m_pick);
    grid->addLayout(bankRow, 2, 2, 1, 2);
    grid->addWidget(m_province, 3, 2);
    grid->addWidget(m_city, 3, 3);
    grid->addWidget(m_branch, 4, 2, 1, 2);
    auto* radios = new QHBoxLayout;
    radios->addWidget(m_yes);
    radios->addSpacing(24);
    radios->addWidget(m_no);
    radios->addStretch(1);
    grid->addLayout(radios, 5, 2, 1, 2);
    grid->setColumnMinimumWidth(2, 150);
    grid->setColumnMinimumWidth(3, 150);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(m_save);
    buttons->addSpacing(20);
    buttons->addWidget(m_cancel);
    buttons->addStretch();
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(28, 20, 28, 16);
    layout->setSpacing(14);
    layout->addWidget(m_hint);
    layout->addLayout(grid);
    layout->addLayout(buttons);
}

// The constructor does not call this, so the owner must do so before showing the dialog; otherwise
// the province list is not requested, the holder stays empty and neither radio button is checked.
void CAddBankCardDlg::OnInitDialog()
{
    RequestProvinceList();
    // The hint in a bold face 20 logical pixels high, scaled with the screen's density.
    const double d = logicalDpiX() / 96.0;
    m_hintFont = font();
    m_hintFont.setWeight(QFont::Bold);
    // At 96 dpi d is 1 and the height 20 pixels; at 144 dpi d is 1.5 and the height 30. The lower
    // bound of 1 is there because setPixelSize needs a value above zero.
    m_hintFont.setPixelSize(qMax(1, int(20 * d)));
    m_hint->setFont(m_hintFont);
    CclaimdeskApp* app = theAppPtr();
    m_holder->setText(app ? app->CustName() : QString());
    m_yes->setChecked(true);
    m_number->setFocus();
}

// The answer is not returned here: it arrives later as a CheckReply in event(), which passes it to
// OnCardChecked. The result tells only whether the request was handed to the connection.
bool CAddBankCardDlg::CheckCardNumber()
{
    pb::BankCardCheckMsg_Request req;
    req.set_bankaccountno(ToGbk(GetTrimmedWindowText(m_number)));
    return SendPacket(req.SerializeAsString(), kBankCardCheck_13737, kConnBusiness, true);
}

void CAddBankCardDlg::OnCardChecked(const CheckReply& reply)
{
    // Name and id are replaced together, because the form shows the name while BuildRequest sends
    // both. A reply therefore also overwrites a bank chosen earlier in the picker.
    m_bank->setText(FromGbk(reply.bankname()));
    m_bankId = BankCardRules::ParseId(FromGbk(reply.codebankid()));
}

void CAddBankCardDlg::OnPickBank()
{
    // m_picker is a QPointer and turns null when the picker is deleted, so a second click is
    // ignored for as long as the first picker exists.
    if (m_picker)
        return;
    m_picker = new CSelectBankDlg(this);
    m_picker->setAttribute(Qt::WA_DeleteOnClose);
    // The handler holds its own copy of the QPointer and tests it before use. The bank changes
    // only when the picker was accepted and something was picked; after a cancel the earlier name
    // and id stay.
    connect(m_picker, &QDialog::finished, this, [this, picker = m_picker](int result) {
        if (picker && result == QDialog::Accepted && picker->Picked()) {
            m_pickedBank = picker->PickedBank();
            m_bank->setText(FromGbk(m_pickedBank.bankname()));
            m_bankId = BankCardRules::ParseId(FromGbk(m_pickedBank.bankid()));
        }
        // Runs after a cancel as well, so keyboard focus returns to the button that opened the
        // picker.
        m_pick->setFocus();
    });
    m_picker->OnInitDialog();
    // open() returns at once and leaves the event loop running, so the choice can only be handled
    // in the finished handler above.
    m_picker->open();
}

CSelectBankDlg* CAddBankCardDlg::OpenPicker() const
{
    // A closed picker is deleted a little later, and in between the pointer is still set; the
    // visibility test makes such a picker count as closed.
    return m_picker && m_picker->isVisible() ? m_picker.data() : nullptr;
}

CAddBankCardConfirmDlg* CAddBankCardDlg::OpenConfirmation() const
{
    return m_confirm && m_confirm->isVisible() ? m_confirm.data() : nullptr;
}

// True means that the form passed its checks and SubmitCard was called. The user may still decline
// the confirmation, in which case nothing is sent.
bool CAddBankCardDlg::OnSave()
{
    using BankCardRules::Field;
    BankCardRules::CardForm form;
    form.holder = m_holder->text();
    form.number = m_number->text();
    form.bankName = m_bank->text();
    form.bankId = m_bankId;
    form.provinceText = m_regions->ProvinceText();
    form.provinceId = m_regions->ProvinceId();
    form.cityText = m_regions->CityText();
    form.cityId = m_regions->CityId();
    form.branch = m_branch->text();
    form.defaultYes = m_yes->isChecked();
    form.defaultNo = m_no->isChecked();
    const BankCardRules::Verdict verdict = BankCardRules::CheckCardForm(form);
    if (!verdict.ok()) {
        // Stays null for Field::None, when the verdict names no field to return to.
        QWidget* focus = nullptr;
        switch (verdict.focus) {
        case Field::Holder:
            focus = m_holder;
            break;
        case Field::Number:
            focus = m_number;
            break;
        case Field::Bank:
            focus = m_bank;
            break;
        case Field::Province:
            focus = m_province;
            break;
        case Field::City:
            focus = m_city;
            break;
        case Field::Branch:
            focus = m_branch;
            break;
        case Field::DefaultYes:
            focus = m_yes;
            break;
        case Field::None:
            break;
        }
        Warn(this, verdict.message, focus);
        // Selecting the whole number after the warning lets the next keystroke replace it.
        if (verdict.focus == Field::Number)
            m_number->selectAll();
        return false;
    }
    // These copies outlive this call: the confirmation is answered after OnSave has returned, and
    // BuildRequest then takes the texts and region ids from here and not from the widgets.
    m_holderText = form.holder.trimmed();
    m_numberText = form.number.trimmed();
    m_bankText = form.bankName.trimmed();
    m_branchText = form.branch.trimmed();
    m_provinceText = form.provinceText;
    m_provinceId = form.provinceId;
    m_cityText = form.cityText;
    m_cityId = form.cityId;
    m_isMaster = form.defaultYes ? QStringLiteral("1") : QStringLiteral("0");
    m_isMasterLabel = form.defaultYes ? QStringLiteral("是") : QStringLiteral("否");
    SubmitCard();
    return true;
}

void CAddBankCardDlg::SubmitCard()
{
    // While a confirmation still exists, a further save does not open a second one, so one form
    // cannot be confirmed twice side by side.
    if (m_confirm)
        return;
    m_submit = 0;
    m_confirm = new CAddBankCardConfirmDlg(this);
    m_confirm->setAttribute(Qt::WA_DeleteOnClose);
    m_confirm->SetAccountTexts(m_holderText, m_numberText, m_bankText, m_branchText);
    // Runs for both outcomes and decides by the confirmed flag, not by the dialog's result code.
    // If the confirmation is already gone the flag counts as 0 and nothing is built or sent.
    connect(m_confirm, &QDialog::finished, this, [this, confirm = m_confirm](int) {
        m_submit = confirm ? confirm->Confirmed() : 0;
        if (!m_submit)
            return;
        const AddRequest request = BuildRequest();
        // Stored before the id test, so LastRequest returns this request even when it is not sent.
        m_request = request.SerializeAsString();
        // BuildRequest leaves CUSTID out when the session's id does not fit it: nothing goes out then.
        if (request.reqbean().has_custid())
            SendPacket(m_request, kCustBankCardAuthAdd_13725, kConnBusiness, true);
    });
    m_confirm->open();
}

// Texts are converted to GBK bytes and ids are written as decimal strings, so a province id of 12
// becomes "12". An id of 0 is not left out but written as "0". Without an app object the customer
// number is an empty string.
CAddBankCardDlg::AddRequest CAddBankCardDlg::BuildRequest() const
{
    AddRequest req;
    pb::CustBankAccountBean* bean = req.mutable_reqbean();
    CclaimdeskApp* app = theAppPtr();
    if (const auto custId = SessionCustIdAs<std::uint64_t>())
        bean->set_custid(*custId);
    bean->set_custno(app ? app->Session().custno() : std::string());
    bean->set_accounttype("2");
    bean->set_bankid(std::to_string(m_bankId));
    bean->set_bankname(ToGbk(m_bankText));
    bean->set_bankbranchname(ToGbk(m_branchText));
    bean->set_bankaccountno(ToGbk(m_numberText));
    bean->set_bankaccountname(ToGbk(m_holderText));
    bean->set_provname(ToGbk(m_provinceText));
    bean->set_cityname(ToGbk(m_cityText));
    bean->set_bankprovince(std::to_string(m_provinceId));
    bean->set_bankcity(std::to_string(m_cityId));
    bean->set_ismaster(ToGbk(m_isMaster));
    return req;
}

// Any non-zero code counts as a refusal: the server's text is shown and the dialog stays open with
// its fields untouched, ready for another save. Zero closes it as accepted.
void CAddBankCardDlg::OnAddResult(const AddReply& reply)
{
    if (reply.responsemsg().rescode() != 0) {
        Warn(this, FromGbk(reply.responsemsg().resmsg()));
        return;
    }
    accept();
}

// Both reply messages are consumed even when replyAs finds a different type, so a reply meant for
// another window has no effect if it lands here. All other events go on to QDialog.
bool CAddBankCardDlg::event(QEvent* e)
{
    if (AppEvent::Is(e)) {
        auto* app = static_cast<AppEvent*>(e);
        if (app->msg() == WM_APP_REPLY_VALUE) {
            if (auto* r = app->replyAs<CheckReply>())
                OnCardChecked(*r);
            return true;
        }
        if (app->msg() == WM_APP_REPLY_OK) {
            if (auto* r = app->replyAs<AddReply>())
                OnAddResult(*r);
            return true;
        }
    }
    return QDialog::event(e);
}

void CAddBankCardDlg::mousePressEvent(QMouseEvent* e)
{
    // A left click on the dialog's body drags the dialog.
    if (e->button() == Qt::LeftButton)
        m_dragOffset = e->globalPosition().toPoint() - frameGeometry().topLeft();
    QDialog::mousePressEvent(e);
}

// The offset taken at the press keeps the grabbed point under the pointer. With the frame at
// (400,250) and a press at (500,300) the offset is (100,50); moving to (520,310) puts the frame at
// (420,260).
void CAddBankCardDlg::mouseMoveEvent(QMouseEvent* e)
{
    // buttons() gives the buttons held during the move; button() reports none for move events.
    if (e->buttons() & Qt::LeftButton)
        move(e->globalPosition().toPoint() - m_dragOffset);
    QDialog::mouseMoveEvent(e);
}

#include "moc_CAddBankCardDlg.cpp"
