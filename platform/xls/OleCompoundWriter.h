#pragma once
// Compound documents (OLE2 structured storage, the container of .xls files) made
// with libgsf, in memory.
#include <QByteArray>
#include <QString>
#include <array>
#include <cstdint>

class OleCompoundWriter {
public:
    using ClassId = std::array<std::uint8_t, 16>;
    // The class of an Excel 97-2003 workbook, {00020820-0000-0000-C000-000000000046},
    // in the byte order the root entry stores it.
    static constexpr ClassId kExcelClassId
        = { 0x20, 0x08, 0x02, 0x00, 0x00, 0x00, 0x00, 0x00, 0xC0, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x46 };

    // A compound document whose root holds one stream `name` with `data`. Empty,
    // with `error` set, when libgsf fails.
    static QByteArray SingleStreamFile(
        const QString& name, const QByteArray& data, const ClassId& rootClass, QString* error = nullptr);
};
