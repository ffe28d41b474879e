#include "ui/CXrNumericEdit.h"

#include "app/Skin.h"

#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QMimeData>
#include <QSettings>

using Cell = CXrNumericData;

CXrNumericEdit::NumberFormat CXrNumericEdit::FormatFromSettings()
{
    NumberFormat f;
    QSettings settings(QStringLiteral("Quorvel"), QStringLiteral("qvledger"));
    settings.beginGroup(QStringLiteral("NumericEdit"));
    const QString sign = settings.value(QStringLiteral("DecimalSign"), QString(f.decimalSign)).toString();
    if (!sign.isEmpty() && !sign.at(0).isDigit() && sign.at(0) != u'#')
        f.decimalSign = sign.at(0);
    const QString separator = settings.value(QStringLiteral("ThousandsSeparator"), f.separator).toString();
    bool separatorOk = true;
    for (QChar c : separator)
        separatorOk = separatorOk && !c.isDigit() && c != f.decimalSign;
    if (separatorOk)
        f.separator = separator;
    // The grouping text as the locale writes it ("3;0"): the number before the first ';'.
    const QString grouping = settings.value(QStringLiteral("Grouping"), QStringLiteral("3")).toString();
    bool ok = false;
    const int g = grouping.section(u';', 0, 0).trimmed().toInt(&ok);
    if (ok && g >= 0 && g <= 9)
        f.grouping = g;
    const int d = settings.value(QStringLiteral("Decimals"), f.decimals).toInt(&ok);
    if (ok && d >= 0 && d <= 9)
        f.decimals = d;
    return f;
}

CXrNumericEdit::CXrNumericEdit(QWidget* parent)
    : CXrNumericEdit(FormatFromSettings(), parent)
{
}

CXrNumericEdit::CXrNumericEdit(const NumberFormat& format, QWidget* parent)
    : QLineEdit(parent)
    , format_(format)
{
    setDragEnabled(false);
    setAcceptDrops(false);
    setAttribute(Qt::WA_InputMethodEnabled, false);
    QPalette p = palette();
    p.setColor(QPalette::Text, Skin::StaticTextColor());
    setPalette(p);
    RebuildMask(format_.decimals > 0);
    ShowDisplay();
    SetCaret(0);
}

void CXrNumericEdit::RebuildMask(bool withDecimals)
{
    value_.clear();
    value_.push_back({ Cell::Placeholder, u'#' });
    if (withDecimals) {
        value_.push_back({ Cell::DecimalPoint, format_.decimalSign });
        for (int i = 0; i < format_.decimals; ++i)
            value_.push_back({ Cell::Placeholder, u'#' });
    }
    RebuildDisplay();
}

void CXrNumericEdit::RebuildDisplay()
{
    display_.clear();
    int intCount = int(value_.size());
    for (int i = 0; i < int(value_.size()); ++i) {
        if (value_[i].kind == Cell::DecimalPoint) {
            intCount = i;
            break;
        }
    }
    for (int i = 0; i < int(value_.size()); ++i) {
        display_.push_back(value_[i]);
        const int distance = intCount - 1 - i;
        if (i < intCount && format_.grouping > 0 && distance > 0 && distance % format_.grouping == 0)
            for (QChar c : format_.separator)
                display_.push_back({ Cell::Separator, c });
    }
}

void CXrNumericEdit::ShowDisplay()
{
    QString text;
    for (const auto& c : display_)
        text += c.kind == Cell::Placeholder ? QChar(u'0') : c.ch;
    QLineEdit::setText(text);
}

