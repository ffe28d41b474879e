/*
 * Shows texts of several lines in rows that are as tall as their text needs. InsertString puts the
 * font and a measured size hint on each item; the delegate later lays the text out again with the
 * same font and insets and draws it. Heights depend on the viewport width and on screenHeight_, so
 * a resize or SetScreenHeight measures the items again through UpdateItemHeights.
 */
#include "ui/CMyListBox.h"

#include "app/Skin.h"
#include "platform/text/TextCodec.h"

#include <QFontMetrics>
#include <QPainter>
#include <QStyledItemDelegate>

namespace {

class ListBoxDelegate : public QStyledItemDelegate {
public:
    explicit ListBoxDelegate(CMyListBox* box)
        : QStyledItemDelegate(box)
        , box_(box)
    {
    }

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        const QVariant data = index.data(Qt::DisplayRole);
        if (!data.isValid())
            return;
        painter->save();
        const bool selected = option.state & QStyle::State_Selected;
        const QPalette& pal = box_->palette();
        painter->fillRect(option.rect, selected ? pal.color(QPalette::Highlight) : pal.color(QPalette::Base));
        if (option.state & QStyle::State_HasFocus) {
            painter->setPen(Qt::white);
            // drawRect with a thin pen reaches one pixel past the given size, so the rectangle is
            // shrunk to stay inside the row.
            painter->drawRect(option.rect.adjusted(0, 0, -1, -1));
        }
        // The item's own font, not option.font: the row height was measured with it, and another
        // font would wrap differently.
        const QFont font = index.data(Qt::FontRole).value<QFont>();
        painter->setFont(font);
        painter->setPen(selected ? pal.color(QPalette::HighlightedText) : pal.color(QPalette::Text));
        const QFontMetrics fm(font);
        const QRect r = option.rect;
        // The limits mirror MeasureItemHeight and must change together with it. A row at 0 that is
        // 300 wide gives a left edge of 5 and a right limit of 270.
        const auto layout = CMyListBox::LayoutText(
            data.toString(), fm, r.left() + CMyListBox::kLeftInset, r.top(), r.right() + 1 - CMyListBox::kRightInset);
        // Glyph positions are cell tops while drawText wants the baseline, hence the added ascent.
        for (const auto& g : layout.glyphs)
            painter->drawText(QPoint(g.pos.x(), g.pos.y() + fm.ascent()), g.text);
        painter->restore();
    }

    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        const QSize hint = index.data(Qt::SizeHintRole).toSize();
        return hint.isValid() ? hint : QStyledItemDelegate::sizeHint(option, index);
    }

private:
    CMyListBox* box_;
};

} // namespace

CMyListBox::CMyListBox(QWidget* parent)
    : QListWidget(parent)
    , screenHeight_(Skin::ScreenHeight())
{
    setItemDelegate(new ListBoxDelegate(this));
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // A row can be taller than the viewport; pixel scrolling lets its lower lines be reached.
    setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setUniformItemSizes(false);
}

QFont CMyListBox::ItemFont(int screenHeight)
{
    QFont font;
    font.setFamilies({ QStringLiteral("SimSun"), QStringLiteral("宋体"), QStringLiteral("Noto Serif CJK SC"),
        QStringLiteral("Noto Sans CJK SC") });
    font.setWeight(QFont::Normal);
    // A screen 1080 high gives 14.4, cut to 14. The floor of 1 is there because a pixel size must
    // be above zero.
    font.setPixelSize(qMax(1, int(screenHeight / 900.0 * 12)));
    return font;
}

void CMyListBox::SetScreenHeight(int pixels)
{
    screenHeight_ = pixels > 0 ? pixels : Skin::ScreenHeight();
    UpdateItemHeights();
}

