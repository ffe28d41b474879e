#pragma once
// The customer's certificate signer: finds the certificate in the configured store (a
// PKCS#11 token or a PKCS#12 file) and signs bytes with its private key.
//
// One signer serves one operation: it is made, looks the certificate up, signs once and
// is destroyed. Nothing is kept between operations, so a key plugged in between two
// attempts is found on the second. The PIN or passphrase is asked through the prompt
// each time a key must be unlocked, used once and wiped; a wrong one is not retried.
//
// Failures give empty texts and never throw; nothing is logged but one warning when the
// signing library cannot be loaded. UI thread (the prompt is modal), not thread-safe.
#include "platform/sign/PinPrompt.h"
#include "platform/sign/SignerConfig.h"

#include <string>
#include <string_view>
#include <vector>

class SignerEngine;

class CertificateSigner {
public:
    CertificateSigner(SignerConfig config, PinPrompt prompt);
    ~CertificateSigner();
    CertificateSigner(const CertificateSigner&) = delete;
    CertificateSigner& operator=(const CertificateSigner&) = delete;

    // Whether the configured back-end can be used: the PKCS#11 module loads, or a
    // PKCS#12 file is configured. Says nothing about a key being plugged in.
    static bool BackendUsable(const SignerConfig& config);

    // Opens the back-end (loads the module); false when it cannot be used.
    bool Open();

    // Chooses the certificate: with no non-empty filter the first one that has a private
    // key; otherwise the first whose subject or issuer name (RFC 2253 text) contains every
    // non-empty filter. Returns it as the configured certificate text (UTF-8), empty when
    // none is found. The choice is kept for Sign.
    std::string SelectCertificate(const std::vector<std::string>& filters);

    // Signs `bytes` with the chosen certificate's key ("SHA-1" or "SHA-256"); chooses the
    // first certificate with a key when none was chosen. Returns the configured
    // signature text, empty on any failure (no certificate, no key, cancelled or wrong
    // PIN, unknown algorithm).
    std::string Sign(std::string_view bytes, std::string_view algorithm);

    // The bytes signed for a GBK text under the configured encoding; `ok` false when
    // the text cannot be converted.
    std::string SignedBytesOf(std::string_view gbkText, bool& ok) const;

    const SignerConfig& Config() const { return config_; }

private:
    SignerConfig config_;
    // In the signing library, which is loaded with the first signer (OpenSSL and libp11
    // are not loaded at start-up); null when the library cannot be loaded, and then the
    // back-end counts as unusable and every text is empty.
    SignerEngine* engine_ = nullptr;
};