int CXrNumericEdit::SetValueText(const QString& text, bool keepSign, bool placeholderFront)
{
    if (text.isNull())
        return 0;
    if (!keepSign && text.startsWith(u'-'))
        return 0;
    int signs = 0;
    for (QChar c : text) {
        if (c == format_.decimalSign)
            ++signs;
        else if (!c.isDigit() || c.unicode() > 0x7F)
            if (c != u'#')
                return 0;
    }
    if (signs > 1)
        return 0;

    const int decimals = format_.decimals;
    std::vector<Cell> cells;
    int i = 0;
    while (i < text.size() && text.at(i) == u'0')
        ++i;
    bool seenSign = false;
    int fraction = 0;
    auto cellOf = [](QChar c) { return c == u'#' ? Cell { Cell::Placeholder, u'#' } : Cell { Cell::Digit, c }; };
    auto addIntegerPlaceholder = [&] {
        if (placeholderFront)
            cells.insert(cells.begin(), { Cell::Placeholder, u'#' });
        else
            cells.push_back({ Cell::Placeholder, u'#' });
    };
    for (; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (c == format_.decimalSign) {
            seenSign = true;
            if (cells.empty())
                addIntegerPlaceholder();
            if (decimals > 0)
                cells.push_back({ Cell::DecimalPoint, format_.decimalSign });
            continue;
        }
        if (!seenSign) {
            cells.push_back(cellOf(c));
        } else if (decimals > 0 && fraction < decimals) {
            cells.push_back(cellOf(c));
            ++fraction;
        }
    }
    if (!seenSign) {
        if (cells.empty())
            addIntegerPlaceholder();
        if (decimals > 0)
            cells.push_back({ Cell::DecimalPoint, format_.decimalSign });
    }
    for (; decimals > 0 && fraction < decimals; ++fraction)
        cells.push_back({ Cell::Placeholder, u'#' });

    // No leading zeros: empty or zero cells before the first digit go, except one
    // that stands right before the decimal point or ends the number.
    auto zeroLike
        = [](const Cell& c) { return c.kind == Cell::Placeholder || (c.kind == Cell::Digit && c.ch == u'0'); };
    while (cells.size() > 1 && zeroLike(cells[0]) && cells[1].kind != Cell::DecimalPoint)
        cells.erase(cells.begin());
    value_ = std::move(cells);
    if (value_.empty())
        RebuildMask(decimals > 0);
    if (value_[0].kind == Cell::Digit && value_[0].ch == u'0')
        value_[0] = { Cell::Placeholder, u'#' };
    RebuildDisplay();
    ShowDisplay();
    update();
    SetCaret(0);
    return 1;
}

QString CXrNumericEdit::CellText(int from, int to) const
{
    QString out;
    for (int i = qMax(0, from); i < qMin(to, int(value_.size())); ++i)
        out += value_[i].ch;
    return out;
}

QString CXrNumericEdit::GetValueText(bool keepPlaceholders) const
{
    if (value_.empty())
        return QLineEdit::text();
    QString out;
    for (const auto& c : value_)
        out += (c.kind == Cell::Placeholder && !keepPlaceholders) ? QChar(u'0') : c.ch;
    return out;
}

void CXrNumericEdit::SetDecimalPlaces(int count)
{
    format_.decimals = qMax(0, count);
    const QString text = GetValueText(true);
    if (count > 0)
        RebuildMask(true);
    SetValueText(text, true, true);
}

void CXrNumericEdit::SetWindowText(const QString& text)
{
    if (text == QLineEdit::text())
        return;
    SetValueText(text, false, true);
}

int CXrNumericEdit::DisplayToValue(int pos) const
{
    if (pos < 0 || pos > int(display_.size()))
        return -1;
    int index = 0;
    for (int i = 0; i < pos; ++i)
        if (display_[i].kind != Cell::Separator)
            ++index;
    return index;
}

int CXrNumericEdit::ValueToDisplay(int index) const
{
    int seen = 0;
    for (int i = 0; i < int(display_.size()); ++i) {
        if (display_[i].kind == Cell::Separator)
            continue;
        if (seen == index)
            return i;
        ++seen;
    }
    return int(display_.size());
}

int CXrNumericEdit::CaretValueIndex() const
{
    const int v = DisplayToValue(cursorPosition());
    return v < 0 ? int(value_.size()) : v;
}

int CXrNumericEdit::AnchorValueIndex() const
{
    if (!hasSelectedText())
        return CaretValueIndex();
    const int start = selectionStart();
    const int end = start + int(selectedText().size());
    const int anchor = cursorPosition() == start ? end : start;
    const int v = DisplayToValue(anchor);
    return v < 0 ? int(value_.size()) : v;
}

void CXrNumericEdit::SelectionRange(int& from, int& to) const
{
    if (!hasSelectedText()) {
        from = to = CaretValueIndex();
        return;
    }
    const int start = selectionStart();
    from = DisplayToValue(start);
    to = DisplayToValue(start + int(selectedText().size()));
    if (to < 0)
        to = int(value_.size());
}

void CXrNumericEdit::SetCaret(int index)
{
    index = qBound(0, index, int(value_.size()));
    setCursorPosition(ValueToDisplay(index));
}

void CXrNumericEdit::SetSelectionValue(int anchor, int caret)
{
    anchor = qBound(0, anchor, int(value_.size()));
    caret = qBound(0, caret, int(value_.size()));
    const int a = ValueToDisplay(anchor);
    const int c = ValueToDisplay(caret);
    if (a == c)
        setCursorPosition(c);
    else
        setSelection(a, c - a);
}

