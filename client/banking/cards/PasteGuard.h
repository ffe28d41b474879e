#pragma once
// Keeps anything from being pasted into a dialog: the card dialogs want every account
// detail typed by hand. Installed on the dialog and every child it has at that time, it
// swallows
//   - the paste keys: Ctrl+V (any V with Ctrl or Meta), Shift+Insert and any Insert, F7;
//   - Esc and Enter key-downs (the dialog closes only through its buttons);
//   - right-button presses, releases and double clicks, and context menus;
//   - the middle button (the X11 selection paste);
//   - drag and drop.
// A plain "v" is typed as usual.
#include <QObject>

class QWidget;

class PasteGuard : public QObject {
    Q_OBJECT
public:
    // Guards `dialog` and its children; the guard is a child of the dialog.
    static PasteGuard* Install(QWidget* dialog);

    // Whether `event` is one the guard swallows.
    static bool Swallows(const QEvent* event);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    explicit PasteGuard(QObject* parent);
};
