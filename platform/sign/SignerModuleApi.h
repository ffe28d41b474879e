#pragma once
// The entries of the signing library (libqvsign_engine.so), looked up by name by
// CertificateSigner when it loads the library on first use. Each stands for the
// SignerEngine member of the same name; texts are returned through `out`.
#include "platform/sign/PinPrompt.h"
#include "platform/sign/SignerConfig.h"

#include <string>
#include <string_view>
#include <vector>

class SignerEngine;

extern "C" {
SignerEngine* QvSignerNew(const SignerConfig* config, const PinPrompt* prompt);
void QvSignerDelete(SignerEngine* engine);
bool QvSignerBackendUsable(const SignerConfig* config);
bool QvSignerOpen(SignerEngine* engine);
void QvSignerSelectCertificate(SignerEngine* engine, const std::vector<std::string>* filters, std::string* out);
void QvSignerSign(SignerEngine* engine, std::string_view bytes, std::string_view algorithm, std::string* out);
void QvSignerSignedBytesOf(const SignerEngine* engine, std::string_view gbkText, bool* ok, std::string* out);
}
