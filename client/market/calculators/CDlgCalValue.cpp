/*
 * Relates purchase price and annual yield for a claim held to its due date, solving for whichever
 * of the two the user did not enter. One input field and one result field serve both modes, so
 * their meaning and unit swap with Mode(). Both modes count the days from the two pickers and fill
 * the profit too.
 */
#include "market/calculators/CDlgCalValue.h"

#include "market/MarketForm.h"
#include "market/MarketRules.h"
#include "platform/text/TextCodec.h"
#include "ui/CXrNumericEdit.h"

#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>

using namespace MarketRules;

namespace {
// Order of the texts: label for mode 0, label for mode 1, then the two units. kResult mirrors it,
// since each mode asks for what the other answers.
const CProfitPageBase::ModeTexts kInput { QStringLiteral("受让价格"), QStringLiteral("受让收益率"),
    QStringLiteral("元"), QStringLiteral("%") };
const CProfitPageBase::ModeTexts kResult { QStringLiteral("该债权受让收益率为"), QStringLiteral("该债权受让价格为"),
    QStringLiteral("%"), QStringLiteral("元") };
} // namespace

CDlgCalValue::CDlgCalValue(QWidget* parent)
    : CProfitPageBase(parent, QStringLiteral("根据价格计算收益率"), QStringLiteral("根据收益率计算价格"))
{
    setObjectName(QStringLiteral("CDlgCalValue"));
    AddAmountRow();
    due_ = AddDateRow(QStringLiteral("到期日期期"));
    purchase_ = AddDateRow(QStringLiteral("受让日期"));
    restDays_ = AddDaysRow(QStringLiteral("剩余天数"));
    AddModeInputRow(kInput);
    AddCalculateRow();
    AddModeResultRow(kResult);
    profit_ = AddResultRow(QStringLiteral("本次收益为"), QStringLiteral("元"));
    FinishForm();
    // Checked once the edit has finished taking the key (the check may empty it).
    connect(input_, &QLineEdit::textChanged, this, [this] {
        // With this page as context, a check still waiting is dropped if the page is destroyed
        // first.
        QMetaObject::invokeMethod(
            this, [this] { OnPriceChanged(); }, Qt::QueuedConnection);
    });
}

void CDlgCalValue::OnInitPage()
{
    if (HasClaim()) {
        // Shows the record's own day count; OnCalculate ignores this field and uses Days().
        restDays_->setText(QString::number(ReadWhole(FromGbk(claim_.restday()))));
        // A claim without a due date ("长期有效") leaves the picker as it is.
        if (const auto due = ReadDueDate(FromGbk(claim_.duedate())))
            due_->setDate(*due);
        purchase_->setDate(QDate::currentDate());
    }
}

long long CDlgCalValue::Days() const
{
    return purchase_->date().daysTo(due_->date());
}

void CDlgCalValue::OnCalculate()
{
    const double a = ReadNumber(Number(amount_));
    const double days = static_cast<double>(Days());
    if (Mode() == 0) {
        const double p = ReadNumber(Number(input_));
        const double g = a - p;
        profit_->setText(Fixed(g, 2));
        result_->setText(Fixed(Yield360(g, p, days), 4));
    } else {
        // The field holds percent and the formula wants a fraction: 6 becomes 0.06. The price
        // stays unrounded for the profit below, so the two figures are rounded separately.
        const double y = ReadNumber(Number(input_)) / 100;
        const double p = PurchasePriceForYield(a, y, days);
        result_->setText(Fixed(p, 2));
        profit_->setText(Fixed(a - p, 2));
    }
}

void CDlgCalValue::OnModeChanged()
{
    // The base class handles the shared fields; profit_ belongs to this page and is zeroed here so
    // that no figure of the other mode remains.
    CProfitPageBase::OnModeChanged();
    profit_->setText(MarketForm::ZeroText(2));
}

void CDlgCalValue::OnPriceChanged()
{
    // In mode 1 the field holds a yield, which cannot be compared with an amount. The mode is read
    // when the queued check runs, not when the key was pressed.
    if (Mode() != 0)
        return;
    const Decimal price = ReadAmount(Number(input_));
    // A price equal to the amount passes and gives a profit of 0.00.
    if (price > ReadAmount(Number(amount_))) {
        Warn(QStringLiteral("受让价格不能大于债权金额！"));
        input_->SetWindowText(QStringLiteral(""));
        input_->setFocus();
    }
}

#include "moc_CDlgCalValue.cpp"
