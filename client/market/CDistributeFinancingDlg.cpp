/*
 * Lets the customer offer a claim for sale: keeps amount, price and discount consistent and turns
 * the form into server requests. SetClaim fills the pane and SetTradeControl sets the push ranges;
 * then focus changes and the spin arrows drive the figures. RecomputeDiscount goes from price to
 * discount, OnDiscountChange from discount to price, and m_recomputed keeps the second from
 * undoing the first. OnPublish checks the form and requests the agreement; SubmitPublish reads the
 * fields afresh, so the figures live in the edits, looked up by number, not in members.
 */
#include "market/CDistributeFinancingDlg.h"

#include "app/CclaimdeskApp.h"
#include "app/Decimal.h"
#include "app/MessageBox.h"
#include "app/SessionCustId.h"
#include "market/MarketForm.h"
#include "market/MarketRules.h"
#include "market/MarketSession.h"
#include "market/PublishRules.h"
#include "market/financing/CSelectGroupDlg.h"
#include "market/financing/DirectedSaleDlg.h"
#include "market/invest/CInvestEnsure.h"
#include "net/AppMessage.h"
#include "net/AppMessageIds.h"
#include "net/MsgTypes.h"
#include "net/SendPacket.h"
#include "platform/text/TextCodec.h"
#include "security/SignWithCertificate.h"
#include "ui/CHyperLink2.h"
#include "ui/WidgetHelpers.h"

#include <QAbstractSpinBox>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QDateTime>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QVBoxLayout>

namespace pb = com::quorvel::tc::common::buff;

namespace {

// Holds the replaceable date source in a function-local static, so it exists from the first call
// on and SetToday can assign through the reference. All panes share it.
std::function<QDate()>& Today()
{
    static std::function<QDate()> today;
    return today;
}

// An empty source falls back to the system date, so SetToday with an empty function restores
// normal behaviour.
QDate CurrentDate()
{
    return Today() ? Today()() : QDate::currentDate();
}

// The discount's up-down control: a read-only field whose arrows step the discount.
class DiscountSpinBox : public QAbstractSpinBox {
public:
    DiscountSpinBox(std::function<void(int)> step, QWidget* parent)
        : QAbstractSpinBox(parent)
        , m_step(std::move(step))
    {
        // The order matters: QAbstractSpinBox::setReadOnly also sets the inner line edit. The box
        // has to stay writable for its arrows to step, and the edit is locked afterwards so that
        // nothing can be typed.
        setReadOnly(false);
        lineEdit()->setReadOnly(true);
        setButtonSymbols(QAbstractSpinBox::UpDownArrows);
        setAlignment(Qt::AlignRight);
    }
    void stepBy(int steps) override { m_step(steps); }
    void fixup(QString&) const override { }
    // Any text is acceptable, because the field also shows texts that are no plain number, such as
    // "超过100.0000".
    QValidator::State validate(QString&, int&) const override { return QValidator::Acceptable; }
    QLineEdit* Edit() const { return lineEdit(); }

protected:
    // Both arrows stay enabled at every value. OnDiscountSpin handles the lower bound, and the
    // upper limit is checked in OnPublish.
    StepEnabled stepEnabled() const override { return StepUpEnabled | StepDownEnabled; }

private:
    std::function<void(int)> m_step;
};

// Decodes the GBK text of message and session fields; ToGbk is the way back when a request is
// filled.
QString G(const std::string& s)
{
    return FromGbk(s);
}

// Gives an empty text when there is no application object, so callers need no check of their own.
QString FeeText()
{
    CclaimdeskApp* app = theAppPtr();
    return app ? G(app->m_saleFeeInfo.FEE) : QString();
}

} // namespace

void CDistributeFinancingDlg::SetToday(std::function<QDate()> today)
{
    Today() = std::move(today);
}

