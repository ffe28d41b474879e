#pragma once
// Windowless picture (id 2009): its image stretched into the rectangle inset by 1 pixel.
#include "ui/CControlBase.h"

#include <QImage>

class CPhotoFrame : public CControlBase {
public:
    static constexpr int kId = 2009;
    CPhotoFrame(QWidget* owner, const QRect& rect, const QString& text, bool takesMouse);

    bool LoadFrameImage(int resourceId = 573);
    void Draw(QPainter& dc, const QRect& clip) override;

private:
    QImage m_image;
};
