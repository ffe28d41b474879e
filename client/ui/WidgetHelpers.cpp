/*
 * Helpers for dialogs: they read text and selections out of widgets, build and place the pager
 * row, colour labels and buttons, and fill date ranges. They keep no state of their own; colours,
 * icons and the login date come from the skin, the resources and the application object. The pager
 * needs an order: InitPagerButtons sets icons and fits the button sizes, and LayoutPager then
 * places the buttons by those sizes. ApplyPagerState follows whenever the page changes.
 */
#include "ui/WidgetHelpers.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QFontDatabase>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QIcon>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTextEdit>
#include <QTreeWidget>

#include "app/AppHelpers.h"
#include "app/CclaimdeskApp.h"
#include "app/ImageRes.h"
#include "app/Skin.h"
#include "ui/CCheckableDateEdit.h"
#include "ui/CPager.h"

// Tries the known widget kinds in turn; a widget of no listed kind gives its window title, and
// null an empty string.
QString GetTrimmedWindowText(const QWidget* w)
{
    if (!w)
        return {};
    QString text;
    if (auto* e = qobject_cast<const QLineEdit*>(w))
        text = e->text();
    else if (auto* c = qobject_cast<const QComboBox*>(w))
        text = c->currentText();
    else if (auto* t = qobject_cast<const QTextEdit*>(w))
        text = t->toPlainText();
    else if (auto* p = qobject_cast<const QPlainTextEdit*>(w))
        text = p->toPlainText();
    else if (auto* l = qobject_cast<const QLabel*>(w))
        text = l->text();
    else if (auto* b = qobject_cast<const QAbstractButton*>(w))
        text = b->text();
    else
        text = w->windowTitle();
    return text.trimmed();
}

void SelectComboByItemData(QComboBox* combo, qint64 data)
{
    if (!combo)
        return;
    for (int i = 0; i < combo->count(); ++i) {
        // An item without data also converts to 0, so isValid keeps a search for 0 from matching
        // it. The loop does not stop at a match: of several items with the same data the last is
        // selected, and without a match the selection stays.
        if (combo->itemData(i).toLongLong() == data && combo->itemData(i).isValid())
            combo->setCurrentIndex(i);
    }
}

qint64 GetComboSelectedData(const QComboBox* combo)
{
    // -1 stands for no selection, while a selected item without data gives 0.
    if (!combo || combo->currentIndex() < 0)
        return -1;
    return combo->itemData(combo->currentIndex()).toLongLong();
}

QString GetSelectedRowText(const QTableWidget* list)
{
    if (!list)
        return {};
    int row = -1;
    // The selection is not promised in row order, so the smallest row number is searched for; the
    // text then comes from column 1, the second column, of that row.
    for (const QTableWidgetItem* item : list->selectedItems())
        if (row < 0 || item->row() < row)
            row = item->row();
    if (row < 0)
        return {};
    const QTableWidgetItem* cell = list->item(row, 1);
    return cell ? cell->text() : QString();
}

QString GetSelectedRowText(const QTreeWidget* list)
{
    if (!list)
        return {};
    const auto items = list->selectedItems();
    if (items.isEmpty())
        return {};
    const QTreeWidgetItem* first = items.front();
    for (QTreeWidgetItem* it : items)
        if (list->indexOfTopLevelItem(it) < list->indexOfTopLevelItem(const_cast<QTreeWidgetItem*>(first)))
            first = it;
    return first->text(1);
}

void InvalidateControlByHandle(QObject* target, const QList<QWidget*>& windows)
{
    for (QWidget* w : windows)
        if (w && w == target)
            w->update();
}

int GetScaledClientWidth(const QWidget* window, double factor)
{
    return window ? static_cast<int>(window->contentsRect().width() * factor) : 0;
}

namespace {
QPixmap PagerIcon(int index)
{
    if (CclaimdeskApp* app = theAppPtr(); app && !app->SmallIcon(index).isNull())
        return app->SmallIcon(index);
    // Without a usable icon from the application, a 16 x 16 cell is cut from a strip: index 3
    // starts at x = 48.
    const QPixmap strip = LoadResImage(1403);
    return strip.isNull() ? QPixmap() : strip.copy(index * 16, 0, 16, 16);
}

void StylePagerButton(QAbstractButton* b, int icon)
{
    if (!b)
        return;
    b->setIcon(QIcon(PagerIcon(icon)));
    SetEnabledColor(b, QPalette::ButtonText, kStaticTextColor);
    b->setCursor(Qt::PointingHandCursor);
    b->adjustSize();
}

bool AllExist(std::initializer_list<const QWidget*> widgets)
{
    for (const QWidget* w : widgets)
        if (!w)
            return false;
    return true;
}

// Places `w` with its own size so that its top-left is (x, y).
void Place(QWidget* w, int x, int y)
{
    w->move(x, y);
}
}

