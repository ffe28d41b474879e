#pragma once
// The certificate signer's work, inside the signing library that the client loads on
// first use (with OpenSSL and libp11): see CertificateSigner, which forwards to it.
#include "platform/sign/CertificateStore.h"
#include "platform/sign/SignerConfig.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

class SignerEngine {
public:
    SignerEngine(SignerConfig config, PinPrompt prompt);
    ~SignerEngine();
    SignerEngine(const SignerEngine&) = delete;
    SignerEngine& operator=(const SignerEngine&) = delete;

    static bool BackendUsable(const SignerConfig& config);
    bool Open();
    std::string SelectCertificate(const std::vector<std::string>& filters);
    std::string Sign(std::string_view bytes, std::string_view algorithm);
    std::string SignedBytesOf(std::string_view gbkText, bool& ok) const;

private:
    SignerConfig config_;
    std::unique_ptr<CertificateStore> store_;
    bool open_ = false;
    X509Ptr chosen_;
};
