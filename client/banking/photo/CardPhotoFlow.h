#pragma once
// The steps a card photo goes through on screen: the file picker, the crop dialog, the
// upload tip, and the whole re-upload of a listed card's photo.
#include <QByteArray>
#include <QString>

class QWidget;

namespace CardPhotoFlow {

// An open-file dialog for an existing picture (by default the card photo's, "打开图像文件..."
// with its bmp, jpg, jpeg and png filter): the chosen path, empty when cancelled.
QString PickFile(QWidget* owner, const QString& title = QStringLiteral("打开图像文件..."),
    const QString& filter = QStringLiteral("图像文件 (*.bmp *.jpg *.jpeg *.png)"));

// The crop dialog on `path`; true when confirmed with a picture, the crop (JPEG) in `jpeg`.
// A picture that does not load is reported ("上传的图片打不开") and gives false.
bool Crop(QWidget* owner, const QString& path, QByteArray* jpeg);

// Runs the upload tip over `parent` until the user closes it; `sent` tells whether the
// upload went out (only then does an answer belong to this tip).
void RunTip(QWidget* parent, const QString& pendingText, bool sent);

// The re-upload of the photo of account `accountId`: pick, crop, read the file itself
// (1 KiB to 4 MiB), send it as "RecvBankCard_..." and run the tip. The settlement page
// refuses 1024 bytes or fewer with its own text; the withholding page stops silently
// at 512 bytes or fewer.
void Reupload(QWidget* page, const QString& accountId, bool withholding);

} // namespace CardPhotoFlow
