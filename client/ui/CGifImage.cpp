/*
 * Steps through an animated picture with a timer of its own instead of QMovie's playback. Create
 * opens the data as a movie and takes its first frame, NextFrame replaces m_frameImage and
 * repaints, and the event filter ties the timer to the window's visibility. CurrentImage falls
 * back to the base class's still image when no frame was taken.
 */
#include "ui/CGifImage.h"

#include <QBuffer>
#include <QEvent>
#include <QMovie>

CGifImage::CGifImage()
{
    m_timer.setInterval(kFrameInterval);
    connect(&m_timer, &QTimer::timeout, this, &CGifImage::NextFrame);
}

CGifImage::~CGifImage()
{
    m_timer.stop();
}

bool CGifImage::Create(QWidget* parent, int x, int y, int cx, int cy)
{
    if (!CSkinImage::Create(parent, x, y, cx, cy))
        return false;
    m_buffer = std::make_unique<QBuffer>();
    m_buffer->setData(m_data);
    m_buffer->open(QIODevice::ReadOnly);
    m_movie = std::make_unique<QMovie>(m_buffer.get());
    m_movie->setCacheMode(QMovie::CacheAll);
    m_nFrameCount = m_movie->isValid() ? m_movie->frameCount() : 0;
    if (m_nFrameCount <= 0) {
        // Not an animation Qt can step through: keep the still first frame.
        m_nFrameCount = 1;
        return true;
    }
    m_nFrame = 0;
    m_movie->jumpToFrame(0);
    m_frameImage = m_movie->currentImage();
    m_window->installEventFilter(this);
    // A window that is already visible sends no further Show event, so the timer has to be started
    // here.
    if (m_nFrameCount > 1 && m_window->isVisible())
        m_timer.start();
    return true;
}

bool CGifImage::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_window) {
        if (event->type() == QEvent::Show && m_nFrameCount > 1)
            m_timer.start();
        else if (event->type() == QEvent::Hide)
            m_timer.stop();
    }
    return CSkinImage::eventFilter(watched, event);
}

bool CGifImage::Free()
{
    m_timer.stop();
    m_nFrame = 0;
    m_nFrameCount = 0;
    m_frameImage = QImage();
    // The movie reads from the buffer without owning it, so it must be destroyed first.
    m_movie.reset();
    m_buffer.reset();
    return CSkinImage::Free();
}

QImage CGifImage::CurrentImage() const
{
    return m_frameImage.isNull() ? m_image : m_frameImage;
}

void CGifImage::NextFrame()
{
    if (!m_movie || m_nFrameCount <= 1)
        return;
    m_nFrame = (m_nFrame + 1) % m_nFrameCount;
    if (!m_movie->jumpToFrame(m_nFrame)) {
        // Some encoders only allow sequential access: restart and step forward.
        m_movie->jumpToFrame(0);
        // For frame 3 this steps three times from frame 0; for frame 0 the loop does not run.
        for (int i = 0; i < m_nFrame; ++i)
            m_movie->jumpToNextFrame();
    }
    m_frameImage = m_movie->currentImage();
    Repaint();
}

#include "moc_CGifImage.cpp"
