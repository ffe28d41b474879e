/*
 * Places a pane's buttons and list, colours both from the current skin, and funnels mouse and
 * keyboard selection into one callback.
 */
#include "social/PaneCommon.h"

#include "app/Skin.h"
#include "ui/CListBoxEx.h"

#include <QAbstractButton>
#include <QApplication>
#include <QPalette>

namespace social {

void LayoutListPane(QWidget* pane, std::initializer_list<QAbstractButton*> buttons, CListBoxEx* list)
{
    const int H = Skin::ScreenHeight();
    const int row = H * 28 / 900;
    const int top = H * 30 / 900;
    const int W = pane->width();
    int i = 0;
    for (QAbstractButton* b : buttons) {
        const int left = W / 4 * i;
        // The fourth button takes the rounding remainder: at W = 402 a quarter is 100, so the
        // buttons start at 0, 100, 200 and 300 and the last is 102 wide. A fifth would start at
        // 400, past the row's four slots.
        const int right = i == 3 ? W : W / 4 * (i + 1);
        b->setGeometry(left, 2, right - left, row - 2);
        ++i;
    }
    list->setGeometry(0, top, W, qMax(0, pane->height() - top));
}

void StylePane(QWidget* pane, CListBoxEx* list)
{
    pane->setAutoFillBackground(true);
    QPalette p = pane->palette();
    p.setColor(QPalette::Window, Skin::Current());
    pane->setPalette(p);
    QPalette lp = list->palette();
    lp.setColor(QPalette::Text, Skin::StaticTextColor());
    lp.setColor(QPalette::Base, Skin::Current());
    list->setPalette(lp);
}

void OnListSelection(CListBoxEx* list, QWidget* context, std::function<void()> fn)
{
    // Both connections hold their own copy of fn and end when context or the list is destroyed. fn
    // receives no row, so it must read the selection itself.
    QObject::connect(list, &QListWidget::itemClicked, context, [fn](QListWidgetItem*) { fn(); });
    // Keyboard moves only: a click changes the current row while the button is down and
    // is answered by itemClicked above.
    QObject::connect(list, &QListWidget::currentRowChanged, context, [fn](int) {
        if (QApplication::mouseButtons() == Qt::NoButton)
            fn();
    });
}

} // namespace social
