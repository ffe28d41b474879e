#pragma once
// Conversions between the wire's GBK (code page 936), UTF-8 (everything inside the
// client) and UTF-16. Every GBK text field of a request or reply passes through here.
#include <QString>
#include <optional>
#include <string>
#include <string_view>

// GBK bytes -> UTF-8. Undecodable bytes become U+FFFD; never throws.
std::string GbkToUtf8(std::string_view gbk);
// UTF-8 -> GBK bytes. Characters GBK cannot hold become '?'.
std::string Utf8ToGbk(std::string_view utf8);

// Strict forms: nullopt when any character has no form in the other encoding.
std::optional<std::string> GbkToUtf8Strict(std::string_view gbk);
std::optional<std::string> Utf8ToGbkStrict(std::string_view utf8);

// The same through QString, for the UI.
QString FromGbk(std::string_view gbk);
std::string ToGbk(const QString& text);

// The first at most maxBytes bytes of a GBK text, never splitting a double-byte character.
std::string GbkTruncate(std::string_view gbk, std::size_t maxBytes);
// Number of GBK bytes the text takes on the wire (length limits count these).
std::size_t GbkLength(const QString& text);

// UTF-16 -> UTF-8; empty in, empty out.
std::string WideToUtf8(const std::u16string& wide);
// System ANSI (GBK) bytes -> UTF-16, up to the first zero byte.
std::u16string AnsiToWide(std::string_view ansi);
