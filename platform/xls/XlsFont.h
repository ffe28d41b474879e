#pragma once
// A font of a workbook, as the BIFF8 font record holds it. Workbooks hand out one
// index per distinct font (XlsWorkbook::FontIndex).
#include <QString>
#include <cstdint>

struct XlsFont {
    // Bits of `options`.
    static constexpr std::uint16_t kItalic = 0x0002;
    static constexpr std::uint16_t kStrikeOut = 0x0008;

    QString name = QStringLiteral("Arial"); // 1 to 31 characters
    std::uint16_t height = 200; // twentieths of a point (200 = 10 pt)
    std::uint16_t weight = 400; // 100..1000; 400 normal, 700 bold
    std::uint16_t colourIndex = 0; // palette index; 0 is black
    std::uint16_t options = 0;
    std::uint16_t escapement = 0; // 0 none, 1 superscript, 2 subscript
    std::uint8_t underline = 0; // 0 none, 1 single, 2 double
    std::uint8_t family = 0;
    std::uint8_t charset = 0;

    bool operator==(const XlsFont&) const = default;
};
