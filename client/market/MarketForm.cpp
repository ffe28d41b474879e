/*
 * Makes and styles the fields, buttons, rows and boxes that small data-entry forms are put
 * together from. The Make functions return widgets owned by the given parent and already carrying
 * their colours, and AddRow and ButtonRow place them in layouts. Colours are set by copying a
 * widget's palette, changing a few roles and setting it back, so the other roles survive.
 * SetNumberText and ZeroText prepare texts for numeric fields.
 */
#include "market/MarketForm.h"

#include "app/Decimal.h"
#include "app/Skin.h"
#include "ui/CMyGroupBox.h"
#include "ui/CXrNumericEdit.h"

#include <QDateEdit>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QVBoxLayout>

namespace MarketForm {

void PaintSkin(QWidget* widget)
{
    QPalette pal = widget->palette();
    pal.setColor(QPalette::Window, Skin::Current());
    pal.setColor(QPalette::WindowText, kText);
    widget->setPalette(pal);
    // A child widget doesn't fill its own background by default, so without this the Window colour
    // would not show.
    widget->setAutoFillBackground(true);
}

void SetTextColour(QWidget* widget, const QColor& colour)
{
    if (!widget)
        return;
    QPalette pal = widget->palette();
    // Labels draw with WindowText and edits with Text; setting both lets one function serve either
    // kind.
    pal.setColor(QPalette::WindowText, colour);
    pal.setColor(QPalette::Text, colour);
    widget->setPalette(pal);
}

QFont LargeFont(const QFont& base)
{
    QFont f = base;
    // Sized in pixels, not points, so the height doesn't change with the screen's font resolution.
    f.setPixelSize(20);
    f.setWeight(QFont::Black);
    return f;
}

QLabel* MakeLabel(const QString& text, QWidget* parent)
{
    auto* label = new QLabel(text, parent);
    SetTextColour(label, kText);
    return label;
}

CXrNumericEdit* MakeNumberEdit(const QString& name, QWidget* parent, int decimals)
{
    auto* edit = new CXrNumericEdit(parent);
    if (decimals >= 0)
        edit->SetDecimalPlaces(decimals);
    edit->setAccessibleName(name);
    SetTextColour(edit, kText);
    return edit;
}

QLineEdit* MakeReadOnlyEdit(const QString& name, QWidget* parent)
{
    auto* edit = new QLineEdit(parent);
    edit->setReadOnly(true);
    edit->setAccessibleName(name);
    SetTextColour(edit, kText);
    return edit;
}

QLineEdit* MakeResultEdit(const QString& name, QWidget* parent)
{
    auto* edit = new QLineEdit(parent);
    edit->setReadOnly(true);
    edit->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    edit->setAccessibleName(name);
    // Sets Text and Base itself, which is why no SetTextColour call is needed here.
    ShowAsResult(edit);
    return edit;
}

void ShowAsResult(QWidget* field)
{
    QPalette pal = field->palette();
    pal.setColor(QPalette::Text, kRed);
    pal.setColor(QPalette::Base, Skin::Current());
    field->setPalette(pal);
}

QLineEdit* MakeDigitsEdit(const QString& name, QWidget* parent)
{
    auto* edit = new QLineEdit(parent);
    // The pattern also accepts an empty field. A validator limits typing only: text written with
    // setText isn't checked. The edit owns the validator.
    edit->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), edit));
    edit->setAccessibleName(name);
    SetTextColour(edit, kText);
    return edit;
}

QDateEdit* MakeDatePicker(const QString& name, QWidget* parent)
{
    auto* picker = new QDateEdit(QDate::currentDate(), parent);
    picker->setDisplayFormat(QStringLiteral("yyyy-MM-dd"));
    picker->setCalendarPopup(true);
    picker->setAccessibleName(name);
    SetTextColour(picker, kText);
    return picker;
}

QPushButton* MakeButton(const QString& text, QWidget* parent)
{
    auto* button = new QPushButton(text, parent);
    button->setAccessibleName(text);
    // Push buttons inside a QDialog are auto-default unless told otherwise, and Enter would then
    // press one of them.
    button->setAutoDefault(false);
    return button;
}

QHBoxLayout* ButtonRow(std::initializer_list<QWidget*> buttons)
{
    auto* row = new QHBoxLayout();
    for (QWidget* b : buttons)
        row->addWidget(b);
    // The stretch takes the spare width and keeps the buttons at the left. The returned row has no
    // parent yet, so the caller must add it to a layout.
    row->addStretch(1);
    return row;
}

void AddRow(QGridLayout* grid, int row, QLabel* label, QWidget* field, QLabel* unit)
{
    if (label) {
        label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        // The buddy lets a mnemonic in the label move the focus to the field. `label` and `unit`
        // may be null, `field` may not.
        label->setBuddy(field);
        grid->addWidget(label, row, 0);
    }
    grid->addWidget(field, row, 1);
    if (unit)
        grid->addWidget(unit, row, 2);
}

void SetFieldLabel(QLabel* label, QWidget* field, const QString& text)
{
    if (label)
        label->setText(text);
    if (field)
        field->setAccessibleName(text);
}

CMyGroupBox* MakeExplanation(const QString& caption, const QString& text, const QColor& captionColour,
    const QColor& textColour, bool bold, QWidget* parent, QLabel** textOut)
{
    auto* box = new CMyGroupBox(parent);
    box->SetCaption(caption).SetCaptionTextColor(captionColour).SetBackgroundColor(Skin::Current());
    auto* label = new QLabel(text, box);
    // Plain text keeps characters such as '<' from being taken as markup.
    label->setTextFormat(Qt::PlainText);
    label->setWordWrap(true);
    label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    SetTextColour(label, textColour);
    if (bold) {
        // Starts from the label's own font, so only the weight changes.
        QFont f = label->font();
        f.setBold(true);
        label->setFont(f);
    }
    auto* layout = new QVBoxLayout(box);
    layout->setContentsMargins(12, 22, 12, 10);
    layout->addWidget(label);
    if (textOut)
        *textOut = label;
    return box;
}

void SetNumberText(CXrNumericEdit* edit, const QString& text)
{
    if (!edit)
        return;
    QString plain = text.trimmed();
    plain.remove(QLatin1Char(','));
    // A signed text goes this way even when it parses, because the edit takes no sign. "1,234.50"
    // has become "1234.50" by now and passes unchanged.
    if (!Decimal::Parse(plain.toStdString()) || plain.startsWith(QLatin1Char('-')) || plain.startsWith(u'+')) {
        Decimal leading = Decimal::Leading(plain.toStdString());
        // A negative number is replaced by a default Decimal rather than losing its sign: "-5"
        // must not turn into 5.
        if (leading.Sign() < 0)
            leading = Decimal();
        plain = QString::fromStdString(leading.ToString());
    }
    edit->SetWindowText(plain);
}

QString ZeroText(int decimals)
{
    // Two decimals give "0.00"; zero or fewer give "0" without a point.
    return decimals > 0 ? QStringLiteral("0.") + QString(decimals, QLatin1Char('0')) : QStringLiteral("0");
}

} // namespace MarketForm
