#pragma once
// Exact decimal numbers for amounts, rates, limits and thresholds. Values are held as a
// 128-bit count of 10^-10 units, so every text the server or the user gives (up to ten
// decimals, up to 10^27 in size) is compared, added and printed exactly, never through
// a binary float. No Qt dependency.
#include <compare>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

class Decimal {
public:
    static constexpr int kScale = 10; // decimal places held exactly

    constexpr Decimal() = default; // zero
    static Decimal FromInt(long long value);

    // Strict reading of an amount the user or the server typed: leading and trailing
    // blanks trimmed, every ',' removed, then an optional sign, digits and at most one
    // point with digits on at least one side ("12", "-0.5", ".5", "5."). Anything else
    // (empty, letters, a second point or sign, a size beyond the range) is nullopt.
    // Digits past the tenth decimal are rounded half away from zero.
    static std::optional<Decimal> Parse(std::string_view text);

    // The loose reading of atof/atoi: leading blanks skipped, then the longest leading
    // number (sign, digits, one point, digits); no number gives 0. "12abc" is 12,
    // "abc" and "" are 0, "1,234" is 1 (callers that accept grouping remove ',' first).
    static Decimal Leading(std::string_view text);

    // Text with exactly `decimals` places (0..10), rounded half away from zero, '-' in
    // front when negative and not zero after rounding; `grouped` puts ',' every three
    // digits of the integer part ("1,234,567.80").
    std::string Format(int decimals, bool grouped = false) const;
    // Shortest exact text: no trailing zeros, no point for whole numbers ("0.5", "-12").
    std::string ToString() const;

    int Sign() const { return units_ > 0 ? 1 : units_ < 0 ? -1 : 0; }
    bool IsZero() const { return units_ == 0; }
    // Whole part, truncated toward zero (atoi's reading of a decimal text).
    long long ToInt64() const;
    // For the double arithmetic some formulas call for; comparisons never use it.
    double ToDouble() const;

    Decimal operator-() const { return FromUnits(-units_); }
    Decimal operator+(const Decimal& o) const { return FromUnits(units_ + o.units_); }
    Decimal operator-(const Decimal& o) const { return FromUnits(units_ - o.units_); }
    Decimal& operator+=(const Decimal& o) { units_ += o.units_; return *this; }
    Decimal& operator-=(const Decimal& o) { units_ -= o.units_; return *this; }
    Decimal Abs() const { return units_ < 0 ? -*this : *this; }
    // Product and quotient rounded half away from zero to `decimals` places (0..10);
    // nullopt when dividing by zero or when the result leaves the range.
    std::optional<Decimal> Multiply(const Decimal& o, int decimals = kScale) const;
    std::optional<Decimal> Divide(const Decimal& o, int decimals = kScale) const;
    // Rounded half away from zero to `decimals` places (0..10).
    Decimal Rounded(int decimals) const;

    friend bool operator==(const Decimal&, const Decimal&) = default;
    friend std::strong_ordering operator<=>(const Decimal& a, const Decimal& b) { return a.units_ <=> b.units_; }

private:
    static Decimal FromUnits(__int128 units)
    {
        Decimal d;
        d.units_ = units;
        return d;
    }
    __int128 units_ = 0;
};
