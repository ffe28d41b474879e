#pragma once
// Enter in a data-entry dialog moves the focus to the next control in tab order instead
// of closing the dialog or pressing a button. Install it once on the dialog (or page):
// it watches the dialog and every child, including children added later; popups that
// open from a control (a combo box list, a calendar) keep their own Enter.
#include <QObject>

class QWidget;

class EnterMovesFocus : public QObject {
    Q_OBJECT
public:
    // Installs the filter on `root` and all its children; it lives as long as `root`.
    static EnterMovesFocus* Install(QWidget* root);
    // The control that follows `from` in tab order inside `root`'s window (wrapping
    // around), or null when there is none.
    static QWidget* NextInTabOrder(QWidget* root, QWidget* from);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    explicit EnterMovesFocus(QWidget* root);
    void Watch(QObject* object);

    QWidget* root_;
};
