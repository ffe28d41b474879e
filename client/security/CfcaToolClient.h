#pragma once
// The client of the certificate signer (the CFCA TOOL component's place): finds the
// customer's certificate and signs a text with its key, through platform/sign with the
// back-end and forms of the Cfca/* settings.
//
// One object per operation, on the UI thread inside one handler: construct (which
// creates it), GetCertificate, SignData, destroy. Nothing is cached between operations,
// so a USB key plugged in between two attempts is found on the second. The PIN or file
// passphrase is asked in a modal box when the key is needed, used once and never kept,
// logged or retried.
#include <QString>
#include <functional>
#include <memory>
#include <optional>
#include <string>

class CertificateSigner;

class CfcaToolClient {
public:
    // Creates the signer (see Create).
    CfcaToolClient();
    ~CfcaToolClient();
    CfcaToolClient(const CfcaToolClient&) = delete;
    CfcaToolClient& operator=(const CfcaToolClient&) = delete;

    // (Re)creates the signer for the configured back-end. When it cannot be used (module
    // does not load, no file configured) shows "请安装CFCA TOOL组件！" (title "提示",
    // exclamation, no owner) and returns false; the calls below then give empty texts.
    bool Create();
    bool IsCreated() const { return static_cast<bool>(signer_); }

    // The customer's certificate as its configured text; empty when none is found (no
    // key plugged in, no matching certificate, wrong passphrase). Both arguments are
    // filters: empty, the first certificate with a key; else one whose subject or
    // issuer name contains the text. No box is shown.
    QString GetCertificate(const QString& first, const QString& second);

    // The signature of the GBK text's bytes (in the Cfca/SignedBytes encoding) with
    // `algorithm` ("SHA-1"), as the configured signature text; empty on any failure (no
    // key, cancelled or wrong PIN). No box is shown.
    std::string SignData(const std::string& gbkText, const std::string& algorithm);

    // Test hook for the PIN / passphrase box: gets the question, returns the answer or
    // nullopt for "cancel". An empty function restores the box.
    using PinPromptHook = std::function<std::optional<QString>(const QString& question)>;
    static void SetPinPromptHook(PinPromptHook hook);

private:
    std::unique_ptr<CertificateSigner> signer_;
};
