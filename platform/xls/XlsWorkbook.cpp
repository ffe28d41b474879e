/*
 * Holds the sheets, fonts and formats of a workbook and saves them as an .xls file. Fonts come
 * first, then formats that name a font index, then cells that name a format index; each distinct
 * font or format is stored once and found again by comparing all its fields. Save encodes the
 * whole workbook into one stream, wraps it in a compound document and writes that to disk.
 */
#include "platform/xls/XlsWorkbook.h"

#include "platform/xls/BiffWorkbookEncoder.h"
#include "platform/xls/OleCompoundWriter.h"
#include <QSaveFile>
#include <algorithm>

namespace {

bool IsForbiddenInSheetName(QChar c)
{
    return c == u':' || c == u'\\' || c == u'/' || c == u'?' || c == u'*' || c == u'[' || c == u']';
}

// Colour indexes of a format are 7-bit fields.
bool FitsColour(int index)
{
    return index >= 0 && index < 128;
}

} // namespace

// Starts with four equal default fonts at indexes 0 to 3, which the built-in style formats draw
// on, and with at least one sheet even for a count of zero or less.
XlsWorkbook::XlsWorkbook(int sheetCount)
    : fonts_(4, XlsFont {})
{
    for (int i = 0; i < std::max(sheetCount, 1); ++i)
        sheets_.push_back(std::make_unique<XlsSheet>(QStringLiteral("Sheet%1").arg(i + 1)));
}

XlsSheet* XlsWorkbook::Sheet(int index)
{
    return index >= 0 && index < SheetCount() ? sheets_[index].get() : nullptr;
}

const XlsSheet* XlsWorkbook::Sheet(int index) const
{
    return index >= 0 && index < SheetCount() ? sheets_[index].get() : nullptr;
}

bool XlsWorkbook::RenameSheet(int index, const QString& name)
{
    XlsSheet* sheet = Sheet(index);
    if (!sheet || !IsValidSheetName(name))
        return false;
    // Names must differ by more than case; the sheet itself is left out, so changing only the case
    // of its own name works.
    for (int i = 0; i < SheetCount(); ++i)
        if (i != index && sheets_[i]->Name().compare(name, Qt::CaseInsensitive) == 0)
            return false;
    sheet->name_ = name;
    return true;
}

bool XlsWorkbook::IsValidSheetName(const QString& name)
{
    if (name.isEmpty() || name.size() > kMaxSheetNameLength)
        return false;
    // front() and back() need a non-empty name, which the check above ensures.
    if (name.front() == u'\'' || name.back() == u'\'')
        return false;
    return std::none_of(name.begin(), name.end(), IsForbiddenInSheetName);
}

// Turns any text into a name that passes IsValidSheetName. It does not look at the other sheets,
// so RenameSheet can still refuse the result as a duplicate.
QString XlsWorkbook::SheetNameFrom(const QString& text)
{
    QString name = text;
    for (QChar& c : name)
        if (IsForbiddenInSheetName(c))
            c = u'_';
    while (!name.isEmpty() && name.front() == u'\'')
        name.remove(0, 1);
    while (!name.isEmpty() && name.back() == u'\'')
        name.chop(1);
    if (name.size() > kMaxSheetNameLength) {
        qsizetype keep = kMaxSheetNameLength;
        if (name.at(keep - 1).isHighSurrogate())
            --keep;
        name.truncate(keep);
        // The cut can leave an apostrophe at the end that was inside the name before.
        while (!name.isEmpty() && name.back() == u'\'')
            name.chop(1);
    }
    return name.isEmpty() ? QStringLiteral("Sheet1") : name;
}

int XlsWorkbook::FontIndex(const XlsFont& font)
{
    if (font.name.isEmpty() || font.name.size() > 31)
        return -1;
    // BIFF font numbering leaves out index 4, so the font at position 3 is index 3 and the one at
    // position 4 is index 5.
    const auto toIndex = [](std::size_t i) { return int(i < 4 ? i : i + 1); };
    const auto it = std::find(fonts_.begin(), fonts_.end(), font);
    if (it != fonts_.end())
        return toIndex(std::size_t(it - fonts_.begin()));
    if (int(fonts_.size()) >= kMaxFonts)
        return -1;
    fonts_.push_back(font);
    return toIndex(fonts_.size() - 1);
}

bool XlsWorkbook::IsFontIndex(int index) const
{
    // With six fonts the valid indexes are 0 to 3, 5 and 6: above the gap the limit is one higher,
    // so 6 < 7 passes and 7 does not.
    return index >= 0 && index != 4 && index < int(fonts_.size()) + (index > 4 ? 1 : 0);
}

int XlsWorkbook::FormatIndex(const XlsCellFormat& format)
{
    // Checked here because the encoder masks these fields: a colour of 128 would be written as 0.
    if (!IsFontIndex(format.font) || !FitsColour(format.borderColour) || !FitsColour(format.patternColour)
        || !FitsColour(format.patternBackground) || format.fillPattern > 18)
        return -1;
    const auto it = std::find(formats_.begin(), formats_.end(), format);
    if (it != formats_.end())
        return kFirstFormat + int(it - formats_.begin());
    if (kFirstFormat + int(formats_.size()) >= kMaxFormats)
        return -1;
    formats_.push_back(format);
    return kFirstFormat + int(formats_.size()) - 1;
}

bool XlsWorkbook::Save(const QString& path, QString* error) const
{
    QString why;
    const QByteArray file = OleCompoundWriter::SingleStreamFile(
        QStringLiteral("Workbook"), BiffWorkbookEncoder::Encode(*this), OleCompoundWriter::kExcelClassId, &why);
    // The encoder pads its stream, so the data is never empty and an empty file here means the
    // container failed.
    if (file.isEmpty()) {
        if (error)
            *error = why;
        return false;
    }
    // QSaveFile writes to a temporary file and replaces `path` only in commit(), so a failed save
    // leaves an existing file as it was.
    QSaveFile out(path);
    if (!out.open(QIODevice::WriteOnly) || out.write(file) != file.size() || !out.commit()) {
        if (error)
            *error = out.errorString();
        return false;
    }
    return true;
}
