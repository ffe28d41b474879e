#pragma once
// Layout and look shared by the two list panes of the friends view.
#include <functional>

class QAbstractButton;
class QWidget;
class CListBoxEx;

namespace social {
// A button row H/900·28 pixels high on top: the buttons at y 2, one per quarter of the
// width (integer quarters), the list below from H/900·30 to the bottom (H the screen
// height).
void LayoutListPane(QWidget* pane, std::initializer_list<QAbstractButton*> buttons, CListBoxEx* list);
// Skin background and the list box's text colour.
void StylePane(QWidget* pane, CListBoxEx* list);
// Calls `fn` for every click on a row (also on the selected one) and for every
// selection move by the keyboard.
void OnListSelection(CListBoxEx* list, QWidget* context, std::function<void()> fn);
} // namespace social
