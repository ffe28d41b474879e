/*
 * Chooses a picture by drawing mode and stretches it over the widget. The setters store mode,
 * source text or ready images and schedule a repaint; ImageFor then resolves them, for paintEvent
 * as well as for CurrentImage. The QR generator and the save folder are shared by all controls.
 * Painting also changes state: it can write the default bitmap to disk and it ends the one-shot
 * modes.
 */
#include "ui/CImgCtrl.h"

#include <QDir>
#include <QMouseEvent>
#include <QPainter>
#include <QSaveFile>

namespace {
CImgCtrl::QrGenerator& Generator()
{
    // The function-local static is built on first use, so setting it does not depend on
    // initialisation order between source files.
    static CImgCtrl::QrGenerator generator;
    return generator;
}
QString& SaveFolder()
{
    static QString folder;
    return folder;
}
} // namespace

CImgCtrl::CImgCtrl(QWidget* parent)
    : QWidget(parent)
{
}

QImage CImgCtrl::LoadResourceImage(int id)
{
    QImage img(QStringLiteral(":/png/%1.png").arg(id));
    // The PNG resource wins; the SVG of the same id is tried only when there is none that loads.
    if (img.isNull())
        img.load(QStringLiteral(":/svg/%1.svg").arg(id));
    return img;
}

void CImgCtrl::SetQrGenerator(QrGenerator generator)
{
    Generator() = std::move(generator);
}

void CImgCtrl::SetSaveFolder(const QString& folder)
{
    SaveFolder() = folder;
}

QString CImgCtrl::SavedImagePath()
{
    const QString folder = SaveFolder().isEmpty() ? QDir::currentPath() : SaveFolder();
    return QDir(folder).filePath(QStringLiteral("temp.jpg"));
}

void CImgCtrl::SetImage(int mode, const QString& source)
{
    // A ready QR image belongs to its source text, so setting the same text again keeps it.
    if (source != source_)
        qrImage_ = QImage();
    mode_ = mode;
    source_ = source;
    saved_ = false;
    update();
}

void CImgCtrl::SetPictureBytes(const QByteArray& bytes)
{
    bytesImage_ = QImage::fromData(bytes);
    update();
}

void CImgCtrl::SetQrImage(const QImage& image)
{
    qrImage_ = image;
    update();
}

void CImgCtrl::SetSaveFlag(bool save)
{
    save_ = save;
    saved_ = false;
}

QImage CImgCtrl::CurrentImage() const
{
    return ImageFor(nullptr);
}

QImage CImgCtrl::ImageFor(bool* isDefault) const
{
    if (isDefault)
        *isDefault = false;
    switch (mode_) {
    case ModeBitmap104:
        return LoadResourceImage(104);
    case ModeBitmap1005:
        return LoadResourceImage(1005);
    case ModeBitmap1006:
        return LoadResourceImage(1006);
    case ModeBytes:
        return bytesImage_;
    case ModeQr:
        if (!qrImage_.isNull())
            return qrImage_;
        // Calling an empty std::function would throw, hence the test; without a generator the
        // result is a null image.
        return Generator() ? Generator()(source_) : QImage();
    default: {
        QImage img;
        // A text of one character or none counts as no path and goes straight to the default
        // bitmap.
        if (source_.size() > 1 && img.load(source_))
            return img;
        if (isDefault)
            *isDefault = true;
        return LoadResourceImage(kDefaultBitmap);
    }
    }
}

void CImgCtrl::paintEvent(QPaintEvent*)
{
    bool isDefault = false;
    const QImage img = ImageFor(&isDefault);
    QPainter p(this);
    if (!img.isNull()) {
        // QR modules stay sharp; pictures are smoothed.
        p.setRenderHint(QPainter::SmoothPixmapTransform, mode_ != ModeQr);
        p.drawImage(rect(), img);
    }
    // saved_ is set only after commit() succeeds, so a failed write is tried again at the next
    // paint.
    if (isDefault && save_ && !saved_ && !img.isNull()) {
        QSaveFile file(SavedImagePath());
        if (file.open(QIODevice::WriteOnly) && img.save(&file, "JPG") && file.commit())
            saved_ = true;
    }
    // No repaint is requested here, so the one-shot bitmap stays visible until something else
    // triggers a paint.
    if (mode_ == ModeBitmap1005 || mode_ == ModeBitmap1006)
        mode_ = ModeFile;
}

void CImgCtrl::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
        emit clicked();
    QWidget::mouseReleaseEvent(event);
}

#include "moc_CImgCtrl.cpp"
