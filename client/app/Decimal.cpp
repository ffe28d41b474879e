/*
 * Reads, prints, rounds, multiplies and divides decimal numbers held as whole counts of 10^-10,
 * using 128-bit integers. Parse and Leading both go through ReadNumber and differ in what they
 * tolerate around the number. Arithmetic and output take the magnitude first, work unsigned, and
 * put the sign back at the end, so that rounding half up on the magnitude means half away from
 * zero on the value. Every number of places passes through ClampDecimals before RoundMagnitude
 * uses it as a power of ten.
 */
#include "app/Decimal.h"

#include <algorithm>
#include <cctype>

namespace {

using int128 = __int128;
using uint128 = unsigned __int128;

constexpr uint128 Pow10(int n)
{
    uint128 p = 1;
    for (int i = 0; i < n; ++i)
        p *= 10;
    return p;
}

// Units in 1.0: multiplying by it scales a whole number, and dividing by it splits a value into
// whole part and fraction.
constexpr uint128 kOne = Pow10(Decimal::kScale);
// Integer parts beyond 27 digits are refused, which keeps every sum far inside 128 bits.
constexpr int kMaxIntegerDigits = 27;

bool IsBlank(char c)
{
    return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\f' || c == '\v';
}

// Reads [sign] digits [. digits] from the start of `s`. Returns the number of characters
// used (0 when there is no digit), and the value in units.
std::size_t ReadNumber(std::string_view s, int128& units, bool& overflow)
{
    std::size_t i = 0;
    bool negative = false;
    // A sign alone is not yet a number: without a digit after it the function still returns 0.
    if (i < s.size() && (s[i] == '+' || s[i] == '-'))
        negative = s[i++] == '-';
    uint128 whole = 0;
    int wholeDigits = 0, fracDigits = 0;
    uint128 frac = 0;
    bool roundUp = false;
    bool any = false;
    overflow = false;
    // The cast matters because std::isdigit is undefined for negative char values, which bytes
    // above 127 can be.
    while (i < s.size() && std::isdigit(static_cast<unsigned char>(s[i]))) {
        any = true;
        // Leading zeros do not count towards the 27 digits, so "007" has one. Past the limit the
        // digits are still consumed but no longer added, and the caller must test overflow before
        // using units.
        if (whole != 0 || s[i] != '0')
            ++wholeDigits;
        if (wholeDigits > kMaxIntegerDigits)
            overflow = true;
        else
            whole = whole * 10 + static_cast<unsigned>(s[i] - '0');
        ++i;
    }
    std::size_t beforePoint = i;
    if (i < s.size() && s[i] == '.') {
        ++i;
        bool fracAny = false;
        while (i < s.size() && std::isdigit(static_cast<unsigned char>(s[i]))) {
            fracAny = true;
            const unsigned digit = static_cast<unsigned>(s[i] - '0');
            if (fracDigits < Decimal::kScale) {
                frac = frac * 10 + digit;
                ++fracDigits;
            } else if (fracDigits == Decimal::kScale) {
                // Only the eleventh decimal decides the rounding; later ones are skipped but still
                // count as used characters.
                roundUp = digit >= 5;
                ++fracDigits;
            }
            ++i;
        }
        if (!any && !fracAny)
            return 0; // "." or "-." is no number
        any = true;
    } else {
        i = beforePoint;
    }
    if (!any)
        return 0;
    const int used = std::min(fracDigits, Decimal::kScale);
    // Pads a short fraction to ten places: "1.5" gives frac 5 and used 1, so 10^10 + 5 * 10^9
    // units. A round-up carries into the whole part by itself, as 0.99999999999 becomes exactly
    // 10^10 units.
    uint128 magnitude = whole * kOne + frac * Pow10(Decimal::kScale - used) + (roundUp ? 1 : 0);
    units = negative ? -static_cast<int128>(magnitude) : static_cast<int128>(magnitude);
    return i;
}

std::string Digits(uint128 v)
{
    // The loop below would give an empty text for zero, and Format needs at least one digit.
    if (v == 0)
        return "0";
    std::string out;
    while (v > 0) {
        out.push_back(static_cast<char>('0' + static_cast<int>(v % 10)));
        v /= 10;
    }
    std::reverse(out.begin(), out.end());
    return out;
}

std::string DecimalGroup(const std::string& digits)
{
    std::string out;
    const std::size_t n = digits.size();
    for (std::size_t i = 0; i < n; ++i) {
        // A comma goes where a multiple of three digits remains: "1234567" gets one with 6 left
        // and one with 3 left. The test on i keeps "123456" from starting with a comma.
        if (i > 0 && (n - i) % 3 == 0)
            out.push_back(',');
        out.push_back(digits[i]);
    }
    return out;
}

// Rounds a magnitude in units to a multiple of 10^(kScale - decimals), half away from zero.
uint128 RoundMagnitude(uint128 magnitude, int decimals)
{
    // With 2 decimals the step is 10^8: 1.005 is 10050000000 units, the rest is exactly half a
    // step, and the result is 1.01. With 10 decimals the step is 1 and nothing changes.
    const uint128 step = Pow10(Decimal::kScale - decimals);
    const uint128 rest = magnitude % step;
    magnitude -= rest;
    if (rest * 2 >= step)
        magnitude += step;
    return magnitude;
}

uint128 Magnitude(int128 v)
{
    return v < 0 ? static_cast<uint128>(-v) : static_cast<uint128>(v);
}

int ClampDecimals(int decimals)
{
    return std::clamp(decimals, 0, Decimal::kScale);
}

} // namespace

