/*
 * Turns a protobuf reply and a layout description into a one-sheet workbook, finding the reply's
 * fields by name at run time. Build first checks that everything fits the sheet, then registers
 * the font and formats, writes the texts and finally formats the title row and the table. Field
 * values become text in FieldText and pass through Amount2 where two decimals are asked for. The
 * functions share no state, so a result depends only on the arguments.
 */
#include "ui/XlsExportBuilder.h"

#include "app/Decimal.h"
#include "platform/text/TextCodec.h"

#include <google/protobuf/descriptor.h>
#include <google/protobuf/message.h>

namespace gp = google::protobuf;

namespace {

constexpr int kMaxTitleRow = 100;

// Gives null unless the field is a repeated message field, because FieldSize and
// GetRepeatedMessage are fatal on a field of another shape.
const gp::FieldDescriptor* RecordsField(const XlsExportDescription& desc, const gp::Message& reply)
{
    const gp::FieldDescriptor* f = reply.GetDescriptor()->FindFieldByName(desc.recordsField.toStdString());
    return f && f->is_repeated() && f->cpp_type() == gp::FieldDescriptor::CPPTYPE_MESSAGE ? f : nullptr;
}

QString ValueOf(const gp::Message& message, const QString& field, XlsValue value)
{
    const QString text = XlsExportBuilder::FieldText(message, field);
    return value == XlsValue::Amount2 ? XlsExportBuilder::Amount2(text) : text;
}

} // namespace

int XlsExportBuilder::RecordCount(const XlsExportDescription& desc, const gp::Message& reply)
{
    const gp::FieldDescriptor* f = RecordsField(desc, reply);
    return f ? reply.GetReflection()->FieldSize(reply, f) : 0;
}

int XlsExportBuilder::MaxRecords(const XlsExportDescription& desc)
{
    // Row indexes start at 0, so with a title row of 3 the records may fill rows 4 to 65,535,
    // which is 65,532 records.
    return XlsSheet::kRowCount - 1 - desc.titleRow;
}

QString XlsExportBuilder::FieldText(const gp::Message& message, const QString& field)
{
    const gp::FieldDescriptor* f = message.GetDescriptor()->FindFieldByName(field.toStdString());
    // The getters below are for singular fields only; protobuf ends the program when one is called
    // on a repeated field.
    if (!f || f->is_repeated())
        return {};
    const gp::Reflection* r = message.GetReflection();
    switch (f->cpp_type()) {
    case gp::FieldDescriptor::CPPTYPE_STRING: {
        // The returned reference may point into scratch, so scratch has to live until the text is
        // converted.
        std::string scratch;
        const std::string& bytes = r->GetStringReference(message, f, &scratch);
        return FromGbk(bytes);
    }
    case gp::FieldDescriptor::CPPTYPE_INT32:
        return QString::number(r->GetInt32(message, f));
    case gp::FieldDescriptor::CPPTYPE_INT64:
        return QString::number(r->GetInt64(message, f));
    case gp::FieldDescriptor::CPPTYPE_UINT32:
        return QString::number(r->GetUInt32(message, f));
    case gp::FieldDescriptor::CPPTYPE_UINT64:
        return QString::number(r->GetUInt64(message, f));
    // Bool, enum, floating-point and message fields give an empty text.
    default:
        return {};
    }
}

QString XlsExportBuilder::Amount2(const QString& text)
{
    QString plain = text;
    // Grouping commas would end the leading number early: "1,234.5" becomes "1234.5" here and
    // "1234.50" after formatting.
    plain.remove(QLatin1Char(','));
    return QString::fromStdString(Decimal::Leading(plain.toStdString()).Format(2));
}

QString XlsExportBuilder::DateText(const QDate& date)
{
    return QStringLiteral("%1-%2-%3").arg(date.year()).arg(date.month()).arg(date.day());
}

XlsFont XlsExportBuilder::TitleFont()
{
    XlsFont f;
    f.weight = 900;
    return f;
}

XlsCellFormat XlsExportBuilder::HeaderFormat()
{
    return XlsCellFormat {}.WithAlignment(XlsHorizontal::Left, XlsVertical::Centre);
}

XlsCellFormat XlsExportBuilder::TableFormat(bool right)
{
    return XlsCellFormat {}
        .WithAlignment(right ? XlsHorizontal::Right : XlsHorizontal::Left, XlsVertical::Centre)
        .WithBorders(XlsBorders::All(XlsLine::Thin));
}

