#pragma once
// MD5 message digest (RFC 1321). Passwords never travel in clear text: the client
// sends the digest of the typed text's GBK bytes as 32 upper-case hexadecimal digits.
#include <cstdint>
#include <string>
#include <string_view>

class Md5Context {
public:
    Md5Context() { Init(); }

    // Starts a new digest; returns the context for chaining.
    Md5Context& Init();
    // Appends bytes to the message.
    void Update(const void* data, std::uint32_t length);
    void Update(std::string_view bytes) { Update(bytes.data(), static_cast<std::uint32_t>(bytes.size())); }
    // Finalises (once after the last Update) and returns 32 lower-case hexadecimal digits.
    std::string HexDigest();

    // Upper-case hexadecimal MD5 of the bytes: the form every password field of a request carries.
    static std::string UpperHexOf(std::string_view bytes);

private:
    void Transform(const std::uint8_t block[64]);
    void Finalize();

    std::uint32_t state_[4] {};
    std::uint32_t count_[2] {}; // bit count, low word first
    std::uint8_t buffer_[64] {};
    std::uint8_t digest_[16] {};
    bool finalized_ = false;
};
