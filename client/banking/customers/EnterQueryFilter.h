#pragma once
// Enter anywhere in a query form runs its query: the filter watches the form and every
// control in it (not the dialogs it owns) and takes the Enter and Return key-downs for
// `onEnter`.
#include <QObject>
#include <functional>

class QWidget;

class EnterQueryFilter : public QObject {
    Q_OBJECT
public:
    EnterQueryFilter(QWidget* form, std::function<void()> onEnter);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    std::function<void()> m_onEnter;
};
