#pragma once
// What a list view tells the spreadsheet export (CListExport) about its sheet, as data:
// the sheet name (also the default file name and the title cell), the text shown for an
// empty reply, the title row T of the column titles (header rows are 1 .. T-1, records
// start at T+1), the header cells, the columns and the right-aligned columns.
//
// Records and values are read from the view's reply by field name (the schema's upper-case
// names): `recordsField` is the reply's repeated record field, each column names the record
// field that fills it. A value that is not a field as sent can be computed instead.
//
// Every cell is a text cell. The cell kind records what the text is: UTF-16 text (names,
// labels, anything that may hold Chinese) or 8-bit text (codes, dates and amounts made of
// ASCII). Both are read from the wire's GBK, so an "8-bit" field that holds Chinese after
// all still reads correctly.
#include <QList>
#include <QString>
#include <functional>

namespace google::protobuf {
class Message;
}

enum class XlsCellKind {
    Utf16,
    Bits8,
};

// How a value is made from its field.
enum class XlsValue {
    AsSent, // the field's text
    Amount2, // "%0.2f" of the field's numeric value ("," removed, rounded half away from zero)
};

struct XlsExportColumn {
    QString title;
    int width = 3000; // 1/256 of the width of "0" in the default font
    QString field; // record field (ignored when `compute` is set)
    XlsValue value = XlsValue::AsSent;
    XlsCellKind kind = XlsCellKind::Utf16;
    // A value that is not one field: computed from the record.
    std::function<QString(const google::protobuf::Message& record)> compute;
};

struct XlsExportHeaderCell {
    enum class Source {
        Text, // `text` itself (labels)
        CustName, // the session's CUSTNAME
        CustNo, // the session's CUSTNO
        ReplyField, // `field` of the reply, made by `value`
        ExportDate, // today as "%d-%d-%d"; no cell format of its own
    };
    int row = 1;
    int column = 0;
    Source source = Source::Text;
    QString text;
    QString field;
    XlsValue value = XlsValue::AsSent;
    XlsCellKind kind = XlsCellKind::Utf16;
    int span = 1; // columns, itself included

    static XlsExportHeaderCell Label(int row, int column, const QString& text)
    {
        XlsExportHeaderCell c;
        c.row = row;
        c.column = column;
        c.text = text;
        return c;
    }
    static XlsExportHeaderCell From(int row, int column, Source source, int span)
    {
        XlsExportHeaderCell c;
        c.row = row;
        c.column = column;
        c.source = source;
        c.span = span;
        return c;
    }
    static XlsExportHeaderCell Field(
        int row, int column, const QString& field, XlsValue value, XlsCellKind kind, int span)
    {
        XlsExportHeaderCell c = From(row, column, Source::ReplyField, span);
        c.field = field;
        c.value = value;
        c.kind = kind;
        return c;
    }
};

struct XlsExportDescription {
    QString sheetName;
    QString emptyText;
    QString recordsField;
    int titleRow = 3;
    QList<XlsExportColumn> columns;
    QList<XlsExportHeaderCell> headerCells;
    QList<int> rightAligned;

    int ColumnCount() const { return int(columns.size()); }
    bool IsRightAligned(int column) const { return rightAligned.contains(column); }
};
