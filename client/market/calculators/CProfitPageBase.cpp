/*
 * Builds a calculator form row by row in one grid and runs its start and mode switching. A derived
 * page adds its rows in display order, because a shared counter gives each new row the next grid
 * line, and FinishForm then appends the explanation to the outer layout. Showing the page triggers
 * the one-time start, which fills the amount from the claim before the page's own start runs. The
 * button leads to the derived OnCalculate, which can read its inputs through Number.
 */
#include "market/calculators/CProfitPageBase.h"

#include "app/MessageBox.h"
#include "market/MarketForm.h"
#include "platform/text/TextCodec.h"
#include "ui/CMyGroupBox.h"
#include "ui/CXrNumericEdit.h"

#include <QAbstractSpinBox>
#include <QComboBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QShowEvent>
#include <QVBoxLayout>

using namespace MarketForm;

namespace {
const QString kProfitExplanation
    = QStringLiteral("1.收益率为预期年化收益率，每年按360天计算。\n\n2.计算结果仅作参考，不构成任何投资建议。");
} // namespace

// An empty mode0 leaves mode_ null, and Mode() then reports 0, so pages without a combo behave as
// mode 0. grid_ starts without a parent and is adopted by the outer layout.
CProfitPageBase::CProfitPageBase(QWidget* parent, const QString& mode0, const QString& mode1)
    : QWidget(parent)
    , grid_(new QGridLayout())
{
    PaintSkin(this);
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(18, 14, 18, 12);
    outer->addLayout(grid_);
    grid_->setVerticalSpacing(8);
    grid_->setHorizontalSpacing(8);
    grid_->setColumnStretch(1, 1);
    grid_->setColumnMinimumWidth(1, 240);
    if (!mode0.isEmpty()) {
        mode_ = new QComboBox(this);
        mode_->addItem(mode0, 0);
        mode_->addItem(mode1, 1);
        mode_->setAccessibleName(QStringLiteral("计算方式"));
        AddRow(grid_, NextRow(), MakeLabel(QStringLiteral("计算方式"), this), mode_);
        // Connected after both items are added: adding the first item already changes the current
        // index, and the virtual OnModeChanged must not run while the object is still being
        // constructed.
        connect(mode_, &QComboBox::currentIndexChanged, this, [this] { OnModeChanged(); });
    }
}

void CProfitPageBase::SetClaim(const Claim& claim)
{
    // ClaimRecord() hands out a reference to claim_ itself, so passing that back in skips the
    // copy.
    if (&claim != &claim_)
        claim_ = claim;
}

void CProfitPageBase::AddAmountRow()
{
    amount_ = AddNumberRow(QStringLiteral("债权金额"), QStringLiteral("元"));
}

// The out pointers let the mode rows keep their label and unit widgets, whose texts change later;
// other rows pass none.
void CProfitPageBase::AddLabelled(
    const QString& label, QWidget* field, const QString& unit, bool red, QLabel** labelOut, QLabel** unitOut)
{
    auto* l = MakeLabel(label, this);
    auto* u = MakeLabel(unit, this);
    if (red) {
        SetTextColour(l, kRed);
        SetTextColour(u, kRed);
    }
    AddRow(grid_, NextRow(), l, field, u);
    if (labelOut)
        *labelOut = l;
    if (unitOut)
        *unitOut = u;
}

CXrNumericEdit* CProfitPageBase::AddNumberRow(const QString& label, const QString& unit)
{
    auto* edit = MakeNumberEdit(label, this);
    AddLabelled(label, edit, unit, false);
    return edit;
}

QLineEdit* CProfitPageBase::AddResultRow(const QString& label, const QString& unit)
{
    auto* edit = MakeResultEdit(label, this);
    AddLabelled(label, edit, unit, true);
    return edit;
}

// Keeps the texts of both modes for OnModeChanged but builds the row with those of mode 0, the
// combo's first item.
void CProfitPageBase::AddModeInputRow(const ModeTexts& texts)
{
    inputTexts_ = texts;
    input_ = MakeNumberEdit(texts.label0, this);
    SetTextColour(input_, kRed);
    AddLabelled(texts.label0, input_, texts.unit0, true, &inputLabel_, &inputUnit_);
}

