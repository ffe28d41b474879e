/*
 * Builds and starts the form that the calculator pages share. A derived page adds its rows from
 * top to bottom through the Add functions, each taking the next grid row, and closes the form with
 * FinishForm. The claim has to be handed over before the first show, because that show runs
 * OnInitDialog, which copies the claim's amount into the form once. After that the button and the
 * mode combo drive the page through the virtual OnCalculate and OnModeChanged.
 */
#include "market/CProfitPageBase.h"

#include "app/MessageBox.h"
#include "market/MarketForm.h"
#include "platform/text/TextCodec.h"
#include "ui/CMyGroupBox.h"
#include "ui/CXrNumericEdit.h"

#include <QAbstractSpinBox>
#include <QComboBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QShowEvent>
#include <QVBoxLayout>

using namespace MarketForm;

namespace {
const QString kExplanation
    = QStringLiteral("1.收益率为预期年化收益率，每年按360天计算。\n\n2.计算结果仅作参考，不构成任何投资建议。");
} // namespace

CProfitPageBase::CProfitPageBase(QWidget* parent, const QString& mode0, const QString& mode1)
    : QWidget(parent)
    , grid_(new QGridLayout())
{
    PaintSkin(this);
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(18, 14, 18, 12);
    // grid_ was created without a parent; adding it here gives it to the page's layout, which then
    // owns it.
    outer->addLayout(grid_);
    grid_->setVerticalSpacing(8);
    grid_->setHorizontalSpacing(8);
    grid_->setColumnStretch(1, 1);
    grid_->setColumnMinimumWidth(1, 240);
    // Without mode texts there is no combo: mode_ stays null and Mode reports 0.
    if (!mode0.isEmpty()) {
        mode_ = new QComboBox(this);
        mode_->addItem(mode0, 0);
        mode_->addItem(mode1, 1);
        mode_->setAccessibleName(QStringLiteral("计算方式"));
        AddRow(grid_, NextRow(), MakeLabel(QStringLiteral("计算方式"), this), mode_);
        // Connected after the items are added, because the first addItem changes the current index
        // from -1 to 0. An earlier connection would call OnModeChanged during construction, before
        // the derived override is in force.
        connect(mode_, &QComboBox::currentIndexChanged, this, [this] { OnModeChanged(); });
    }
}

// The check allows a page's own ClaimRecord to be passed back. Only the copy changes here; the
// amount field is filled in OnInitDialog.
void CProfitPageBase::SetClaim(const Claim& claim)
{
    if (&claim != &claim_)
        claim_ = claim;
}

void CProfitPageBase::AddAmountRow()
{
    amount_ = AddNumberRow(QStringLiteral("债权金额"), QStringLiteral("元"));
}

// The label and unit are handed out on request so that a page can later swap their texts with
// ApplyModeTexts.
CXrNumericEdit* CProfitPageBase::AddNumberRow(
    const QString& label, const QString& unit, bool red, QLabel** labelOut, QLabel** unitOut)
{
    auto* edit = MakeNumberEdit(label, this);
    auto* l = MakeLabel(label, this);
    auto* u = MakeLabel(unit, this);
    if (red) {
        SetTextColour(edit, kRed);
        SetTextColour(l, kRed);
        SetTextColour(u, kRed);
    }
    AddRow(grid_, NextRow(), l, edit, u);
    if (labelOut)
        *labelOut = l;
    if (unitOut)
        *unitOut = u;
    return edit;
}

QLineEdit* CProfitPageBase::AddResultRow(const QString& label, const QString& unit, QLabel** labelOut, QLabel** unitOut)
{
    auto* edit = MakeResultEdit(label, this);
    auto* l = MakeLabel(label, this);
    auto* u = MakeLabel(unit, this);
    SetTextColour(l, kRed);
    SetTextColour(u, kRed);
    AddRow(grid_, NextRow(), l, edit, u);
    if (labelOut)
        *labelOut = l;
    if (unitOut)
        *unitOut = u;
    return edit;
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
    calculate_ = new QPushButton(QStringLiteral("计算"), this);
    calculate_->setAccessibleName(calculate_->text());
    calculate_->setAutoDefault(false);
    auto* buttons = new QHBoxLayout();
    buttons->addWidget(calculate_);
    buttons->addStretch(1);
    // Starts in column 1 and spans two columns, so the button stands below the fields and the
    // label column stays empty.
    grid_->addLayout(buttons, NextRow(), 1, 1, 2);
    connect(calculate_, &QPushButton::clicked, this, [this] { OnCalculate(); });
}

// Call it after the rows are added. The cast relies on the QVBoxLayout installed by the
// constructor, so the page's layout must not be replaced by another kind.
void CProfitPageBase::FinishForm()
{
    auto* outer = static_cast<QVBoxLayout*>(layout());
    outer->addSpacing(10);
    outer->addWidget(MakeExplanation(QStringLiteral("说明"), kExplanation, kRed, kText, false, this, &explanation_));
    outer->addStretch(1);
}

// Reads the item's data (0 or 1), not its position in the list.
int CProfitPageBase::Mode() const
{
    return mode_ ? mode_->currentData().toInt() : 0;
}

void CProfitPageBase::OnModeChanged() { }

// Mode 0 takes the first pair of texts, and every other value the second. A field without a unit
// label passes null.
void CProfitPageBase::ApplyModeTexts(QLabel* label, QWidget* field, QLabel* unit, const ModeTexts& texts, int mode)
{
    SetFieldLabel(label, field, mode == 0 ? texts.label0 : texts.label1);
    if (unit)
        unit->setText(mode == 0 ? texts.unit0 : texts.unit1);
}

void CProfitPageBase::OnInitDialog()
{
    if (initialised_)
        return;
    // Set before the work begins, so a nested or later call returns at once and can't overwrite
    // what the user has typed.
    initialised_ = true;
    if (HasClaim())
        SetNumberText(amount_, FromGbk(claim_.availablenumber()));
    const QFont large = LargeFont(font());
    // Reaches only the edits that exist by now; those a page creates in OnInitPage have to get the
    // font themselves.
    for (QLineEdit* edit : findChildren<QLineEdit*>())
        if (!qobject_cast<QAbstractSpinBox*>(edit->parentWidget())) // not the pickers' inner edits
            edit->setFont(large);
    if (mode_)
        mode_->setCurrentIndex(0);
    OnInitPage();
}

// Runs on each show, and the flag in OnInitDialog limits the start to the first.
void CProfitPageBase::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    OnInitDialog();
}

void CProfitPageBase::Warn(const QString& text)
{
    ShowMessage(this, text, QStringLiteral("提示"), QMessageBox::Warning);
}

// A missing field and a blank one both give an empty string, so callers can't tell them apart.
QString CProfitPageBase::Number(const CXrNumericEdit* edit)
{
    return edit ? edit->GetWindowText().trimmed() : QString();
}
