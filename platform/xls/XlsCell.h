#pragma once
// One cell of a sheet: its text, the columns it spans and its format. Every cell is
// a text cell; a cell with an empty text is written only when it has a format.
#include <QString>

class XlsCell {
public:
    // The most UTF-16 units one cell holds.
    static constexpr int kMaxTextLength = 32767;

    // Sets the text. A longer text is cut to kMaxTextLength units (never inside a
    // surrogate pair) and false is returned.
    bool SetText(const QString& text);
    const QString& Text() const { return text_; }

    // The cell spans `count` columns to the right, itself included (1: no span).
    void SetMergedColumns(int count);
    int MergedColumns() const { return mergedColumns_; }

    // An index from XlsWorkbook::FormatIndex; -1 keeps the workbook's default format.
    void SetFormat(int formatIndex) { format_ = formatIndex; }
    int Format() const { return format_; }

private:
    QString text_;
    int mergedColumns_ = 1;
    int format_ = -1;
};