// Builds the rows from top to bottom with one running row counter, then connects the signals.
// SetClaim comes last because it writes to the fields, the range box and the deadline, which must
// all exist by then.
CDistributeFinancingDlg::CDistributeFinancingDlg(QWidget* parent)
    : PublishPane(parent)
{
    setObjectName(QStringLiteral("5000"));
    setFixedWidth(320);
    MarketForm::PaintSkin(this);
    // The group box is looked up, not created here, so it must already exist under this name; the
    // finished grid is installed in it at the end.
    auto* box = findChild<QGroupBox*>(QStringLiteral("1094"));
    auto* grid = new QGridLayout;
    grid->setHorizontalSpacing(4);
    grid->setVerticalSpacing(4);
    grid->setColumnStretch(2, 1);
    int row = 0;
    QLineEdit* code = AddField(grid, row, QStringLiteral("债权代码"), 1043);
    m_btnInfo = MarketForm::MakeButton(QStringLiteral("..."), this);
    m_btnInfo->setObjectName(QStringLiteral("1008"));
    m_btnInfo->setAccessibleName(QStringLiteral("债权信息"));
    m_btnInfo->setFixedWidth(28);
    grid->addWidget(code, row++, 2, 1, 1);
    // row was already advanced by the line above, so row - 1 puts the button beside the claim
    // code.
    grid->addWidget(m_btnInfo, row - 1, 3);
    AddField(grid, row++, QStringLiteral("初始登记日"), 1003);
    AddField(grid, row++, QStringLiteral("债权到期日期"), 1002);
    AddField(grid, row++, QStringLiteral("可转让数额(元)"), 1057)->setAlignment(Qt::AlignRight);
    AddField(grid, row++, QStringLiteral("年利率(%)"), 1004)->setAlignment(Qt::AlignRight);
    // Allows digits, one optional point and at most two decimals: "12.5" and ".5" pass, "12.345"
    // and "-1" do not. An empty text passes too, and setText is not held to the validator, so the
    // checks in OnPublish are still needed.
    const auto numbers
        = new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*\\.?[0-9]{0,2}")), this);
    for (int id : { 1011, 1012 }) {
        QLineEdit* e = AddField(
            grid, row++, id == 1011 ? QStringLiteral("转让数额(元)") : QStringLiteral("转让价(元)"), id, true);
        e->setReadOnly(false);
        e->setAlignment(Qt::AlignRight);
        e->setValidator(numbers);
        // Leaving the amount or the price is what triggers the recalculation; see eventFilter.
        e->installEventFilter(this);
        if (id == 1011) {
            AddField(grid, row++, QStringLiteral("转让利息"), 1005)->setAlignment(Qt::AlignRight);
            AddField(grid, row++, QStringLiteral("本息合计"), 1006)->setAlignment(Qt::AlignRight);
        }
    }
    auto* spin = new DiscountSpinBox([this](int steps) { OnDiscountSpin(steps); }, this);
    spin->setObjectName(QStringLiteral("1016"));
    spin->setAccessibleName(QStringLiteral("折价率(%)"));
    spin->Edit()->setObjectName(QStringLiteral("edit1015"));
    spin->Edit()->setAccessibleName(QStringLiteral("折价率(%)"));
    MarketForm::SetTextColour(spin->Edit(), MarketForm::kText);
    // SetDiscountText blocks this signal and calls the rule itself, so this connection serves
    // changes that reach the edit by another way.
    connect(spin->Edit(), &QLineEdit::textChanged, this, [this] { OnDiscountChange(); });
    // The member has the base type because DiscountSpinBox is local to this source. The
    // static_casts in the other methods rely on this assignment, so m_spin must not be given
    // another kind of spin box.
    m_spin = spin;
    grid->addWidget(MarketForm::MakeLabel(QStringLiteral("折价率(%)"), this), row, 1, Qt::AlignRight);
    grid->addWidget(spin, row++, 2, 1, 2);

    m_range = new QComboBox(this);
    m_range->setObjectName(QStringLiteral("1017"));
    m_range->setAccessibleName(QStringLiteral("推送范围"));
    m_btnTargets = MarketForm::MakeButton(QStringLiteral("..."), this);
    m_btnTargets->setObjectName(QStringLiteral("1060"));
    m_btnTargets->setAccessibleName(QStringLiteral("选择推送对象"));
    m_btnTargets->setFixedWidth(28);
    // Stays hidden until OnPushRangeChange finds a range that needs a list of targets.
    m_btnTargets->hide();
    grid->addWidget(MarketForm::MakeLabel(QStringLiteral("推送范围"), this), row, 1, Qt::AlignRight);
    grid->addWidget(m_range, row, 2);
    grid->addWidget(m_btnTargets, row++, 3);

    m_deadline = new QDateEdit(this);
    m_deadline->setObjectName(QStringLiteral("1058"));
    m_deadline->setAccessibleName(QStringLiteral("融资截止日期"));
    m_deadline->setCalendarPopup(true);
    m_deadline->setDisplayFormat(QStringLiteral("yyyy/MM/dd"));
    m_deadline->setDate(CurrentDate());
    QLabel* star = MarketForm::MakeLabel(QStringLiteral("*"), this);
    MarketForm::SetTextColour(star, MarketForm::kRed);
    grid->addWidget(star, row, 0);
    grid->addWidget(MarketForm::MakeLabel(QStringLiteral("融资截止日期"), this), row, 1, Qt::AlignRight);
    grid->addWidget(m_deadline, row++, 2, 1, 2);

    QLineEdit* phone = AddField(grid, row++, QStringLiteral("联系电话"), 10070);
    phone->setReadOnly(false);
    phone->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), phone));

    // Carried into the request, never shown.
    for (int id : { 1013, 1014 }) {
        // Named like the visible fields, so Text and SetText reach these too.
        auto* hidden = new QLineEdit(this);
        hidden->setObjectName(QStringLiteral("edit%1").arg(id));
        hidden->setAccessibleName(id == 1013 ? QStringLiteral("银联手续费(元)") : QStringLiteral("净融资额(元)"));
        hidden->hide();
    }

    m_agree = new QCheckBox(QStringLiteral("我同意"), this);
    m_agree->setObjectName(QStringLiteral("1023"));
    m_agree->setAccessibleName(QStringLiteral("我同意"));
    MarketForm::SetTextColour(m_agree, MarketForm::kText);
    m_link = new CHyperLink2(QStringLiteral("《债权转让意向协议》"), QString(), this);
    m_link->setObjectName(QStringLiteral("1099"));
    m_link->setAccessibleName(m_link->text());
    m_link->SetColours(MarketForm::kLink, MarketForm::kLink, palette().color(QPalette::Highlight));
    connect(m_link, &CHyperLink2::clicked, this, [this] { RequestAgreement(1); });
    auto* agree = new QHBoxLayout;
    agree->addWidget(m_agree);
    agree->addWidget(m_link);
    agree->addStretch();
    grid->addLayout(agree, row++, 1, 1, 3);

    m_btnPublish = MarketForm::MakeButton(QStringLiteral("立即转让"), this);
    m_btnPublish->setObjectName(QStringLiteral("1019"));
    m_btnPublish->setMinimumSize(120, 28);
    grid->addWidget(m_btnPublish, row++, 1, 1, 3, Qt::AlignCenter);

    m_notice = MarketForm::MakeLabel(QString(), this);
    m_notice->setObjectName(QStringLiteral("1202"));
    m_notice->setWordWrap(true);
    MarketForm::SetTextColour(m_notice, MarketForm::kRed);
    grid->addWidget(m_notice, row++, 0, 1, 4);

    auto* inner = new QVBoxLayout(box);
    inner->setContentsMargins(6, 18, 6, 6);
    inner->addLayout(grid);
    inner->addStretch();

    m_custPicker = new CSpecialDirectionDlg(this);
    m_groupPicker = new CSelectGroupDlg(this);
    m_ensure = new CInvestEnsure(this);

    connect(m_btnPublish, &QPushButton::clicked, this, &CDistributeFinancingDlg::OnPublish);
    connect(m_btnInfo, &QPushButton::clicked, this, &CDistributeFinancingDlg::OnShowClaimInfo);
    connect(m_btnTargets, &QPushButton::clicked, this, &CDistributeFinancingDlg::OnChooseTargets);
    connect(m_range, &QComboBox::currentIndexChanged, this, &CDistributeFinancingDlg::OnPushRangeChange);
    SetClaim({}, {}, {}, {}, {}, {}, 0, 0, 0);
}

