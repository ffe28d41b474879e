/*
 * Values an interest-bearing claim from its amount, annual rate, reference cash rate and two
 * dates, and shows the accrued interest beside the result and the discount. Calculate and
 * CalculateReverse read the same fields and differ in the MarketRules function they call.
 * SetClaimInfo stores the claim and decides through m_bRateGiven whether the rates are locked.
 * InitPage then rebuilds the fields and asks for the platform rates, and OnRatesReply merges that
 * answer with the handed-over rate before calculating again.
 */
#include "market/calculators/CCrdCashCalculatorInterestDlg.h"

#include "app/MessageBox.h"
#include "market/MarketForm.h"
#include "market/MarketRules.h"
#include "market/calculators/CCrdCashCalculatorDlg.h"
#include "platform/text/TextCodec.h"
#include "ui/CHyperLink2.h"
#include "ui/CXrNumericEdit.h"

#include "MyTradeInfo.pb.h"

#include <QDateEdit>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace qvpb = com::quorvel::tc::common::buff;
using namespace MarketForm;

namespace {
const QString kInterestExplanation = QStringLiteral(
    "说明：\n\n1、按变现率折价计算变现参考价值，变现率可自行调整。\n\n2、反算为根据变现金额计算债权金额。\n\n3、"
    "未考虑其他成本，数据仅供参考，具体以实际转让价为准。");
} // namespace

CCrdCashCalculatorInterestDlg::CCrdCashCalculatorInterestDlg(QWidget* parent)
    : CCashCalculatorPage(parent)
{
    QGridLayout* grid = BeginForm();

    int row = 0;
    rate_ = MakeNumberEdit(QStringLiteral("年利率"), this);
    AddRow(grid, row++, MakeLabel(QStringLiteral("年利率"), this), rate_, MakeLabel(QStringLiteral("%"), this));
    registered_ = MakeDatePicker(QStringLiteral("初始登记日"), this);
    AddRow(grid, row++, MakeLabel(QStringLiteral("初始登记日"), this), registered_);
    cash_ = MakeDatePicker(QStringLiteral("变现日"), this);
    AddRow(grid, row++, MakeLabel(QStringLiteral("变现日"), this), cash_);
    cashRate_ = MakeNumberEdit(QStringLiteral("参考变现率"), this);
    AddRow(grid, row++, MakeLabel(QStringLiteral("参考变现率"), this), cashRate_, MakeLabel(QStringLiteral("%"), this));
    row = AddInputRows(grid, row);
    calculate_->setDefault(true);

    interest_ = MakeResultEdit(QStringLiteral("应计利息"), this);
    auto* interestLabel = MakeLabel(QStringLiteral("应计利息"), this);
    SetTextColour(interestLabel, kRed);
    method_ = new CHyperLink2(QStringLiteral("计算方法"), QString(), this);
    method_->setAccessibleName(QStringLiteral("计算方法"));
    method_->SetColours(kLink, kLink, kLink);
    // The interest row is put into the grid by hand because its third column holds two widgets,
    // the unit and the link. Only the last of the three calls advances row, so label, field and
    // unit stay on one line.
    auto* unit = new QHBoxLayout();
    unit->addWidget(MakeLabel(QStringLiteral("元"), this));
    unit->addWidget(method_);
    interestLabel->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    grid->addWidget(interestLabel, row, 0);
    grid->addWidget(interest_, row, 1);
    grid->addLayout(unit, row++, 2);
    AddResultRows(grid, row);
    FinishForm(kInterestExplanation);

    connect(method_, &CHyperLink2::clicked, this, [this] { OnShowMethod(); });
}

void CCrdCashCalculatorInterestDlg::ApplyRateGiven()
{
    // Both rates are locked together, although only the annual one is handed over. The lock is
    // meant for typing: OnRatesReply and OnReset still write into these fields.
    rate_->setReadOnly(m_bRateGiven);
    cashRate_->setReadOnly(m_bRateGiven);
}

void CCrdCashCalculatorInterestDlg::SetRegistrationFromHandedDate()
{
    // An unreadable or absent date leaves the picker where it is, so callers need no check of
    // their own.
    const QDate registered = ReadHandedDate(m_strRegDate);
    if (registered.isValid())
        registered_->setDate(registered);
}

