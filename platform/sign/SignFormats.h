#pragma once
// The texts the signer hands out: certificate texts, signatures, the bytes that are
// signed. Internal to the signer.
#include "platform/sign/SignerConfig.h"

#include <openssl/evp.h>
#include <openssl/x509.h>

#include <string>
#include <string_view>

namespace signformats {
// Base64 of RFC 4648 without line breaks.
std::string Base64(std::string_view bytes);
// RFC 2253 text of a name, UTF-8 (characters beyond ASCII are not escaped).
std::string NameText(const X509_NAME* name);
// The certificate as the configured text.
std::string CertificateText(const X509* certificate, SignerConfig::CertificateText form);
// The digest of a hash name ("SHA-1", "SHA1", "SHA-256"); null when unknown.
const EVP_MD* DigestOf(std::string_view algorithm);
// The signature of `bytes` in the configured form (Base64); empty on any failure.
std::string Sign(
    std::string_view bytes, X509* certificate, EVP_PKEY* key, const EVP_MD* md, SignerConfig::Signature form);
// The bytes that are signed for a GBK text; empty with `ok` false when the text does
// not convert.
std::string SignedBytes(std::string_view gbkText, SignerConfig::SignedBytes form, bool& ok);
} // namespace signformats