Decimal Decimal::FromInt(long long value)
{
    return FromUnits(static_cast<int128>(value) * static_cast<int128>(kOne));
}

std::optional<Decimal> Decimal::Parse(std::string_view text)
{
    std::string cleaned;
    cleaned.reserve(text.size());
    for (char c : text) {
        if (c != ',')
            cleaned.push_back(c);
    }
    std::string_view s = cleaned;
    while (!s.empty() && IsBlank(s.front()))
        s.remove_prefix(1);
    while (!s.empty() && IsBlank(s.back()))
        s.remove_suffix(1);
    int128 units = 0;
    bool overflow = false;
    const std::size_t used = ReadNumber(s, units, overflow);
    // Unread characters mean the text was not purely a number, so "12abc" is refused here while
    // Leading accepts its 12.
    if (used == 0 || used != s.size() || overflow)
        return std::nullopt;
    return FromUnits(units);
}

Decimal Decimal::Leading(std::string_view text)
{
    while (!text.empty() && IsBlank(text.front()))
        text.remove_prefix(1);
    int128 units = 0;
    bool overflow = false;
    if (ReadNumber(text, units, overflow) == 0 || overflow)
        return {};
    return FromUnits(units);
}

std::string Decimal::Format(int decimals, bool grouped) const
{
    decimals = ClampDecimals(decimals);
    // Rounding comes before the split so that a carry reaches the whole part: 9.999 with 2 places
    // prints "10.00".
    const uint128 magnitude = RoundMagnitude(Magnitude(units_), decimals);
    std::string whole = Digits(magnitude / kOne);
    if (grouped)
        whole = DecimalGroup(whole);
    std::string out;
    // Tests the rounded magnitude too, so -0.004 with 2 places prints "0.00" without a minus.
    if (units_ < 0 && magnitude != 0)
        out.push_back('-');
    out += whole;
    if (decimals > 0) {
        std::string frac = Digits(magnitude % kOne);
        // Restores the zeros lost in the conversion: the fraction of 1.05 is 500000000 units, nine
        // digits, and must read "0500000000" before it is cut.
        frac.insert(0, static_cast<std::size_t>(kScale) - frac.size(), '0');
        out.push_back('.');
        out += frac.substr(0, static_cast<std::size_t>(decimals));
    }
    return out;
}

