#pragma once
// Windowless check box (id 2005): a six-cell box image (PNG 578) with its title drawn to
// the right. Notifies its owner (lParam 2) only when a press and release inside toggle it.
#include "ui/CControlBase.h"

#include <QImage>

class CCheckButton : public CControlBase {
public:
    static constexpr int kId = 2005;
    CCheckButton(QWidget* owner, const QRect& rect, const QString& title, bool disabled);

    bool LoadImage(int resourceId = 578);
    void SetCheck(bool checked);
    bool GetCheck() const { return m_bChecked; }
    int State() const { return m_nState; }

    void Draw(QPainter& dc, const QRect& clip) override;
    bool OnMouseMove(unsigned flags, const QPoint& pt) override;
    bool OnLButtonDown(unsigned flags, const QPoint& pt) override;
    bool OnLButtonUp(unsigned flags, const QPoint& pt) override;

private:
    QImage m_image;
    int m_nState = 0; // 0 unchecked, 1 unchecked hot, 2 checked, 4 checked hot
    bool m_bChecked = false;
    bool m_bPressed = false;
};