void CProfitPageBase::AddModeResultRow(const ModeTexts& texts)
{
    resultTexts_ = texts;
    result_ = MakeResultEdit(texts.label0, this);
    AddLabelled(texts.label0, result_, texts.unit0, true, &resultLabel_, &resultUnit_);
}

QLineEdit* CProfitPageBase::AddDaysRow(const QString& label)
{
    auto* edit = MakeDigitsEdit(label, this);
    AddRow(grid_, NextRow(), MakeLabel(label, this), edit, MakeLabel(QStringLiteral("天"), this));
    return edit;
}

QDateEdit* CProfitPageBase::AddDateRow(const QString& label)
{
    auto* picker = MakeDatePicker(label, this);
    AddRow(grid_, NextRow(), MakeLabel(label, this), picker);
    return picker;
}

void CProfitPageBase::AddCalculateRow()
{
    calculate_ = MakeButton(QStringLiteral("计算"), this);
    grid_->addLayout(ButtonRow({ calculate_ }), NextRow(), 1, 1, 2);
    connect(calculate_, &QPushButton::clicked, this, [this] { OnCalculate(); });
}

void CProfitPageBase::FinishForm()
{
    // The cast relies on the constructor having installed a QVBoxLayout as the page's layout.
    auto* outer = static_cast<QVBoxLayout*>(layout());
    outer->addSpacing(10);
    outer->addWidget(MakeExplanation(QStringLiteral("说明"), kProfitExplanation, kRed, kText, false, this, &explanation_));
    outer->addStretch(1);
}

int CProfitPageBase::Mode() const
{
    return mode_ ? mode_->currentData().toInt() : 0;
}

void CProfitPageBase::OnModeChanged()
{
    // Both mode rows must exist, since their labels and units are used below; a page with a combo
    // but without these rows is left as it is.
    if (!input_ || !result_)
        return;
    const int mode = Mode();
    const auto apply = [mode](QLabel* label, QWidget* field, QLabel* unit, const ModeTexts& texts) {
        SetFieldLabel(label, field, mode == 0 ? texts.label0 : texts.label1);
        unit->setText(mode == 0 ? texts.unit0 : texts.unit1);
    };
    apply(inputLabel_, input_, inputUnit_, inputTexts_);
    apply(resultLabel_, result_, resultUnit_, resultTexts_);
    input_->SetDecimalPlaces(mode == 0 ? 2 : 4);
    input_->SetWindowText(QStringLiteral("0"));
    result_->setText(ZeroText(mode == 0 ? 4 : 2));
}

void CProfitPageBase::OnInitDialog()
{
    if (initialised_)
        return;
    // Set before the work, so a later show or a repeated call returns early and keeps what the
    // user typed.
    initialised_ = true;
    // A claim whose crdid is 0 counts as none, and the amount field is then left untouched.
    if (HasClaim())
        SetNumberText(amount_, FromGbk(claim_.availablenumber()));
    // Reaches the edits that exist by now; one created in OnInitPage would keep its own font.
    const QFont large = LargeFont(font());
    for (QLineEdit* edit : findChildren<QLineEdit*>())
        if (!qobject_cast<QAbstractSpinBox*>(edit->parentWidget())) // not the pickers' inner edits
            edit->setFont(large);
    // Qt signals only a real change of index, so OnModeChanged does not run when item 0 is already
    // current.
    if (mode_)
        mode_->setCurrentIndex(0);
    OnInitPage();
}

void CProfitPageBase::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    OnInitDialog();
}

void CProfitPageBase::Warn(const QString& text)
{
    ShowMessage(this, text, QStringLiteral("提示"), QMessageBox::Warning);
}

QString CProfitPageBase::Number(const CXrNumericEdit* edit)
{
    // A missing edit reads like a blank one: both give an empty string.
    return edit ? edit->GetWindowText().trimmed() : QString();
}

#include "moc_CProfitPageBase.cpp"
