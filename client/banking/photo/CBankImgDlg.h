#pragma once
// "截图": the card photo in the crop control with "确定", "取消" and "旋转" (a further
// quarter turn anticlockwise, the frame placed afresh). Confirmed, the crop is kept in
// memory as JPEG for the caller; nothing is written to disk.
#include <QByteArray>
#include <QDialog>

class CBankImgCtrl;
class QPushButton;

class CBankImgDlg : public QDialog {
    Q_OBJECT
public:
    explicit CBankImgDlg(QWidget* parent = nullptr);

    // The picture file, set before the dialog runs.
    void SetPicturePath(const QString& path);
    // Whether the picture loaded (a file that does not is never cropped).
    bool PictureLoaded() const;
    // The crop of the last confirmation as JPEG (empty when none).
    QByteArray CropJpeg() const { return m_jpeg; }

    CBankImgCtrl* Picture() const { return m_picture; }
    void OnRotate();
    void accept() override;

private:
    CBankImgCtrl* m_picture;
    QByteArray m_jpeg;
};