CDistributeFinancingDlg::~CDistributeFinancingDlg() = default;

// Adds a label and a read-only edit; callers make it writable where the customer may type. The
// edit's object name "edit<id>" is the key by which Field finds it later.
QLineEdit* CDistributeFinancingDlg::AddField(QGridLayout* grid, int row, const QString& label, int id, bool star)
{
    if (star) {
        QLabel* s = MarketForm::MakeLabel(QStringLiteral("*"), this);
        MarketForm::SetTextColour(s, MarketForm::kRed);
        grid->addWidget(s, row, 0);
    }
    grid->addWidget(MarketForm::MakeLabel(label, this), row, 1, Qt::AlignRight);
    QLineEdit* e = MarketForm::MakeReadOnlyEdit(label, this);
    e->setObjectName(QStringLiteral("edit%1").arg(id));
    grid->addWidget(e, row, 2, 1, 2);
    return e;
}

// Searches by object name through all descendants, so it still works after the layout moves the
// edits into the group box. An id without an edit gives null, which Text reads as empty and
// SetText ignores.
QLineEdit* CDistributeFinancingDlg::Field(int id) const
{
    return findChild<QLineEdit*>(QStringLiteral("edit%1").arg(id));
}

void CDistributeFinancingDlg::SetText(int id, const QString& text)
{
    // The discount has to take the route that also runs the price rule.
    if (id == 1015) {
        SetDiscountText(text);
        return;
    }
    if (QLineEdit* e = Field(id)) {
        e->setText(text);
        // Shows the beginning of a text that is longer than the field.
        e->setCursorPosition(0);
    }
}

