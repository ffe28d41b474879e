#pragma once
// How a cell is drawn: an extended format (XF) of a BIFF8 workbook. Workbooks hand
// out one index per distinct format (XlsWorkbook::FormatIndex); cells refer to it.
#include <cstdint>

enum class XlsHorizontal : std::uint8_t { General = 0, Left = 1, Centre = 2, Right = 3 };
enum class XlsVertical : std::uint8_t { Top = 0, Centre = 1, Bottom = 2 };
// Border line styles, numbered as the file stores them.
enum class XlsLine : std::uint8_t { None = 0, Thin = 1, Medium = 2, Dashed = 3, Dotted = 4, Thick = 5, Double = 6 };

struct XlsBorders {
    XlsLine left = XlsLine::None;
    XlsLine right = XlsLine::None;
    XlsLine top = XlsLine::None;
    XlsLine bottom = XlsLine::None;

    static XlsBorders All(XlsLine line) { return { line, line, line, line }; }
    bool operator==(const XlsBorders&) const = default;
};

struct XlsCellFormat {
    int font = 0; // an index from XlsWorkbook::FontIndex
    std::uint16_t numberFormat = 0; // built-in number format; 0 is "General"
    XlsHorizontal horizontal = XlsHorizontal::General;
    XlsVertical vertical = XlsVertical::Bottom;
    bool wrap = false;
    std::uint8_t rotation = 0;
    XlsBorders borders;
    std::uint8_t borderColour = 0; // palette index of all four lines; 0 is black
    std::uint8_t fillPattern = 0; // 0 no fill, 1 solid
    std::uint8_t patternColour = 64; // foreground; 64 is the system window text colour
    std::uint8_t patternBackground = 65; // 65 is the system window background

    // Copies with one thing changed, for building a format in one expression.
    XlsCellFormat WithFont(int index) const
    {
        XlsCellFormat f = *this;
        f.font = index;
        return f;
    }
    XlsCellFormat WithAlignment(XlsHorizontal h, XlsVertical v) const
    {
        XlsCellFormat f = *this;
        f.horizontal = h;
        f.vertical = v;
        return f;
    }
    XlsCellFormat WithBorders(XlsBorders b) const
    {
        XlsCellFormat f = *this;
        f.borders = b;
        return f;
    }
    XlsCellFormat WithWrap(bool on = true) const
    {
        XlsCellFormat f = *this;
        f.wrap = on;
        return f;
    }

    bool operator==(const XlsCellFormat&) const = default;
};
