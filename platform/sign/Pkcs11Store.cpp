#include "platform/sign/Pkcs11Store.h"

#include <openssl/crypto.h>
#include <openssl/err.h>
#include <openssl/x509v3.h>

void WipeSecret(std::string& secret)
{
    if (!secret.empty())
        OPENSSL_cleanse(secret.data(), secret.size());
    secret.clear();
}

Pkcs11Store::Pkcs11Store(std::string module, PinPrompt prompt)
    : module_(std::move(module))
    , prompt_(std::move(prompt))
{
}

Pkcs11Store::~Pkcs11Store()
{
    // The key object refers to the module: it goes first. The token is logged out so
    // that the next operation asks for the PIN again (the login belongs to the process).
    key_.reset();
    if (loggedIn_)
        PKCS11_logout(loggedIn_);
    loggedIn_ = nullptr;
    ReleaseSlots();
    if (ctx_) {
        if (loaded_)
            PKCS11_CTX_unload(ctx_);
        PKCS11_CTX_free(ctx_);
    }
    ERR_clear_error();
}

void Pkcs11Store::ReleaseSlots()
{
    if (slots_)
        PKCS11_release_all_slots(ctx_, slots_, slotCount_);
    slots_ = nullptr;
    slotCount_ = 0;
}

bool Pkcs11Store::Open()
{
    if (loaded_)
        return true;
    if (module_.empty())
        return false;
    if (!ctx_)
        ctx_ = PKCS11_CTX_new();
    if (!ctx_)
        return false;
    loaded_ = PKCS11_CTX_load(ctx_, module_.c_str()) == 0;
    ERR_clear_error();
    return loaded_;
}

namespace {

// The certificates on the initialised token of `slot`; false for an empty slot, a token
// not initialised or a failed enumeration.
bool TokenCertificates(PKCS11_SLOT& slot, PKCS11_CERT*& certs, unsigned int& count)
{
    const PKCS11_TOKEN* token = slot.token;
    if (!token || !token->initialized)
        return false;
    return PKCS11_enumerate_certs(slot.token, &certs, &count) == 0;
}

} // namespace

std::vector<CertificateStore::Entry> Pkcs11Store::Certificates()
{
    std::vector<Entry> out;
    if (!loaded_)
        return out;
    // Slots are read again each time, so a key plugged in since is found.
    ReleaseSlots();
    if (PKCS11_enumerate_slots(ctx_, &slots_, &slotCount_) != 0) {
        slots_ = nullptr;
        slotCount_ = 0;
        ERR_clear_error();
        return out;
    }
    for (unsigned int i = 0; i < slotCount_; ++i) {
        PKCS11_CERT* certs = nullptr;
        unsigned int count = 0;
        if (!TokenCertificates(slots_[i], certs, count))
            continue;
        for (unsigned int c = 0; c < count; ++c) {
            if (!certs[c].x509)
                continue;
            Entry e;
            e.certificate.reset(X509_dup(certs[c].x509));
            // Private keys are not visible before the login; a certificate authority's
            // certificate on the token is never the customer's own.
            e.signerCandidate = X509_check_ca(certs[c].x509) == 0;
            if (e.certificate)
                out.push_back(std::move(e));
        }
    }
    ERR_clear_error();
    return out;
}

EVP_PKEY* Pkcs11Store::UnlockKey(const X509* certificate)
{
    if (!loaded_ || !certificate)
        return nullptr;
    if (!slots_ && Certificates().empty())
        return nullptr;
    for (unsigned int i = 0; i < slotCount_; ++i) {
        PKCS11_SLOT* slot = &slots_[i];
        PKCS11_CERT* certs = nullptr;
        unsigned int count = 0;
        if (!TokenCertificates(*slot, certs, count))
            continue;
        PKCS11_TOKEN* token = slot->token;
        bool here = false;
        for (unsigned int c = 0; c < count && !here; ++c)
            here = certs[c].x509 && X509_cmp(certs[c].x509, certificate) == 0;
        if (!here)
            continue;

        // One question, one attempt: a wrong PIN is not tried again (tokens lock).
        std::optional<std::string> pin;
        if (prompt_)
            pin = prompt_({ PinRequest::Kind::TokenPin, token->label ? token->label : "" });
        if (!pin)
            return nullptr;
        bool loggedIn = PKCS11_open_session(slot, 0) == 0;
        // The login belongs to the whole process: one left by someone else here would let
        // any PIN pass (the token answers "already logged in"). Log out first, so the PIN
        // typed now is the one checked.
        if (loggedIn)
            PKCS11_logout(slot);
        ERR_clear_error();
        loggedIn = loggedIn && PKCS11_login(slot, 0, pin->c_str()) == 0;
        WipeSecret(*pin);
        if (!loggedIn) {
            ERR_clear_error();
            return nullptr;
        }
        loggedIn_ = slot;
        // After the login the private objects are visible: find the key of this certificate.
        if (PKCS11_enumerate_certs(token, &certs, &count) != 0) {
            ERR_clear_error();
            return nullptr;
        }
        for (unsigned int c = 0; c < count; ++c) {
            if (!certs[c].x509 || X509_cmp(certs[c].x509, certificate) != 0)
                continue;
            PKCS11_KEY* key = PKCS11_find_key(&certs[c]);
            if (key) {
                key_.reset(PKCS11_get_private_key(key));
                ERR_clear_error();
                return key_.get();
            }
        }
        ERR_clear_error();
        return nullptr;
    }
    return nullptr;
}
