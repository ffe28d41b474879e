#pragma once
// Building blocks of the market's small data-entry forms (the calculators and their
// kin): the skin look, the standard field kinds with their accessible names, the
// label | field | unit rows, the explanation box, and safe writing of numeric texts.
#include <QColor>
#include <QFont>
#include <QString>
#include <initializer_list>

class CMyGroupBox;
class CXrNumericEdit;
class QDateEdit;
class QGridLayout;
class QHBoxLayout;
class QPushButton;
class QLabel;
class QLineEdit;
class QWidget;

namespace MarketForm {

inline const QColor kText = QColor(28, 67, 119);
inline const QColor kRed = QColor(255, 0, 0);
inline const QColor kLink = QColor(0, 102, 204);

// Background in the skin colour (filled), static texts in kText.
void PaintSkin(QWidget* widget);
// Text colour of a label or an edit.
void SetTextColour(QWidget* widget, const QColor& colour);
// The forms' large heavy font for edits (20 pixels high, heaviest weight).
QFont LargeFont(const QFont& base);

// A static label in kText.
QLabel* MakeLabel(const QString& text, QWidget* parent);
// Numeric edit (digits and one point) with `decimals` places; -1 keeps the configured
// number. Its accessible name is `name`.
CXrNumericEdit* MakeNumberEdit(const QString& name, QWidget* parent, int decimals = -1);
// Read-only text field showing a record's value in kText.
QLineEdit* MakeReadOnlyEdit(const QString& name, QWidget* parent);
// Read-only text field for a result; shows "--" and other texts the numeric edit refuses.
QLineEdit* MakeResultEdit(const QString& name, QWidget* parent);
// A result's look: red text on the skin colour.
void ShowAsResult(QWidget* field);
// Edit that accepts digits only.
QLineEdit* MakeDigitsEdit(const QString& name, QWidget* parent);
// Date picker "yyyy-MM-dd" with a calendar, set to today.
QDateEdit* MakeDatePicker(const QString& name, QWidget* parent);

// A push button that Enter never presses (its text is its accessible name).
QPushButton* MakeButton(const QString& text, QWidget* parent);
// The buttons side by side, left-aligned.
QHBoxLayout* ButtonRow(std::initializer_list<QWidget*> buttons);

// Puts `label`, `field` and (optional) `unit` on `row` of the grid (columns 0, 1, 2).
void AddRow(QGridLayout* grid, int row, QLabel* label, QWidget* field, QLabel* unit = nullptr);
// Sets a field's visible label and its accessible name together (labels that change with
// a mode).
void SetFieldLabel(QLabel* label, QWidget* field, const QString& text);

// Group box "说明" (caption in `captionColour` on the skin colour) holding the
// explanation text in `textColour`, bold when `bold`. `textOut` receives the text label.
CMyGroupBox* MakeExplanation(const QString& caption, const QString& text, const QColor& captionColour,
    const QColor& textColour, bool bold, QWidget* parent, QLabel** textOut = nullptr);

// Writes a number text into a numeric edit: ',' and blanks removed; a text the edit
// refuses (letters, a sign) is written as its leading number, so the edit never keeps
// a stale value.
void SetNumberText(CXrNumericEdit* edit, const QString& text);
// "0" with `decimals` places ("0.00"), the text of an emptied result.
QString ZeroText(int decimals);

} // namespace MarketForm