void CCrdCashCalculatorInterestDlg::SetClaimInfo(
    const QString& amount, const QString& registrationDate, const QString& rate)
{
    m_strAmount = amount;
    m_strRegDate = registrationDate.isEmpty() ? registrationDate : registrationDate + QStringLiteral(" 00:00:00");
    m_strRate = rate;
    SetNumberText(amount_, m_strAmount);
    SetRegistrationFromHandedDate();
    SetNumberText(rate_, m_strRate);
    // Set anew on each call, so handing over a later claim with an empty rate unlocks the fields
    // again.
    m_bRateGiven = !m_strRate.isEmpty();
    ApplyRateGiven();
}

void CCrdCashCalculatorInterestDlg::InitPage()
{
    // The fields as the page is made.
    SetNumberText(rate_, QString());
    SetNumberText(cashRate_, QString());
    PickersToToday(registered_, cash_);
    ResetReverse();
    ClearFigures();
    interest_->clear();
    // Then the claim handed over last.
    SetNumberText(amount_, m_strAmount);
    // Comes after PickersToToday, which would otherwise replace the registration date. The
    // handed-over annual rate is not written here: rate_ stays empty until OnRatesReply puts it
    // back.
    SetRegistrationFromHandedDate();
    ApplyRateGiven();
    CCrdCashCalculatorDlg::RequestRates();
    Calculate();
}

long long CCrdCashCalculatorInterestDlg::Days() const
{
    // The cash-out date ends the period here, whereas on the page without interest it starts it.
    // The constructor connects nothing to the pickers, so a changed date counts from the next
    // calculation on.
    return MarketRules::CashOutDays(registered_->date(), cash_->date());
}

void CCrdCashCalculatorInterestDlg::Calculate()
{
    const auto out = MarketRules::InterestCash(MarketRules::ReadNumber(amount_->GetWindowText()),
        MarketRules::ReadNumber(rate_->GetWindowText()), MarketRules::ReadNumber(cashRate_->GetWindowText()), Days());
    interest_->setText(MarketRules::Fixed(out.interest, 2));
    result_->setText(MarketRules::Fixed(out.amount, 2));
    discount_->setText(MarketRules::Fixed(out.discount, 2));
}

void CCrdCashCalculatorInterestDlg::CalculateReverse()
{
    // amount_ is read as the wanted cash, and result_ receives the principal that would bring it.
    const auto out = MarketRules::PrincipalForCash(MarketRules::ReadNumber(amount_->GetWindowText()),
        MarketRules::ReadNumber(rate_->GetWindowText()), MarketRules::ReadNumber(cashRate_->GetWindowText()), Days());
    interest_->setText(MarketRules::Fixed(out.interest, 2));
    result_->setText(MarketRules::Fixed(out.amount, 2));
    discount_->setText(MarketRules::Fixed(out.discount, 2));
}

void CCrdCashCalculatorInterestDlg::OnReset()
{
    // With a handed-over rate this restores that rate and not the platform's, because OnRatesReply
    // stored it in m_strKeptYearRate.
    SetNumberText(rate_, m_strKeptYearRate);
    SetNumberText(cashRate_, m_strKeptReferenceRate);
    ResetReverse();
    ZeroFigures();
    interest_->setText(QStringLiteral("0.00"));
    PickersToToday(registered_, cash_);
}

void CCrdCashCalculatorInterestDlg::OnShowMethod()
{
    ShowMessage(this, QStringLiteral("应计利息：自本债权初始登记日起算至今日止，按年单利率计算。"),
        QStringLiteral("提示"), QMessageBox::NoIcon);
}

void CCrdCashCalculatorInterestDlg::OnRatesReply(const qvpb::CrdCashMsg_Response& reply)
{
    m_strKeptYearRate = FromGbk(reply.crd2cashyearrate());
    m_strKeptReferenceRate = FromGbk(reply.crd2cashreferencerate());
    // The handed-over annual rate wins over the replied one, and replacing the kept text makes
    // OnReset follow. With "5" handed over and "6" replied, both the field and a later reset show
    // 5. The reference cash rate is taken from the reply in either case.
    if (m_bRateGiven)
        m_strKeptYearRate = m_strRate;
    SetNumberText(rate_, m_strKeptYearRate);
    SetNumberText(cashRate_, m_strKeptReferenceRate);
    // Puts the claim's registration date back before calculating, so a date picked while the reply
    // was under way is replaced.
    SetRegistrationFromHandedDate();
    OnCalculate();
}

#include "moc_CCrdCashCalculatorInterestDlg.cpp"
