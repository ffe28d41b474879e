#pragma once
// The calling sequence of every certificate-signed operation (the certificate-verified
// transfer setting, offset confirmation, point-to-point transfer, publishing for
// financing, order payment): optionally the application's component check, then a
// CfcaToolClient, the certificate lookup with the application's CFCA text, and one
// signature with "SHA-1".
#include <QMessageBox>
#include <QString>
#include <optional>
#include <string>

class QWidget;

// The three texts a signed request carries, as wire bytes (GBK): the certificate text
// (CFCADN), the text that was signed (MSG) and the signature (SIGNEDMSG).
struct SignedText {
    std::string certificate;
    std::string text;
    std::string signature;
};

// How the caller reports the two failures it owns.
struct SignPrompts {
    // Shown (title "提示") when no certificate is found, e.g.
    // "请将您的CFCA证书(USBKey)插入到电脑上".
    QString certMessage;
    QMessageBox::Icon certIcon = QMessageBox::Warning;
    // Shown when no signature results; empty: the operation stops silently.
    QString failText;
    // Run CclaimdeskApp::CheckCfcaComponents first and stop (silently) when it fails.
    bool checkComponents = false;
    // Owner of the boxes.
    QWidget* owner = nullptr;
};

// Signs `gbkText` (the exact bytes the request sends). nullopt when the operation must
// stop: component check failed, no certificate (certMessage shown; "请安装CFCA TOOL
// 组件！" before it when the back-end is unusable), or no signature (failText shown
// when set). UI thread.
std::optional<SignedText> SignWithCertificate(const std::string& gbkText, const SignPrompts& prompts);