QString CDistributeFinancingDlg::Text(int id) const
{
    const QLineEdit* e = Field(id);
    return e ? e->text() : QString();
}

double CDistributeFinancingDlg::Number(int id) const
{
    return MarketRules::ReadNumber(Text(id));
}

void CDistributeFinancingDlg::Warn(const QString& text, const QString& title)
{
    ShowMessage(this, text, title, QMessageBox::Warning);
}

void CDistributeFinancingDlg::PlaceInView(int x, int y, int width, int height)
{
    // The constructor fixed the width at 320, so Qt bounds the given width to that; position and
    // height take effect.
    setGeometry(x, y, width, height);
    show();
}

void CDistributeFinancingDlg::ShowClaim(const PublishClaim& c)
{
    PublishPane::ShowClaim(c);
    SetClaim(c.holdNumber, c.transferorAccountId, c.crdCode, c.dueDate, c.crdRegDate, c.availableNumber, c.crdId,
        c.restDay, MarketRules::ReadNumber(c.rate));
}

// Resets the whole form for a claim: typed figures, chosen targets and the deadline are dropped,
// so nothing entered for one claim carries over to the next. The agreement box is left as it is.
void CDistributeFinancingDlg::SetClaim(const QString& holdNumber, const QString& transferorAccountId,
    const QString& crdCode, const QString& dueDate, const QString& regDate, const QString& available,
    std::int64_t crdId, int restDay, double rate)
{
    m_holdNumber = holdNumber;
    m_accountId = transferorAccountId;
    m_regDate = regDate;
    m_crdId = crdId;
    m_restDay = restDay;
    m_rate = rate;
    SetText(1043, crdCode);
    SetText(1003, regDate);
    SetText(1002, dueDate);
    SetText(1057, available);
    SetText(1004, QString::asprintf("%.2f", rate));
    // The amount must be zero before the discount is written below: OnDiscountChange then returns
    // at once and leaves the price at "0.00" instead of deriving it from the previous claim's
    // amount.
    for (int id : { 1011, 1012, 1013, 1014 })
        SetText(id, QStringLiteral("0.00"));
    SetText(1015, QStringLiteral("0.0000"));
    // 2 marks a long-term claim, recognised by its due-date text; 1 is everything else, including
    // the empty claim. Kind 2 counts accrued interest in the discount base, kind 1 uses the bare
    // amount.
    m_termKind = dueDate == MarketRules::kLongTerm ? 2 : 1;
    const QString figure = m_termKind == 2 ? QStringLiteral("0.00") : MarketRules::kNoFigure;
    SetText(1005, figure);
    SetText(1006, figure);
    SetText(10070, G(MarketSession().mobile()));
    if (m_range->count() > 0)
        m_range->setCurrentIndex(0);
    // Replaces the "0.00" that the loop above wrote.
    SetText(1013, FeeText());
    m_chosen.clear_custlist();
    m_chosen.clear_grouplist();
    // Reads the due date back from field 1002, so it has to follow the writes above.
    SetDefaultDeadline();
}

void CDistributeFinancingDlg::SetDefaultDeadline()
{
    // Without a default the deadline keeps its present date.
    if (const std::optional<QDate> d = PublishRules::DefaultDeadline(Text(1002), CurrentDate()))
        m_deadline->setDate(*d);
}

void CDistributeFinancingDlg::SetTradeControl(const TradeControl& reply)
{
    PublishPane::SetTradeControl(reply);
    m_tradeState = MarketRules::ReadWhole(G(reply.tradestate()));
    m_discountMax = MarketRules::ReadNumber(G(reply.discontmax()));
    // Clearing and refilling would fire the index handler with a half-built list, so the signals
    // are held back and OnPushRangeChange runs once at the end.
    m_range->blockSignals(true);
    if (m_tradeState == 0 || m_tradeState == 3) {
        m_range->clear();
        m_notice->setText(QStringLiteral("该债权暂不支持通过系统发布转让融资信息"));
    } else if (m_tradeState == 1 || m_tradeState == 2) {
        m_range->clear();
        // The blank first entry carries 0, which OnPublish refuses, so the customer must pick a
        // range deliberately. The data values, unlike the positions, are the same in both trade
        // states and go into the sale request.
        m_range->addItem(QString(), 0);
        if (m_tradeState == 2)
            m_range->addItem(QStringLiteral("全部客户"), 1);
        m_range->addItem(QStringLiteral("指定客户"), 2);
        m_range->addItem(QStringLiteral("全部好友"), 3);
        m_range->addItem(QStringLiteral("指定群"), 4);
        m_notice->clear();
    }
    m_range->blockSignals(false);
    OnPushRangeChange();
}

