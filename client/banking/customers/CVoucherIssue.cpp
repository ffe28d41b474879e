/*
 * Fills the coupon form before each run and turns its contents into a 13072 request. SetCoupon
 * only stores the id and texts; OnInitDialog must run after it before the fields show them. Both
 * buttons go through SaveCoupon, which ends early on a failed check or a declined question and
 * otherwise sends. The server's verdict arrives later in OnSaveResult, which either leaves the
 * dialog open for correction or closes it.
 */
#include "banking/customers/CVoucherIssue.h"

#include "app/MessageBox.h"
#include "banking/CustomerSession.h"
#include "banking/cards/BankingUi.h"
#include "net/MsgTypes.h"
#include "net/SendPacket.h"
#include "platform/text/TextCodec.h"
#include "security/SecurityUi.h"
#include "ui/TextLimit.h"
#include "ui/WidgetHelpers.h"

#include <QComboBox>
#include <QDateEdit>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QVBoxLayout>

namespace pb = com::quorvel::tc::common::buff;

namespace {

// One clock shared by all the dialogs, created on first use. It stays empty until SetClock fills
// it, and Now takes empty as the system clock.
std::function<QDateTime()>& Clock()
{
    static std::function<QDateTime()> clock;
    return clock;
}

// The validator holds back typed characters only: setText bypasses it, and the pattern also
// matches an empty text, so it does not force a value.
void DigitsOnly(QLineEdit* edit)
{
    edit->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), edit));
}

} // namespace

void CVoucherIssue::SetClock(std::function<QDateTime()> now)
{
    Clock() = std::move(now);
}

QDateTime CVoucherIssue::Now()
{
    return Clock() ? Clock()() : QDateTime::currentDateTime();
}

CVoucherIssue::CVoucherIssue(QWidget* parent)
    : QDialog(parent)
    , m_fields(new CCouponFields(this, 1645))
    , m_btnSave(BankingUi::NewButton(this, 1455, QStringLiteral("保存")))
    , m_btnSubmit(BankingUi::NewButton(this, 1456, QStringLiteral("提交")))
{
    setObjectName(QStringLiteral("513"));
    setWindowTitle(QStringLiteral("发放优惠券"));
    SecurityUi::ApplySkinBackground(this);
    DigitsOnly(m_fields->FaceValue());
    DigitsOnly(m_fields->Quantity());
    LimitTextBytes(m_fields->CouponNo(), 25);
    // With digits only, six bytes cap the face value at 999999 and nine cap the quantity at
    // 999999999, which still fits a 32-bit int.
    LimitTextBytes(m_fields->FaceValue(), 6);
    LimitTextBytes(m_fields->Quantity(), 9);
    LimitTextBytes(m_fields->Usage(), 250);
    for (QPushButton* b : { m_btnSave, m_btnSubmit }) {
        // A focused auto-default button is clicked by Enter. With this off, the key reaches
        // keyPressEvent and only moves the focus.
        b->setAutoDefault(false);
        StyleTextButton(b);
        b->setMinimumWidth(80);
    }
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(m_btnSave);
    buttons->addSpacing(20);
    buttons->addWidget(m_btnSubmit);
    buttons->addStretch(1);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(20, 16, 20, 16);
    layout->setSpacing(14);
    layout->addWidget(m_fields);
    layout->addLayout(buttons);
    connect(m_btnSave, &QPushButton::clicked, this, &CVoucherIssue::OnSave);
    connect(m_btnSubmit, &QPushButton::clicked, this, &CVoucherIssue::OnSubmit);
    // m_id is still "0" here, so a dialog that never gets a coupon starts as a new one with submit
    // disabled.
    OnInitDialog();
}

void CVoucherIssue::SetCoupon(const QString& id, const CCouponFields::Texts& texts)
{
    m_id = id;
    m_texts = texts;
}

void CVoucherIssue::OnInitDialog()
{
    // Fresh fields: the "from" pickers today, the "to" pickers a month ahead.
    const QDateTime now = Now();
    // An earlier run may have left texts, a read-only number and an enabled submit button, so all
    // of these are put back before the id is looked at.
    m_fields->Load({});
    m_fields->CouponNo()->setReadOnly(false);
    m_fields->UseStart()->setDate(now.date());
    m_fields->TakeStart()->setDate(now.date());
    m_fields->UseEnd()->setDate(CouponRules::NextMonthSameDay(now).date());
    m_fields->TakeEnd()->setDate(CouponRules::NextMonthSameDay(now).date());
    m_fields->Template()->setCurrentIndex(-1);
    m_fields->Preview()->clear();
    m_btnSubmit->setEnabled(false);
    QLineEdit* focus = m_fields->CouponNo();
    // "0" keeps the blank form; "17" loads the stored texts. A saved coupon keeps its number, so
    // that field is locked and the focus starts on the face value instead. Submit is enabled only
    // on this path or after a successful save.
    if (CouponRules::IntegerValue(m_id) >= 1) {
        m_fields->Load(m_texts);
        m_fields->CouponNo()->setReadOnly(true);
        m_btnSubmit->setEnabled(true);
        focus = m_fields->FaceValue();
    }
    focus->setFocus();
    focus->setCursorPosition(focus->text().size());
}

