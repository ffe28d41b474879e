#pragma once
// Lays a workbook out as the records of a BIFF8 "Workbook" stream: the globals
// (fonts, formats, sheet list, shared strings), then one substream per sheet.
#include <QByteArray>

class XlsWorkbook;

class BiffWorkbookEncoder {
public:
    // Streams shorter than this would go to the compound document's small-block
    // area, which some readers handle badly; the stream is padded with zeros.
    static constexpr int kMinStreamSize = 4096;

    static QByteArray Encode(const XlsWorkbook& workbook);
};
