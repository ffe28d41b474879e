/*
 * Forwards the signer's operations to an engine inside a signing library that is loaded at run
 * time. The constructor loads the library and creates the engine; later calls hand that engine
 * back through a table of function pointers, and texts return through pointers to local strings.
 * Without an engine the calls give false or an empty text.
 */
#include "platform/sign/CertificateSigner.h"

#include "platform/module/ProgramModule.h"
#include "platform/sign/SignerModuleApi.h"

#include <QtGlobal>

namespace {

// decltype uses only the types of the declared functions, so nothing here links against the
// library, and a pointer's type follows its declaration.
struct SignerApi {
    decltype(&QvSignerNew) create = nullptr;
    decltype(&QvSignerDelete) destroy = nullptr;
    decltype(&QvSignerBackendUsable) backendUsable = nullptr;
    decltype(&QvSignerOpen) open = nullptr;
    decltype(&QvSignerSelectCertificate) selectCertificate = nullptr;
    decltype(&QvSignerSign) sign = nullptr;
    decltype(&QvSignerSignedBytesOf) signedBytesOf = nullptr;
};

// The signing library, loaded with the first signer; null when it cannot be used.
const SignerApi* Api()
{
    // Runs once per process and remembers a failure as well. The table is static because its
    // address outlives the lambda, and it is all or nothing: one unresolved symbol makes signing
    // unusable.
    static const SignerApi* const api = []() -> const SignerApi* {
        static QLibrary library;
        static SignerApi a;
        const bool ok = LoadProgramModule(library, QStringLiteral("libqvsign_engine.so"))
            && ResolveSymbol(library, "QvSignerNew", a.create) && ResolveSymbol(library, "QvSignerDelete", a.destroy)
            && ResolveSymbol(library, "QvSignerBackendUsable", a.backendUsable) && ResolveSymbol(library, "QvSignerOpen", a.open)
            && ResolveSymbol(library, "QvSignerSelectCertificate", a.selectCertificate)
            && ResolveSymbol(library, "QvSignerSign", a.sign) && ResolveSymbol(library, "QvSignerSignedBytesOf", a.signedBytesOf);
        if (ok)
            return &a;
        qWarning("Certificate signing cannot be used: %s", qPrintable(library.errorString()));
        return nullptr;
    }();
    return api;
}

} // namespace

CertificateSigner::CertificateSigner(SignerConfig config, PinPrompt prompt)
    : config_(std::move(config))
{
    // engine_ is set only when Api() gave a table, so the other methods may use Api() unchecked
    // once they have tested engine_. The engine is given the address of config_, which outlives
    // it, but `prompt` ends with this constructor.
    if (const SignerApi* api = Api())
        engine_ = api->create(&config_, &prompt);
}

CertificateSigner::~CertificateSigner()
{
    if (engine_)
        Api()->destroy(engine_);
}

bool CertificateSigner::BackendUsable(const SignerConfig& config)
{
    const SignerApi* api = Api();
    return api && api->backendUsable(&config);
}

bool CertificateSigner::Open()
{
    return engine_ && Api()->open(engine_);
}

std::string CertificateSigner::SelectCertificate(const std::vector<std::string>& filters)
{
    std::string text;
    if (engine_)
        Api()->selectCertificate(engine_, &filters, &text);
    return text;
}

std::string CertificateSigner::Sign(std::string_view bytes, std::string_view algorithm)
{
    std::string signature;
    if (engine_)
        Api()->sign(engine_, bytes, algorithm, &signature);
    return signature;
}

std::string CertificateSigner::SignedBytesOf(std::string_view gbkText, bool& ok) const
{
    // Set first, so that a signer without an engine reports failure instead of the caller's old
    // value.
    ok = false;
    std::string bytes;
    if (engine_)
        Api()->signedBytesOf(engine_, gbkText, &ok, &bytes);
    return bytes;
}
