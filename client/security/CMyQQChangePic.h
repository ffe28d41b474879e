#pragma once
// "更换头像" (template 6003): choose a local picture, turn it in quarter turns, pick a
// square part with the crop frame, preview it, and upload it as the new avatar (13016
// on the file connection). The working picture lives in a private temporary folder;
// the avatar file itself changes only once the server has accepted it (AvatarUpload).
#include <QDialog>
#include <QImage>
#include <QTemporaryDir>
#include <functional>

class CImgCtrl;
class CImgCtrlEx;
class QLabel;
class QPushButton;

class CMyQQChangePic : public QDialog {
    Q_OBJECT
public:
    explicit CMyQQChangePic(QWidget* parent = nullptr);
    ~CMyQQChangePic() override;

    // "本地照片": the open-file dialog, then the picture in the crop control.
    void OnChoosePicture();
    // Shows `path` in the crop control (what a choice in the dialog does).
    void UsePicture(const QString& path);
    // "旋转": one more quarter turn.
    void OnRotate();
    // A new crop from the crop control: the preview and the working file.
    void OnCropped(const QImage& crop);
    // "确定": sends the working picture (when one was made) and closes.
    void OnUpload();

    // The working JPEG (inside the private folder; may not exist yet).
    QString WorkingFile() const;
    QString m_strSourcePath;

    CImgCtrlEx* CropControl() const { return m_crop; }
    CImgCtrl* Preview() const { return m_preview; }
    CImgCtrl* Placeholder() const { return m_placeholder; }
    QLabel* Hint() const { return m_hint; }
    QPushButton* RotateButton() const { return m_rotate; }
    QPushButton* ChooseButton() const { return m_choose; }
    QPushButton* OkButton() const { return m_ok; }

    // Test hook: answers the open-file dialog (empty: cancelled); an empty function
    // restores the dialog.
    static void SetOpenFileHook(std::function<QString()> hook);

private:
    QTemporaryDir m_work;
    CImgCtrlEx* m_crop = nullptr;
    CImgCtrl* m_placeholder = nullptr;
    CImgCtrl* m_preview = nullptr;
    QLabel* m_hint = nullptr;
    QPushButton* m_choose = nullptr;
    QPushButton* m_rotate = nullptr;
    QPushButton* m_turnRight = nullptr;
    QPushButton* m_ok = nullptr;
    QPushButton* m_cancel = nullptr;
};
