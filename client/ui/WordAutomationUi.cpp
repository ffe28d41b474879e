#include "ui/WordAutomationUi.h"

#include "app/MessageBox.h"

#include <QPointer>
#include <QWidget>

void WordUseMessageBoxes(QWidget* owner)
{
    // A box whose owner is gone is shown without one.
    QPointer<QWidget> guard(owner);
    WordSetMessageSink([guard](const QString& text) { ShowMessage(guard.data(), text); });
}

bool WordStartApplication(QWidget* owner)
{
    WordUseMessageBoxes(owner);
    return WordCreateApplication();
}
