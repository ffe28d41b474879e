/*
 * Makes the labels, edits, groups and rows that the claim windows share, in one style. Widgets get
 * their object names from template ids ("label", "edit" or "btn" plus the number), and lookups
 * such as CHoldDetailDlg::Field rely on that pattern. PartyFields and BasisRows only point at
 * widgets their Qt parents own, so MakePartiesGroup or Create must run before Fill or Apply, and
 * neither may be used after the window is gone.
 */
#include "ledger/confirm/DetailFields.h"

#include "app/Skin.h"
#include "ledger/confirm/ClaimBasis.h"
#include "platform/text/TextCodec.h"
#include "ui/CMyGroupBox.h"
#include "ui/TextLimit.h"
#include "ui/WidgetHelpers.h"

#include "Bean.pb.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPalette>
#include <QPlainTextEdit>
#include <QPushButton>

void ApplyDetailStyle(QWidget* window)
{
    // Starts from the window's own palette, so roles not set here keep their colours.
    QPalette pal = window->palette();
    pal.setColor(QPalette::Window, Skin::Current());
    pal.setColor(QPalette::WindowText, kStaticTextColor);
    pal.setColor(QPalette::Text, kStaticTextColor);
    window->setPalette(pal);
    // A child widget paints its Window colour only with this switched on; a top-level window does
    // so anyway.
    window->setAutoFillBackground(true);
}

CMyGroupBox* MakeDetailGroup(QWidget* parent, const QString& title, const QString& objectName)
{
    auto* box = new CMyGroupBox(parent);
    box->setObjectName(objectName);
    box->SetCaption(title).SetCaptionTextColor(Qt::black).SetBackgroundColor(Skin::Current());
    return box;
}

QGridLayout* MakeGroupGrid(CMyGroupBox* box)
{
    // Installing the grid on the box also makes the box the parent that AddDetailRow finds for its
    // widgets.
    auto* grid = new QGridLayout(box);
    grid->setContentsMargins(12, 22, 12, 10);
    grid->setHorizontalSpacing(8);
    grid->setVerticalSpacing(6);
    return grid;
}

QLabel* MakeDetailLabel(QWidget* parent, const QString& text, int id)
{
    auto* label = new QLabel(text, parent);
    label->setObjectName(QStringLiteral("label%1").arg(id));
    label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    return label;
}

QLineEdit* MakeDetailEdit(QWidget* parent, const QString& accessibleName, int id, bool alignRight)
{
    auto* edit = new QLineEdit(parent);
    edit->setObjectName(QStringLiteral("edit%1").arg(id));
    edit->setReadOnly(true);
    edit->setAccessibleName(accessibleName);
    edit->setMinimumWidth(150);
    if (alignRight)
        edit->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    return edit;
}

QPlainTextEdit* MakeDetailText(QWidget* parent, const QString& accessibleName, int id, int lines)
{
    auto* text = new QPlainTextEdit(parent);
    text->setObjectName(QStringLiteral("edit%1").arg(id));
    text->setReadOnly(true);
    text->setAccessibleName(accessibleName);
    // The height follows the font: three lines at a spacing of 16 give 3 * 16 + 12 = 60 pixels.
    // Longer text scrolls.
    text->setFixedHeight(text->fontMetrics().lineSpacing() * lines + 12);
    return text;
}

// Each pair takes two grid columns, label then edit: pair 0 uses columns 0 and 1, pair 1 columns 2
// and 3. The span widens the edit only, so pair 0 with span 3 covers columns 1 to 3 and leaves no
// room for pair 1 in that row.
QLineEdit* AddDetailRow(QGridLayout* grid, int row, int pair, const QString& label, int id, bool alignRight, int span)
{
    // The grid must already belong to a widget, directly or through an outer layout; otherwise
    // this is null and both widgets are made without a parent.
    QWidget* parent = grid->parentWidget();
    auto* l = MakeDetailLabel(parent, label, id);
    auto* edit = MakeDetailEdit(parent, label, id, alignRight);
    l->setBuddy(edit);
    grid->addWidget(l, row, pair * 2);
    grid->addWidget(edit, row, pair * 2 + 1, 1, span);
    return edit;
}