void CXrNumericEdit::SetSel(int start, int end)
{
    int from = start < 0 ? 0 : DisplayToValue(start);
    int to = (end < 0 || end > int(display_.size())) ? int(value_.size()) : DisplayToValue(end);
    if (from < 0)
        from = int(value_.size());
    SetSelectionValue(from, to);
}

int CXrNumericEdit::DeleteRange(int from, int to)
{
    from = qBound(0, from, int(value_.size()));
    to = qBound(from, to, int(value_.size()));
    QString text;
    int removed = 0;
    for (int i = 0; i < int(value_.size()); ++i) {
        const bool inRange = i >= from && i < to;
        if (inRange && value_[i].kind != Cell::DecimalPoint) {
            ++removed;
            continue;
        }
        text += value_[i].ch;
    }
    SetValueText(text, true, false);
    return removed;
}

void CXrNumericEdit::TypeDigit(QChar digit)
{
    const QString before = GetValueText(true);
    int from = 0;
    int to = 0;
    SelectionRange(from, to);
    QString text;
    if (from != to) {
        for (int i = 0; i < int(value_.size()); ++i) {
            if (i == from)
                text += digit;
            if (i >= from && i < to && value_[i].kind != Cell::DecimalPoint)
                continue;
            text += value_[i].ch;
        }
    } else {
        const int c = from;
        const int n = int(value_.size());
        const bool onPlaceholder = c < n && value_[c].kind == Cell::Placeholder;
        text = CellText(0, n);
        if (insert_ && !onPlaceholder && QLineEdit::text().size() < kMaxInsertLength)
            text.insert(c, digit);
        else if (c < n && (value_[c].kind == Cell::Digit || value_[c].kind == Cell::Placeholder))
            text[c] = digit;
        else
            return;
    }
    if (!SetValueText(text, true, true))
        SetValueText(before, true, true);
    SetCaret(from + 1);
}

void CXrNumericEdit::keyPressEvent(QKeyEvent* event)
{
    if (isReadOnly()) {
        QLineEdit::keyPressEvent(event);
        return;
    }
    const bool shift = event->modifiers() & Qt::ShiftModifier;
    const int caret = CaretValueIndex();
    const int n = int(value_.size());
    auto moveTo = [&](int index) {
        if (shift)
            SetSelectionValue(AnchorValueIndex(), index);
        else
            SetCaret(index);
    };
    int from = 0;
    int to = 0;
    SelectionRange(from, to);
    switch (event->key()) {
    case Qt::Key_Delete:
        DeleteRange(from, from == to ? from + 1 : to);
        SetCaret(from);
        return;
    case Qt::Key_Insert:
        insert_ = !insert_;
        return;
    case Qt::Key_Home:
        moveTo(0);
        return;
    case Qt::Key_End:
        moveTo(n);
        return;
    case Qt::Key_Left:
    case Qt::Key_Up:
        moveTo(qMax(0, caret - 1));
        return;
    case Qt::Key_Right:
    case Qt::Key_Down:
        moveTo(qMin(n, caret + 1));
        return;
    case Qt::Key_Backspace:
        if (from != to) {
            DeleteRange(from, to);
            SetCaret(from);
        } else if (caret > 0) {
            // The decimal point is never deleted: Backspace right after it takes the
            // last integer digit.
            int target = caret - 1;
            if (value_[target].kind == Cell::DecimalPoint && target > 0)
                --target;
            DeleteRange(target, target + 1);
            SetCaret(target);
        }
        return;
    default:
        break;
    }
    const QString text = event->text();
    const bool plainChar = !(event->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier));
    if (plainChar && text.size() == 1) {
        const QChar c = text.at(0);
        if (c.unicode() >= '0' && c.unicode() <= '9') {
            TypeDigit(c);
            return;
        }
        if (c == format_.decimalSign || c == u'.') {
            for (int i = 0; i < n; ++i)
                if (value_[i].kind == Cell::DecimalPoint)
                    SetCaret(i + 1);
            return;
        }
        if (c == u'+') {
            update();
            return;
        }
        if (c.isPrint())
            return; // swallowed, including '-'
    }
    // Other keys (Enter, Escape, shortcuts) are left to the dialog; the edit itself
    // does nothing with them.
    event->ignore();
}