CMyListBox::Layout CMyListBox::LayoutText(const QString& text, const QFontMetrics& fm, int left, int top, int right)
{
    Layout out;
    const int avg = AverageCharWidth(fm);
    int x = 0;
    int y = 0;
    auto bring = [&] {
        x = qMax(x, left);
        y = qMax(y, top);
    };
    // The limit is tested after the step, so the character that crosses it stays on its line and
    // the next one wraps. With left 5, right 270, an indent of 12 and characters 12 wide, the 22nd
    // starts at 269, ends at 281, and the 23rd opens a new line. kRightInset leaves room for this
    // overhang.
    auto advance = [&](int width) {
        if (right < width)
            return; // no room for even one character: stay put
        x += width;
        if (x > right) {
            x = left;
            y += kLinePitch;
        }
    };
    auto newLine = [&] {
        bring();
        x = left;
        y += kLinePitch;
    };
    bring();
    // Only the first line is indented; wrapped and broken lines start at left.
    advance(avg);
    advance(avg);
    for (int i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (c == u'\t') {
            bring();
            // Four separate steps rather than a tab stop, so a tab near the limit can wrap partway
            // and carry its remaining steps to the next line.
            for (int k = 0; k < 4; ++k)
                advance(avg);
        } else if (c == u'\r') {
            newLine();
            // The LF of a CR LF pair is skipped, or it would count as a second line break.
            if (i + 1 < text.size() && text.at(i + 1) == u'\n')
                ++i;
        } else if (c == u'\n') {
            newLine();
        } else {
            // A character is written whole: a surrogate pair goes out as one.
            QString ch(c);
            if (c.isHighSurrogate() && i + 1 < text.size() && text.at(i + 1).isLowSurrogate())
                ch += text.at(++i);
            bring();
            out.glyphs.append({ ch, QPoint(x, y) });
            // Each character advances by its own width: in the song face that is the
            // average width for single-byte and the full width for double-byte
            // characters; a proportional stand-in face neither overlaps nor gapes.
            advance(qMax(1, fm.horizontalAdvance(ch)));
        }
    }
    // An empty text still takes one line, 18 pixels, and a closing line break adds an empty line:
    // "a" plus LF ends at 36.
    out.bottom = qMax(y, top) + kLinePitch;
    return out;
}

int CMyListBox::AverageCharWidth(const QFontMetrics& fm)
{
    // Half a full-width character (the song face's average width); CJK faces report
    // a full-width average of their own.
    const int half = fm.horizontalAdvance(QChar(0x4E00)) / 2;
    return half > 0 ? qMin(fm.averageCharWidth(), half) : fm.averageCharWidth();
}

int CMyListBox::MeasureItemHeight(const QString& text, int width) const
{
    // A viewport narrower than the right inset makes the limit negative; the pen then stays put
    // and only explicit line breaks add height.
    const QFontMetrics fm(ItemFont(screenHeight_));
    const Layout layout = LayoutText(text, fm, kLeftInset, 0, width - kRightInset);
    // A font taller than the line pitch would not fit a single-line row without this minimum.
    return qMax(layout.bottom, fm.height());
}

void CMyListBox::UpdateItemHeights()
{
    const int width = viewport()->width();
    const QFont font = ItemFont(screenHeight_);
    for (int i = 0; i < count(); ++i) {
        QListWidgetItem* it = item(i);
        it->setData(Qt::FontRole, font);
        it->setSizeHint(QSize(width, MeasureItemHeight(it->text(), width)));
    }
    doItemsLayout();
}

void CMyListBox::resizeEvent(QResizeEvent* event)
{
    QListWidget::resizeEvent(event);
    UpdateItemHeights();
}

int CMyListBox::AddString(const QString& text)
{
    return InsertString(count(), text);
}

int CMyListBox::AddGbkString(const std::string& gbk)
{
    return AddString(FromGbk(gbk));
}

int CMyListBox::InsertString(int index, const QString& text)
{
    // An index out of range, such as -1, appends; the returned row is the one really used.
    if (index < 0 || index > count())
        index = count();
    auto* it = new QListWidgetItem(text);
    const int width = viewport()->width();
    it->setData(Qt::FontRole, ItemFont(screenHeight_));
    it->setSizeHint(QSize(width, MeasureItemHeight(text, width)));
    insertItem(index, it);
    return index;
}

bool CMyListBox::DeleteString(int index)
{
    if (index < 0 || index >= count())
        return false;
    // takeItem hands the item over to the caller, so it has to be deleted here.
    delete takeItem(index);
    return true;
}

void CMyListBox::ResetContent()
{
    clear();
}

QString CMyListBox::GetText(int index) const
{
    const QListWidgetItem* it = item(index);
    return it ? it->text() : QString();
}

int CMyListBox::GetCurSel() const
{
    return currentRow();
}

void CMyListBox::SetCurSel(int index)
{
    setCurrentRow(index);
}

#include "moc_CMyListBox.cpp"
