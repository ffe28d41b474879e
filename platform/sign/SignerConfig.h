#pragma once
// What the certificate signer uses and produces: the back-end that holds the customer's
// certificate and key, and the open forms of its outputs. Every choice has a default
// (the first one listed), used for empty or unknown setting texts.
#include <string>
#include <string_view>

struct SignerConfig {
    enum class Backend {
        Pkcs11, // a PKCS#11 module (the USB key's driver library)
        Pkcs12, // a PKCS#12 file (.p12 / .pfx)
    };
    enum class CertificateText {
        SubjectDn, // the subject's distinguished name, RFC 2253, UTF-8
        Base64Der, // the whole certificate, DER in Base64
    };
    enum class Signature {
        CmsDetached, // DER CMS SignedData without the content, signer certificate included, Base64
        Pkcs1, // the bare signature of the key (PKCS#1 v1.5 for RSA keys), Base64
    };
    enum class SignedBytes {
        Gbk, // the text's GBK bytes, exactly the bytes that travel as the signed text
        Utf16Le,
        Utf8,
    };

    Backend backend = Backend::Pkcs11;
    std::string pkcs11Module; // path of the module library; empty: not configured
    std::string pkcs12File; // path of the file; empty: not configured
    CertificateText certificateText = CertificateText::SubjectDn;
    Signature signature = Signature::CmsDetached;
    SignedBytes signedBytes = SignedBytes::Gbk;

    // Setting texts, case-insensitive: "pkcs11" | "pkcs12"; "dn" | "der";
    // "cms" | "pkcs1"; "gbk" | "utf-16le" | "utf-8". Anything else gives the default.
    static Backend BackendFrom(std::string_view text);
    static CertificateText CertificateTextFrom(std::string_view text);
    static Signature SignatureFrom(std::string_view text);
    static SignedBytes SignedBytesFrom(std::string_view text);
};
