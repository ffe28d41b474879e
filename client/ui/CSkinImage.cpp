/*
 * Decodes the first frame of a picture and shows it in a child window that asks its owner for the
 * current image at every paint. Loading drops the former picture and window, so Create has to be
 * called again after each load.
 */
#include "ui/CSkinImage.h"

#include <QBuffer>
#include <QFile>
#include <QImageReader>
#include <QPainter>

namespace {
// The child window: paints the owner's current picture scaled to its whole area.
class SkinImageWindow : public QWidget {
public:
    SkinImageWindow(QWidget* parent, CSkinImage* owner)
        : QWidget(parent)
        , owner_(owner)
    {
        // The picture fills the whole widget, so Qt need not erase the background first. Mouse
        // events pass through to the widget beneath.
        setAttribute(Qt::WA_OpaquePaintEvent);
        setAttribute(Qt::WA_TransparentForMouseEvents);
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        if (!owner_)
            return;
        QPainter p(this);
        p.setRenderHint(QPainter::SmoothPixmapTransform);
        p.drawImage(rect(), owner_->CurrentImage());
    }

private:
    QPointer<CSkinImage> owner_;
};
} // namespace

CSkinImage::CSkinImage() = default;

CSkinImage::~CSkinImage()
{
    DestroyWindow();
}

bool CSkinImage::LoadGifResource(int id)
{
    QFile f(QStringLiteral(":/gif/%1.gif").arg(id));
    if (!f.open(QIODevice::ReadOnly))
        return false;
    return LoadFromData(f.readAll());
}

bool CSkinImage::LoadFromData(const QByteArray& bytes)
{
    // The old picture goes even when the new bytes turn out to be unreadable.
    Free();
    if (bytes.isEmpty())
        return false;
    QBuffer buf;
    buf.setData(bytes);
    buf.open(QIODevice::ReadOnly);
    QImageReader reader(&buf);
    QImage first = reader.read();
    if (first.isNull())
        return false;
    // The bytes are kept only once a frame has decoded, so HasImage also means that m_image is
    // valid.
    m_data = bytes;
    m_image = first;
    return true;
}

bool CSkinImage::Create(QWidget* parent, int x, int y, int cx, int cy)
{
    if (!HasImage() || !parent || m_window)
        return false;
    // Each side falls back on its own: a 32 x 20 picture with cx 0 and cy 50 gets a 32 x 50
    // window.
    if (cx < 1)
        cx = m_image.width();
    if (cy < 1)
        cy = m_image.height();
    auto* w = new SkinImageWindow(parent, this);
    w->setGeometry(x, y, cx, cy);
    w->show();
    m_window = w;
    return true;
}

bool CSkinImage::Free()
{
    DestroyWindow();
    m_data.clear();
    m_image = QImage();
    return true;
}

void CSkinImage::DestroyWindow()
{
    // The parent may have deleted the window already; the QPointer is null then and nothing is
    // deleted twice.
    if (m_window)
        delete m_window.data();
    m_window = nullptr;
}

void CSkinImage::Repaint()
{
    if (m_window)
        m_window->repaint();
}

#include "moc_CSkinImage.cpp"
