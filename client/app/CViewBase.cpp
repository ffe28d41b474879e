#include "app/CViewBase.h"

#include <QPainter>

#include "app/CclaimdeskApp.h"

CViewBase::CViewBase(QWidget* parent)
    : QWidget(parent)
{
}

void CViewBase::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    const CclaimdeskApp* app = theAppPtr();
    p.fillRect(rect(), CclaimdeskApp::SkinColorOf(app ? app->m_nAppLook : 0));
}
