/*
 * Lets the user pick a picture, crop it and upload the result. UsePicture hands the chosen file to
 * the crop control, whose imageCropped signal brings each crop to OnCropped, which writes it as a
 * JPEG into a private folder and shows it in the preview. OnUpload reads that JPEG back, so the
 * file is the link between cropping and sending. The source path acts as the sign that a picture
 * was chosen: while it is empty, crops are ignored and nothing is sent.
 */
#include "security/CMyQQChangePic.h"

#include "security/AvatarUpload.h"
#include "security/CCustInfoQueryView.h"
#include "security/SecurityUi.h"
#include "ui/CImgCtrl.h"
#include "ui/CImgCtrlEx.h"

#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSaveFile>
#include <QVBoxLayout>

using namespace SecurityUi;

namespace {
// The function-local static is created on first use and shared by all dialogs, so a hook set
// before a dialog exists still applies to it.
std::function<QString()>& OpenHook()
{
    static std::function<QString()> hook;
    return hook;
}
} // namespace

CMyQQChangePic::CMyQQChangePic(QWidget* parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("6003"));
    setWindowTitle(QStringLiteral("更换头像"));
    ApplySkinBackground(this);

    m_choose = NewButton(this, 1001, QStringLiteral("本地照片"));
    // The crop area: a placeholder and a hint until a picture is chosen, then the crop control.
    auto* area = new QWidget(this);
    area->setFixedSize(300, 300);
    // A plain child widget does not paint its own background by default, so the white window
    // colour shows only together with the auto-fill setting.
    QPalette white = area->palette();
    white.setColor(QPalette::Window, Qt::white);
    area->setPalette(white);
    area->setAutoFillBackground(true);
    m_crop = new CImgCtrlEx(area);
    m_crop->setObjectName(QStringLiteral("1012"));
    m_crop->setGeometry(area->rect());
    m_crop->setAccessibleName(QStringLiteral("裁剪区域"));
    m_crop->hide();
    // The area has no layout, so positions are fixed by hand. The placeholder spans x 100 to 200
    // of 300 and is centred; it ends at y 180, and the hint starts below it at 200.
    m_placeholder = new CImgCtrl(area);
    m_placeholder->setObjectName(QStringLiteral("1017"));
    m_placeholder->SetImage(CImgCtrl::ModeBitmap104, QString());
    m_placeholder->setGeometry(100, 80, 100, 100);
    m_hint = NewStatic(area, 1018, QStringLiteral("您可以选一张本地照片制作头像。"));
    m_hint->setGeometry(0, 200, 300, 24);
    m_hint->setAlignment(Qt::AlignCenter);
    m_preview = new CImgCtrl(this);
    m_preview->setObjectName(QStringLiteral("1013"));
    m_preview->setFixedSize(100, 100);
    m_preview->setAccessibleName(QStringLiteral("预览"));
    m_rotate = NewButton(this, 1015, QStringLiteral("旋转"));
    m_turnRight = NewButton(this, 1016, QStringLiteral("右转"));
    m_ok = NewButton(this, 1005, QStringLiteral("确定"));
    m_ok->setDefault(true);
    m_cancel = NewButton(this, 1006, QStringLiteral("取消"));
    // Turning makes sense only with a picture, so the button stays hidden until UsePicture shows
    // it.
    m_rotate->hide();
    m_turnRight->hide();

    // The preview starts with the current avatar (the default picture without one).
    const QString avatar = CCustInfoQueryView::AvatarPath();
    m_preview->SetImage(CImgCtrl::ModeFile, !avatar.isEmpty() && QFileInfo::exists(avatar) ? avatar : QString());

    auto* side = new QVBoxLayout;
    side->addWidget(NewStatic(this, -1, QStringLiteral("预览:")));
    side->addWidget(m_preview);
    side->addSpacing(12);
    side->addWidget(m_rotate);
    side->addWidget(m_turnRight);
    side->addStretch();
    auto* top = new QHBoxLayout;
    top->addWidget(m_choose);
    top->addStretch();
    auto* middle = new QHBoxLayout;
    middle->addWidget(area);
    middle->addSpacing(16);
    middle->addLayout(side);
    auto* buttons = NewButtonRow(m_ok, m_cancel);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addLayout(middle);
    layout->addLayout(buttons);
    // The dialog keeps the size its layout asks for: the user cannot resize it, and it adapts when
    // the rotate button appears.
    layout->setSizeConstraint(QLayout::SetFixedSize);

    connect(m_choose, &QPushButton::clicked, this, &CMyQQChangePic::OnChoosePicture);
    connect(m_rotate, &QPushButton::clicked, this, &CMyQQChangePic::OnRotate);
    connect(m_ok, &QPushButton::clicked, this, &CMyQQChangePic::OnUpload);
    connect(m_cancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(m_crop, &CImgCtrlEx::imageCropped, this, &CMyQQChangePic::OnCropped);
}

