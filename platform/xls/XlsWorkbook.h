#pragma once
// A BIFF8 workbook (.xls) built in memory: sheets of text cells, the fonts and cell
// formats they use, and the save that writes it as a compound document with one
// stream "Workbook". Not thread-safe; one owner builds and saves it.
#include "platform/xls/XlsCellFormat.h"
#include "platform/xls/XlsFont.h"
#include "platform/xls/XlsSheet.h"
#include <QString>
#include <memory>
#include <vector>

class XlsWorkbook {
public:
    static constexpr int kMaxSheetNameLength = 31;
    // Formats 0 to 15 are the workbook's built-in ones (15 is the default cell
    // format); FormatIndex hands out 16 and up.
    static constexpr int kDefaultFormat = 15;
    static constexpr int kFirstFormat = 16;
    static constexpr int kMaxFormats = 4000;
    static constexpr int kMaxFonts = 500;

    // A workbook with `sheetCount` (at least 1) empty sheets named "Sheet1", "Sheet2", ...
    explicit XlsWorkbook(int sheetCount = 1);

    int SheetCount() const { return int(sheets_.size()); }
    // Null for an index out of range.
    XlsSheet* Sheet(int index);
    const XlsSheet* Sheet(int index) const;

    // False (and the name unchanged) for an invalid name or one that another sheet
    // bears (compared without case).
    bool RenameSheet(int index, const QString& name);
    // 1 to 31 characters, none of : \ / ? * [ ], not starting or ending with '.
    static bool IsValidSheetName(const QString& name);
    // A valid sheet name made from any text: forbidden characters become "_",
    // apostrophes at either end are dropped, the rest is cut to 31 characters;
    // "Sheet1" for what is left empty.
    static QString SheetNameFrom(const QString& text);

    // The index of an equal font, added when there is none yet; -1 for a font with an
    // empty name or a name over 31 characters, or when the workbook holds too many.
    // Fonts 0 to 3 exist from the start (all four XlsFont{}); indexes skip 4, as
    // the file format does.
    int FontIndex(const XlsFont& font);
    // The index of an equal format, added when there is none yet; -1 for a format
    // whose font index is not the workbook's, or when the workbook holds too many.
    int FormatIndex(const XlsCellFormat& format);

    // Fonts in the order they are written (index i < 4 is font i, else font i + 1).
    const std::vector<XlsFont>& Fonts() const { return fonts_; }
    // Formats handed out by FormatIndex, from kFirstFormat on.
    const std::vector<XlsCellFormat>& Formats() const { return formats_; }
    bool IsFontIndex(int index) const;

    // Writes the workbook beside `path` and then renames it over `path`, so a failed
    // write leaves no partial file and an existing file as it was. False, with
    // `error` set, when the file cannot be written.
    bool Save(const QString& path, QString* error = nullptr) const;

private:
    std::vector<std::unique_ptr<XlsSheet>> sheets_;
    std::vector<XlsFont> fonts_;
    std::vector<XlsCellFormat> formats_;
};
