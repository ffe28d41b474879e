#pragma once
// Certificates and keys on a PKCS#11 token (a USB key) through libp11. The module is
// loaded for the store's lifetime only; certificates are read without logging in, the
// PIN is asked when a key is needed.
#include "platform/sign/CertificateStore.h"

#include <libp11.h>

class Pkcs11Store : public CertificateStore {
public:
    Pkcs11Store(std::string module, PinPrompt prompt);
    ~Pkcs11Store() override;
    Pkcs11Store(const Pkcs11Store&) = delete;
    Pkcs11Store& operator=(const Pkcs11Store&) = delete;

    bool Open() override;
    std::vector<Entry> Certificates() override;
    EVP_PKEY* UnlockKey(const X509* certificate) override;

private:
    void ReleaseSlots();

    std::string module_;
    PinPrompt prompt_;
    PKCS11_CTX* ctx_ = nullptr;
    bool loaded_ = false;
    PKCS11_SLOT* slots_ = nullptr;
    unsigned int slotCount_ = 0;
    EvpPkeyPtr key_;
    PKCS11_SLOT* loggedIn_ = nullptr;
};