CMyQQChangePic::~CMyQQChangePic() = default;

void CMyQQChangePic::SetOpenFileHook(std::function<QString()> hook)
{
    OpenHook() = std::move(hook);
}

QString CMyQQChangePic::WorkingFile() const
{
    // The path is empty when the temporary folder could not be created. Then OnCropped drops its
    // crops and OnUpload closes without sending.
    return m_work.isValid() ? m_work.filePath(QStringLiteral("temp.jpg")) : QString();
}

void CMyQQChangePic::OnChoosePicture()
{
    QString path;
    if (OpenHook()) {
        path = OpenHook()();
    } else {
        QFileDialog dlg(this, QStringLiteral("打开图像文件..."), QString(),
            QStringLiteral("图像文件 (*.bmp *.jpg *.jpeg *.gif *.png)"));
        dlg.setFileMode(QFileDialog::ExistingFile);
        if (dlg.exec() == QDialog::Accepted && !dlg.selectedFiles().isEmpty())
            path = dlg.selectedFiles().first();
    }
    // A cancelled choice leaves the path empty, so the picture already in use, its crop and its
    // rotation stay.
    if (!path.isEmpty())
        UsePicture(path);
}

void CMyQQChangePic::UsePicture(const QString& path)
{
    // The previous picture's crop is discarded before the new one is made.
    if (!WorkingFile().isEmpty())
        QFile::remove(WorkingFile());
    // The path is stored before the crop control gets the picture, because OnCropped discards a
    // crop that arrives while it is empty.
    m_strSourcePath = path;
    m_crop->show();
    m_placeholder->hide();
    m_hint->hide();
    // The turns made for the previous picture must not carry over to the new one.
    m_crop->SetRotation(0);
    m_crop->SetPicturePath(path);
    m_rotate->show();
}

void CMyQQChangePic::OnRotate()
{
    m_crop->Rotate();
    m_crop->update();
}

void CMyQQChangePic::OnCropped(const QImage& crop)
{
    const QString file = WorkingFile();
    if (crop.isNull() || file.isEmpty() || m_strSourcePath.isEmpty())
        return;
    // QSaveFile replaces the target only on commit. The chain stops at the first failure, so a
    // failed encoding never reaches commit, and the earlier working file and the preview stay as
    // they were.
    QSaveFile out(file);
    if (!out.open(QIODevice::WriteOnly) || !crop.save(&out, "JPG") || !out.commit())
        return;
    m_preview->SetImage(CImgCtrl::ModeFile, file);
}

void CMyQQChangePic::OnUpload()
{
    const QString file = WorkingFile();
    QFile in(file);
    // Without a picture, a folder or a finished crop there is nothing to send, and 确定 just closes
    // the dialog. As UsePicture removes the old crop, a new picture that gave no crop ends here
    // too instead of sending the previous one.
    if (m_strSourcePath.isEmpty() || file.isEmpty() || !in.open(QIODevice::ReadOnly)) {
        accept();
        return;
    }
    const QByteArray jpeg = in.readAll();
    in.close();
    // The bytes are already in memory, so the upload does not need the temporary folder, which is
    // deleted with the dialog. The dialog closes without waiting for the server's answer.
    AvatarUpload::Send(jpeg, CCustInfoQueryView::AvatarPath());
    accept();
}

#include "moc_CMyQQChangePic.cpp"
