#pragma once
// An animated GIF in a small child window. Frames advance every 200 ms whatever
// delays the file gives, wrapping to the first after the last; a single-frame
// picture is shown still. The animation runs only while its window is visible:
// hiding the window (or a window it sits in) stops the timer, showing it again
// starts it, so a hidden picture never wakes the program.
#include "ui/CSkinImage.h"

#include <QTimer>
#include <memory>

class QMovie;
class QBuffer;

class CGifImage : public CSkinImage {
    Q_OBJECT
public:
    CGifImage();
    ~CGifImage() override;

    bool Create(QWidget* parent, int x, int y, int cx, int cy) override;
    bool Free() override;
    QImage CurrentImage() const override;

    int FrameCount() const { return m_nFrameCount; }
    int CurrentFrame() const { return m_nFrame; }
    bool IsAnimating() const { return m_timer.isActive(); }

    static constexpr int kFrameInterval = 200;

    // One animation step (the timer's action); public for tests.
    void NextFrame();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    int m_nFrame = 0;
    int m_nFrameCount = 0;
    std::unique_ptr<QBuffer> m_buffer;
    std::unique_ptr<QMovie> m_movie;
    QImage m_frameImage;
    QTimer m_timer;
};
