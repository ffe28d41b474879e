/*
 * Reads a customer id strictly as decimal text and refuses a number above the caller's limit
 * instead of cutting it down.
 */
#include "app/SessionCustId.h"

#include "app/CclaimdeskApp.h"

std::optional<std::uint64_t> CustIdWithin(std::string_view text, std::uint64_t max)
{
    constexpr std::string_view blanks = " \t\r\n\f\v";
    const std::size_t first = text.find_first_not_of(blanks);
    if (first == std::string_view::npos)
        return std::nullopt;
    text = text.substr(first, text.find_last_not_of(blanks) - first + 1);
    std::uint64_t value = 0;
    for (const char c : text) {
        if (c < '0' || c > '9')
            return std::nullopt;
        const auto digit = static_cast<std::uint64_t>(c - '0');
        // Testing digit > max first keeps max - digit from wrapping. With max 4294967295 and value
        // 429496729, digit 5 passes, but 6 lowers the bound to 429496728 and is refused.
        if (digit > max || value > (max - digit) / 10)
            return std::nullopt; // value * 10 + digit would pass `max` (or wrap)
        value = value * 10 + digit;
    }
    return value;
}

std::optional<std::uint64_t> SessionCustIdWithin(std::uint64_t max)
{
    const CclaimdeskApp* app = theAppPtr();
    if (!app)
        return std::nullopt;
    return CustIdWithin(app->Session().custid(), max);
}
