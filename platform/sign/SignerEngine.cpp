/*
 * Signs bytes with a certificate picked from a PKCS#11 or PKCS#12 store. The backend is fixed at
 * construction; selecting and signing then open the store on demand and share the chosen
 * certificate, and signing makes a default choice when none was made before. Both return an empty
 * string on failure.
 */
#include "platform/sign/SignerEngine.h"

#include "platform/sign/Pkcs11Store.h"
#include "platform/sign/Pkcs12Store.h"
#include "platform/sign/SignFormats.h"

namespace {
std::unique_ptr<CertificateStore> MakeStore(const SignerConfig& config, PinPrompt prompt)
{
    if (config.backend == SignerConfig::Backend::Pkcs12)
        return std::make_unique<Pkcs12Store>(config.pkcs12File, std::move(prompt));
    return std::make_unique<Pkcs11Store>(config.pkcs11Module, std::move(prompt));
}

// Each non-empty filter must occur, case included, in the subject or the issuer: {"Sales", "Root"}
// matches a subject holding "Sales" under an issuer holding "Root".
bool Matches(const X509* cert, const std::vector<std::string>& filters)
{
    const std::string subject = signformats::NameText(X509_get_subject_name(cert));
    const std::string issuer = signformats::NameText(X509_get_issuer_name(cert));
    for (const std::string& f : filters) {
        if (f.empty())
            continue;
        if (subject.find(f) == std::string::npos && issuer.find(f) == std::string::npos)
            return false;
    }
    return true;
}

bool AnyFilter(const std::vector<std::string>& filters)
{
    for (const std::string& f : filters)
        if (!f.empty())
            return true;
    return false;
}
} // namespace

// config_ is declared before store_, so MakeStore reads the filled member, not the moved-from
// parameter.
SignerEngine::SignerEngine(SignerConfig config, PinPrompt prompt)
    : config_(std::move(config))
    , store_(MakeStore(config_, std::move(prompt)))
{
}

SignerEngine::~SignerEngine()
{
    chosen_.reset();
    store_.reset();
}

bool SignerEngine::BackendUsable(const SignerConfig& config)
{
    // Nothing is asked: the prompt is never reached by Open.
    SignerEngine probe(config, nullptr);
    return probe.Open();
}

bool SignerEngine::Open()
{
    // Success is remembered; a failed open is tried again on the next call.
    if (!open_)
        open_ = store_->Open();
    return open_;
}

std::string SignerEngine::SelectCertificate(const std::vector<std::string>& filters)
{
    // Dropped before anything can fail, so a search without a match leaves no earlier choice
    // behind.
    chosen_.reset();
    if (!Open())
        return {};
    const bool filtered = AnyFilter(filters);
    for (CertificateStore::Entry& e : store_->Certificates()) {
        // Filters that are all empty count as none: the first entry flagged signerCandidate is
        // taken instead.
        if (filtered ? Matches(e.certificate.get(), filters) : e.signerCandidate) {
            chosen_ = std::move(e.certificate);
            break;
        }
    }
    return chosen_ ? signformats::CertificateText(chosen_.get(), config_.certificateText) : std::string();
}

std::string SignerEngine::Sign(std::string_view bytes, std::string_view algorithm)
{
    const EVP_MD* md = signformats::DigestOf(algorithm);
    if (!md || !Open())
        return {};
    if (!chosen_ && SelectCertificate({}).empty())
        return {};
    EVP_PKEY* key = store_->UnlockKey(chosen_.get());
    if (!key)
        return {};
    return signformats::Sign(bytes, chosen_.get(), key, md, config_.signature);
}

std::string SignerEngine::SignedBytesOf(std::string_view gbkText, bool& ok) const
{
    return signformats::SignedBytes(gbkText, config_.signedBytes, ok);
}
