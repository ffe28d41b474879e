/*
 * Produces the signer's outputs with OpenSSL: certificate texts, Base64 signatures and the byte
 * sequence to be signed for a GBK text. Sign picks between a detached CMS structure and a bare
 * signature, and both pass through Base64 at the end. The functions keep no state; OpenSSL objects
 * sit in owning pointers so that early returns release them, and failures come back as empty
 * strings.
 */
#include "platform/sign/SignFormats.h"

#include "platform/text/TextCodec.h"

#include <openssl/bio.h>
#include <openssl/cms.h>
#include <openssl/err.h>

#include <memory>
#include <vector>

namespace {
struct BioFree {
    void operator()(BIO* b) const { BIO_free(b); }
};
struct CmsFree {
    void operator()(CMS_ContentInfo* c) const { CMS_ContentInfo_free(c); }
};
struct MdCtxFree {
    void operator()(EVP_MD_CTX* c) const { EVP_MD_CTX_free(c); }
};
using BioPtr = std::unique_ptr<BIO, BioFree>;

std::string BioText(BIO* bio)
{
    char* data = nullptr;
    // `data` points into the BIO's own buffer, so the bytes are copied out before the BIO is
    // freed.
    const long n = BIO_get_mem_data(bio, &data);
    return n > 0 && data ? std::string(data, static_cast<std::size_t>(n)) : std::string();
}

std::string CmsDetached(std::string_view bytes, X509* certificate, EVP_PKEY* key, const EVP_MD* md)
{
    // CMS_PARTIAL leaves the structure open so that a signer with a chosen digest can be added
    // before CMS_final completes it. CMS_BINARY keeps the bytes as given; otherwise line ends
    // would be converted to CRLF and the signature would cover different bytes.
    const unsigned flags = CMS_DETACHED | CMS_BINARY | CMS_PARTIAL | CMS_NOSMIMECAP;
    std::unique_ptr<CMS_ContentInfo, CmsFree> cms(CMS_sign(nullptr, nullptr, nullptr, nullptr, flags));
    if (!cms || !CMS_add1_signer(cms.get(), certificate, key, md, flags & ~CMS_PARTIAL))
        return {};
    BioPtr data(BIO_new_mem_buf(bytes.data(), static_cast<int>(bytes.size())));
    // The structure is detached, so the content is supplied here for its digest but is not stored
    // in the output.
    if (!data || !CMS_final(cms.get(), data.get(), nullptr, flags & ~CMS_PARTIAL))
        return {};
    BioPtr out(BIO_new(BIO_s_mem()));
    if (!out || !i2d_CMS_bio(out.get(), cms.get()))
        return {};
    return signformats::Base64(BioText(out.get()));
}

std::string RawSignature(std::string_view bytes, EVP_PKEY* key, const EVP_MD* md)
{
    std::unique_ptr<EVP_MD_CTX, MdCtxFree> ctx(EVP_MD_CTX_new());
    if (!ctx || EVP_DigestSignInit(ctx.get(), nullptr, md, nullptr, key) != 1)
        return {};
    std::size_t len = 0;
    const auto* p = reinterpret_cast<const unsigned char*>(bytes.data());
    // The call without a buffer gives only the largest possible size. The second call sets `len`
    // to the real length, which can be smaller for ECDSA keys, so the result is cut by `len` and
    // not by sig.size().
    if (EVP_DigestSign(ctx.get(), nullptr, &len, p, bytes.size()) != 1 || len == 0)
        return {};
    std::vector<unsigned char> sig(len);
    if (EVP_DigestSign(ctx.get(), sig.data(), &len, p, bytes.size()) != 1)
        return {};
    return signformats::Base64(std::string_view(reinterpret_cast<const char*>(sig.data()), len));
}
} // namespace

namespace signformats {

std::string Base64(std::string_view bytes)
{
    if (bytes.empty())
        return {};
    // Four characters for each started group of three bytes, plus one for the zero that
    // EVP_EncodeBlock appends. Five bytes give 4 * 2 + 1 = 9, and the resize to the returned 8
    // drops the zero.
    std::string out(4 * ((bytes.size() + 2) / 3) + 1, '\0');
    const int n = EVP_EncodeBlock(reinterpret_cast<unsigned char*>(out.data()),
        reinterpret_cast<const unsigned char*>(bytes.data()), static_cast<int>(bytes.size()));
    out.resize(n > 0 ? static_cast<std::size_t>(n) : 0);
    return out;
}

std::string NameText(const X509_NAME* name)
{
    BioPtr bio(BIO_new(BIO_s_mem()));
    if (!bio || !name)
        return {};
    // The RFC 2253 flags convert the name to UTF-8 but also escape bytes above 127; clearing that
    // one flag keeps non-ASCII names readable.
    X509_NAME_print_ex(bio.get(), name, 0, XN_FLAG_RFC2253 & ~ASN1_STRFLGS_ESC_MSB);
    return BioText(bio.get());
}

std::string CertificateText(const X509* certificate, SignerConfig::CertificateText form)
{
    if (!certificate)
        return {};
    if (form == SignerConfig::CertificateText::SubjectDn)
        return NameText(X509_get_subject_name(certificate));
    unsigned char* der = nullptr;
    // With a null pointer passed in, i2d_X509 allocates the buffer itself, hence the OPENSSL_free
    // below.
    const int n = i2d_X509(certificate, &der);
    if (n <= 0)
        return {};
    std::string text = Base64(std::string_view(reinterpret_cast<const char*>(der), static_cast<std::size_t>(n)));
    OPENSSL_free(der);
    return text;
}

const EVP_MD* DigestOf(std::string_view algorithm)
{
    // The match is exact and case-sensitive: "sha-256" gives null, for which Sign returns an empty
    // text.
    if (algorithm == "SHA-1" || algorithm == "SHA1")
        return EVP_sha1();
    if (algorithm == "SHA-256" || algorithm == "SHA256")
        return EVP_sha256();
    return nullptr;
}

std::string Sign(
    std::string_view bytes, X509* certificate, EVP_PKEY* key, const EVP_MD* md, SignerConfig::Signature form)
{
    if (!certificate || !key || !md)
        return {};
    std::string text = form == SignerConfig::Signature::CmsDetached ? CmsDetached(bytes, certificate, key, md)
                                                                    : RawSignature(bytes, key, md);
    // OpenSSL's error queue belongs to the thread; leftovers from a failure here could be taken
    // for errors of a later, unrelated call.
    ERR_clear_error();
    return text;
}

std::string SignedBytes(std::string_view gbkText, SignerConfig::SignedBytes form, bool& ok)
{
    ok = true;
    // GBK bytes pass through unchanged and unchecked, so `ok` stays true even for malformed text;
    // only the other forms convert.
    if (form == SignerConfig::SignedBytes::Gbk)
        return std::string(gbkText);
    const std::optional<std::string> utf8 = GbkToUtf8Strict(gbkText);
    if (!utf8) {
        ok = false;
        return {};
    }
    if (form == SignerConfig::SignedBytes::Utf8)
        return *utf8;
    const std::u16string wide = QString::fromStdString(*utf8).toStdU16String();
    std::string out;
    out.reserve(wide.size() * 2);
    // Writes the low byte first whatever the machine's byte order, with no byte order mark. U+4E2D
    // becomes 2D 4E; a character beyond U+FFFF takes two units, four bytes.
    for (char16_t c : wide) {
        out.push_back(static_cast<char>(c & 0xff));
        out.push_back(static_cast<char>((c >> 8) & 0xff));
    }
    return out;
}

} // namespace signformats