// Interest on the typed amount from the registration date to today, or nothing when the days
// cannot be worked out.
std::optional<double> CDistributeFinancingDlg::Interest() const
{
    const std::optional<long long> days = MarketRules::DaysHeld(m_regDate, CurrentDate());
    if (!days)
        return std::nullopt;
    return MarketRules::LongTermInterest(m_rate, Number(1011), *days);
}

// Derives the discount from amount and price. Both must be above zero; otherwise the shown
// discount stays. For a long-term claim the base includes interest: amount 1000.00 with interest
// 50.00 gives 1050.00, which is compared with the price.
void CDistributeFinancingDlg::RecomputeDiscount()
{
    const double amount = Number(1011);
    const double price = Number(1012);
    if (!(amount > 0 && price > 0))
        return;
    // Tells OnDiscountChange, which the discount write at the end sets off, to keep the typed
    // price.
    m_recomputed = true;
    SetText(1013, FeeText());
    if (Text(1002).trimmed().isEmpty())
        return;
    double base = amount;
    if (m_termKind == 2) {
        // A registration date that is no date leaves the figures as they are.
        const std::optional<double> interest = Interest();
        if (!interest) {
            m_recomputed = false;
            return;
        }
        base = amount + *interest;
    }
    SetDiscountText(QString::asprintf("%.4f", MarketRules::DiscountRate(base, price)));
}

void CDistributeFinancingDlg::SetDiscountText(const QString& text)
{
    // Every write of the discount runs the price rule, also when the text stays the same.
    auto* edit = static_cast<DiscountSpinBox*>(m_spin)->Edit();
    {
        // Without the block a changed text would run the rule twice: the first run would clear
        // m_recomputed, and the second would then overwrite the typed price with one derived from
        // the rounded discount.
        const QSignalBlocker block(edit);
        edit->setText(text);
        edit->setCursorPosition(0);
    }
    OnDiscountChange();
}

// Derives the price from the discount, unless RecomputeDiscount has just derived the discount from
// the price. In that case the price is only rewritten with two decimals, so "900.5" becomes
// "900.50".
void CDistributeFinancingDlg::OnDiscountChange()
{
    const double d = MarketRules::ReadNumber(static_cast<DiscountSpinBox*>(m_spin)->Edit()->text());
    const double amount = Number(1011);
    if (!(amount > 0))
        return;
    double price = Number(1012);
    if (!m_recomputed) {
        if (m_termKind == 2) {
            // Field 1006 holds amount plus interest, filled in when the amount field loses focus.
            price = MarketRules::PriceAtDiscount(Number(1006), d);
        } else {
            // For other claims a discount of zero or less leaves the price untouched.
            if (d < 0.000001)
                return;
            price = MarketRules::PriceAtDiscount(amount, d);
        }
    }
    // The mark covers a single write; the next discount change, such as an arrow click, sets the
    // price again.
    m_recomputed = false;
    SetText(1012, QString::asprintf("%.2f", price));
}

void CDistributeFinancingDlg::OnDiscountSpin(int steps)
{
    const QString text = static_cast<DiscountSpinBox*>(m_spin)->Edit()->text();
    double v = MarketRules::ReadNumber(text.isEmpty() ? QStringLiteral("0.0000") : text);
    // For a claim that is not long-term a negative discount counts as 0 before the step: "-0.0100"
    // and one step up gives "0.0100", not "0.0000". Long-term claims may go on below zero.
    if (m_termKind == 1 && v < 0)
        v = 0;
    v += 0.01 * steps;
    m_spin->setFocus(Qt::OtherFocusReason);
    SetDiscountText(QString::asprintf("%.4f", v));
}

// An empty or zero amount replaces the discount with the no-figure text, and RecomputeDiscount
// then returns early. For long-term claims the interest and the total are refreshed as well, even
// when no price has been entered yet.
void CDistributeFinancingDlg::OnAmountKillFocus()
{
    const QString amountText = Text(1011).trimmed();
    if (amountText.isEmpty() || !(Number(1011) > 0))
        SetDiscountText(MarketRules::kNoFigure);
    RecomputeDiscount();
    if (m_termKind != 2)
        return;
    const std::optional<double> interest = Interest();
    if (!interest)
        return;
    SetText(1005, QString::asprintf("%.2f", *interest));
    SetText(1006, QString::asprintf("%.2f", *interest + Number(1011)));
}

void CDistributeFinancingDlg::OnPriceKillFocus()
{
    const double price = Number(1012);
    if (price < 0)
        return;
    // RecomputeDiscount ignores a zero price and would leave the old discount standing, so a fixed
    // text is shown instead.
    if (price == 0) {
        SetDiscountText(QStringLiteral("超过100.0000"));
        return;
    }
    RecomputeDiscount();
}

