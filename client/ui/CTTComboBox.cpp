/*
 * Watches the combo box, its list and its edit field through event handlers and an event filter,
 * and shows a shared tip window where text is cut off. The first box creates the window and the
 * last one deletes it, counted by Users. Mouse moves in the list pass through ListMouseMove to
 * ShowTip, which decides by measured text width; tool tip events of the closed box and the edit
 * field go to ShowTip directly. The same filter blocks clicks on disabled entries, and showPopup
 * sets the list's width and alignment.
 */
#include "ui/CTTComboBox.h"

#include <QAbstractItemView>
#include <QHelpEvent>
#include <QLayout>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>
#include <QStyleOptionComboBox>
#include <QStyledItemDelegate>
#include <QTimer>
#include <QToolTip>
#include <QWheelEvent>

namespace {

// The shared tip window: framed, tooltip-coloured, the text centred on one line;
// hides itself after nine seconds.
class TipWindow : public QWidget {
public:
    TipWindow()
        : QWidget(nullptr, Qt::ToolTip | Qt::FramelessWindowHint | Qt::WindowDoesNotAcceptFocus)
    {
        // The tip must not take the focus, since losing it could close the open list.
        setAttribute(Qt::WA_ShowWithoutActivating);
        setFont(QToolTip::font());
        timer_.setSingleShot(true);
        QObject::connect(&timer_, &QTimer::timeout, this, [this] { hide(); });
    }
    void ShowText(const QString& text, const QRect& rect)
    {
        text_ = text;
        // The window is moved while hidden and then shown anew at its place. Starting the timer
        // again gives every text its full display time.
        hide();
        setGeometry(rect);
        show();
        raise();
        timer_.start(CTTComboBox::kTipTimeoutMs);
        update();
    }
    QString text_;

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        p.fillRect(rect(), QToolTip::palette().color(QPalette::ToolTipBase));
        p.setPen(Qt::black);
        // A one-pixel outline extends one pixel beyond the rectangle's width and height, hence the
        // shrink by 1 to keep it inside the widget.
        p.drawRect(rect().adjusted(0, 0, -1, -1));
        p.setPen(QToolTip::palette().color(QPalette::ToolTipText));
        p.drawText(rect(), Qt::AlignCenter | Qt::TextSingleLine, text_);
    }

private:
    QTimer timer_;
};

// Returns a reference, so that the constructor and destructor can set the pointer itself.
TipWindow*& Tip()
{
    static TipWindow* tip = nullptr;
    return tip;
}
int& Users()
{
    static int users = 0;
    return users;
}

// Entries on one line, vertically centred; a disabled entry is never highlighted.
class TipComboDelegate : public QStyledItemDelegate {
public:
    explicit TipComboDelegate(CTTComboBox* box)
        : QStyledItemDelegate(box)
        , box_(box)
    {
    }
    void paint(QPainter* p, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        const bool disabledItem = box_->IsItemDisabled(index.row());
        // Hovering counts as selection. A disabled entry merely loses the highlight; its text
        // turns grey only when the whole box is disabled.
        const bool selected = (option.state & (QStyle::State_Selected | QStyle::State_MouseOver)) && !disabledItem;
        const QPalette& pal = option.palette;
        p->fillRect(option.rect, selected ? pal.color(QPalette::Highlight) : pal.color(QPalette::Base));
        QColor text = selected ? pal.color(QPalette::HighlightedText) : pal.color(QPalette::Text);
        if (!box_->isEnabled())
            text = pal.color(QPalette::Disabled, QPalette::Text);
        p->setPen(text);
        p->drawText(option.rect.adjusted(3, 0, -3, 0), Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine,
            index.data(Qt::DisplayRole).toString());
    }

private:
    CTTComboBox* box_;
};

} // namespace

CTTComboBox::CTTComboBox(QWidget* parent)
    : QComboBox(parent)
{
    if (!Tip())
        Tip() = new TipWindow;
    ++Users();
    setItemDelegate(new TipComboDelegate(this));
    TakeOverChildren();
}

CTTComboBox::~CTTComboBox()
{
    if (--Users() == 0) {
        delete Tip();
        Tip() = nullptr;
    }
}

