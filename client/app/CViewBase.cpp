/*
 * Fills the whole view with the current skin colour at each repaint, asking for the colour anew so
 * that a skin change shows with the next paint.
 */
#include "app/CViewBase.h"

#include <QPainter>

#include "app/Skin.h"

CViewBase::CViewBase(QWidget* parent)
    : QWidget(parent)
{
}

void CViewBase::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.fillRect(rect(), Skin::Current());
}

#include "moc_CViewBase.cpp"
