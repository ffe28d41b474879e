#pragma once
// The default view of the first template (id 128): empty, no context menu. It is shown
// only between the creation of the main frame and the start page.
#include "app/CViewBase.h"

class CclaimdeskView : public CViewBase {
    Q_OBJECT
public:
    explicit CclaimdeskView(QWidget* parent = nullptr);

protected:
    void contextMenuEvent(QContextMenuEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
};
