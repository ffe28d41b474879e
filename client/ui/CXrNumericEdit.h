#pragma once
// Edit control for non-negative decimal numbers (amounts, rates). The number is
// kept as digit cells with a fixed number of decimals and shown with thousands
// separators; the caret only stops between digits. The window text the owners read
// and write (GetWindowText / SetWindowText) is the plain number, e.g. "1234.50";
// QLineEdit::text() is the display, e.g. "1,234.50".
//
// Decimal sign, separator, group size and decimals come from the settings
// (QSettings "Quorvel"/"qvledger", group "NumericEdit": DecimalSign, ThousandsSeparator,
// Grouping, Decimals), defaulting to '.', ',', 3 and 2 so every machine behaves alike.
#include <QLineEdit>
#include <vector>

// One cell of the number.
struct CXrNumericData {
    enum Kind { DecimalPoint = 0, Separator = 1, Placeholder = 2, Digit = 3 };
    int kind;
    QChar ch;
};

class CXrNumericEdit : public QLineEdit {
    Q_OBJECT
public:
    struct NumberFormat {
        QChar decimalSign = u'.';
        QString separator = QStringLiteral(",");
        int grouping = 3;
        int decimals = 2;
    };
    static NumberFormat FormatFromSettings();

    static constexpr int kMaxInsertLength = 15;

    explicit CXrNumericEdit(QWidget* parent = nullptr);
    CXrNumericEdit(const NumberFormat& format, QWidget* parent = nullptr);

    // Replaces the value; 1 when set, 0 when refused (value unchanged).
    int SetValueText(const QString& text, bool keepSign, bool placeholderFront);
    // The value's characters; placeholders as '#' when `keepPlaceholders`, else '0'.
    QString GetValueText(bool keepPlaceholders) const;
    // Empties the number: one integer placeholder and, with decimals, the point and
    // the fraction placeholders. The window is not updated.
    void RebuildMask(bool withDecimals);
    // Sets the number of decimals and re-applies the value (cutting or padding the fraction).
    void SetDecimalPlaces(int count);
    int GetDecimalPlaces() const { return format_.decimals; }

    // The window-text interface of the owners.
    void SetWindowText(const QString& text);
    QString GetWindowText() const { return GetValueText(false); }
    int GetWindowTextLength() const { return int(GetWindowText().size()); }
    // Selection by display positions (-1 start = 0, -1 or past the end = end), snapped to value positions.
    void SetSel(int start, int end);

    // Clipboard operations of the context menu.
    void Copy();
    void Cut();
    void Paste();
    void Clear();

    bool InsertMode() const { return insert_; }
    const NumberFormat& Format() const { return format_; }
    QString DisplayText() const { return QLineEdit::text(); }
    // The caret as a value index (cells before it).
    int CaretValueIndex() const;
    int ValueCellCount() const { return int(value_.size()); }

    // Position mapping between display positions and value indices.
    int DisplayToValue(int pos) const;
    int ValueToDisplay(int index) const;

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    void inputMethodEvent(QInputMethodEvent* event) override;

private:
    void RebuildDisplay();
    void ShowDisplay();
    // Value text of cells [from, to) with '#' placeholders.
    QString CellText(int from, int to) const;
    int DeleteRange(int from, int to);
    void SelectionRange(int& from, int& to) const;
    int AnchorValueIndex() const;
    void SetCaret(int index);
    void SetSelectionValue(int anchor, int caret);
    void TypeDigit(QChar digit);

    NumberFormat format_;
    std::vector<CXrNumericData> value_;
    std::vector<CXrNumericData> display_;
    bool insert_ = true;
    int mouseAnchor_ = -1;
};