std::string Decimal::ToString() const
{
    std::string s = Format(kScale);
    const std::size_t point = s.find('.');
    std::size_t end = s.size();
    while (end > point + 1 && s[end - 1] == '0')
        --end;
    // All decimals were zeros, so the point goes as well.
    if (end == point + 1)
        end = point;
    return s.substr(0, end);
}

long long Decimal::ToInt64() const
{
    return static_cast<long long>(units_ / static_cast<int128>(kOne));
}

double Decimal::ToDouble() const
{
    // Quotient and remainder both take the sign of units_, so the two parts add up correctly for
    // negatives: -1.5 is -1 plus -0.5.
    const int128 whole = units_ / static_cast<int128>(kOne);
    const int128 frac = units_ % static_cast<int128>(kOne);
    return static_cast<double>(whole) + static_cast<double>(frac) / static_cast<double>(kOne);
}

Decimal Decimal::Rounded(int decimals) const
{
    const uint128 m = RoundMagnitude(Magnitude(units_), ClampDecimals(decimals));
    return FromUnits(units_ < 0 ? -static_cast<int128>(m) : static_cast<int128>(m));
}

std::optional<Decimal> Decimal::Multiply(const Decimal& o, int decimals) const
{
    // (a / 10^s) * (b / 10^s) = (a * b / 10^s) / 10^s, done on magnitudes split so that
    // no intermediate leaves 128 bits: a * b = (ah * 10^s + al) * b.
    const uint128 a = Magnitude(units_), b = Magnitude(o.units_);
    const uint128 ah = a / kOne, al = a % kOne;
    const uint128 limit = Pow10(kMaxIntegerDigits + kScale);
    // Checks by division before multiplying, so the product itself cannot overflow; ah is tested
    // first because it is the divisor.
    if (ah != 0 && b > limit / ah)
        return std::nullopt;
    const uint128 high = ah * b; // already in units
    // al * b / 10^s with rounding: al < 10^10 and b < 10^37, so split b too.
    const uint128 bh = b / kOne, bl = b % kOne;
    // For 1.5 * 2.5, high is 2.5 in units and low is 0.5 * 2 + 0.5 * 0.5 = 1.25, together 3.75.
    const uint128 low = al * bh + (al * bl) / kOne;
    const uint128 lowRest = (al * bl) % kOne;
    uint128 m = high + low;
    if (m > limit)
        return std::nullopt;
    if (lowRest * 2 >= kOne)
        m += 1;
    const bool negative = (units_ < 0) != (o.units_ < 0);
    Decimal r = FromUnits(negative ? -static_cast<int128>(m) : static_cast<int128>(m));
    return r.Rounded(decimals);
}

std::optional<Decimal> Decimal::Divide(const Decimal& o, int decimals) const
{
    if (o.units_ == 0)
        return std::nullopt;
    // q = a * 10^s / b, by long division one decimal digit at a time to stay in range.
    const uint128 a = Magnitude(units_), b = Magnitude(o.units_);
    // The scale cancels out, so q is the plain whole quotient; hence the limit below has no kScale
    // in it.
    uint128 q = a / b;
    uint128 r = a % b;
    const uint128 limit = Pow10(kMaxIntegerDigits);
    if (q > limit)
        return std::nullopt;
    // As r stays below b, each pass appends one digit from 0 to 9. For 2 / 3 every pass gives 6,
    // and the remainder left over rounds the last place up to 0.6666666667.
    for (int i = 0; i < kScale; ++i) {
        r *= 10;
        q = q * 10 + r / b;
        r %= b;
    }
    if (r * 2 >= b)
        q += 1;
    const bool negative = (units_ < 0) != (o.units_ < 0);
    Decimal d = FromUnits(negative ? -static_cast<int128>(q) : static_cast<int128>(q));
    return d.Rounded(decimals);
}
