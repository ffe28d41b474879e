#pragma once
// Windowless image button: one image of four state cells (normal, hover, pressed, unused)
// or a single cell. Notifies its owner on press (lParam 1) and on release inside (2).
#include "ui/CControlBase.h"

#include <QImage>

class CImageButton : public CControlBase {
public:
    CImageButton(QWidget* owner, int id, const QRect& rect, const QString& title, bool disabled);

    bool LoadStateImage(int resourceId); // four cells
    bool LoadSingleImage(int resourceId); // one cell

    void Draw(QPainter& dc, const QRect& clip) override;
    bool OnMouseMove(unsigned flags, const QPoint& pt) override;
    bool OnLButtonDown(unsigned flags, const QPoint& pt) override;
    bool OnLButtonUp(unsigned flags, const QPoint& pt) override;

    int State() const { return m_nState; }
    int CellCount() const { return m_nCells; }

private:
    bool Load(int resourceId, int cells);

    QImage m_image;
    int m_nCells = 4;
    int m_nState = 0; // 0 normal, 1 hover, 2 pressed
};
