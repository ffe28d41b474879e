// The signing library's entries: each forwards to its SignerEngine member.
#include "platform/sign/SignerEngine.h"
#include "platform/sign/SignerModuleApi.h"

// Both arguments are copied, so they need not outlive the call; a null prompt becomes an empty
// PinPrompt. The engine belongs to the caller until it is passed to QvSignerDelete.
SignerEngine* QvSignerNew(const SignerConfig* config, const PinPrompt* prompt)
{
    return new SignerEngine(*config, prompt ? *prompt : PinPrompt());
}

void QvSignerDelete(SignerEngine* engine)
{
    delete engine;
}

bool QvSignerBackendUsable(const SignerConfig* config)
{
    return SignerEngine::BackendUsable(*config);
}

bool QvSignerOpen(SignerEngine* engine)
{
    return engine->Open();
}

// The former text of out is replaced; it becomes empty when no certificate is chosen.
void QvSignerSelectCertificate(SignerEngine* engine, const std::vector<std::string>* filters, std::string* out)
{
    *out = engine->SelectCertificate(*filters);
}

void QvSignerSign(SignerEngine* engine, std::string_view bytes, std::string_view algorithm, std::string* out)
{
    *out = engine->Sign(bytes, algorithm);
}

void QvSignerSignedBytesOf(const SignerEngine* engine, std::string_view gbkText, bool* ok, std::string* out)
{
    *out = engine->SignedBytesOf(gbkText, *ok);
}
