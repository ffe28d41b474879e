/*
 * Shows one holding and works out the transfer price and discount rate that would give a buyer the
 * yield entered. The constructor builds the form, then FillFromHolding writes the record into it
 * and makes a first, silent calculation. Later calculations start from the button through
 * OnCalculate. Both ways end in Calculate, which takes the yield from its field and the rest from
 * the stored record, and differ only in whether a failure is explained.
 */
#include "market/calculators/CDlgCalc.h"

#include "app/AppHelpers.h"
#include "app/MessageBox.h"
#include "market/EnterMovesFocus.h"
#include "market/MarketForm.h"
#include "market/MarketRules.h"
#include "platform/text/TextCodec.h"
#include "ui/CMyGroupBox.h"
#include "ui/CXrNumericEdit.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

using namespace MarketForm;

namespace {
const QString kCalcExplanation
    = QStringLiteral("1.参考年化收益率及转让参考价计算结果仅供参考，具体以实际业务办理的结果为准。"
                     "\n\n2.价值计算器在计算参考价值的过程中，一年以360天为标准。");
} // namespace

// The record is copied into holding_, so the dialog does not depend on the caller's object staying
// alive or unchanged.
CDlgCalc::CDlgCalc(QWidget* parent, const Holding& holding)
    : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint)
    , holding_(holding)
{
    setObjectName(QStringLiteral("CDlgCalc"));
    setWindowTitle(QStringLiteral("应收账款债权价值计算器"));
    PaintSkin(this);

    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(20, 16, 20, 16);
    auto* grid = new QGridLayout();
    grid->setVerticalSpacing(8);
    grid->setHorizontalSpacing(8);
    grid->setColumnStretch(1, 1);
    grid->setColumnMinimumWidth(1, 240);
    outer->addLayout(grid);

    int row = 0;
    code_ = MakeReadOnlyEdit(QStringLiteral("债权代码"), this);
    AddRow(grid, row++, MakeLabel(QStringLiteral("债权代码"), this), code_);
    amount_ = MakeNumberEdit(QStringLiteral("债权数额"), this);
    // A numeric edit like yield_, but locked: a typed amount would have no effect, as Calculate
    // reads the record.
    amount_->setReadOnly(true);
    AddRow(grid, row++, MakeLabel(QStringLiteral("债权数额"), this), amount_, MakeLabel(QStringLiteral("元"), this));
    due_ = MakeReadOnlyEdit(QStringLiteral("到期日期期"), this);
    AddRow(grid, row++, MakeLabel(QStringLiteral("到期日期期"), this), due_);
    days_ = MakeReadOnlyEdit(QStringLiteral("剩余天数"), this);
    AddRow(grid, row++, MakeLabel(QStringLiteral("剩余天数"), this), days_, MakeLabel(QStringLiteral("天"), this));

    yield_ = MakeNumberEdit(QStringLiteral("参考年化收益率"), this);
    SetTextColour(yield_, kRed);
    auto* marker = MakeLabel(QStringLiteral("*"), this);
    SetTextColour(marker, kRed);
    // The label cell is assembled by hand to put a red star before the text. The stretch pushes
    // both to the right, and the buddy ties the text to the yield field, which a plain label in a
    // composite widget would not do by itself.
    auto* yieldLabel = new QWidget(this);
    auto* yieldLabelRow = new QHBoxLayout(yieldLabel);
    yieldLabelRow->setContentsMargins(0, 0, 0, 0);
    yieldLabelRow->setSpacing(2);
    yieldLabelRow->addStretch(1);
    yieldLabelRow->addWidget(marker);
    auto* yieldText = MakeLabel(QStringLiteral("参考年化收益率"), this);
    yieldText->setBuddy(yield_);
    yieldLabelRow->addWidget(yieldText);
    grid->addWidget(yieldLabel, row, 0);
    grid->addWidget(yield_, row, 1);
    grid->addWidget(MakeLabel(QStringLiteral("%"), this), row++, 2);

    price_ = MakeReadOnlyEdit(QStringLiteral("转让参考价"), this);
    ShowAsResult(price_);
    AddRow(grid, row++, MakeLabel(QStringLiteral("转让参考价"), this), price_, MakeLabel(QStringLiteral("元"), this));
    discount_ = MakeReadOnlyEdit(QStringLiteral("参考折价率"), this);
    ShowAsResult(discount_);
    AddRow(grid, row++, MakeLabel(QStringLiteral("参考折价率"), this), discount_, MakeLabel(QStringLiteral("%"), this));

    calculate_ = MakeButton(QStringLiteral("计算"), this);
    grid->addLayout(ButtonRow({ calculate_ }), row++, 1, 1, 2);
    connect(calculate_, &QPushButton::clicked, this, [this] { OnCalculate(); });

    outer->addSpacing(10);
    outer->addWidget(MakeExplanation(QStringLiteral("说明"), kCalcExplanation, kRed, kText, true, this, &explanation_));

    const QFont large = LargeFont(font());
    yield_->setFont(large);
    price_->setFont(large);
    discount_->setFont(large);

    EnterMovesFocus::Install(this);
    // Must come after all fields are made, since it writes to them and calculates. The height is
    // taken afterwards from the finished layout.
    FillFromHolding();
    resize(520, sizeHint().height());
}

void CDlgCalc::FillFromHolding()
{
    code_->setText(FromGbk(holding_.crdcode()));
    SetNumberText(amount_, FromGbk(holding_.holdamount()));
    due_->setText(FromGbk(holding_.backbuydate()));
    days_->setText(FromGbk(holding_.remainingdays()));
    SetNumberText(yield_, FromGbk(holding_.annualrate()));
    // No message here: this runs inside the constructor, before the dialog is shown.
    Calculate(false);
}

void CDlgCalc::OnCalculate()
{
    Calculate(true);
}

bool CDlgCalc::Calculate(bool explain)
{
    // The amount and the days come from the record, not from the fields.
    const double amount = MarketRules::ReadNumber(FromGbk(holding_.holdamount()));
    // The days are used as the record states them; they are not counted from the due date, so an
    // open dialog does not move on with the calendar.
    const long long days = MarketRules::ReadWhole(FromGbk(holding_.remainingdays()));
    const auto value = MarketRules::ClaimValueFor(amount, MarketRules::ReadNumber(yield_->GetWindowText()), days);
    // Only a price above 0 is shown. Zero, a negative price and a result that is not a number all
    // fail this test and take the path below.
    if (value.price > 0) {
        // Rounded to four decimals first, then formatted for display, so the formatting works on
        // the final digits.
        price_->setText(FormatAmount(MarketRules::Fixed(value.price, 4)));
        discount_->setText(FormatAmount(MarketRules::Fixed(value.discountRate, 4)));
        return true;
    }
    // Overwrites the figures of an earlier successful calculation, which would otherwise stand
    // beside a yield they do not belong to.
    price_->setText(QStringLiteral("0.0000"));
    discount_->setText(QStringLiteral("0.0000"));
    // The text sets the yield amount against the claim amount, both with two decimals: a yield
    // amount of 1200 on a claim of 1000 appears as 1200.00 and 1000.00.
    if (explain)
        ShowMessage(this,
            QStringLiteral("收益（") + MarketRules::Fixed(value.yieldAmount, 2)
                + QStringLiteral("）超过了债权到期的价值（") + MarketRules::Fixed(amount, 2)
                + QStringLiteral("），请调整参考年化收益率后再计算。"),
            QStringLiteral("提示"), QMessageBox::Warning);
    return false;
}

#include "moc_CDlgCalc.cpp"
