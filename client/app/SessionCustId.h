#pragma once
// The session's customer id as a request's numeric CUSTID field carries it. The login
// reply keeps the id as text, and the fields are 32 or 64 bits wide: an id cut down to a
// narrower field names another customer, so a request whose field cannot hold the id is
// not sent at all (the caller sends nothing when it gets nothing here).
#include <concepts>
#include <cstdint>
#include <limits>
#include <optional>
#include <string_view>

// The whole number in `text` (decimal digits, blanks around them allowed) when it is at
// most `max`; nothing for an empty text, a sign, any other character or a larger number.
std::optional<std::uint64_t> CustIdWithin(std::string_view text, std::uint64_t max);

// The session's CUSTID read by CustIdWithin; nothing when there is no application object.
std::optional<std::uint64_t> SessionCustIdWithin(std::uint64_t max);

// The session's CUSTID for a field of type T (std::uint32_t or std::uint64_t; std::int32_t
// for the sint32 fields, which hold no negative id), or nothing when there is no session,
// the id is not a number or T cannot hold it.
template <std::integral T> std::optional<T> SessionCustIdAs()
{
    const auto id = SessionCustIdWithin(static_cast<std::uint64_t>(std::numeric_limits<T>::max()));
    if (!id)
        return std::nullopt;
    return static_cast<T>(*id);
}
