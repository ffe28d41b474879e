/*
 * Maps setting texts to the signer's choices after trimming and lower-casing them; a misspelt
 * value silently falls back to the default.
 */
#include "platform/sign/SignerConfig.h"

#include <algorithm>
#include <cctype>

namespace {
std::string Lower(std::string_view text)
{
    std::string s(text);
    // Blanks around a hand-edited value do not change its meaning.
    const auto first = s.find_first_not_of(" \t");
    const auto last = s.find_last_not_of(" \t");
    // " DER\t" has first = 1 and last = 3, giving "DER". A blank text needs its own case, since
    // substr would throw for npos.
    s = first == std::string::npos ? std::string() : s.substr(first, last - first + 1);
    // Taken as unsigned char because tolower is undefined for negative values.
    std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return s;
}
} // namespace

SignerConfig::Backend SignerConfig::BackendFrom(std::string_view text)
{
    return Lower(text) == "pkcs12" ? Backend::Pkcs12 : Backend::Pkcs11;
}

SignerConfig::CertificateText SignerConfig::CertificateTextFrom(std::string_view text)
{
    return Lower(text) == "der" ? CertificateText::Base64Der : CertificateText::SubjectDn;
}

SignerConfig::Signature SignerConfig::SignatureFrom(std::string_view text)
{
    return Lower(text) == "pkcs1" ? Signature::Pkcs1 : Signature::CmsDetached;
}

SignerConfig::SignedBytes SignerConfig::SignedBytesFrom(std::string_view text)
{
    // The hyphen is required: "utf8" matches neither name and gives Gbk.
    const std::string s = Lower(text);
    if (s == "utf-16le")
        return SignedBytes::Utf16Le;
    if (s == "utf-8")
        return SignedBytes::Utf8;
    return SignedBytes::Gbk;
}
