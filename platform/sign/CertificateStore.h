#pragma once
// Where the customer's certificates and private key live: a PKCS#11 token or a PKCS#12
// file. Internal to the signer (CertificateSigner is the interface the client uses).
#include "platform/sign/PinPrompt.h"

#include <openssl/evp.h>
#include <openssl/x509.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

struct X509Free {
    void operator()(X509* x) const { X509_free(x); }
};
struct EvpPkeyFree {
    void operator()(EVP_PKEY* k) const { EVP_PKEY_free(k); }
};
using X509Ptr = std::unique_ptr<X509, X509Free>;
using EvpPkeyPtr = std::unique_ptr<EVP_PKEY, EvpPkeyFree>;

// Overwrites and empties a secret.
void WipeSecret(std::string& secret);

class CertificateStore {
public:
    struct Entry {
        X509Ptr certificate;
        bool signerCandidate = false; // has (or, on a token before login, should have) a private key
    };
    virtual ~CertificateStore() = default;
    // Whether the store can be used at all (module loaded, file configured).
    virtual bool Open() = 0;
    // The certificates it holds, in its own order; empty when it holds none or cannot be
    // read (a token that is not inserted, a file that is missing or a wrong passphrase).
    virtual std::vector<Entry> Certificates() = 0;
    // The private key that goes with `certificate`, unlocked; null when there is none,
    // the secret is wrong or the question was cancelled. The store keeps it alive.
    virtual EVP_PKEY* UnlockKey(const X509* certificate) = 0;
};
