/*
 * Strings the modal steps of a card photo together, each step starting only when the one before
 * succeeded. Reupload runs the chain: pick a path, confirm the crop, read and check the file, send
 * it, then hold the tip open. Problems with the picture or its size are shown as warnings over the
 * page, while a cancelled dialog ends the chain without a message.
 */
#include "banking/photo/CardPhotoFlow.h"

#include "app/CclaimdeskApp.h"
#include "app/MessageBox.h"
#include "banking/photo/BankingModal.h"
#include "banking/photo/CBankImgDlg.h"
#include "banking/photo/CSendCardImgTip.h"
#include "banking/photo/CardPhotoUpload.h"

#include <QDateTime>
#include <QFileDialog>
#include <QFileInfo>

namespace {
QString SessionCustId()
{
    const CclaimdeskApp* app = theAppPtr();
    return app ? QString::fromStdString(app->Session().custid()) : QString();
}
} // namespace

namespace CardPhotoFlow {

QString PickFile(QWidget* owner, const QString& title, const QString& filter)
{
    QFileDialog dlg(owner, title, QString(), filter);
    dlg.setObjectName(QStringLiteral("CardPhotoFileDialog"));
    dlg.setFileMode(QFileDialog::ExistingFile);
    dlg.setOption(QFileDialog::DontUseNativeDialog);
    // Both a cancelled dialog and an empty selection give the empty path, so callers need just one
    // test.
    if (BankingModal::Run(dlg) != QDialog::Accepted || dlg.selectedFiles().isEmpty())
        return {};
    return dlg.selectedFiles().first();
}

bool Crop(QWidget* owner, const QString& path, QByteArray* jpeg)
{
    CBankImgDlg dlg(owner);
    dlg.SetPicturePath(path);
    if (!dlg.PictureLoaded()) {
        ShowWarning(owner, QStringLiteral("上传的图片打不开"));
        return false;
    }
    // `jpeg` is written only after a confirmation; on every false return the caller's buffer is
    // left as it was.
    if (BankingModal::Run(dlg) != QDialog::Accepted)
        return false;
    *jpeg = dlg.CropJpeg();
    return true;
}

void RunTip(QWidget* parent, const QString& pendingText, bool sent)
{
    CSendCardImgTip tip(parent, pendingText);
    // Queued before the modal run, since that returns only once the tip has closed.
    if (sent)
        tip.AwaitAnswer();
    BankingModal::Run(tip);
}

void Reupload(QWidget* page, const QString& accountId, bool withholding)
{
    const QString path = PickFile(page);
    QByteArray crop;
    // The crop serves as a confirmation here: the bytes sent come from the file itself, read
    // below.
    if (path.isEmpty() || !Crop(page, path, &crop))
        return;
    QByteArray bytes;
    switch (CardPhotoUpload::ReadFile(path, &bytes)) {
    case CardPhotoUpload::FileCheck::Unreadable:
        ShowWarning(page, QStringLiteral("上传的图片打不开"));
        return;
    case CardPhotoUpload::FileCheck::BadSize:
        ShowWarning(page, QStringLiteral("图片大小应小于4M大于1K"));
        return;
    case CardPhotoUpload::FileCheck::Ok:
        break;
    }
    // ReadFile has already refused anything under 1024 bytes, so this catches a file of exactly
    // 1024, which the withholding page accepts.
    if (!withholding && bytes.size() <= CardPhotoUpload::kMinFileBytes) {
        ShowWarning(page, QStringLiteral("请截取要上传的的银行卡图片,图片大小应小于4M大于1K！"));
        return;
    }
    const QString name = CardPhotoUpload::PhotoName(
        QStringLiteral("RecvBankCard_"), SessionCustId(), QDateTime::currentDateTime(), QFileInfo(path).fileName());
    const bool sent = CardPhotoUpload::Send(name, bytes, accountId);
    RunTip(page, QString(), sent);
}

} // namespace CardPhotoFlow
