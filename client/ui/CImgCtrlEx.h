#pragma once
// Avatar cropper: shows a picture file, optionally turned in quarter turns, with a
// square crop frame (CRectTrackerEx) the user moves, resizes or draws afresh. After
// every paint the part of the picture under the frame goes to the owner: as the
// imageCropped signal and as application message 1442 (WM_APP_IMAGE_CROPPED) sent
// to the parent, whose wParam points to the QImage during delivery (copy it).
#include "ui/CRectTrackerEx.h"

#include <QImage>
#include <QWidget>
#include <memory>

class CImgCtrlEx : public QWidget {
    Q_OBJECT
public:
    static constexpr int kMsgImageCropped = 1442;

    explicit CImgCtrlEx(QWidget* parent = nullptr);

    // A new picture: the next paint places the frame afresh.
    void SetPicturePath(const QString& path);
    QString GetPicturePath() const { return path_; }
    // Quarter turns 0-3 (1 = 270 degrees clockwise, 2 = 180, 3 = 90); places the frame afresh.
    void SetRotation(int quarterTurns);
    int GetRotation() const { return rotation_; }
    // The owner's rotate button: one more quarter turn, wrapping from 3 to 0.
    void Rotate() { SetRotation((rotation_ + 1) % 4); }
    // Asks the next paint to place the frame afresh (the initialise flag).
    void SetInitialise(bool on) { init_ = on; }
    bool GetInitialise() const { return init_; }

    CRectTrackerEx& Tracker() { return *tracker_; }
    const CRectTrackerEx& Tracker() const { return *tracker_; }

    // Placement of a picture of iw x ih (after turning) in a W x H control.
    struct Placement {
        QRect picture; // where the picture is drawn
        CRectTrackerEx::Rect frame; // start frame
        CRectTrackerEx::Rect bounds;
        QSize minSize;
    };
    static Placement Place(int W, int H, int iw, int ih);

    // The picture after turning (null when the file does not load).
    QImage TurnedPicture() const { return picture_; }
    // The last cropped image sent.
    QImage LastCrop() const { return lastCrop_; }

signals:
    void imageCropped(const QImage& image);

protected:
    // A cropper with its own tracker rules (the tracker is owned by the control).
    CImgCtrlEx(QWidget* parent, std::unique_ptr<CRectTrackerEx> tracker);
    // Where the picture goes and where the frame starts; croppers with other rules override it.
    virtual Placement PlaceFor(int W, int H, int iw, int ih) const { return Place(W, H, iw, ih); }
    // The part of the composed picture that is cropped (default: the frame itself).
    virtual QRect CropArea() const { return tracker_->m_rect.normalized().toQRect(); }

    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    void LoadPicture();

    QString path_;
    std::unique_ptr<CRectTrackerEx> tracker_;
    int rotation_ = 0;
    bool init_ = false;
    QImage picture_;
    QRect drawn_;
    QImage lastCrop_;
};