bool CDistributeFinancingDlg::eventFilter(QObject* watched, QEvent* e)
{
    if (e->type() == QEvent::FocusOut) {
        if (watched == Field(1011))
            OnAmountKillFocus();
        else if (watched == Field(1012))
            OnPriceKillFocus();
    }
    // The event is passed on, so the edit still does its own focus handling.
    return PublishPane::eventFilter(watched, e);
}

void CDistributeFinancingDlg::keyPressEvent(QKeyEvent* e)
{
    // Esc and Enter do nothing in the pane.
    if (!SwallowDialogKeys(e))
        PublishPane::keyPressEvent(e);
}

// Turns the list position into the kind of target list: 1 for named customers, 2 for named groups,
// 0 for none. In state 2 "全部客户" takes position 1 and moves the others down, so "指定客户" is at 2
// there but at 1 in state 1.
void CDistributeFinancingDlg::OnPushRangeChange()
{
    const int index = m_range->currentIndex();
    m_pushKind = 0;
    if (m_tradeState == 2)
        m_pushKind = index == 2 ? 1 : index == 4 ? 2 : 0;
    else if (m_tradeState == 1)
        m_pushKind = index == 1 ? 1 : index == 3 ? 2 : 0;
    m_btnTargets->setVisible(m_pushKind != 0);
}

// Customers are picked at once in a modal dialog. Groups must be fetched first: the earlier choice
// is handed to the picker, request 13754 goes out, and OnGroupsReply opens the dialog when the
// answer arrives.
void CDistributeFinancingDlg::OnChooseTargets()
{
    if (m_pushKind == 1) {
        m_custPicker->m_reqInitial.clear_custlist();
        *m_custPicker->m_reqInitial.mutable_custlist() = m_chosen.custlist();
        if (m_custPicker->exec() == QDialog::Accepted) {
            m_custChosen = true;
            *m_chosen.mutable_custlist() = m_custPicker->m_reqResult.custlist();
        } else {
            // A cancel keeps the earlier list, so the picker can show it again, but OnPublish
            // refuses it until a choice is accepted.
            m_custChosen = false;
        }
    } else if (m_pushKind == 2) {
        *m_groupPicker->m_reqInitial.mutable_grouplist() = m_chosen.grouplist();
        const auto custId = SessionCustIdAs<std::uint64_t>();
        if (!custId)
            return;
        pb::CustGroupMsg::Request request;
        request.set_custid(*custId);
        SendPacket(request.SerializeAsString(), kCustGroup_13754, kConnBusiness, true);
    }
}

void CDistributeFinancingDlg::OnAppMessage(AppEvent& e)
{
    if (e.msg() == WM_APP_CUST_GROUPS_REPLY)
        if (const auto* groups = e.replyAs<Groups>())
            OnGroupsReply(*groups);
}

void CDistributeFinancingDlg::OnGroupsReply(const Groups& reply)
{
    m_groupPicker->m_groups = reply;
    if (m_groupPicker->exec() == QDialog::Accepted) {
        m_groupChosen = true;
        *m_chosen.mutable_grouplist() = m_groupPicker->m_reqResult.grouplist();
    } else {
        m_groupChosen = false;
        // Unlike the customer picker, a cancel here also drops the earlier choice.
        m_chosen.clear_grouplist();
    }
}

void CDistributeFinancingDlg::OnShowClaimInfo()
{
    if (Text(1043).trimmed().isEmpty()) {
        Warn(QStringLiteral("请选择一笔可转让的债权"));
        return;
    }
    const auto custId = SessionCustIdAs<std::uint64_t>();
    if (!custId)
        return;
    pb::CanSaleCrdDetailMsg::Request request;
    request.set_crdid(static_cast<std::uint64_t>(m_crdId));
    request.set_crdcode(ToGbk(Text(1043).trimmed()));
    request.set_custid(*custId);
    // Here the number is the whole holding; RequestAgreement puts the typed amount in its field of
    // the same name.
    request.set_crdnumber(ToGbk(m_holdNumber));
    SendPacket(request.SerializeAsString(), kCanSaleCrdDetail_13752, kConnBusiness, true);
}

