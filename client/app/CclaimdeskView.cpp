#include "app/CclaimdeskView.h"

#include <QContextMenuEvent>
#include <QMouseEvent>

CclaimdeskView::CclaimdeskView(QWidget* parent)
    : CViewBase(parent)
{
}

// The default view offers no context menu: right clicks are swallowed.
void CclaimdeskView::contextMenuEvent(QContextMenuEvent* event)
{
    event->accept();
}

void CclaimdeskView::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() == Qt::RightButton) {
        event->accept();
        return;
    }
    CViewBase::mouseReleaseEvent(event);
}

#include "moc_CclaimdeskView.cpp"