QWidget* CTTComboBox::SharedTipWindow()
{
    return Tip();
}
bool CTTComboBox::TipVisible()
{
    return Tip() && Tip()->isVisible();
}
QString CTTComboBox::TipText()
{
    return Tip() ? Tip()->text_ : QString();
}
QRect CTTComboBox::TipGeometry()
{
    return Tip() ? Tip()->geometry() : QRect();
}

void CTTComboBox::HideTip()
{
    if (Tip())
        Tip()->hide();
}

// The font measured is the tip's own, which need not be the one the list or box draws with.
bool CTTComboBox::ShowTip(const QString& text, const QRect& target, bool force)
{
    TipWindow* tip = Tip();
    if (!tip)
        return false;
    const QFontMetrics fm(tip->font());
    const int needed = fm.horizontalAdvance(text);
    if (!force && needed <= target.width()) {
        tip->hide();
        return false;
    }
    // The text's extent from the target's top-left corner, grown by 2 pixels on each side.
    const QRect r(target.left(), target.top(), needed, qMax(fm.height(), target.height()));
    // The tip lies over the cut-off text and starts where it starts. For a 150 pixel text, a font
    // height of 16 and a target of 100 x 18 at (40, 60), the window is 154 x 22 at (38, 58).
    tip->ShowText(text, r.adjusted(-2, -2, 2, 2));
    return true;
}

// Runs again whenever a child is added, because the edit field appears only when the box becomes
// editable. Installing the same filter twice on an object does not make it run twice.
void CTTComboBox::TakeOverChildren()
{
    view()->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    view()->viewport()->installEventFilter(this);
    // Without tracking, moves would be reported only while a button is held.
    view()->viewport()->setMouseTracking(true);
    view()->installEventFilter(this);
    if (lineEdit() && editWatched_ != lineEdit()) {
        lineEdit()->installEventFilter(this);
        editWatched_ = lineEdit();
    }
}

// Tips and disabled marks are stored by row number, so they belong to a position in the list and
// not to an entry's text. An empty tip removes the stored one.
void CTTComboBox::SetItemTip(int index, const QString& tip)
{
    if (tip.isEmpty())
        tips_.remove(index);
    else
        tips_.insert(index, tip);
}

void CTTComboBox::SetItemDisabled(int index, bool disabled)
{
    // Removing the row first keeps it in the list at most once, however often it is disabled.
    disabled_.removeAll(index);
    if (disabled)
        disabled_.append(index);
}

void CTTComboBox::SetDroppedWidth(int width)
{
    // Zero means no width of its own: showPopup takes the larger of this and the box's width.
    droppedWidth_ = qMax(0, width);
}

void CTTComboBox::ListMouseMove(const QPoint& pos)
{
    QAbstractItemView* list = view();
    const QModelIndex index = list->indexAt(pos);
    // Further moves within the same row end here, so the tip neither flickers nor restarts its
    // timer. The row is remembered even if its text fits and no tip appears.
    if (!index.isValid() || index.row() >= count() || index.row() == shownItem_)
        return;
    shownItem_ = index.row();
    const QString tip = tips_.value(shownItem_);
    const QString text = tip.isEmpty() ? itemText(shownItem_) : tip;
    // The entry's row as the list shows it (the list's own width).
    QRect target = list->visualRect(index);
    // Only the visible part of the row counts as room for the text. In a viewport 120 wide, a row
    // from 0 to 199 is cut to 0 to 119, so a text of 150 pixels gets its tip.
    target.setLeft(qMax(target.left(), 0));
    target.setRight(qMin(target.right(), list->viewport()->width() - 1));
    target.moveTopLeft(list->viewport()->mapToGlobal(target.topLeft()));
    ShowTip(text, target, !tip.isEmpty());
}