// Serves both the agreement link (type 1) and publishing (type 2). The link works before the form
// is complete, so the price is sent only when it is above zero.
bool CDistributeFinancingDlg::RequestAgreement(int operType)
{
    const QString code = Text(1043).trimmed();
    if (code.isEmpty()) {
        Warn(QStringLiteral("请选择一笔可转让的债权"));
        Field(1011)->setFocus(Qt::OtherFocusReason);
        return false;
    }
    const auto sellerId = SessionCustIdAs<std::uint64_t>();
    if (!sellerId)
        return false;
    pb::CreditContractMsg::Request request;
    pb::CreditContractBean* bean = request.mutable_reqbean();
    bean->set_salecustid(*sellerId);
    bean->set_crdid(static_cast<std::uint64_t>(m_crdId));
    bean->set_crdcode(ToGbk(code));
    bean->set_crdnumber(ToGbk(Text(1011)));
    if (MarketRules::ReadAmount(Text(1012).trimmed()).Sign() > 0)
        bean->set_crdmoney(ToGbk(Text(1012)));
    bean->set_crdbackdate(ToGbk(Text(1002)));
    request.set_opertype(operType);
    return SendPacket(request.SerializeAsString(), kCreditContract_13762, kConnBusiness, true);
}

void CDistributeFinancingDlg::OnPublish()
{
    auto focus = [this](int id) {
        if (QLineEdit* e = Field(id))
            e->setFocus(Qt::OtherFocusReason);
    };
    // The initial state -1 passes this check, but the range list is still empty then, so the
    // missing selection is caught further down.
    if (m_tradeState == 0 || m_tradeState == 3) {
        Warn(QStringLiteral("该债权暂不支持通过系统发布转让融资信息"));
        return;
    }
    if (Text(1043).trimmed().isEmpty()) {
        Warn(QStringLiteral("请选择一笔可转让的债权"));
        return focus(1011);
    }
    const Decimal amount = MarketRules::ReadAmount(Text(1011).trimmed());
    if (amount.Sign() <= 0) {
        Warn(QStringLiteral("请输入本次转让数额"));
        return focus(1011);
    }
    // Offering exactly the available number is allowed: with 100.00 available, 100.00 passes and
    // 100.01 is refused.
    if (MarketRules::ReadAmount(Text(1057)) < amount) {
        Warn(QStringLiteral("转让数额不能大于可出让的最大数额"));
        SetText(1011, QStringLiteral("0.00"));
        return focus(1011);
    }
    if (MarketRules::ReadAmount(Text(1012).trimmed()).Sign() <= 0) {
        Warn(QStringLiteral("请输入转让价"));
        SetText(1012, QStringLiteral("0.00"));
        return focus(1012);
    }
    // Brings the discount in line with the present amount and price before it is held against the
    // maximum.
    RecomputeDiscount();
    // A maximum of zero means that no limit applies.
    if (m_discountMax > 0.000001
        && MarketRules::ReadNumber(static_cast<DiscountSpinBox*>(m_spin)->Edit()->text()) > m_discountMax) {
        Warn(QString::asprintf("债权转让折价率不能大于[%.2f]", m_discountMax));
        SetText(1012, QStringLiteral("0.00"));
        return focus(1012);
    }
    if (m_range->currentIndex() < 0) {
        Warn(QStringLiteral("请选择推送范围"));
        m_range->setFocus(Qt::OtherFocusReason);
        return;
    }
    if (const auto problem = PublishRules::CheckDeadline(m_deadline->date(), Text(1002), CurrentDate())) {
        Warn(problem->text, problem->title);
        return;
    }
    if (m_range->currentData().toInt() == 0) {
        Warn(QStringLiteral("请选择信息推送的范围"));
        return;
    }
    // Both tests are needed: a cancelled picker clears the flag but keeps the list, while SetClaim
    // empties the list but keeps the flag.
    if (m_pushKind == 1 && (!m_custChosen || m_chosen.custlist_size() == 0)) {
        Warn(QStringLiteral("请选择要推送的具体客户!"));
        return;
    }
    if (m_pushKind == 2 && (!m_groupChosen || m_chosen.grouplist_size() == 0)) {
        Warn(QStringLiteral("请选择要推送的群!"));
        return;
    }
    const QString phone = Text(10070).trimmed();
    // Read as a number, so an empty telephone or one made of zeros is refused here.
    if (MarketRules::ReadAmount(phone).Sign() <= 0) {
        Warn(QStringLiteral("请输入联系电话"));
        return focus(10070);
    }
    if (!MarketCheckMobile(this, phone))
        return;
    if (!m_agree->isChecked()) {
        Warn(QStringLiteral("请勾选我同意选择框！"));
        return;
    }
    RequestAgreement(2);
}

