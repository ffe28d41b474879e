#pragma once
// The one message-box helper. Every box of the client goes through ShowMessage, so
// that tests can record each box and answer it without a display.
#include <QMessageBox>
#include <QString>
#include <functional>
#include <vector>

struct MessageRecord {
    QString title;
    QString text;
    QMessageBox::Icon icon;
    QMessageBox::StandardButtons buttons;
};

// Shows a modal box; returns the button pressed (QMessageBox::StandardButton). The text
// is plain text: markup in it (a server's RESMSG, say) is shown as typed.
// The default title is "提示", the system's usual title.
int ShowMessage(QWidget* parent, const QString& text, const QString& title = QStringLiteral("提示"),
    QMessageBox::Icon icon = QMessageBox::Information, QMessageBox::StandardButtons buttons = QMessageBox::Ok);

// A warning box titled "提示" with an OK button.
void ShowWarning(QWidget* parent, const QString& text);

// Yes/No question; true when the user answered Yes.
bool AskYesNo(QWidget* parent, const QString& text, const QString& title = QStringLiteral("提示"));

// Test hook: while enabled, boxes are not shown; each is recorded and answered with
// the next queued answer (or its first button when none is queued).
namespace MessageBoxHook {
void Enable(bool on = true);
bool Enabled();
void SetNextAnswer(int button);
const std::vector<MessageRecord>& Records();
void Clear();
// Called with each recorded box before it is answered (e.g. to check state).
void SetObserver(std::function<void(const MessageRecord&)> f);
}