void LimitPlainText(QPlainTextEdit* edit, int maxBytes)
{
    LimitTextBytes(edit, maxBytes);
}

// A null record empties all four fields, so a window can be cleared by the same path that fills
// it.
void PartyFields::Fill(const com::quorvel::tc::common::buff::RecvAndPayBean* r)
{
    creditorNo->setText(r ? FromGbk(r->creditorcustno()) : QString());
    creditorName->setText(r ? FromGbk(r->creditorname()) : QString());
    debtorNo->setText(r ? FromGbk(r->debtorcustno()) : QString());
    debtorName->setText(r ? FromGbk(r->debtorname()) : QString());
    for (QLineEdit* e : { creditorNo, creditorName, debtorNo, debtorName })
        e->setCursorPosition(0);
}

CMyGroupBox* MakePartiesGroup(QWidget* parent, int groupId, PartyFields& out)
{
    auto* box = MakeDetailGroup(parent, QStringLiteral("债权债务人信息"), QStringLiteral("group%1").arg(groupId));
    auto* g = MakeGroupGrid(box);
    out.creditorNo = AddDetailRow(g, 0, 0, QStringLiteral("债权人客户号"), 1395);
    out.creditorName = AddDetailRow(g, 0, 1, QStringLiteral("债权人名称"), 1504);
    out.debtorNo = AddDetailRow(g, 1, 0, QStringLiteral("债务人客户号"), 1505);
    out.debtorName = AddDetailRow(g, 1, 1, QStringLiteral("债务人名称"), 1334);
    return box;
}

QHBoxLayout* WithUnit(QWidget* field, const QString& unit)
{
    auto* row = new QHBoxLayout();
    row->addWidget(field, 1);
    // The unit label becomes a sibling of the field, so the field needs its final parent before
    // this call. The returned layout has no parent yet; the caller must add it to one.
    row->addWidget(new QLabel(unit, field->parentWidget()));
    return row;
}

QPushButton* MakeDialogButton(QWidget* parent, const QString& text, int id)
{
    auto* b = new QPushButton(text, parent);
    b->setObjectName(QStringLiteral("btn%1").arg(id));
    b->setAccessibleName(text);
    // Keeps Enter pressed in another field of a dialog from triggering this button.
    b->setAutoDefault(false);
    return b;
}

QHBoxLayout* CentredRow(std::initializer_list<QWidget*> widgets, int spacing)
{
    auto* row = new QHBoxLayout();
    row->addStretch();
    bool first = true;
    for (QWidget* w : widgets) {
        // Spacing goes between widgets only: three widgets with spacing 20 get two gaps, and the
        // equal stretches at both ends keep the group centred.
        if (!first)
            row->addSpacing(spacing);
        row->addWidget(w);
        first = false;
    }
    row->addStretch();
    return row;
}

// Makes the three label and edit pairs but places them in no layout; that is left to the caller.
// The array references accept exactly three ids each.
void BasisRows::Create(QWidget* parent, const int (&labelIds)[3], const int (&fieldIds)[3])
{
    const BasisLayout defaults = DefaultBasisLayout();
    for (int i = 0; i < 3; ++i) {
        label[i] = MakeDetailLabel(parent, defaults.rows[i].label, labelIds[i]);
        field[i] = MakeDetailEdit(parent, defaults.rows[i].label, fieldIds[i]);
        label[i]->setBuddy(field[i]);
    }
}

// Rewrites every row, hidden ones included, so nothing of an earlier record remains. Without a
// record the labels still follow the layout and the fields are emptied.
void BasisRows::Apply(const BasisLayout& layout, const com::quorvel::tc::common::buff::RecvAndPayBean* record)
{
    for (int i = 0; i < 3; ++i) {
        const BasisRow& row = layout.rows[i];
        label[i]->setText(row.label);
        // The accessible name was set from the default label in Create and has to change with it,
        // or a screen reader would announce the old one.
        field[i]->setAccessibleName(row.label);
        label[i]->setVisible(row.visible);
        field[i]->setVisible(row.visible);
        field[i]->setText(record ? BasisFieldText(*record, row.field) : QString());
        field[i]->setCursorPosition(0);
    }
}
