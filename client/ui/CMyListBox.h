#pragma once
// Owner-drawn list box of the system-message pages: each item is a multi-line text
// written character by character with word wrap and an 18-pixel line pitch. The
// list keeps its own copy of every text. Row heights are measured with the very
// writer that paints the rows, so a wrapped text is never clipped.
#include <QFont>
#include <QListWidget>
#include <QPoint>
#include <string>

class QFontMetrics;

class CMyListBox : public QListWidget {
    Q_OBJECT
public:
    static constexpr int kLinePitch = 18;
    static constexpr int kLeftInset = 5;
    static constexpr int kRightInset = 30;

    explicit CMyListBox(QWidget* parent = nullptr);

    // List-box operations; indexes are rows, -1 for none.
    int AddString(const QString& text);
    // GBK bytes from the wire, decoded once here.
    int AddGbkString(const std::string& gbk);
    int InsertString(int index, const QString& text);
    bool DeleteString(int index);
    void ResetContent();
    int GetCount() const { return count(); }
    QString GetText(int index) const;
    int GetCurSel() const;
    void SetCurSel(int index);

    // The font the items are written in: "宋体" (or a CJK serif stand-in), weight
    // 400, pixel height screen height / 900 * 12 truncated.
    static QFont ItemFont(int screenHeight);
    // Overrides the screen height used for the item font (tests, unusual screens).
    void SetScreenHeight(int pixels);

    // One character placed by the writer (position = top-left of its cell).
    struct Glyph {
        QString text;
        QPoint pos;
    };
    struct Layout {
        QList<Glyph> glyphs;
        int bottom = 0; // bottom of the last line (top of the text + lines * 18)
    };
    // The wrapping writer: places `text` from (left, top) with the right limit
    // `right`. A first-line indent of two average widths, tabs of four, CR, LF and
    // CR LF start new lines, a line wraps when the pen passes the right limit.
    // Characters advance by their own width.
    // Surrogate pairs (and so any character) are never split.
    static Layout LayoutText(const QString& text, const QFontMetrics& fm, int left, int top, int right);

    // The average character width of the writer (indent and tab steps).
    static int AverageCharWidth(const QFontMetrics& fm);

    // Height of an item of this text at the given width of the list's viewport.
    int MeasureItemHeight(const QString& text, int width) const;

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void UpdateItemHeights();
    int screenHeight_;
};
