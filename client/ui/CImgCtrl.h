#pragma once
// Picture control: paints one picture stretched over the whole control, chosen by
// its drawing mode: a picture file, a bitmap resource, picture bytes held in memory
// (a captcha) or a QR code of a text. QR codes come from the generator the
// application installs (the QR library) or from a ready image.
#include <QByteArray>
#include <QImage>
#include <QWidget>
#include <functional>

class CImgCtrl : public QWidget {
    Q_OBJECT
public:
    enum Mode {
        ModeFile = 0, // picture file (source text), else bitmap 103
        ModeBitmap104 = 1,
        ModeBitmap1005 = 2, // once, then back to ModeFile
        ModeBitmap1006 = 3, // once, then back to ModeFile
        ModeBytes = 4, // encoded picture bytes (JPEG in practice)
        ModeQr = 5, // QR code of the source text
    };
    static constexpr int kDefaultBitmap = 103;

    using QrGenerator = std::function<QImage(const QString& text)>;

    explicit CImgCtrl(QWidget* parent = nullptr);

    // Stores mode and source text and repaints.
    void SetImage(int mode, const QString& source);
    int GetMode() const { return mode_; }
    QString GetSource() const { return source_; }
    // Picture bytes for ModeBytes (decoded once here); does not change the mode.
    void SetPictureBytes(const QByteArray& bytes);
    // A ready QR image for ModeQr (takes precedence over the generator until the
    // source text changes).
    void SetQrImage(const QImage& image);
    // When set, the default bitmap drawn in ModeFile is also written as
    // "temp.jpg" into SaveFolder() (once per picture change).
    void SetSaveFlag(bool save);
    bool GetSaveFlag() const { return save_; }
    static QString SavedImagePath();
    static void SetSaveFolder(const QString& folder);

    // The generator every control uses for ModeQr (the application sets it once).
    static void SetQrGenerator(QrGenerator generator);

    // What the control paints for its current state (before a one-shot mode falls
    // back); a null image paints nothing.
    QImage CurrentImage() const;

    static QImage LoadResourceImage(int id);

signals:
    void clicked();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    QImage ImageFor(bool* isDefault) const;

    QString source_;
    bool save_ = false;
    bool saved_ = false;
    int mode_ = ModeFile;
    QImage bytesImage_;
    QImage qrImage_;
};
