#pragma once
// Small helpers for windows: trimmed field text, combo item data, list selection, pager
// and list layout, button styles, the date-range defaults of query forms.
#include <QColor>
#include <QDateTime>
#include <QList>
#include <QRect>
#include <QString>

class QAbstractButton;
class QComboBox;
class QEvent;
class QGridLayout;
class QHBoxLayout;
class QKeyEvent;
class QLabel;
class QObject;
class QPushButton;
class QSize;
class QTableWidget;
class QTreeWidget;
class QWidget;
class CPager;
class CCheckableDateEdit;

// Colours shared by dialogs: static text and links, paging-button text.
inline const QColor kStaticTextColor = QColor(28, 67, 119);
inline const QColor kLinkColor = QColor(0, 102, 204);

// Text of an edit / combo / label / button without leading and trailing blanks; empty
// for a null window.
QString GetTrimmedWindowText(const QWidget* window);

// Selects the (last) item whose item data (Qt::UserRole) equals `data`; nothing when none.
void SelectComboByItemData(QComboBox* combo, qint64 data);
// Item data of the selected item; -1 when nothing is selected.
qint64 GetComboSelectedData(const QComboBox* combo);

// Text of column 1 of the first selected row; empty when nothing is selected.
QString GetSelectedRowText(const QTableWidget* list);
QString GetSelectedRowText(const QTreeWidget* list);

// Repaints every window of `windows` that is the event's target (Backspace in an edit).
void InvalidateControlByHandle(QObject* target, const QList<QWidget*>& windows);

// Client width times factor, truncated (list column widths).
int GetScaledClientWidth(const QWidget* window, double factor);

// Paging buttons: icons of the small image list (first 4, previous 0, next 1, last 3,
// jump 2), text RGB(28,67,119), hand cursor, sized to content. Null buttons are skipped.
void InitPagerButtons(QAbstractButton* previous, QAbstractButton* next, QAbstractButton* first, QAbstractButton* last,
    QAbstractButton* jump);
void InitPagerButtonsNoJump(
    QAbstractButton* previous, QAbstractButton* next, QAbstractButton* first, QAbstractButton* last);

// Enables the buttons and sets the page text from the pager's state. Null widgets skipped.
void ApplyPagerState(const CPager& pager, QAbstractButton* previous, QAbstractButton* next, QAbstractButton* first,
    QAbstractButton* last, QLabel* pageText, const QString& summary = {});

// Pager layout in the parent's client rectangle (only its right and bottom edges used):
// jump at the bottom-right corner, the page edit left of it, then last, next, previous,
// first leftwards with 2-pixel gaps; the page text at the left. Does nothing when a
// widget is missing.
void LayoutPager(QWidget* previous, QWidget* next, QWidget* first, QWidget* last, QWidget* pageEdit, QWidget* jump,
    QWidget* pageText, const QRect& client);
void LayoutPagerNoJump(
    QWidget* previous, QWidget* next, QWidget* first, QWidget* last, QWidget* pageText, const QRect& client);
// The list between a top control and a bottom control.
void LayoutListArea(QWidget* parent, QWidget* list, QWidget* top, QWidget* bottom, int extra, const QRect& client);

// Sets a text colour of `role` for the enabled states only, so a disabled control keeps
// the style's greyed text.
void SetEnabledColor(QWidget* widget, int role, const QColor& color);
// A push button of the feature windows: text RGB(28,67,119) while enabled, hand cursor,
// no default-button behaviour, its text as accessible name.
void StyleTextButton(QAbstractButton* button);

// A static text (the label of a field) in RGB(28,67,119).
QLabel* NewStaticLabel(const QString& text, QWidget* parent);
// Red static text on the skin colour.
void SetRedStaticStyle(QLabel* label);
// Flat icon button: no border, icon left of the text, text RGB(28,67,119), hover
// background RGB(151,151,104), skin colour otherwise.
void SetIconButtonStyle(QAbstractButton* button, int iconId);
// A button drawn as the resource picture `imageId` at `size`: flat, no border, as large
// as the picture. Without the picture it shows `text` as an ordinary button.
void SetPictureButtonFace(QPushButton* button, int imageId, const QSize& size, const QString& text);
// Esc, Return and Enter accepted (true), so that they neither close a dialog nor press its
// default button; other keys are left to the dialog (false).
bool SwallowDialogKeys(QKeyEvent* e);

// Date-range defaults of query forms: end = the session's login date, start = 30 days
// before; both pickers are then left unticked (reporting no date).
void InitDateRangePickers(CCheckableDateEdit* start, CCheckableDateEdit* end);

// The two pickers of a date range in `parent`, with their object names; screen readers
// call the start `label` and the end "至".
void NewDateRangePickers(QWidget* parent, const QString& startName, const QString& endName, const QString& label,
    CCheckableDateEdit*& start, CCheckableDateEdit*& end);
// Adds "`label` start 至 end" to a filter row (the labels in the pickers' parent).
void AddDateRange(QHBoxLayout* row, const QString& label, QWidget* start, QWidget* end);
// A field of a filter grid: its label (a static in the field's parent) at `row`, `column`,
// the field right of it.
void AddLabelledField(QGridLayout* grid, int row, int column, const QString& label, QWidget* field);

// Month-range defaults of the market's record views: start = the same day of the previous
// month at 01:01:01 (the last day of that month when it is shorter: 31 March gives the
// 28th or 29th of February), end = `now`; both pickers are then left unticked.
void InitMonthRangePickers(CCheckableDateEdit* start, CCheckableDateEdit* end, const QDateTime& now);
void InitMonthRangePickers(CCheckableDateEdit* start, CCheckableDateEdit* end);
// The start of that range for `now`.
QDateTime MonthRangeStart(const QDateTime& now);
