/*
 * Keeps a certificate signer that is present only while it is usable, so the held pointer doubles
 * as the flag that the certificate and signing calls test first. Construction opens the signer and
 * gives it the file-local PIN question as its callback. That question is answered by the
 * process-wide hook when one is set, else by a modal box.
 */
#include "security/CfcaToolClient.h"

#include "app/MessageBox.h"
#include "app/Settings.h"
#include "platform/sign/CertificateSigner.h"

#include <QApplication>
#include <QInputDialog>
#include <QLineEdit>

namespace {
CfcaToolClient::PinPromptHook g_pinHook;

QString Question(const PinRequest& request)
{
    const QString label = QString::fromStdString(request.label).trimmed();
    if (request.kind == PinRequest::Kind::FilePassphrase)
        return QStringLiteral("请输入证书文件“%1”的密码：").arg(label);
    return label.isEmpty() ? QStringLiteral("请输入CFCA证书(USBKey)的PIN码：")
                           : QStringLiteral("请输入CFCA证书(USBKey)“%1”的PIN码：").arg(label);
}

// The modal question; the answer leaves here as bytes and the edit's copy is wiped.
std::optional<std::string> AskPin(const PinRequest& request)
{
    const QString question = Question(request);
    std::optional<QString> answer;
    if (g_pinHook) {
        answer = g_pinHook(question);
    } else {
        // An open modal dialog is preferred as the owner so that the box stacks above it; with no
        // active window either, the box has no owner.
        QWidget* owner = QApplication::activeModalWidget();
        if (!owner)
            owner = QApplication::activeWindow();
        QInputDialog box(owner);
        box.setWindowTitle(QStringLiteral("CFCA证书"));
        box.setLabelText(question);
        box.setTextEchoMode(QLineEdit::Password);
        box.setInputMethodHints(Qt::ImhSensitiveData | Qt::ImhNoPredictiveText);
        box.setOkButtonText(QStringLiteral("确定"));
        box.setCancelButtonText(QStringLiteral("取消"));
        if (box.exec() == QDialog::Accepted)
            answer = box.textValue();
        box.setTextValue(QString());
    }
    // No answer means cancel; an empty but confirmed answer still goes on as an empty string.
    if (!answer)
        return std::nullopt;
    std::string bytes = answer->toStdString();
    // Has to follow the conversion, because it overwrites the characters the bytes are made from.
    answer->fill(QChar(u'\0'));
    return bytes;
}
} // namespace

CfcaToolClient::CfcaToolClient()
{
    Create();
}

CfcaToolClient::~CfcaToolClient() = default;

bool CfcaToolClient::Create()
{
    // Replaces a signer from an earlier call, so a failed second attempt leaves none.
    signer_ = std::make_unique<CertificateSigner>(AppSettings::CfcaSignerConfig(), &AskPin);
    if (signer_->Open())
        return true;
    signer_.reset();
    ShowMessage(nullptr, QStringLiteral("请安装CFCA TOOL组件！"), QStringLiteral("提示"), QMessageBox::Warning);
    return false;
}

QString CfcaToolClient::GetCertificate(const QString& first, const QString& second)
{
    if (!signer_)
        return {};
    return QString::fromStdString(signer_->SelectCertificate({ first.toStdString(), second.toStdString() }));
}

std::string CfcaToolClient::SignData(const std::string& gbkText, const std::string& algorithm)
{
    if (!signer_)
        return {};
    // The flag carries the failure, so bytes that could not be made never reach Sign.
    bool ok = false;
    const std::string bytes = signer_->SignedBytesOf(gbkText, ok);
    if (!ok)
        return {};
    return signer_->Sign(bytes, algorithm);
}

void CfcaToolClient::SetPinPromptHook(PinPromptHook hook)
{
    g_pinHook = std::move(hook);
}