XlsCellFormat XlsExportBuilder::TitleFormat(int titleFont)
{
    XlsBorders b = XlsBorders::All(XlsLine::Thin);
    // The title keeps its left, top and right lines but is open towards the header rows.
    b.bottom = XlsLine::None;
    return XlsCellFormat {}.WithFont(titleFont).WithAlignment(XlsHorizontal::Centre, XlsVertical::Top).WithBorders(b);
}

std::unique_ptr<XlsWorkbook> XlsExportBuilder::Build(
    const XlsExportDescription& desc, const gp::Message& reply, const Context& context)
{
    const int n = desc.ColumnCount();
    const int t = desc.titleRow;
    // Row 0 belongs to the title, so the column titles start at row 1 at the earliest. Together
    // with the record limit below, this keeps inside the sheet the title and table cells that are
    // later used without a null test.
    if (n < 1 || n > XlsSheet::kColumnCount || t < 1 || t > kMaxTitleRow)
        return nullptr;
    const gp::FieldDescriptor* recordsField = RecordsField(desc, reply);
    // A missing or unsuitable records field counts as no records, and the workbook is still built
    // with its titles.
    const int records = recordsField ? reply.GetReflection()->FieldSize(reply, recordsField) : 0;
    if (records > MaxRecords(desc))
        return nullptr;

    auto book = std::make_unique<XlsWorkbook>(1);
    book->RenameSheet(0, XlsWorkbook::SheetNameFrom(desc.sheetName));
    XlsSheet* sheet = book->Sheet(0);

    // The font must be registered first, since the title format refers to it by its index in this
    // book.
    const int titleFont = book->FontIndex(TitleFont());
    const int header = book->FormatIndex(HeaderFormat());
    const int tableLeft = book->FormatIndex(TableFormat(false));
    const int tableRight = book->FormatIndex(TableFormat(true));
    const int title = book->FormatIndex(TitleFormat(titleFont));

    // Column titles and widths.
    for (int c = 0; c < n; ++c) {
        sheet->Cell(t, c)->SetText(desc.columns.at(c).title);
        sheet->SetColumnWidth(c, desc.columns.at(c).width);
    }

    // The title over all columns.
    XlsCell* titleCell = sheet->Cell(0, 0);
    titleCell->SetText(desc.sheetName);
    titleCell->SetMergedColumns(n);

    // Header rows: labels and values in the header format, except the export date.
    for (const XlsExportHeaderCell& h : desc.headerCells) {
        // Header cells may not touch the title or the column titles: with a title row of 3 only
        // rows 1 and 2 are accepted, with 1 none.
        if (h.row < 1 || h.row >= t)
            continue;
        XlsCell* cell = sheet->Cell(h.row, h.column);
        if (!cell)
            continue;
        QString text;
        switch (h.source) {
        case XlsExportHeaderCell::Source::Text:
            text = h.text;
            break;
        case XlsExportHeaderCell::Source::CustName:
            text = context.custName;
            break;
        case XlsExportHeaderCell::Source::CustNo:
            text = context.custNo;
            break;
        case XlsExportHeaderCell::Source::ReplyField:
            text = ValueOf(reply, h.field, h.value);
            break;
        case XlsExportHeaderCell::Source::ExportDate:
            text = DateText(context.today);
            break;
        }
        cell->SetText(text);
        if (h.span > 1)
            cell->SetMergedColumns(h.span);
        if (h.source != XlsExportHeaderCell::Source::ExportDate)
            cell->SetFormat(header);
    }

    // Records, in reply order.
    const gp::Reflection* reflection = reply.GetReflection();
    // When recordsField is null, records is 0, so the null descriptor is never used in this loop.
    for (int i = 0; i < records; ++i) {
        const gp::Message& record = reflection->GetRepeatedMessage(reply, recordsField, i);
        for (int c = 0; c < n; ++c) {
            const XlsExportColumn& col = desc.columns.at(c);
            // Record 0 lands right below the column titles, in row 4 for a title row of 3. A
            // compute function replaces the field lookup completely, so the column's value mode is
            // not applied to its result.
            sheet->Cell(t + 1 + i, c)
                ->SetText(col.compute ? col.compute(record) : ValueOf(record, col.field, col.value));
        }
    }

    // Formatting pass: the title row, then the table (titles and records) with borders.
    for (int c = 0; c < n; ++c)
        sheet->Cell(0, c)->SetFormat(title);
    // The upper bound is inclusive because row t holds the column titles: a title row of 3 with
    // two records formats rows 3, 4 and 5.
    for (int r = t; r <= t + records; ++r)
        for (int c = 0; c < n; ++c)
            sheet->Cell(r, c)->SetFormat(desc.IsRightAligned(c) ? tableRight : tableLeft);
    return book;
}