// State "0" passes the same checks as a submit but skips the question.
void CVoucherIssue::OnSave()
{
    SaveCoupon(QStringLiteral("0"));
}

void CVoucherIssue::OnSubmit()
{
    SaveCoupon(QStringLiteral("1"));
}

// Only these four fields take the focus; for any other failed field it stays where it was and the
// message alone tells the user.
void CVoucherIssue::FocusField(CouponRules::Field field)
{
    using F = CouponRules::Field;
    QWidget* target = nullptr;
    switch (field) {
    case F::FaceValue:
        target = m_fields->FaceValue();
        break;
    case F::MinSpend:
        target = m_fields->MinSpend();
        break;
    case F::Quantity:
        target = m_fields->Quantity();
        break;
    case F::Usage:
        target = m_fields->Usage();
        break;
    default:
        break;
    }
    if (target)
        target->setFocus();
}

bool CVoucherIssue::SaveCoupon(const QString& state)
{
    // The form is read once, and this same copy is checked, summarised in the question and sent,
    // so what the user confirms is what goes out.
    const CouponRules::CouponForm form = m_fields->Read();
    const CouponRules::CheckResult check = CouponRules::Check(form, Now().date());
    if (!check.Ok()) {
        ShowMessage(this, check.message, QStringLiteral("提示"), QMessageBox::Warning);
        FocusField(check.field);
        return false;
    }
    if (state == QLatin1String("1") && !AskYesNo(this, CouponRules::SubmitSummary(form), CouponRules::kSubmitTitle))
        return false;
    const std::string custId = CustomerSession().custid();
    pb::QueryMerchantCouponsInfoMsg::Request request;
    pb::MerchantCouponsInfoBean* c = request.mutable_merchantcouponsmodel();
    // A new coupon goes out with id "0", a saved one with its own. Typed texts are converted to
    // GBK, the encoding OnSaveResult also expects in the server's message.
    c->set_id(ToGbk(m_id));
    c->set_merchantcustid(custId);
    c->set_couponsno(ToGbk(form.couponNo));
    c->set_facevalue(ToGbk(form.faceValue));
    c->set_totalnum(ToGbk(form.quantity));
    c->set_usestartdate(CouponRules::DateText(form.useStart).toStdString());
    c->set_useenddate(CouponRules::DateText(form.useEnd).toStdString());
    c->set_state(state.toStdString());
    c->set_usecondition(ToGbk(form.usage));
    // The taking period is split over two unlike names: takeopendate carries its start, takedate
    // its end.
    c->set_takeopendate(CouponRules::DateText(form.takeStart).toStdString());
    c->set_takedate(CouponRules::DateText(form.takeEnd).toStdString());
    c->set_createuser(custId);
    c->set_bkcolor(std::to_string(form.templateId));
    c->set_minuseamount(ToGbk(form.minSpend));
    // The result speaks only of the sending; acceptance is known once OnSaveResult runs.
    return SendPacket(request.SerializeAsString(), kQueryMerchantCouponsInfo_13072, kConnBusiness, true);
}

void CVoucherIssue::OnSaveResult(const Reply& reply)
{
    if (reply.responsemsg().rescode() != 0) {
        ShowMessage(this, FromGbk(reply.responsemsg().resmsg()), QStringLiteral("提示"), QMessageBox::Warning);
        return;
    }
    m_btnSubmit->setEnabled(true);
    // Closed from its own queued call, as the form's own "saved" message does.
    QMetaObject::invokeMethod(this, &QDialog::reject, Qt::QueuedConnection);
}

void CVoucherIssue::keyPressEvent(QKeyEvent* e)
{
    // Only keys the focused control did not take arrive here. Accepting Esc without calling
    // QDialog keeps it from rejecting the dialog.
    switch (e->key()) {
    case Qt::Key_Escape:
        e->accept();
        return;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        // The usage text is multi-line and needs Enter for itself, so the focus must not jump away
        // from it.
        if (focusWidget() == m_fields->Usage()) {
            e->ignore();
            return;
        }
        focusNextChild();
        e->accept();
        return;
    default:
        QDialog::keyPressEvent(e);
    }
}

#include "moc_CVoucherIssue.cpp"
