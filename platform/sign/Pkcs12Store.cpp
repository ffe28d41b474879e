/*
 * Serves certificates and one private key from a PKCS#12 file that is read at most once per store.
 * Certificates and UnlockKey both go through Read, which checks the file's MAC, asks for a
 * passphrase if needed, and splits the contents into the key, its certificate and the rest.
 * Callers get copies of the certificates, while the key stays owned by the store.
 */
#include "platform/sign/Pkcs12Store.h"

#include <openssl/err.h>
#include <openssl/pkcs12.h>
#include <openssl/provider.h>

#include <cstdio>

namespace {
struct Pkcs12Free {
    void operator()(PKCS12* p) const { PKCS12_free(p); }
};

// Files made by older tools protect their contents with ciphers that OpenSSL 3 keeps in
// its legacy provider: loaded beside the default one while a file is read.
class LegacyCiphers {
public:
    LegacyCiphers()
        : provider_(OSSL_PROVIDER_try_load(nullptr, "legacy", 1))
    {
        ERR_clear_error();
    }
    ~LegacyCiphers()
    {
        if (provider_)
            OSSL_PROVIDER_unload(provider_);
    }
    // A copy would unload the same provider twice.
    LegacyCiphers(const LegacyCiphers&) = delete;
    LegacyCiphers& operator=(const LegacyCiphers&) = delete;

private:
    OSSL_PROVIDER* provider_;
};
} // namespace

Pkcs12Store::Pkcs12Store(std::string path, PinPrompt prompt)
    : path_(std::move(path))
    , prompt_(std::move(prompt))
{
}

Pkcs12Store::~Pkcs12Store() = default;

bool Pkcs12Store::Open()
{
    // Configured is enough: the file may sit on a stick that is plugged in later.
    return !path_.empty();
}

bool Pkcs12Store::Read()
{
    // Later calls answer from what the first one stored; after a failure nothing is stored, so
    // they give false.
    if (read_)
        return keyCertificate_ || !others_.empty();
    // Set before any work, so a missing file or a wrong passphrase is final for this store and the
    // customer is not asked again. A new attempt needs a new store.
    read_ = true;
    if (path_.empty())
        return false;
    // Stays in scope up to the end of the parse, since decrypting the contents may need these
    // ciphers.
    const LegacyCiphers legacy;
    std::unique_ptr<PKCS12, Pkcs12Free> p12;
    if (FILE* f = std::fopen(path_.c_str(), "rb")) {
        p12.reset(d2i_PKCS12_fp(f, nullptr));
        std::fclose(f);
    }
    if (!p12) {
        ERR_clear_error();
        return false;
    }
    // A file without a passphrase opens as it is; otherwise the passphrase is asked once.
    std::string pass;
    bool havePass = false;
    if (PKCS12_mac_present(p12.get())) {
        // An empty passphrase and no passphrase at all derive different keys in PKCS#12, so both
        // are tried before asking. havePass records which one matched, to give the parse "" or
        // null accordingly.
        if (PKCS12_verify_mac(p12.get(), "", 0)) {
            havePass = true;
        } else if (PKCS12_verify_mac(p12.get(), nullptr, 0)) {
            havePass = false;
        } else {
            std::optional<std::string> answer;
            if (prompt_) {
                const auto slash = path_.find_last_of('/');
                answer = prompt_(
                    { PinRequest::Kind::FilePassphrase, slash == std::string::npos ? path_ : path_.substr(slash + 1) });
            }
            if (!answer) {
                ERR_clear_error();
                return false;
            }
            pass = std::move(*answer);
            havePass = true;
            if (!PKCS12_verify_mac(p12.get(), pass.c_str(), static_cast<int>(pass.size()))) {
                WipeSecret(pass);
                ERR_clear_error();
                return false;
            }
        }
    }
    EVP_PKEY* key = nullptr;
    X509* cert = nullptr;
    STACK_OF(X509)* chain = nullptr;
    // Returns the certificate that matches the key in `cert` and the remaining ones in `chain`,
    // which may stay null.
    const int ok = PKCS12_parse(p12.get(), havePass ? pass.c_str() : nullptr, &key, &cert, &chain);
    WipeSecret(pass);
    if (!ok) {
        ERR_clear_error();
        return false;
    }
    key_.reset(key);
    keyCertificate_.reset(cert);
    for (int i = 0; chain && i < sk_X509_num(chain); ++i)
        others_.emplace_back(sk_X509_value(chain, i));
    // Frees only the stack itself; sk_X509_pop_free would also free the certificates that others_
    // now holds.
    sk_X509_free(chain); // the certificates now belong to others_
    ERR_clear_error();
    return keyCertificate_ || !others_.empty();
}

std::vector<CertificateStore::Entry> Pkcs12Store::Certificates()
{
    std::vector<Entry> out;
    if (!Read())
        return out;
    if (keyCertificate_) {
        Entry e;
        e.certificate.reset(X509_dup(keyCertificate_.get()));
        // Only this entry can be a candidate; those from others_ keep the default false, because
        // the store has no key for them.
        e.signerCandidate = key_ != nullptr;
        if (e.certificate)
            out.push_back(std::move(e));
    }
    for (const X509Ptr& c : others_) {
        Entry e;
        e.certificate.reset(X509_dup(c.get()));
        if (e.certificate)
            out.push_back(std::move(e));
    }
    return out;
}

EVP_PKEY* Pkcs12Store::UnlockKey(const X509* certificate)
{
    if (!Read() || !key_ || !keyCertificate_ || !certificate)
        return nullptr;
    // Compares contents, not pointers, so a copy handed out by Certificates matches. The returned
    // key is valid only while the store lives.
    return X509_cmp(keyCertificate_.get(), certificate) == 0 ? key_.get() : nullptr;
}
