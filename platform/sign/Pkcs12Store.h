#pragma once
// Certificates and key in a PKCS#12 file. The file is read when the certificates are
// asked for; when it is protected, its passphrase is asked then, once for the store.
#include "platform/sign/CertificateStore.h"

class Pkcs12Store : public CertificateStore {
public:
    Pkcs12Store(std::string path, PinPrompt prompt);
    ~Pkcs12Store() override;

    bool Open() override;
    std::vector<Entry> Certificates() override;
    EVP_PKEY* UnlockKey(const X509* certificate) override;

private:
    bool Read();

    std::string path_;
    PinPrompt prompt_;
    bool read_ = false;
    EvpPkeyPtr key_;
    X509Ptr keyCertificate_;
    std::vector<X509Ptr> others_;
};
