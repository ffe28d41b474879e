/*
 * Fills a view's background with the skin colour of the app's look, or look 0 without an app.
 */
#include "core/CViewBase.h"

#include <QPainter>

#include "core/CclaimdeskApp.h"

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
