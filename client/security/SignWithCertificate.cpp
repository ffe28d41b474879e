/*
 * Collects the texts of a signed request in a fixed order: optional component check, certificate
 * lookup, signature. A failing step ends the run with nullopt, so a result exists only when both a
 * certificate and a signature were obtained.
 */
#include "security/SignWithCertificate.h"

#include "app/CclaimdeskApp.h"
#include "app/MessageBox.h"
#include "platform/text/TextCodec.h"
#include "security/CfcaToolClient.h"

std::optional<SignedText> SignWithCertificate(const std::string& gbkText, const SignPrompts& prompts)
{
    CclaimdeskApp* app = theAppPtr();
    if (prompts.checkComponents && (!app || app->CheckCfcaComponents() == 0))
        return std::nullopt;

    // Without an application object the lookup still runs, with an empty parameter, unless the
    // component check has already returned.
    const QString param = app ? app->m_strCfcaParam : QString();
    CfcaToolClient client;
    const QString certificate = client.GetCertificate(param, param);
    if (certificate.isEmpty()) {
        if (!prompts.certMessage.isEmpty())
            ShowMessage(prompts.owner, prompts.certMessage, QStringLiteral("提示"), prompts.certIcon);
        return std::nullopt;
    }
    std::string signature = client.SignData(gbkText, "SHA-1");
    if (signature.empty()) {
        if (!prompts.failText.isEmpty())
            ShowMessage(prompts.owner, prompts.failText, QStringLiteral("提示"), QMessageBox::Warning);
        return std::nullopt;
    }
    return SignedText { ToGbk(certificate), gbkText, std::move(signature) };
}