void CDistributeFinancingDlg::SubmitPublish()
{
    // The texts are taken once, before the confirmation opens, so that the figures confirmed,
    // signed and sent are the same strings.
    const QString code = Text(1043).trimmed();
    const QString amount = Text(1011);
    const QString price = Text(1012);
    const QString phone = Text(10070);
    const QString deadline = m_deadline->date().toString(QStringLiteral("yyyy-MM-dd"));
    const QString fee = Text(1013);
    const QString net = Text(1014);
    RecomputeDiscount();
    // Read after RecomputeDiscount, which has just written it.
    const QString discount = static_cast<DiscountSpinBox*>(m_spin)->Edit()->text();
    const QString due = Text(1002);

    m_ensure->SetConfirmInfo(code, amount, due, price, FeeText(), CInvestEnsure::kModeFinancing, phone);
    m_ensure->DoModal();
    const bool passwordFree = m_ensure->PasswordFree();
    const QString digest = m_ensure->Digest().trimmed();
    // Only a confirmation the server accepted, or one that needed no password, goes on.
    if (!m_ensure->Verified() || (digest.isEmpty() && !passwordFree))
        return;

    const auto& s = MarketSession();
    // The single-transfer limit is applied only when a password was used; a password-free
    // confirmation skips it.
    if (!passwordFree && MarketRules::RefusedByMarketLimit(MarketRules::ReadAmount(amount), G(s.netoutsingle()))) {
        Warn(QStringLiteral("单笔转让金额超限（单笔限额最高") + G(s.netoutsingle())
            + QStringLiteral("）,请调整额度或通过柜台办理转让。"));
        SetText(1011, QStringLiteral("0.00"));
        Field(1011)->setFocus(Qt::OtherFocusReason);
        return;
    }

    // Built once and used for both the signature and the request. The order time comes from the
    // system clock, not from the replaceable date, so building it again could give a text that no
    // longer matches the signature.
    const QString text = PublishRules::UnsignedText(
        code, amount, price, PublishRules::OrderTime(QDateTime::currentDateTime()), deadline);
    SignedText signedText;
    // When no certificate is needed, signature and certificate go out empty.
    if (m_ensure->NeedsCertificate()) {
        SignPrompts prompts;
        prompts.certMessage = QStringLiteral("请将您的CFCA证书(USBKey)插入到电脑上！");
        prompts.certIcon = QMessageBox::Information;
        prompts.failText = QStringLiteral("签名失败！确定CFCA证书是否可用");
        prompts.owner = this;
        const std::optional<SignedText> result = SignWithCertificate(ToGbk(text), prompts);
        // No result or an empty signature ends the publishing here, and no sale request is sent.
        if (!result || result->signature.empty())
            return;
        signedText = *result;
    }

    const auto custId = SessionCustIdAs<std::uint64_t>();
    if (!custId)
        return;
    pb::SaleCrdMsg::Request request;
    pb::SaleCrdReqBean* b = request.mutable_salecrdbean();
    b->set_custid(*custId);
    b->set_crdid(static_cast<std::uint64_t>(m_crdId));
    b->set_crdcode(ToGbk(code));
    b->set_crdnumber(ToGbk(amount));
    b->set_saleprice(ToGbk(price));
    // The yearly rate is sent for long-term claims only.
    if (m_termKind == 2)
        b->set_rate(ToGbk(Text(1004).trimmed()));
    b->set_payfee(ToGbk(fee));
    CclaimdeskApp* app = theAppPtr();
    b->set_servicefee(app ? app->m_saleFeeInfo.FEERATE : std::string());
    b->set_receivableamount(ToGbk(net));
    b->set_clienttype(3);
    b->set_unsignedmsg(ToGbk(text));
    b->set_signedmsg(signedText.signature);
    b->set_ratediscount(ToGbk(discount));
    b->set_duedate(ToGbk(deadline));
    b->set_transferoraccountid(ToGbk(m_accountId));
    b->set_restday(static_cast<std::uint32_t>(m_restDay));
    b->set_backbuydate(ToGbk(due));
    b->set_transferpwd(digest.toStdString());
    b->set_cadn(signedText.certificate);
    b->set_tradeneedcaamount(s.tradeneedcaamount());
    b->set_mobile(ToGbk(phone));
    b->set_validatecode(ToGbk(m_ensure->SmsText()));
    b->set_nopwd(passwordFree ? "1" : "2");
    // Uses the entry's data, not its position. m_chosen may hold both customers and groups from
    // earlier choices, so only the list that fits the range is attached; ranges 1 and 3 carry
    // none.
    const int range = m_range->currentData().toInt();
    b->set_issuerange(static_cast<std::uint32_t>(range));
    if (range == 2)
        *request.mutable_custlist() = m_chosen.custlist();
    else if (range == 4)
        *request.mutable_grouplist() = m_chosen.grouplist();
    SendPacket(request.SerializeAsString(), kSaleCrd_13755, kConnBusiness, true);
}

#include "moc_CDistributeFinancingDlg.cpp"