void InitPagerButtons(QAbstractButton* previous, QAbstractButton* next, QAbstractButton* first, QAbstractButton* last,
    QAbstractButton* jump)
{
    // The icon numbers follow the picture strip, not the order on screen. A null button is
    // skipped, which is what the variant without a jump button relies on.
    StylePagerButton(first, 4);
    StylePagerButton(previous, 0);
    StylePagerButton(next, 1);
    StylePagerButton(last, 3);
    StylePagerButton(jump, 2);
}

void InitPagerButtonsNoJump(
    QAbstractButton* previous, QAbstractButton* next, QAbstractButton* first, QAbstractButton* last)
{
    InitPagerButtons(previous, next, first, last, nullptr);
}

void ApplyPagerState(const CPager& pager, QAbstractButton* previous, QAbstractButton* next, QAbstractButton* first,
    QAbstractButton* last, QLabel* pageText, const QString& summary)
{
    if (previous)
        previous->setEnabled(pager.CanPrevious());
    if (first)
        first->setEnabled(pager.CanFirst());
    if (next)
        next->setEnabled(pager.CanNext());
    if (last)
        last->setEnabled(pager.CanLast());
    if (pageText)
        pageText->setText(pager.PageText(summary));
}

void LayoutPager(QWidget* previous, QWidget* next, QWidget* first, QWidget* last, QWidget* pageEdit, QWidget* jump,
    QWidget* pageText, const QRect& client)
{
    // The positions build on one another, so one missing widget leaves the whole row where it was.
    if (!AllExist({ previous, next, first, last, pageEdit, jump, pageText }))
        return;
    const int R = client.right() + 1; // the client rectangle's right and bottom edges
    const int B = client.bottom() + 1;
    const int wj = jump->width(), hj = jump->height();
    Place(jump, R - wj - 2, B - hj - 2);
    // Half the jump button's width, rounded up: 45 gives 23. With R = 800 the edit then starts at
    // 800 - 45 - 23 - 4 = 728 and ends 2 pixels before the button at 753.
    const int editW = wj - wj / 2;
    const int editH = hj - 4;
    pageEdit->resize(editW, editH);
    const int editX = R - wj - editW - 4;
    Place(pageEdit, editX, B - hj);
    int x = editX;
    // Runs from right to left, so the row reads first, previous, next, last. Each button moves x
    // by its width plus a gap of 2: from 728, a button 50 wide lands at 676.
    for (QWidget* b : { last, next, previous, first }) {
        x = x - b->width() - 2;
        Place(b, x, B - b->height() - 2);
    }
    Place(pageText, 2, B - first->height() - 5);
}

void LayoutPagerNoJump(
    QWidget* previous, QWidget* next, QWidget* first, QWidget* last, QWidget* pageText, const QRect& client)
{
    if (!AllExist({ previous, next, first, last, pageText }))
        return;
    const int R = client.right() + 1;
    const int B = client.bottom() + 1;
    int x = R;
    for (QWidget* b : { last, next, previous, first }) {
        x = x - b->width() - 2;
        Place(b, x, B - b->height() - 2);
    }
    Place(pageText, 2, B - first->height() - 5);
}

void LayoutListArea(QWidget* parent, QWidget* list, QWidget* top, QWidget* bottom, int extra, const QRect& client)
{
    if (!AllExist({ parent, list, top, bottom }))
        return;
    const int L = client.left(), T = client.top(), R = client.right() + 1, B = client.bottom() + 1;
    const int b = top->geometry().bottom() + 1;
    // In a client 600 high at top 0, with a top widget ending at 40, a bottom one 30 high and no
    // extra, the list runs from 47 to 560 and is 513 high. In a window too low for a list, qMax
    // keeps the height from going negative.
    const int y = T + b + 7;
    const int bottomEdge = B - bottom->height() - extra - 10;
    list->setGeometry(L, y, R - L - 2, qMax(0, bottomEdge - y));
}

void SetEnabledColor(QWidget* widget, int role, const QColor& color)
{
    if (!widget)
        return;
    QPalette pal = widget->palette();
    // The Disabled group is left out, so a disabled widget keeps its greyed colour.
    for (QPalette::ColorGroup g : { QPalette::Active, QPalette::Inactive })
        pal.setColor(g, static_cast<QPalette::ColorRole>(role), color);
    widget->setPalette(pal);
}

void StyleTextButton(QAbstractButton* button)
{
    if (!button)
        return;
    SetEnabledColor(button, QPalette::ButtonText, kStaticTextColor);
    button->setCursor(Qt::PointingHandCursor);
    if (auto* push = qobject_cast<QPushButton*>(button))
        push->setAutoDefault(false);
    // Copied once: set the button's text before this call, or the accessible name stays behind.
    button->setAccessibleName(button->text());
}

QLabel* NewStaticLabel(const QString& text, QWidget* parent)
{
    auto* label = new QLabel(text, parent);
    QPalette pal = label->palette();
    pal.setColor(QPalette::WindowText, kStaticTextColor);
    label->setPalette(pal);
    return label;
}