bool CTTComboBox::eventFilter(QObject* watched, QEvent* event)
{
    QAbstractItemView* list = view();
    if (watched == list->viewport()) {
        switch (event->type()) {
        case QEvent::MouseMove: {
            const QPoint pos = static_cast<QMouseEvent*>(event)->position().toPoint();
            // With a button held, moves also arrive from outside the list. Forgetting the row lets
            // its tip appear again when the mouse returns.
            if (list->viewport()->rect().contains(pos))
                ListMouseMove(pos);
            else {
                shownItem_ = -1;
                HideTip();
            }
            break;
        }
        case QEvent::Leave:
            shownItem_ = -1;
            HideTip();
            break;
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonRelease:
        case QEvent::MouseButtonDblClick: {
            const QPoint pos = static_cast<QMouseEvent*>(event)->position().toPoint();
            const QModelIndex index = list->indexAt(pos);
            // Press and release are both swallowed, so the list never sees a click that would
            // select the entry and close it.
            if (index.isValid() && disabled_.contains(index.row()))
                return true; // a disabled entry cannot be clicked
            break;
        }
        default:
            break;
        }
    } else if (watched == list) {
        // The list may close without a Leave event, for example by keyboard; the tip must not
        // outlast it, and the next opening starts with no remembered row.
        if (event->type() == QEvent::Hide) {
            shownItem_ = -1;
            HideTip();
        }
    } else if (watched == editWatched_) {
        auto* edit = static_cast<QLineEdit*>(watched);
        if (event->type() == QEvent::ToolTip) {
            if (tooltips_)
                ShowTip(edit->text(), QRect(edit->mapToGlobal(QPoint(0, 0)), edit->size()), false);
            // The event is consumed even with tips switched off, so the edit field shows no tool
            // tip of its own.
            return true;
        }
        if (event->type() == QEvent::Leave)
            HideTip();
    }
    return QComboBox::eventFilter(watched, event);
}

bool CTTComboBox::event(QEvent* event)
{
    switch (event->type()) {
    case QEvent::ToolTip:
        if (tooltips_) {
            QStyleOptionComboBox opt;
            initStyleOption(&opt);
            const QRect arrow = style()->subControlRect(QStyle::CC_ComboBox, &opt, QStyle::SC_ComboBoxArrow, this);
            // This approximates the room for text in the closed box: a box 120 wide with an arrow
            // of 20 leaves 120 - 4 - 20 = 96 pixels.
            QRect target = rect().adjusted(2, 2, -2, -2);
            target.setRight(target.right() - arrow.width());
            target.moveTopLeft(mapToGlobal(target.topLeft()));
            const QString tip = tips_.value(currentIndex());
            ShowTip(tip.isEmpty() ? currentText() : tip, target, !tip.isEmpty());
            return true;
        }
        break;
    case QEvent::Leave:
        HideTip();
        break;
    case QEvent::ChildAdded:
        // Qt sends ChildAdded while the child may still be under construction, so the work waits
        // until control returns to the event loop.
        QTimer::singleShot(0, this, [this] { TakeOverChildren(); });
        break;
    default:
        break;
    }
    return QComboBox::event(event);
}

void CTTComboBox::mousePressEvent(QMouseEvent* event)
{
    HideTip();
    QComboBox::mousePressEvent(event);
}

void CTTComboBox::wheelEvent(QWheelEvent* event)
{
    const int before = currentIndex();
    QComboBox::wheelEvent(event);
    const int delta = event->angleDelta().y();
    // The base class has already handled the wheel; an unchanged index means there was no step to
    // correct.
    if (currentIndex() == before || count() == 0)
        return;
    // The wheel never rests on a disabled entry: it moves one entry further.
    for (int index : std::as_const(disabled_)) {
        if (index != currentIndex())
            continue;
        // Goes on in the wheel's direction: turning down onto disabled row 3 leads to row 4,
        // turning up onto it leads to row 2. The bound below keeps the result a valid row.
        const int next = delta < 0 ? index + 1 : index - 1;
        setCurrentIndex(qBound(0, next, count() - 1));
    }
}

void CTTComboBox::showPopup()
{
    HideTip();
    // The base class sizes and places the popup, so width and alignment can be changed only
    // afterwards.
    QComboBox::showPopup();
    // The open list keeps the box's width (or the dropped width): entries wider
    // than that are what the tips are for.
    QWidget* popup = view()->window();
    popup->resize(qMax(width(), droppedWidth_), popup->height());
    // Makes the list inside take the new width at once.
    if (popup->layout())
        popup->layout()->activate();
    const int w = popup->width();
    const int b = width();
    // A list of 200 under a box of 120 moves left by 80 to line up the right edges, or by 40 to be
    // centred. AlignKeep leaves it where Qt put it.
    if (w > b && dropAlign_ == AlignRight)
        popup->move(popup->x() - (w - b), popup->y());
    else if (w > b && dropAlign_ == AlignCenter)
        popup->move(popup->x() - (w - b) / 2, popup->y());
}

#include "moc_CTTComboBox.cpp"