void CXrNumericEdit::mousePressEvent(QMouseEvent* event)
{
    if (isReadOnly() || event->button() != Qt::LeftButton) {
        QLineEdit::mousePressEvent(event);
        return;
    }
    setFocus(Qt::MouseFocusReason);
    int v = DisplayToValue(cursorPositionAt(event->position().toPoint()));
    if (v < 0)
        v = int(value_.size());
    mouseAnchor_ = v;
    SetCaret(v);
}

void CXrNumericEdit::mouseMoveEvent(QMouseEvent* event)
{
    if (isReadOnly()) {
        QLineEdit::mouseMoveEvent(event);
        return;
    }
    const QPoint pos = event->position().toPoint();
    if (mouseAnchor_ < 0 || !(event->buttons() & Qt::LeftButton) || !rect().contains(pos))
        return;
    int v = DisplayToValue(cursorPositionAt(pos));
    if (v < 0)
        v = int(value_.size());
    SetSelectionValue(mouseAnchor_, v);
}

void CXrNumericEdit::mouseReleaseEvent(QMouseEvent* event)
{
    if (isReadOnly()) {
        QLineEdit::mouseReleaseEvent(event);
        return;
    }
    mouseAnchor_ = -1;
}

void CXrNumericEdit::mouseDoubleClickEvent(QMouseEvent* event)
{
    if (isReadOnly()) {
        QLineEdit::mouseDoubleClickEvent(event);
        return;
    }
    SetSelectionValue(0, int(value_.size()));
}

void CXrNumericEdit::focusInEvent(QFocusEvent* event)
{
    QLineEdit::focusInEvent(event);
    if (!QLineEdit::text().isEmpty() && selectedText() == QLineEdit::text())
        SetCaret(0);
}

void CXrNumericEdit::inputMethodEvent(QInputMethodEvent* event)
{
    event->ignore();
}

void CXrNumericEdit::Copy()
{
    int from = 0;
    int to = 0;
    SelectionRange(from, to);
    if (from == to)
        return;
    QApplication::clipboard()->setText(GetValueText(false).mid(from, to - from));
}

void CXrNumericEdit::Cut()
{
    if (isReadOnly())
        return;
    int from = 0;
    int to = 0;
    SelectionRange(from, to);
    Copy();
    DeleteRange(from, to);
    SetCaret(from);
}

void CXrNumericEdit::Paste()
{
    if (isReadOnly())
        return;
    const QMimeData* mime = QApplication::clipboard()->mimeData();
    if (!mime || !mime->hasText())
        return;
    int from = 0;
    int to = 0;
    SelectionRange(from, to);
    // An empty integer part (its lone placeholder) contributes no character, so
    // pasting into an empty field gives the pasted number itself.
    auto part = [&](int a, int b) {
        QString out;
        for (int i = a; i < b; ++i) {
            const bool lonePlaceholder = i == 0 && value_[0].kind == Cell::Placeholder
                && (value_.size() == 1 || value_[1].kind == Cell::DecimalPoint);
            if (!lonePlaceholder)
                out += value_[i].ch;
        }
        return out;
    };
    const QString before = GetValueText(true);
    const QString text = part(0, from) + mime->text().trimmed() + part(to, int(value_.size()));
    if (!SetValueText(text, false, true))
        SetValueText(before, true, true);
    SetCaret(from);
}

void CXrNumericEdit::Clear()
{
    if (isReadOnly())
        return;
    int from = 0;
    int to = 0;
    SelectionRange(from, to);
    if (from != to)
        DeleteRange(from, to);
    SetCaret(from);
}

void CXrNumericEdit::contextMenuEvent(QContextMenuEvent* event)
{
    QMenu menu(this);
    const bool selection = hasSelectedText();
    const bool editable = !isReadOnly();
    menu.addAction(QStringLiteral("剪切(&T)"), this, &CXrNumericEdit::Cut)->setEnabled(editable && selection);
    menu.addAction(QStringLiteral("复制(&C)"), this, &CXrNumericEdit::Copy)->setEnabled(selection);
    const QMimeData* mime = QApplication::clipboard()->mimeData();
    menu.addAction(QStringLiteral("粘贴(&P)"), this, &CXrNumericEdit::Paste)
        ->setEnabled(editable && mime && mime->hasText());
    menu.addAction(QStringLiteral("删除(&D)"), this, &CXrNumericEdit::Clear)->setEnabled(editable && selection);
    menu.addSeparator();
    menu.addAction(QStringLiteral("全选(&A)"), this, [this] { SetSelectionValue(0, int(value_.size())); });
    menu.exec(event->globalPos());
}

#include "moc_CXrNumericEdit.cpp"
