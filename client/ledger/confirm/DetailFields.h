#pragma once
// Building blocks of the ledger's read-only claim windows: the skin background with the
// static text colour, group boxes in the skin colour, and labelled read-only fields laid
// out on a grid (label in column 2c, field in column 2c + 1). Every field carries its
// label as its accessible name.
#include <QString>
#include <initializer_list>

class CMyGroupBox;
class QGridLayout;
class QHBoxLayout;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QWidget;

namespace com::quorvel::tc::common::buff {
class RecvAndPayBean;
}
struct BasisLayout;

// Skin colour behind the window and its read-only fields; texts RGB(28,67,119).
void ApplyDetailStyle(QWidget* window);

// A group box captioned `title`, black caption, skin background.
CMyGroupBox* MakeDetailGroup(QWidget* parent, const QString& title, const QString& objectName);

// The grid inside a detail group (room for the caption on top).
QGridLayout* MakeGroupGrid(CMyGroupBox* box);

// A label named "label<id>" with `text`.
QLabel* MakeDetailLabel(QWidget* parent, const QString& text, int id);

// A read-only single-line field named "edit<id>", optionally right-aligned.
QLineEdit* MakeDetailEdit(QWidget* parent, const QString& accessibleName, int id, bool alignRight = false);

// A read-only multi-line field named "edit<id>".
QPlainTextEdit* MakeDetailText(QWidget* parent, const QString& accessibleName, int id, int lines = 3);

// Label and single-line field on `grid` at `row`, in column pair `pair`; the field spans
// `span` grid columns. Returns the field.
QLineEdit* AddDetailRow(
    QGridLayout* grid, int row, int pair, const QString& label, int id, bool alignRight = false, int span = 1);

// Keeps what the user types or pastes into a multi-line field within `maxBytes` GBK
// bytes, as every limited edit counts (a Chinese character takes two): of an insertion
// beyond the limit only what fits is kept, never what stood there before.
void LimitPlainText(QPlainTextEdit* edit, int maxBytes);

// The group "债权债务人信息": creditor number and name (1395, 1504), debtor number and name
// (1505, 1334).
struct PartyFields {
    QLineEdit* creditorNo = nullptr;
    QLineEdit* creditorName = nullptr;
    QLineEdit* debtorNo = nullptr;
    QLineEdit* debtorName = nullptr;
    // The record's parties; empty fields for null.
    void Fill(const com::quorvel::tc::common::buff::RecvAndPayBean* record);
};
CMyGroupBox* MakePartiesGroup(QWidget* parent, int groupId, PartyFields& out);

// `field` with a unit label ("元") right of it.
QHBoxLayout* WithUnit(QWidget* field, const QString& unit);

// A push button named "btn<id>" whose accessible name is its text.
QPushButton* MakeDialogButton(QWidget* parent, const QString& text, int id);
// The buttons centred on one row.
QHBoxLayout* CentredRow(std::initializer_list<QWidget*> widgets, int spacing = 24);

// The three basis rows below a claim's basis field: label and field each, named by the
// window's own ids, starting with the default labels.
struct BasisRows {
    QLabel* label[3] = {};
    QLineEdit* field[3] = {};
    void Create(QWidget* parent, const int (&labelIds)[3], const int (&fieldIds)[3]);
    // Labels, visibility and texts by the layout; empty fields for a null record.
    void Apply(const BasisLayout& layout, const com::quorvel::tc::common::buff::RecvAndPayBean* record);
};
