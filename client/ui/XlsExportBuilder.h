#pragma once
// Builds the workbook of a list export from a view's description and its reply: one sheet
// named after the list, the title row, the header rows, the column titles, one row per
// record in reply order, and the four cell formats (header, table left, table right,
// title). No widgets: CListExport asks where to save and reports; this only builds.
#include <QDate>
#include <QString>
#include <memory>

#include "platform/xls/XlsWorkbook.h"
#include "ui/XlsExportDescription.h"

namespace google::protobuf {
class Message;
}

class XlsExportBuilder {
public:
    // What the header cells take from outside the reply.
    struct Context {
        QString custName;
        QString custNo;
        QDate today;
    };

    // The records of `reply` in the description's records field (0 when there is none).
    static int RecordCount(const XlsExportDescription& desc, const google::protobuf::Message& reply);
    // The most records one sheet holds below the column titles: rows T+1 .. 65,535.
    static int MaxRecords(const XlsExportDescription& desc);

    // The workbook; null when the description cannot be laid out (no columns, more than
    // a sheet's columns, a title row outside 1..100) or the reply has more records than
    // MaxRecords.
    static std::unique_ptr<XlsWorkbook> Build(
        const XlsExportDescription& desc, const google::protobuf::Message& reply, const Context& context);

    // The text of `field` of `message` (a GBK bytes field read as text, a number as its
    // decimal text); empty when there is no such field.
    static QString FieldText(const google::protobuf::Message& message, const QString& field);
    // "%0.2f" of a decimal text: "," removed, the leading number read as atof would
    // ("" and "abc" give 0.00), rounded half away from zero.
    static QString Amount2(const QString& text);
    // "%d-%d-%d": 2019-1-4, no leading zeros.
    static QString DateText(const QDate& date);

    // Title cell font and the four cell formats, as the workbook gets them.
    static XlsFont TitleFont();
    static XlsCellFormat HeaderFormat();
    static XlsCellFormat TableFormat(bool right);
    static XlsCellFormat TitleFormat(int titleFont);
};
