/*
 * Turns a claim amount, a yearly discount rate and two dates into a cash value, or a wanted cash
 * value back into a claim amount. The arithmetic is left to MarketRules; the page gathers field
 * texts and picker dates and writes the results. Input is typed, handed over through SetClaimInfo,
 * or brought by the rate reply. The handed-over texts are kept in members because InitPage empties
 * the fields and must fill them again.
 */
#include "market/calculators/CCrdCashCalculatorDlg.h"

#include "market/MarketForm.h"
#include "market/MarketRules.h"
#include "net/SendPacket.h"
#include "platform/text/TextCodec.h"
#include "ui/CXrNumericEdit.h"

#include "MyTradeInfo.pb.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>

namespace qvpb = com::quorvel::tc::common::buff;
using namespace MarketForm;

namespace {
const QString kExplanation = QStringLiteral(
    "说明：\n\n1、按年化折价率计算变现参考价值，年化折价率可自行调整。\n\n2、反算为根据变现金额计算债权金额。\n\n3、"
    "未考虑其他成本，数据仅供参考，具体以实际转让价为准。");
} // namespace

CCrdCashCalculatorDlg::CCrdCashCalculatorDlg(QWidget* parent)
    : CCashCalculatorPage(parent)
{
    QGridLayout* grid = BeginForm();

    int row = 0;
    rate_ = MakeNumberEdit(QStringLiteral("年化折价率"), this);
    AddRow(grid, row++, MakeLabel(QStringLiteral("年化折价率"), this), rate_, MakeLabel(QStringLiteral("%"), this));
    due_ = MakeDatePicker(QStringLiteral("到期日"), this);
    AddRow(grid, row++, MakeLabel(QStringLiteral("到期日"), this), due_);
    cash_ = MakeDatePicker(QStringLiteral("变现日"), this);
    AddRow(grid, row++, MakeLabel(QStringLiteral("变现日"), this), cash_);
    days_ = MakeReadOnlyEdit(QStringLiteral("剩余天数"), this);
    AddRow(grid, row++, MakeLabel(QStringLiteral("剩余天数"), this), days_, MakeLabel(QStringLiteral("天"), this));
    row = AddInputRows(grid, row);
    AddResultRows(grid, row);
    FinishForm(kExplanation);

    // Connected after both pickers and days_ exist, since UpdateDays uses all three. The direct
    // call below fills the field for the starting dates, which emit no signal here.
    connect(due_, &QDateEdit::dateChanged, this, [this] { UpdateDays(); });
    connect(cash_, &QDateEdit::dateChanged, this, [this] { UpdateDays(); });
    UpdateDays();
}

bool CCrdCashCalculatorDlg::RequestRates()
{
    qvpb::CrdCashMsg::Request request;
    request.set_id("no data");
    // Touches no page state and is static, so the interest page sends the same request through it.
    return SendPacket(request.SerializeAsString(), kCrdCash_13131, kConnBusiness, true);
}

void CCrdCashCalculatorDlg::SetClaimInfo(const QString& amount, const QString& dueDate)
{
    m_strAmount = amount;
    m_strDueDate = dueDate.isEmpty() ? dueDate : dueDate + QStringLiteral(" 23:59:59");
    SetNumberText(amount_, m_strAmount);
    const QDate due = ReadHandedDate(m_strDueDate);
    if (due.isValid())
        due_->setDate(due);
    // dateChanged is emitted only when the date really differs, so this call covers an unchanged
    // or unreadable due date.
    UpdateDays();
}

void CCrdCashCalculatorDlg::InitPage()
{
    // The fields as the page is made.
    SetNumberText(rate_, QString());
    PickersToToday(due_, cash_);
    ResetReverse();
    ClearFigures();
    // Then the claim handed over last.
    SetNumberText(amount_, m_strAmount);
    // Has to follow PickersToToday, which takes due_ as well and would overwrite the handed-over
    // date.
    const QDate due = ReadHandedDate(m_strDueDate);
    if (due.isValid())
        due_->setDate(due);
    UpdateDays();
    RequestRates();
    // Works with the emptied rate field; OnRatesReply fills in the rate and calculates again.
    Calculate();
}

long long CCrdCashCalculatorDlg::Days() const
{
    return MarketRules::CashOutDays(cash_->date(), due_->date());
}

void CCrdCashCalculatorDlg::UpdateDays()
{
    days_->setText(QString::number(Days()));
}

void CCrdCashCalculatorDlg::Calculate()
{
    // The days are counted from the pickers again, so the text in days_ is display only and never
    // feeds a result.
    const auto out = MarketRules::DiscountedCash(
        MarketRules::ReadNumber(amount_->GetWindowText()), MarketRules::ReadNumber(rate_->GetWindowText()), Days());
    discount_->setText(MarketRules::Fixed(out.discount, 2));
    result_->setText(MarketRules::Fixed(out.amount, 2));
}

void CCrdCashCalculatorDlg::CalculateReverse()
{
    // Here amount_ holds the wanted cash and result_ receives the claim amount, the opposite of
    // Calculate.
    const auto out = MarketRules::ClaimForCash(
        MarketRules::ReadNumber(amount_->GetWindowText()), MarketRules::ReadNumber(rate_->GetWindowText()), Days());
    discount_->setText(MarketRules::Fixed(out.discount, 2));
    result_->setText(MarketRules::Fixed(out.amount, 2));
}

void CCrdCashCalculatorDlg::OnReset()
{
    SetNumberText(rate_, m_strKeptYearRate);
    days_->setText(QStringLiteral("0"));
    ResetReverse();
    ZeroFigures();
    PickersToToday(due_, cash_);
}

void CCrdCashCalculatorDlg::OnRatesReply(const qvpb::CrdCashMsg_Response& reply)
{
    // Kept as well as shown, because the user may edit the field and OnReset needs the replied
    // text.
    m_strKeptYearRate = FromGbk(reply.crd2cashyearrate());
    SetNumberText(rate_, m_strKeptYearRate);
    OnCalculate();
}

#include "moc_CCrdCashCalculatorDlg.cpp"
