/*
 * Loads a PNG resource and paints it stretched inside the control's rectangle; while the image is
 * null, nothing is drawn.
 */
#include "ui/CPhotoFrame.h"

#include "ui/SkinDraw.h"

#include <QPainter>

CPhotoFrame::CPhotoFrame(QWidget* owner, const QRect& rect, const QString& text, bool takesMouse)
    : CControlBase(owner, kId, rect, true, true, takesMouse, text)
{
}

bool CPhotoFrame::LoadFrameImage(int resourceId)
{
    return LoadImageFromResource(resourceId, "PNG", m_image);
}

void CPhotoFrame::Draw(QPainter& dc, const QRect&)
{
    if (m_image.isNull())
        return;
    // Save and restore keep the smoothing hint from later drawing.
    dc.save();
    dc.setRenderHint(QPainter::SmoothPixmapTransform);
    dc.drawImage(m_rect.adjusted(1, 1, -1, -1), m_image);
    dc.restore();
}