void SetRedStaticStyle(QLabel* label)
{
    if (!label)
        return;
    QPalette pal = label->palette();
    pal.setColor(QPalette::WindowText, QColor(255, 0, 0));
    // The skin colour is copied into the palette, so the call must be repeated after the skin
    // changes.
    pal.setColor(QPalette::Window, Skin::Current());
    label->setPalette(pal);
    label->setAutoFillBackground(true);
    label->update();
}

void SetIconButtonStyle(QAbstractButton* button, int iconId)
{
    if (!button)
        return;
    const QColor skin = Skin::Current();
    button->setIcon(QIcon(LoadResImage(iconId)));
    button->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    button->setCursor(Qt::PointingHandCursor);
    button->setStyleSheet(QStringLiteral("QAbstractButton { border: none; color: rgb(28,67,119); background: %1; "
                                         "text-align: left; padding: 2px; }"
                                         "QAbstractButton:hover { background: rgb(151,151,104); }")
                              .arg(skin.name()));
    // Comes last because the icon, font and padding set above change the size the button needs.
    button->adjustSize();
}

void SetPictureButtonFace(QPushButton* button, int imageId, const QSize& size, const QString& text)
{
    const QPixmap face = LoadResImage(imageId, size);
    // The text is used only when the picture is missing; otherwise the button takes the picture's
    // size.
    if (face.isNull()) {
        button->setText(text);
        return;
    }
    button->setIcon(QIcon(face));
    button->setIconSize(face.size());
    button->setFixedSize(face.size());
    button->setFlat(true);
    button->setStyleSheet(QStringLiteral("QPushButton { border: none; background: transparent; }"));
}

bool SwallowDialogKeys(QKeyEvent* e)
{
    // Unhandled, Escape would close a QDialog and Enter would press its default button. On true
    // the caller must not pass the event on to the base class.
    switch (e->key()) {
    case Qt::Key_Escape:
    case Qt::Key_Return:
    case Qt::Key_Enter:
        e->accept();
        return true;
    default:
        return false;
    }
}

void NewDateRangePickers(QWidget* parent, const QString& startName, const QString& endName, const QString& label,
    CCheckableDateEdit*& start, CCheckableDateEdit*& end)
{
    start = new CCheckableDateEdit(parent);
    start->setObjectName(startName);
    start->SetAccessibleLabel(label);
    end = new CCheckableDateEdit(parent);
    end->setObjectName(endName);
    end->SetAccessibleLabel(QStringLiteral("至"));
}

void AddDateRange(QHBoxLayout* row, const QString& label, QWidget* start, QWidget* end)
{
    QWidget* parent = start->parentWidget();
    row->addWidget(NewStaticLabel(label, parent));
    row->addWidget(start);
    row->addWidget(NewStaticLabel(QStringLiteral("至"), parent));
    row->addWidget(end);
}

void AddLabelledField(QGridLayout* grid, int row, int column, const QString& label, QWidget* field)
{
    grid->addWidget(NewStaticLabel(label, field->parentWidget()), row, column);
    // A field takes two grid columns, so the next one in the same row goes at column + 2.
    grid->addWidget(field, row, column + 1);
}

void InitDateRangePickers(CCheckableDateEdit* start, CCheckableDateEdit* end)
{
    if (!start || !end)
        return;
    std::int64_t login = 0;
    const QString loginDate = theAppPtr() ? theAppPtr()->LoginDate() : QString();
    // Without a login date that can be parsed the pickers keep their dates, and both are still
    // unchecked below.
    if (ParseDateTime(loginDate, login)) {
        const QDateTime at = QDateTime::fromSecsSinceEpoch(login);
        end->SetDateTime(at);
        // 30 days rather than a calendar month: noon on 31 March gives 1 March.
        start->SetDateTime(at.addSecs(-30LL * 24 * 3600));
    }
    start->SetChecked(false);
    end->SetChecked(false);
}

// The time of day is fixed at 01:01:01 whatever now holds: 31 March 2023, 15:00 gives 28 February
// 2023, 01:01:01.
QDateTime MonthRangeStart(const QDateTime& now)
{
    // QDate::addMonths keeps the day where the month has it and otherwise takes the
    // month's last day; January goes back to December of the previous year.
    return QDateTime(now.date().addMonths(-1), QTime(1, 1, 1), now.timeSpec());
}

void InitMonthRangePickers(CCheckableDateEdit* start, CCheckableDateEdit* end, const QDateTime& now)
{
    if (!start || !end)
        return;
    start->SetDateTime(MonthRangeStart(now));
    end->SetDateTime(now);
    start->SetChecked(false);
    end->SetChecked(false);
}

void InitMonthRangePickers(CCheckableDateEdit* start, CCheckableDateEdit* end)
{
    InitMonthRangePickers(start, end, QDateTime::currentDateTime());
}
